/*
 * Drives one list of blocks from two places: a routine flips them every PERIOD, while OnUpdate
 * gives the warning ahead of each flip. The flip records its time and clears warned_, which arms
 * the next warning.
 */
#include "Managers/SwitchBlockManager.hpp"

#include "Handlers/SwitchBlockHandler.hpp"
#include "Services/SfxService.hpp"
#include "engine/Engine.hpp"

WARPLING_REGISTER(SwitchBlockManager) {
  d.Inject("sfxService", &SwitchBlockManager::sfxService)
      .Field("switchBlockContainer", &SwitchBlockManager::switchBlockContainer)
      .Field("warningTime", &SwitchBlockManager::warningTime, {0, PERIOD});
}

void SwitchBlockManager::OnStart() {
  switchBlocks.clear();
  const auto blocks = switchBlockContainer ? switchBlockContainer->GetComponentsInChildren<SwitchBlockHandler>()
                                           : GetEngine().FindObjectsOfType<SwitchBlockHandler>();
  // Blocks disabled at this moment are left out for good, even if enabled later.
  for (auto* block : blocks)
    if (block->IsEnabled()) switchBlocks.emplace_back(block);
  lastFlip_ = GetTime().TimeSinceStart();
  warned_ = false;
  StartRoutine(SwitchBlocks());
}

// The warning is timed from the last flip, so the flips keep their own
// steady 2 s beat whatever the warning does.
void SwitchBlockManager::OnUpdate() {
  // A warningTime of 0 turns off both the blinking and the tick.
  if (warned_ || warningTime <= 0 || switchBlocks.empty()) return;
  // With warningTime 0.5 this passes 1.5 s after the flip; the small margin absorbs rounding.
  if (GetTime().TimeSinceStart() - lastFlip_ + 1e-6 < PERIOD - warningTime) return;
  warned_ = true;
  for (auto& block : switchBlocks)
    if (block) block->Warn(warningTime);
  sfxService->PlaySwitchTickAudio();
}

engine::Routine SwitchBlockManager::SwitchBlocks() {
  for (;;) {
    co_await engine::WaitSeconds(PERIOD);
    for (auto& block : switchBlocks)
      if (block) block->SwitchBlockStart();
    lastFlip_ = GetTime().TimeSinceStart();
    warned_ = false;
  }
}
