/*
 * Checks that each sound operation of SfxService sends a PlaySfxEvent with the expected name and
 * volume. A small engine is built from two providers and an injector, and a listener on the event
 * bus records what the service sends. The same table of expectations serves two passes, first with
 * the default volumes and then with an explicit one.
 */
#include <gtest/gtest.h>

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "Injector/Injector.hpp"
#include "Injector/Providers/EventDispatcherProvider.hpp"
#include "Injector/Providers/SfxProvider.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Engine.hpp"

using engine::Engine;
using engine::EngineOptions;

namespace {

TEST(SfxServiceTest, EveryOperationRequestsItsSoundAtItsDefaultVolume) {
  Engine engine{EngineOptions{.assetsDir = "no-assets"}};
  engine.GetLog().SetEchoToStderr(false);
  auto* services = engine.CreateObject("services");
  services->AddComponent<SfxProvider>();
  services->AddComponent<EventDispatcherProvider>();
  engine.CreateObject("container")->AddComponent<DependencyInjection::Injector>();
  // The test adds neither service itself, so both lookups depend on the providers and the injector
  // set up above.
  auto* sfx = engine.FindObjectOfType<SfxService>();
  auto* bus = engine.FindObjectOfType<EventDispatcherService>();
  ASSERT_TRUE(sfx && bus);

  std::vector<std::pair<std::string, float>> heard;
  // No frame runs between the calls and the checks, so events have to reach this listener during
  // the call itself.
  bus->AddEventListener<PlaySfxEvent>(
      [&](const PlaySfxEvent& e) { heard.emplace_back(e.GetSfxName(), e.GetVolume()); });

  const struct {
    // A member function pointer carries no default arguments, so a call through it must pass a
    // volume.
    void (SfxService::*operation)(float);
    std::string name;
    float volume;
  } table[] = {
      {&SfxService::PlayJumpAudio, "jump", 0.5f},
      {&SfxService::PlayTeleporterTransitionAudio, "teleporterTransition", 0.3f},
      {&SfxService::PlayTeleporterInstantiateAudio, "teleporterInstantiate", 0.2f},
      {&SfxService::PlayLandingAudio, "landing", 0.6f},
      {&SfxService::PlayEndDoorAudio, "endDoor", 0.5f},
      {&SfxService::PlayTrampolineAudio, "trampoline", 0.5f},
      {&SfxService::PlayDiamondAudio, "diamond", 0.3f},
      {&SfxService::PlayDiamondDoorAudio, "diamondDoor", 0.3f},
      {&SfxService::PlayDiamondOpenAudio, "diamondDoorOpen", 0.5f},
      {&SfxService::PlayDiamondSuccessAudio, "diamondDoorSuccess", 0.5f},
      {&SfxService::PlayDiamondFailAudio, "diamondDoorFail", 0.5f},
      {&SfxService::PlayButtonPressedAudio, "buttonPressed", 0.3f},
      {&SfxService::PlayButtonReleasedAudio, "buttonReleased", 0.3f},
      {&SfxService::PlayDeathPlayerdAudio, "deathPlayer", 0.5f},
      {&SfxService::PlayLevelBannerAudio, "levelBanner", 0.4f},
      {&SfxService::PlayRefusedAudio, "refused", 0.25f},
      {&SfxService::PlaySwitchTickAudio, "switchTick", 0.25f},
  };
  // The defaults are the volumes callers rely on; check them through the
  // named calls, and the names through the table.
  sfx->PlayJumpAudio();
  // Keep these calls in the order of the table rows: results are matched by index, so heard[1] is
  // compared with the teleporterTransition row.
  sfx->PlayTeleporterTransitionAudio();
  sfx->PlayTeleporterInstantiateAudio();
  sfx->PlayLandingAudio();
  sfx->PlayEndDoorAudio();
  sfx->PlayTrampolineAudio();
  sfx->PlayDiamondAudio();
  sfx->PlayDiamondDoorAudio();
  sfx->PlayDiamondOpenAudio();
  sfx->PlayDiamondSuccessAudio();
  sfx->PlayDiamondFailAudio();
  sfx->PlayButtonPressedAudio();
  sfx->PlayButtonReleasedAudio();
  sfx->PlayDeathPlayerdAudio();
  sfx->PlayLevelBannerAudio();
  sfx->PlayRefusedAudio();
  sfx->PlaySwitchTickAudio();
  // Stops here on a missing or extra event, so the loop cannot index past the end of heard.
  ASSERT_EQ(heard.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    EXPECT_EQ(heard[i].first, table[i].name);
    EXPECT_FLOAT_EQ(heard[i].second, table[i].volume) << table[i].name;
  }

  // Without this, heard[0] would still be the first pass's jump at 0.5.
  heard.clear();
  // 0.75 differs from every default in the table, so an operation that ignored its argument would
  // show up. It is also exact in binary, which allows the plain equality below.
  for (const auto& row : table) (sfx->*row.operation)(0.75f);
  for (size_t i = 0; i < std::size(table); ++i) EXPECT_EQ(heard[i], std::make_pair(table[i].name, 0.75f));
}

}  // namespace
