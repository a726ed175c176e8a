/*
 * Plays the game's real scenes at a fixed frame step and checks which music starts, when and how
 * loud. An engine built on the game's assets reports music and sound calls to a trace sink, which
 * turns each music call into a short text line timed from the last scene entry. Tests enter
 * scenes, flip the music switch or change stored volumes, then compare those lines or read the
 * audio source directly. An empty trace after a scene change means the track ran on without a
 * restart. One test uses only a settings file, to check how volumes are stored and read back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/Audios/UpdateMusicStateEvent.hpp"
#include "EventSystem/Event/UI/ButtonPressedUIEvent.hpp"
#include "TempAssets.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/Engine.hpp"

// The game's own scenes and background-music object, driven scene by scene.
namespace {

class MusicTest : public ::testing::Test {
 protected:
  // The fades of 0.2 s take exactly four frames at this step, so the times in the expected lines
  // fall on frame ends. Another step would shift them.
  static constexpr double DT = 0.05;

  class Trace : public engine::TraceSink {
   public:
    // Must be set before the sink is attached, since Music reads the clock through it.
    engine::Engine* engine = nullptr;
    double since = 0;  // times are written from the last scene entry
    std::vector<std::string> lines;
    void Music(const std::optional<std::string>& clip, float volume) override {
      char b[64];
      // A call at 2.25 s after an entry at 2.00 s, with volume 0.2, becomes "0.25 ingame 0.20".
      // Two decimals hide float noise, so tests can compare whole lines exactly.
      std::snprintf(b, sizeof b, "%.2f %s %.2f", engine->GetTime().TimeSinceStart() - since,
                    clip.value_or("null").c_str(), volume);
      lines.push_back(b);
    }
    // Volumes only, without the sound's name. Enter does not clear them.
    std::vector<float> sfx;
    void Sfx(const std::string&, float volume) override { sfx.push_back(volume); }
  };

  MusicTest() {
    // No data folder is given, so settings stay in memory and one test's switches do not reach the
    // next.
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
    trace.engine = engine.get();
    engine->SetTrace(&trace);
  }
  ~MusicTest() override { engine->SetTrace(nullptr); }

  // Loads a scene and lets `seconds` of game time pass.
  void Enter(const std::string& scene, double seconds = 2) {
    // Both resets come before the load, so a call made during the load itself is kept and timed
    // from zero.
    trace.lines.clear();
    trace.since = engine->GetTime().TimeSinceStart();
    engine->GetScenes().LoadScene(scene);
    Seconds(seconds);
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame count, so a quotient just under a whole number loses
    // no frame: 2 s gives 40 frames. It counts frames, not game time, so a paused game still gets
    // its 40.
    for (int i = 0, n = static_cast<int>(s / DT + 0.5); i < n; ++i) engine->RunFrame(DT);
  }
  // Looked up anew on every call, and valid only once a scene with the tagged object has been
  // loaded.
  engine::AudioSource& Music() { return *engine->FindWithTag("BackgroundMusic")->GetComponent<engine::AudioSource>(); }
  void Toggle(bool on) {
    // The setting is written before the event goes out, so a listener that reads it during the
    // dispatch finds the new value.
    engine->GetSettings().SetInt("music_is_enable", on);
    engine->FindObjectOfType<EventDispatcherService>()->DispatchEvent(UpdateMusicStateEvent(on));
  }
  using Lines = std::vector<std::string>;

  // Declared before the engine, so it is destroyed after the engine that points to it.
  Trace trace;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(MusicTest, LevelsShareOneUnbrokenTrackMenusAndCreditsShareTheTitleTheme) {
  Enter("StartScene");
  EXPECT_EQ(engine->GetScenes().ActiveSceneName(), "Menu");
  // The start-up scene is silent and goes straight on to the menu, whose theme
  // rises from the menu's first frame (the second, 0.10): the wait of 0.2 s,
  // then the ramp to 0.2.
  EXPECT_EQ(trace.lines, (Lines{"0.30 title 0.00", "0.50 title 0.20"}));
  EXPECT_EQ(engine->FindAllWithTag("BackgroundMusic").size(), 1u);
  Enter("LevelMenu");
  EXPECT_TRUE(trace.lines.empty()) << "no restart from one menu to the next";

  Enter("Level1");
  // From the level's first frame (0.05): ramp to 0 over 0.2 s, the track from
  // its start, ramp up to 0.2 over 0.2 s, settled a frame later.
  EXPECT_EQ(trace.lines, (Lines{"0.25 ingame 0.00", "0.45 ingame 0.20"}));
  EXPECT_TRUE(Music().IsPlaying());

  Enter("Level2");
  EXPECT_TRUE(trace.lines.empty()) << "no restart from one level to the next";
  EXPECT_TRUE(Music().IsPlaying());

  // A scene that is neither a menu nor a level keeps what plays.
  testing_support::TempDir edit;
  edit.Write("Home.json", R"({"name": "Home", "objects": [{"template": "LevelServices"},
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
  // Cleared by hand because Enter loads only by scene name. The start time can stay old, as no
  // line is expected.
  trace.lines.clear();
  engine->GetScenes().LoadSceneFile((edit.Path() / "Home.json").string());
  Seconds(2);
  EXPECT_EQ(engine->GetScenes().ActiveSceneName(), "Home");
  EXPECT_TRUE(trace.lines.empty());
  EXPECT_TRUE(Music().IsPlaying());

  for (const char* menu : {"LevelMenu", "Credit", "Menu"}) {
    SCOPED_TRACE(menu);
    // Each round starts from a level again. Going from one menu to the next would keep the title
    // theme and trace nothing. One second outlasts the 0.45 s fade, so no late line spills into
    // the menu's trace.
    engine->GetScenes().LoadScene("Level1");
    Seconds(1);
    Enter(menu);
    EXPECT_EQ(trace.lines, (Lines{"0.25 title 0.00", "0.45 title 0.20"})) << "cross-faded, not cut";
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(engine->FindAllWithTag("BackgroundMusic").size(), 1u);
  }
}

TEST_F(MusicTest, EachWorldHasItsThemeCrossFadedAtItsFirstLevelAndUnbrokenWithin) {
  Enter("Level10");
  EXPECT_EQ(trace.lines, (Lines{"0.25 ingame 0.00", "0.45 ingame 0.20"}));
  const struct {
    const char* first;
    const char* last;
    const char* theme;
  } worlds[] = {{"Level11", "Level20", "worldCaves"},
                {"Level21", "Level30", "worldIce"},
                {"Level31", "Level40", "worldFactory"},
                {"Level41", "Level50", "worldSky"}};
  for (const auto& w : worlds) {
    SCOPED_TRACE(w.first);
    // Every world is entered from the last level of the one before, so the order of the table
    // matters.
    Enter(w.first);
    const std::string theme = w.theme;
    // Down from the old theme to 0, the new one from its start, up to 0.2.
    EXPECT_EQ(trace.lines, (Lines{"0.25 " + theme + " 0.00", "0.45 " + theme + " 0.20"}));
    EXPECT_TRUE(Music().IsPlaying());
    Enter(w.last);
    EXPECT_TRUE(trace.lines.empty()) << "no restart within the world";
    EXPECT_EQ(Music().GetClip().Name(), theme);
  }
}

// The trace shows only the track's start and the settled volume, not the steps of the ramps, so
// this test reads the volume after each frame. A change of 0.2 over four frames is 0.05 a frame.
TEST_F(MusicTest, TimingsOfTheCrossFadeFromAMenu) {
  Enter("Menu");
  ASSERT_EQ(Music().GetClip().Name(), "title");
  engine->GetScenes().LoadScene("Level1");
  std::vector<float> volumes;
  for (int i = 0; i < 10; ++i) {
    engine->RunFrame(DT);
    volumes.push_back(Music().GetVolume());
  }
  // Four frames down to 0 from the first frame, the track, four frames up.
  const std::vector<float> expected = {0.15f, 0.1f, 0.05f, 0, 0.05f, 0.1f, 0.15f, 0.2f, 0.2f, 0.2f};
  ASSERT_EQ(volumes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(volumes[i], expected[i], 1e-4) << "frame " << i;
  EXPECT_EQ(Music().GetClip().Name(), "ingame");
}

TEST_F(MusicTest, TheSwitchGatesEveryStartAndSilencesWithoutStopping) {
  engine->GetSettings().SetInt("music_is_enable", 0);
  Enter("Menu");
  Enter("Level1");
  EXPECT_TRUE(trace.lines.empty()) << "music off: nothing starts";

  Toggle(true);
  Seconds(1);
  EXPECT_EQ(Music().GetClip().Name(), "ingame") << "switching on in the level starts the track";
  EXPECT_NEAR(Music().GetVolume(), 0.2f, 1e-5);

  Toggle(false);
  // No frame runs between the switch and this check, so the change must happen within the
  // dispatch.
  EXPECT_EQ(Music().GetVolume(), 0.0f) << "off silences at once";
  Seconds(1);
  EXPECT_TRUE(Music().IsPlaying()) << "without stopping the track";
  trace.lines.clear();
  Toggle(true);
  EXPECT_EQ(Music().GetVolume(), 0.2f) << "on again restores the volume at once";
  Seconds(1);
  EXPECT_EQ(Music().GetVolume(), 0.2f) << "and changes nothing else";
  // Repeated reports at full volume are accepted, as is none at all. A restart would show as a
  // line ending in 0.00 and fail.
  for (const auto& line : trace.lines) EXPECT_NE(line.find(" ingame 0.20"), std::string::npos) << line;
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(MusicTest, TheVolumesScaleWhatPlaysUnderTheSwitches) {
  engine::SettingsStore& settings = engine->GetSettings();
  // Volumes are percentages of the normal level: 50 turns the theme's 0.2 into 0.1.
  AudioHelper::SetMusicVolume(settings, 50);
  Enter("Menu");
  Enter("Level1");
  EXPECT_NEAR(Music().GetVolume(), 0.1f, 1e-5) << "the theme fades in to half its volume";
  Toggle(false);
  Toggle(true);
  EXPECT_NEAR(Music().GetVolume(), 0.1f, 1e-5) << "switched on again at the set volume";
  AudioHelper::SetMusicVolume(settings, 0);
  Toggle(true);
  EXPECT_EQ(Music().GetVolume(), 0.0f);

  // Returns a copy, so `full` survives later clicks, while the last click's volumes also stay in
  // the trace for the check on `trace.sfx[0]`.
  auto click = [&] {
    trace.sfx.clear();
    engine->FindObjectOfType<EventDispatcherService>()->DispatchEvent(ButtonPressedUIEvent(nullptr));
    return trace.sfx;
  };
  const std::vector<float> full = click();
  ASSERT_EQ(full.size(), 1u);
  AudioHelper::SetSfxVolume(settings, 30);
  ASSERT_EQ(click().size(), 1u);
  EXPECT_NEAR(trace.sfx[0], full[0] * 0.3f, 1e-5);
  // Back to full first, so that only the switch can explain the silence.
  AudioHelper::SetSfxVolume(settings, 100);
  settings.SetInt(AudioHelper::SFX_IS_ENABLE, 0);
  EXPECT_TRUE(click().empty()) << "off is silent whatever the volume";
}

TEST(AudioVolumeTest, VolumesAreKeptAcrossRunsAndAStoredOneOffTheStepsReadsAsTheNearest) {
  testing_support::TempDir dir;
  {
    // This store is gone before the second one opens the same file, so the values read later can
    // only have come from disk.
    engine::SettingsStore settings(dir.Path() / "settings.json");
    EXPECT_EQ(AudioHelper::MusicVolume(settings), 100) << "full until set";
    AudioHelper::SetMusicVolume(settings, 70);
    AudioHelper::SetSfxVolume(settings, 20);
  }
  engine::SettingsStore settings(dir.Path() / "settings.json");
  EXPECT_EQ(AudioHelper::MusicVolume(settings), 70);
  EXPECT_EQ(AudioHelper::SfxVolume(settings), 20);
  // Volumes go in steps of ten from 0 to 100: 44 reads as 40, the halfway 45 goes up to 50, and
  // values outside the range read as its nearer end. The largest int must give 100 too, although
  // adding anything to it to round would overflow.
  const struct { int stored, read; } cases[] = {{-5, 0}, {250, 100}, {44, 40}, {45, 50}, {2147483647, 100}};
  for (const auto& c : cases) {
    // Stored directly, past SetSfxVolume, as a value already in the file would be.
    settings.SetInt(AudioHelper::SFX_VOLUME, c.stored);
    EXPECT_EQ(AudioHelper::SfxVolume(settings), c.read) << c.stored;
  }
}

TEST_F(MusicTest, AStoredMusicStatutOfZeroKeepsTheTrackFromEverStarting) {
  engine->GetSettings().SetInt("music_statut", 0);
  Enter("Level1");
  Toggle(true);
  Seconds(1);
  EXPECT_FALSE(Music().GetClip());
  // A volume reported while no clip is set is written as "null", which is allowed here. Only a
  // last line naming the track fails.
  EXPECT_TRUE(trace.lines.empty() || trace.lines.back().find("ingame") == std::string::npos);
}

TEST_F(MusicTest, ACrossFadeStandsStillWhileTheGameIsPaused) {
  // Entering with music off leaves the source without a clip, so a clip found later can only come
  // from the switch.
  engine->GetSettings().SetInt("music_is_enable", 0);
  Enter("Level1");
  engine->GetTime().SetTimeScale(0);
  Toggle(true);
  // Sixty frames run with game time stopped. Unpaused, a third of them is enough for the track to
  // start, as the check after the pause shows.
  Seconds(3);
  EXPECT_FALSE(Music().GetClip()) << "the wait before the track stands still";
  engine->GetTime().SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(Music().GetClip().Name(), "ingame");
}

}  // namespace
