/*
 * Toggles a list of platforms whenever the button changes. The pressed value is ignored, so where
 * a platform heads depends on its own state, and a missed change would leave it reversed.
 */
#include "Managers/PlatformButtonManager.hpp"

#include "Systems/PlatformSystem.hpp"
#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(PlatformButtonManager) {
  d.Inject("eventDispatcherService", &PlatformButtonManager::eventDispatcherService)
      .Field("interruptorToInteract", &PlatformButtonManager::interruptorToInteract)
      .Field("platformToActive", &PlatformButtonManager::platformToActive);
}

void PlatformButtonManager::OnInterruptorChanged(bool) {
  for (auto& platform : platformToActive)
    if (platform)
      if (auto* system = platform->GetComponent<PlatformSystem>()) system->Toggle();
}
