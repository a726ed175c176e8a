/*
 * Drives audio sources through a real engine and checks them in three places: the source's own
 * IsPlaying, the module's History, and the lines sent to a trace sink. The fixture writes recipes
 * and scenes to a temporary assets folder, builds the engine on it, then attaches the sink. Plays
 * and one-shots land in the history at once, while a fade's line waits for frames to run, so the
 * number of RunFrame calls is part of what a test checks.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TempAssets.hpp"
#include "engine/Audio/AudioModule.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Engine.hpp"

using namespace engine;

namespace {

constexpr double DT = 1.0 / 60;

// The trace lines the runner would write.
class RecordingTrace : public TraceSink {
 public:
  std::vector<std::string> lines;
  void Sfx(const std::string& name, float volume) override { lines.push_back("sfx " + name + " " + Fmt(volume)); }
  void Music(const std::optional<std::string>& clip, float volume) override {
    lines.push_back("music " + clip.value_or("null") + " " + Fmt(volume));
  }
  // Two decimals hide float noise, so 0.5 * 0.6 reads as 0.30 and the tests can compare whole
  // lines as text.
  static std::string Fmt(float v) {
    char b[16];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
  }
};

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // Half a second and a tenth of a second of tone.
    assets.Write("sounds/long.json", R"({"voices": [{"wave": "sine", "duration": 0.5, "frequency": 440}]})");
    assets.Write("sounds/blip.json", R"({"voices": [{"wave": "square", "duration": 0.1, "frequency": 880}]})");
    assets.Write("sounds/theme.json", R"({"loop": true, "length": 0.25, "sampleRate": 8000,
        "voices": [{"wave": "triangle", "duration": 0.2, "frequency": 220}]})");
    assets.Scene("Level", R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "long", "volume": 0.2, "loop": true, "playOnStart": true, "music": true}]}]})");
    // No recipe is called jmup. The scene fails when it is loaded, not when it is written, so the
    // other tests can share this folder.
    assets.Scene("Broken",
                 R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "clip": "jmup"}]}]})");
    // The recipes must be on disk by now, because effects are synthesised while the engine starts.
    engine = std::make_unique<Engine>(EngineOptions{.assetsDir = assets.Path()});
    engine->SetTrace(&trace);
    audio = &AudioModule::Of(*engine);
  }
  ~AudioSourceTest() override { engine->SetTrace(nullptr); }
  AudioSource* NewSource(float volume = 1) {
    auto* s = engine->CreateObject("Speaker")->AddComponent<AudioSource>();
    s->SetVolume(volume);
    return s;
  }
  AudioClipRef Clip(const char* name) { return audio->FindClip(name); }

  // Members are destroyed in reverse order, so the engine goes before the trace and the folder it
  // was given. Keep it declared after both.
  testing_support::TempAssets assets;
  RecordingTrace trace;
  std::unique_ptr<Engine> engine;
  // Borrowed from the engine and valid only while that lives.
  AudioModule* audio = nullptr;
};

TEST_F(AudioSourceTest, SilentAThemeIsNeverMadeButPlaysAndIsMadeWhenItsSamplesAreAskedFor) {
  ASSERT_FALSE(Clip("blip").clip->samples.empty()) << "effects are made at start-up";
  const AudioClipRef theme = Clip("theme");
  EXPECT_TRUE(theme.clip->samples.empty());
  AudioSource* s = NewSource();
  s->SetClip(theme);
  s->SetLoop(true);
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  audio->Synthesise(theme);
  // The recipe's length sets the size, not its 0.2 s voice: 0.25 s at 8000 samples a second is
  // 2000.
  EXPECT_EQ(theme.clip->samples.size(), 2000u);
  EXPECT_TRUE(s->IsPlaying());
  audio->Synthesise(Clip("blip"));  // an effect is made already: nothing changes
  EXPECT_FALSE(Clip("blip").clip->samples.empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapScaledByTheSourceVolumeAndLeaveTheClipPlaying) {
  AudioSource* s = NewSource(0.5f);
  s->SetClip(Clip("long"));
  s->SetLoop(true);
  s->Play();
  s->PlayOneShot(Clip("blip"), 0.6f);
  s->PlayOneShot(Clip("blip"), 1.0f);
  s->PlayOneShot(Clip("long"), 3.0f);  // a scale above 1 is capped
  engine->RunFrame(DT);
  EXPECT_TRUE(s->IsPlaying());
  const auto& h = audio->History();
  // One Play and three one-shots. A one-shot's volume is the source's times the scale: 0.5 * 0.6 =
  // 0.3, then 0.5 * 1 = 0.5, and the scale of 3 counts as 1, giving 0.5 again instead of 1.5.
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h[0].clip, "long");
  EXPECT_FALSE(h[0].oneShot);
  EXPECT_FLOAT_EQ(h[0].volume, 0.5f);
  EXPECT_EQ(h[1].clip, "blip");
  EXPECT_TRUE(h[1].oneShot);
  EXPECT_FLOAT_EQ(h[1].volume, 0.3f);
  EXPECT_FLOAT_EQ(h[2].volume, 0.5f);
  EXPECT_FLOAT_EQ(h[3].volume, 0.5f);
  // Three lines for four records: the looping Play is in the history but writes no line, as this
  // source is not marked as music.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"sfx blip 0.30", "sfx blip 0.50", "sfx long 0.50"}));
}

// Every sound of a long game (each reload's jumps and deaths) was kept: the
// record keeps the latest, in order, and no more than its limit.
TEST_F(AudioSourceTest, TheRecordOfPlayedSoundsStaysWithinItsLimit) {
  AudioSource* s = NewSource(1.0f);
  // Ten times the limit is even, so adding 3 makes the count odd and the last index even, whatever
  // the limit is. Even indexes play at 0.25 and odd ones at 0.75, which tells the last two records
  // apart.
  const size_t played = AudioModule::HISTORY_LIMIT * 10 + 3;
  for (size_t i = 0; i < played; ++i) s->PlayOneShot(Clip("blip"), static_cast<float>(i % 2) * 0.5f + 0.25f);
  const auto& h = audio->History();
  EXPECT_LE(h.size(), AudioModule::HISTORY_LIMIT);
  // The lower bound lets old records be dropped in batches, but catches a record that is emptied
  // when full.
  EXPECT_GE(h.size(), AudioModule::HISTORY_LIMIT / 2);
  EXPECT_FLOAT_EQ(h.back().volume, 0.25f) << "the last one played is last";
  EXPECT_FLOAT_EQ(h[h.size() - 2].volume, 0.75f);
}

TEST_F(AudioSourceTest, AnEmptyOneShotIsRecordedButNeverReachesTheTrace) {
  AudioSource* s = NewSource();
  s->PlayOneShot(AudioClipRef{}, 0.3f);
  ASSERT_EQ(audio->History().size(), 1u);
  EXPECT_EQ(audio->History()[0].clip, "");
  EXPECT_TRUE(trace.lines.empty());
}

TEST_F(AudioSourceTest, AClipPlaysFromTheStartForItsLengthUnlessItLoops) {
  AudioSource* s = NewSource();
  s->SetClip(Clip("blip"));
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  for (int i = 0; i < 9; ++i) engine->RunFrame(DT);  // 0.15 s, past its 0.12 s
  EXPECT_FALSE(s->IsPlaying());
  s->Play();  // again from the start
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  s->SetLoop(true);
  s->Play();
  // Sixty frames are one second, many times the length of the blip, so only looping can keep it
  // playing.
  for (int i = 0; i < 60; ++i) engine->RunFrame(DT);
  EXPECT_TRUE(s->IsPlaying());
  s->SetClip(Clip("long"));  // a new clip stops the old one
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  s->GetSceneObject().SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, MusicReportsClipChangesAndTheVolumeAFadeComesToRestAt) {
  engine->GetScenes().LoadScene("Level");
  engine->RunFrame(DT);
  auto* s = engine->FindObjectOfType<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"music long 0.20"}));
  trace.lines.clear();

  // A fade over five frames reports once, on the first frame it holds still.
  for (int i = 1; i <= 5; ++i) {
    // The volumes are 0.16, 0.12, 0.08, 0.04 and 0.00. Each frame sees a new value, so none of
    // these five reports; the sixth sees 0.00 again and does.
    s->SetVolume(0.2f - 0.04f * i);
    engine->RunFrame(DT);
  }
  EXPECT_TRUE(trace.lines.empty());
  engine->RunFrame(DT);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"music long 0.00"}));
  engine->RunFrame(DT);
  EXPECT_EQ(trace.lines.size(), 1u);

  s->SetClip(AudioClipRef{});
  s->SetClip(AudioClipRef{});  // no change, no line
  s->SetClip(Clip("blip"));
  // Clip changes are written at once, with no frame run in between. The first line is the one left
  // over from the fade.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"music long 0.00", "music null 0.00", "music blip 0.00"}));
}

TEST_F(AudioSourceTest, AMusicClipSetBeforeTheSourcesFirstFrameIsReportedOnce) {
  assets.Scene("Quiet", R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "music": true}]}]})");
  // A second engine on the same folder, started once Quiet is there. It shares the fixture's
  // trace, to which the fixture's own engine adds nothing here.
  Engine e(EngineOptions{.assetsDir = assets.Path()});
  e.SetTrace(&trace);
  e.GetScenes().LoadScene("Quiet");
  auto* s = e.FindObjectOfType<AudioSource>();
  s->SetClip(AudioModule::Of(e).FindClip("long"));  // as a handler's creation step would
  e.RunFrame(DT);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"music long 1.00"}));
  e.SetTrace(nullptr);
}

TEST_F(AudioSourceTest, OnlyMusicSourcesWriteMusicLines) {
  AudioSource* s = NewSource();
  s->SetClip(Clip("long"));
  s->SetVolume(0.3f);
  engine->RunFrame(DT);
  // A second frame at the same volume is when a music source would report it, as the fade test
  // shows.
  engine->RunFrame(DT);
  EXPECT_TRUE(trace.lines.empty());
}

TEST_F(AudioSourceTest, AnUnknownClipInASceneIsALoadErrorNamingTheField) {
  try {
    engine->GetScenes().LoadScene("Broken");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    const std::string m = e.what();
    for (const char* part : {"Speaker", "AudioSource", "clip", "jmup"}) EXPECT_NE(m.find(part), std::string::npos) << m;
  }
}

}  // namespace
