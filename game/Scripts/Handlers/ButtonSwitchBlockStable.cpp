/*
 * Shows the enabled picture when the player enters and calls ChangeBlockStatus on the enabled
 * SwitchBlockStable components it finds. Leaving restores the disabled picture but does not call
 * the blocks again.
 */
#include "Handlers/ButtonSwitchBlockStable.hpp"

#include "Handlers/SwitchBlockStable.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(ButtonSwitchBlockStable) {
  d.Field("disableButton", &ButtonSwitchBlockStable::disableButton)
      .Field("enableButton", &ButtonSwitchBlockStable::enableButton)
      .Field("spriteDisplay", &ButtonSwitchBlockStable::spriteDisplay);
}

void ButtonSwitchBlockStable::OnTriggerEnter(const engine::TriggerContact& contact) {
  // Enter comes before the tag test, so objects other than the player also reach inside_, matching
  // the Exit call, which tests no tag.
  if (!contact.other || !inside_.Enter(*contact.other) || !contact.other->CompareTag("Player")) return;
  if (spriteDisplay) spriteDisplay->SetSprite(enableButton);
  // Searching afresh at each press leaves out blocks disabled or destroyed since the last one.
  switchBlockStables.clear();
  for (auto* block : GetEngine().FindObjectsOfType<SwitchBlockStable>())
    if (block->IsEnabled()) switchBlockStables.emplace_back(block);
  for (auto& block : switchBlockStables)
    if (block) block->ChangeBlockStatus();
}

// Any object leaving resets the picture, even with the character still on it.
void ButtonSwitchBlockStable::OnTriggerExit(const engine::TriggerContact& contact) {
  if (contact.other && !inside_.Exit(*contact.other)) return;
  if (spriteDisplay) spriteDisplay->SetSprite(disableButton);
}
