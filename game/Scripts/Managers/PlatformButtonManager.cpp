#include "Managers/PlatformButtonManager.hpp"

#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Systems/PlatformSystem.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(PlatformButtonManager) {
  d.Inject("eventDispatcherService", &PlatformButtonManager::eventDispatcherService)
      .Field("interruptorToInteract", &PlatformButtonManager::interruptorToInteract)
      .Field("platformToActive", &PlatformButtonManager::platformToActive);
}

void PlatformButtonManager::OnStart() {
  eventDispatcherService->AddEventListener(this, &PlatformButtonManager::OnInterruptorEnable);
  eventDispatcherService->AddEventListener(this, &PlatformButtonManager::OnInterruptorDisable);
}

void PlatformButtonManager::OnInterruptorEnable(const InterruptorEnableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  ToggleAll();
}

void PlatformButtonManager::OnInterruptorDisable(const InterruptorDisableEvent& e) {
  if (!interruptorToInteract || e.GetSceneObject() != interruptorToInteract.Get()) return;
  ToggleAll();
}

void PlatformButtonManager::ToggleAll() {
  for (auto& platform : platformToActive)
    if (platform)
      if (auto* system = platform->GetComponent<PlatformSystem>()) system->Toggle();
}
