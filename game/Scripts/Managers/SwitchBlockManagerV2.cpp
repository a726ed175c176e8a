/*
 * Collects the enabled blocks of the whole scene at start and hands them to one endless routine,
 * which switches them together after each wait.
 */
#include "Managers/SwitchBlockManagerV2.hpp"

#include "Handlers/SwitchBlockHandler.hpp"
#include "engine/Engine.hpp"

WARPLING_REGISTER(SwitchBlockManagerV2) {}

void SwitchBlockManagerV2::OnStart() {
  switchBlocks.clear();
  for (auto* block : GetEngine().FindObjectsOfType<SwitchBlockHandler>())
    if (block->IsEnabled()) switchBlocks.emplace_back(block);
  StartRoutine(SwitchBlocks());
}

engine::Routine SwitchBlockManagerV2::SwitchBlocks() {
  for (;;) {
    co_await engine::WaitSeconds(2);
    // A reference that has gone empty is skipped.
    for (auto& block : switchBlocks)
      if (block) block->SwitchBlockStart();
  }
}
