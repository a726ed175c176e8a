#include "Items/EndLevel/DoorEndLevel.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(DoorEndLevel) {}

void DoorEndLevel::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (contact.other && contact.other->CompareTag("Player") && inside_.Enter(contact)) GetLog().Info("Level done");
}

void DoorEndLevel::OnTriggerExit(const engine::TriggerContact& contact) {
  if (contact.other && contact.other->CompareTag("Player")) inside_.Exit(contact);
}
