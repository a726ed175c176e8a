/*
 * Gathers the enabled blocks once at start, then one endless routine calls SwitchBlockStart on
 * each of them after every wait.
 */
#include "Managers/SwitchBlockManager.hpp"

#include "Handlers/SwitchBlockHandler.hpp"
#include "engine/Engine.hpp"

WARPLING_REGISTER(SwitchBlockManager) { d.Field("switchBlockContainer", &SwitchBlockManager::switchBlockContainer); }

void SwitchBlockManager::OnStart() {
  switchBlocks.clear();
  const auto blocks = switchBlockContainer ? switchBlockContainer->GetComponentsInChildren<SwitchBlockHandler>()
                                           : GetEngine().FindObjectsOfType<SwitchBlockHandler>();
  // A block that is disabled at this moment stays out of the list even if it is enabled later.
  for (auto* block : blocks)
    if (block->IsEnabled()) switchBlocks.emplace_back(block);
  StartRoutine(SwitchBlocks());
}

engine::Routine SwitchBlockManager::SwitchBlocks() {
  for (;;) {
    co_await engine::WaitSeconds(2);
    for (auto& block : switchBlocks)
      if (block) block->SwitchBlockStart();
  }
}
