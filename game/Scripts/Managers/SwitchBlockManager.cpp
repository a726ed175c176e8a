#include "Managers/SwitchBlockManager.hpp"

#include "Handlers/SwitchBlockHandler.hpp"

WARPLING_REGISTER(SwitchBlockManager) { d.Field("switchBlockContainer", &SwitchBlockManager::switchBlockContainer); }

void SwitchBlockManager::OnStart() {
  switchBlocks.clear();
  if (switchBlockContainer)
    for (auto* block : switchBlockContainer->GetComponentsInChildren<SwitchBlockHandler>())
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
