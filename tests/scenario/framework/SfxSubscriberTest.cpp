// The persistent sound player: switches, the name lookup, and its move onto
// each new scene's bus.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "Helpers/CustomBehaviour.hpp"
#include "LogCapture.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "Subscribers/SfxSubscriber.hpp"
#include "TempAssets.hpp"
#include "engine/Audio/AudioModule.hpp"
#include "engine/Engine.hpp"

using engine::Engine;
using engine::EngineOptions;
using engine::Ref;

namespace {

// Asks for a jump sound from the very first start-up step of its scene.
class JumpOnStart : public CustomBehaviour {
  WARPLING_COMPONENT(JumpOnStart)
 public:
  void OnStart() override { sfxService->PlayJumpAudio(); }

 private:
  Ref<SfxService> sfxService;
};
WARPLING_REGISTER(JumpOnStart) { d.Inject("sfxService", &JumpOnStart::sfxService); }

class SfxTrace : public engine::TraceSink {
 public:
  void Sfx(const std::string& name, float volume) override { lines.emplace_back(name, volume); }
  std::vector<std::pair<std::string, float>> lines;
};

// The game's sounds and sound-player template; two scenes that both make sure
// the player exists.
struct SoundAssets : testing_support::TempAssets {
  SoundAssets() {
    namespace fs = std::filesystem;
    const fs::path repo = WARPLING_SOURCE_DIR "/assets";
    fs::copy(repo / "sounds", Path() / "sounds");
    fs::create_directories(Path() / "templates");
    fs::copy_file(repo / "templates/SfxSubscriber.json", Path() / "templates/SfxSubscriber.json");
    Write("project.json", R"({"tags": ["SfxSubscriber"]})");
    for (const char* name : {"First", "Second"})
      Scene(name, R"({"objects": [
        {"name": "Injector", "components": [{"type": "Injector"}]},
        {"name": "Services", "components": [{"type": "SfxProvider"}, {"type": "EventDispatcherProvider"}]},
        {"name": "SfxInitializer", "components": [{"type": "SfxInitializer", "sfxSubscriber": "SfxSubscriber"}]},
        {"name": "Jumper", "components": [{"type": "JumpOnStart"}]}]})");
  }
};

class SfxSubscriberTest : public ::testing::Test {
 protected:
  SfxSubscriberTest() { engine.SetTrace(&trace); }
  ~SfxSubscriberTest() override { engine.SetTrace(nullptr); }

  void Load(const std::string& scene) {
    engine.GetScenes().LoadScene(scene);
    engine.RunFrame(1.0 / 60);
  }
  // The one-shots played since the last call.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& p : audio().History())
      if (p.oneShot) out.push_back(p.clip);
    audio().ClearHistory();
    trace.lines.clear();
    return out;
  }
  engine::AudioModule& audio() { return engine::AudioModule::Of(engine); }
  SfxService& Sfx() { return *engine.FindObjectOfType<SfxService>(); }
  EventDispatcherService& Bus() { return *engine.FindObjectOfType<EventDispatcherService>(); }

  SoundAssets assets;
  Engine engine{EngineOptions{.assetsDir = assets.Path()}};
  testing_support::LogCapture log{engine.GetLog()};
  SfxTrace trace;
  using Names = std::vector<std::string>;
};

TEST_F(SfxSubscriberTest, TheSoundSwitchIsReadAtEveryRequest) {
  Load("First");
  Played();
  Sfx().PlayJumpAudio();
  Sfx().PlayLandingAudio();  // same frame: both sound, layered
  EXPECT_EQ(trace.lines, (std::vector<std::pair<std::string, float>>{{"jump", 0.5f}, {"landing", 0.6f}}));
  EXPECT_EQ(Played(), (Names{"jump", "landing"}));

  AudioHelper::SetMusicEnable(engine.GetSettings(), false);  // the music switch has no say here
  Sfx().PlayDiamondAudio();
  EXPECT_EQ(Played(), (Names{"diamond"}));

  AudioHelper::SetSfxEnable(engine.GetSettings(), false);
  EXPECT_EQ(engine.GetSettings().GetInt("sfx_is_enable", 7), 0);
  Sfx().PlayJumpAudio();
  Bus().DispatchEvent(ButtonPressedUIEvent(nullptr));
  EXPECT_EQ(Played(), Names{});
  EXPECT_TRUE(trace.lines.empty());

  AudioHelper::SetSfxEnable(engine.GetSettings(), true);
  Bus().DispatchEvent(ButtonPressedUIEvent(nullptr));
  EXPECT_EQ(trace.lines, (std::vector<std::pair<std::string, float>>{{"buttonPressedUI", 0.3f}}));
  EXPECT_EQ(Played(), (Names{"buttonPressedUI"}));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SfxSubscriberTest, OnlyTheTableClipNamesAreKnown) {
  Load("First");
  Played();
  for (const char* name : {"audioSource", "eventDispatcherService", "JUMP_AUDIO", "Jump", "jump ", ""}) {
    try {
      Bus().DispatchEvent(PlaySfxEvent(name, 0.5f));
      ADD_FAILURE() << "'" << name << "' was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "AudioClip not found or incorrect type");
    }
  }
  EXPECT_EQ(Played(), Names{});
  auto* subscriber = engine.FindObjectOfType<SfxSubscriber>();
  // Every sound of the table answers with its clip from the real template.
#define SOUND_NAME(constant, name, ...) #name,
  const std::vector<std::string> sounds = {WARPLING_SFX_TABLE(SOUND_NAME, SOUND_NAME)};
#undef SOUND_NAME
  EXPECT_EQ(sounds.size(), 18u);  // the fifteen of the design, the level banner, the refusal and the switch tick
  for (const std::string& name : sounds) EXPECT_EQ(subscriber->GetSfxByName(name).Name(), name);
  Sfx().PlayJumpAudio();  // still attached after the failures
  EXPECT_EQ(Played(), (Names{"jump"}));
}

TEST_F(SfxSubscriberTest, AfterEverySceneChangeTheNextRequestSoundsExactlyOnce) {
  Load("First");
  // The player is spawned during this scene's start-up and looks up its audio
  // player only when it starts itself, after the jumper asked.
  EXPECT_EQ(Played(), Names{});
  for (const char* scene : {"Second", "First", "First", "Second"}) {
    SCOPED_TRACE(scene);
    Load(scene);
    EXPECT_EQ(Played(), (Names{"jump"})) << "heard from the new scene's first start-up step";
    Sfx().PlayEndDoorAudio();
    EXPECT_EQ(Played(), (Names{"endDoor"}));
    EXPECT_EQ(engine.FindAllWithTag("SfxSubscriber").size(), 1u);
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SfxSubscriberTest, ADisabledPlayerStopsFollowingSceneLoads) {
  Load("First");
  Load("Second");
  Played();
  engine.FindObjectOfType<SfxSubscriber>()->SetEnabled(false);
  Load("First");
  Sfx().PlayJumpAudio();
  EXPECT_EQ(Played(), Names{}) << "still listening on the bus of a scene that is gone";
}

}  // namespace
