/*
 * Opens the door and announces the level's end on the player's first entry; a door without an
 * animator still ends the level.
 */
#include "Handlers/DoorInnerHandler.hpp"

#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(DoorInnerHandler) { d.Inject("eventDispatcherService", &DoorInnerHandler::eventDispatcherService); }

void DoorInnerHandler::OnStart() { animator = GetSceneObject().GetComponent<engine::Animator>(); }

void DoorInnerHandler::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (isOpen || !contact.other || !contact.other->CompareTag("Player")) return;
  // Set before the event goes out, so another entry cannot announce the end twice.
  isOpen = true;
  if (animator) animator->SetTrigger("Open");
  eventDispatcherService->DispatchEvent(LevelEndEvent());
}
