#include "Items/EndLevel/DoorEndLevel.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(DoorEndLevel) {}

void DoorEndLevel::OnTriggerEnter(const engine::TriggerContact& contact) {
  // The character's first volume ends the level, as at the door beside it;
  // its second volume, or a step back into the doorway, is not a second end.
  if (done_ || !contact.other || !contact.other->CompareTag("Player")) return;
  done_ = true;
  GetLog().Info("Level done");
}
