#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "TempAssets.hpp"
#include "engine/Audio/AudioModule.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Engine.hpp"

using namespace engine;

namespace {

// The window's backend on SDL's dummy audio driver (set by the test main):
// it opens, takes many overlapping one-shots and records them like the
// null backend.
class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    assets.Write("sounds/blip.json", R"({"voices": [{"wave": "square", "duration": 0.3, "frequency": 880}]})");
  }
  std::unique_ptr<Engine> Start() {
    auto e = std::make_unique<Engine>(EngineOptions{.assetsDir = assets.Path(), .headless = false});
    e->GetLog().AddSink([this](LogLevel level, const std::string& m) {
      if (level != LogLevel::Info) warnings.push_back(m);
    });
    return e;
  }
  testing_support::TempAssets assets;
  std::vector<std::string> warnings;
};

TEST_F(SdlAudioTest, PlaysOverlappingOneShotsAndALoopOnTheMixer) {
  auto engine = Start();
  auto* s = engine->CreateObject("Speaker")->AddComponent<AudioSource>();
  const AudioClipRef blip = AudioModule::Of(*engine).FindClip("blip");
  s->SetClip(blip);
  s->SetLoop(true);
  s->Play();
  for (int i = 0; i < 20; ++i) s->PlayOneShot(blip, 0.5f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(AudioModule::Of(*engine).History().size(), 21u);
  EXPECT_TRUE(warnings.empty()) << warnings.front();  // no device trouble, no channel dropped
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
}

// Music is made on a worker when first played: the source plays at once as
// far as the game can tell, and the mixer starts it the frame it is ready.
// Every sound is held once, in the device's format: the clip keeps its
// length but no samples of its own.
TEST_F(SdlAudioTest, MusicArrivesAfterItIsPlayedAndEverySoundIsHeldOnce) {
  assets.Write("sounds/tune.json", R"({"loop": true, "sampleRate": 32000, "length": 2,
      "voices": [{"wave": "triangle", "duration": 1.5, "frequency": 220}]})");
  auto engine = Start();
  ASSERT_TRUE(warnings.empty()) << warnings.front();
  for (const char* name : {"blip", "tune"}) {
    const AudioClipRef clip = AudioModule::Of(*engine).FindClip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_TRUE(clip.clip->samples.empty()) << name;
  }
  EXPECT_NEAR(AudioModule::Of(*engine).FindClip("tune").clip->Length(), 2.0f, 1e-3);
  auto* s = engine->CreateObject("Music")->AddComponent<AudioSource>();
  s->SetClip(AudioModule::Of(*engine).FindClip("tune"));
  s->SetLoop(true);
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  // Two seconds of music take a fraction of that to make.
  for (int i = 0; i < 400 && Mix_Playing(-1) == 0; ++i) {
    engine->RunFrame(1.0 / 60);
    SDL_Delay(5);
  }
  EXPECT_EQ(Mix_Playing(-1), 1);  // in the mixer now
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(SdlAudioTest, WithoutADeviceItWarnsAndGoesOnSilently) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto engine = Start();
  if (saved.empty()) unsetenv("SDL_AUDIODRIVER");
  else setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("sound"), std::string::npos) << warnings[0];
  auto* s = engine->CreateObject("Speaker")->AddComponent<AudioSource>();
  s->PlayOneShot(AudioModule::Of(*engine).FindClip("blip"));
  EXPECT_EQ(AudioModule::Of(*engine).History().size(), 1u);
}

}  // namespace
