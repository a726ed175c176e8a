#include "Items/EndLevel/DoorEndLevel.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(DoorEndLevel) {}

void DoorEndLevel::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (contact.other && contact.other->CompareTag("Player")) GetLog().Info("Level done");
}
