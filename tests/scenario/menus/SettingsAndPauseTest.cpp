// The music and sound toggles, the pause panel and the small interface
// handlers, on the real sound player and music object.
#include <gtest/gtest.h>

#include <filesystem>

#include "Audios/AudioHelper.hpp"
#include "EventSystem/Event/Audios/UpdateMusicStateEvent.hpp"
#include "Handlers/FadeInTransitionHandler.hpp"
#include "Handlers/MoreGameHandler.hpp"
#include "Handlers/MusicButtonUIHandler.hpp"
#include "Handlers/SfxButtonUIHandler.hpp"
#include "MenuTestScene.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/App/Platform.hpp"
#include "engine/Audio/AudioSource.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/TextLabel.hpp"

using menus_test::MenuAssets;
using menus_test::MenuRun;

namespace {

// Keeps the names of the sound effects sent to the trace, in order. Tests compare the whole list,
// so an extra click fails as surely as a missing one.
struct SoundTrace : engine::TraceSink {
  std::vector<std::string> sfx;
  void Sfx(const std::string& name, float) override { sfx.push_back(name); }
};

// Builds the JSON for one toggle whose button calls a handler on the same object. The text ends
// with a comma, so another array element has to follow it, as Version does in the level. Any
// handler name other than MusicButtonUIHandler gets ToggleSfx.
std::string Toggle(const char* name, const char* handler) {
  const std::string operation = std::string(handler) == "MusicButtonUIHandler" ? "ToggleMusic" : "ToggleSfx";
  return std::string(R"({"name": ")") + name + R"(", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [100, 100]},
      {"type": "Image", "sprite": "on"},
      {"type": "Button", "pressedSprite": "onPressed", "highlightedSprite": "hover",
       "onClick": [{"target": ")" +
         name + R"(", "component": ")" + handler + R"(", "operation": ")" + operation +
         R"("}]},
      {"type": ")" +
         handler + R"(", "notPressedButton": "on", "pressedButton": "onPressed",
       "notPressedButtonDisable": "off", "pressedButtonDisable": "offPressed"}]},)";
}

// A level with the toggles, the pause panel, the sound player and the music.
class Settings : public ::testing::Test {
 protected:
  Settings() {
    // copy_file does not create missing folders, so the target folder has to exist first.
    std::filesystem::create_directories(assets.Path() / "sounds");
    for (const char* clip : {"buttonPressedUI", "ingame"})
      std::filesystem::copy_file(
          std::filesystem::path(WARPLING_SOURCE_DIR) / "assets/sounds" / (std::string(clip) + ".json"),
          assets.Path() / "sounds" / (std::string(clip) + ".json"));
    assets.Write("templates/SfxSubscriber.json", R"({"name": "SfxSubscriber", "tag": "SfxSubscriber", "components": [
        {"type": "AudioSource"}, {"type": "SfxSubscriber", "buttonPressedUI": "buttonPressedUI"}]})");
    // The source starts at volume 0, so the 0.2 that the tests expect after Open has to come from
    // the running game.
    assets.Template("BackgroundMusic", R"({"name": "BackgroundMusic", "tag": "BackgroundMusic", "components": [
        {"type": "AudioSource", "loop": true, "music": true, "volume": 0}, {"type": "BackgroundMusicHandler", "ingameAudio": "ingame"}]})");
    const std::string level =
        R"({"objects": [)" + menus_test::Services() +
        R"({"name": "Audio", "components": [{"type": "MusicProvider"}, {"type": "SfxProvider"}, {"type": "AudioSubscriber"},
          {"type": "SfxInitializer", "sfxSubscriber": "SfxSubscriber"}, {"type": "MusicManager", "backgroundMusic": "BackgroundMusic"}]},
        {"name": "Pause", "components": [{"type": "PauseUIManager", "pausePanel": "PausePanel"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
        Toggle("Music", "MusicButtonUIHandler") + Toggle("Sound", "SfxButtonUIHandler") +
        R"({"name": "Version", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}, {"type": "GameVersionHandler"}]},
          {"name": "Info", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}, {"type": "LevelInfoHandler", "levelInfoText": "Info"}]},
          {"name": "PausePanel", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})";
    assets.Scene("Level12", level);
    assets.Scene("Level3", level);
  }
  // Detaches the trace before the engine is destroyed, so teardown is not recorded. run is still
  // null if the test never called Open.
  ~Settings() override {
    if (run) run->engine.SetTrace(nullptr);
  }
  // Starts a fresh engine over the same assets and data folder, so stored settings carry over
  // while state in memory does not. The old run is destroyed before the new one is built, so the
  // two never use the data folder at once. Pointers taken from the old run dangle afterwards and
  // must be looked up again.
  void Open(const std::string& scene) {
    if (run) run->engine.SetTrace(nullptr);
    run.reset();
    run = std::make_unique<MenuRun>(assets, data);
    run->engine.SetTrace(&trace);
    run->Load(scene);
    run->Frame(60);  // the in-game track has faded in
    // Anything logged by now fails the test without stopping it. Clearing the trace afterwards
    // leaves each test with only the sounds it causes itself.
    for (const auto& line : run->log.lines) ADD_FAILURE() << line;
    trace.sfx.clear();
  }
  // The resting look comes from the Image and the pressed look from the Button, so a toggle has to
  // change both when it switches.
  std::string Look(const char* toggle) { return run->Get<engine::Image>(toggle)->GetSprite().Name(); }
  std::string PressedLook(const char* toggle) { return run->Get<engine::Button>(toggle)->GetSprites().pressed.Name(); }
  void Click(const char* toggle) {
    run->Get<engine::Button>(toggle)->Click();
    run->Frame();
  }
  // Looks the object up on every call, so the result belongs to the current run even after another
  // Open. The throw turns a missing object into a failed test instead of a null dereference.
  engine::AudioSource& Music() {
    engine::SceneObject* music = run->engine.FindWithTag("BackgroundMusic");
    if (!music) throw std::runtime_error("no background music");
    return *music->GetComponent<engine::AudioSource>();
  }
  // The default of -1 tells a key that was never written from a stored 0 or 1.
  int Stored(const std::string& key) { return run->engine.GetSettings().GetInt(key, -1); }

  // Members are destroyed in reverse order, so run goes first, while the assets, data folder and
  // trace it was set up with still exist.
  MenuAssets assets;
  testing_support::TempDir data;
  SoundTrace trace;
  std::unique_ptr<MenuRun> run;
};

TEST_F(Settings, MusicToggleStoresTheSwitchClicksAndSilencesAndRestoresTheTrack) {
  Open("Level12");
  EXPECT_EQ(Look("Music"), "on");
  ASSERT_EQ(Music().GetClip().Name(), "ingame");
  EXPECT_FLOAT_EQ(Music().GetVolume(), 0.2f);

  Click("Music");
  EXPECT_EQ(Stored(AudioHelper::MUSIC_IS_ENABLE), 0);
  EXPECT_EQ(trace.sfx, (std::vector<std::string>{"buttonPressedUI"})) << "the music toggle clicks while sound is on";
  EXPECT_EQ(Look("Music"), "off");
  EXPECT_EQ(PressedLook("Music"), "offPressed");
  EXPECT_EQ(run->Get<engine::Button>("Music")->GetSprites().highlighted.Name(), "hover") << "other looks kept";
  EXPECT_FLOAT_EQ(Music().GetVolume(), 0) << "silenced at once";
  EXPECT_EQ(Music().GetClip().Name(), "ingame") << "the track keeps its place";

  Click("Music");
  EXPECT_EQ(Stored(AudioHelper::MUSIC_IS_ENABLE), 1);
  EXPECT_EQ(Look("Music"), "on");
  EXPECT_EQ(PressedLook("Music"), "onPressed");
  EXPECT_FLOAT_EQ(Music().GetVolume(), 0.2f);
}

// The trace is not cleared between the three presses, so the single entry at the end shows that
// only the last one, which turned sound back on, made a click.
TEST_F(Settings, SoundToggleClicksOnlyWhenSoundEndsUpOn) {
  Open("Level12");
  Click("Sound");
  EXPECT_EQ(Stored(AudioHelper::SFX_IS_ENABLE), 0);
  EXPECT_TRUE(trace.sfx.empty());
  EXPECT_EQ(Look("Sound"), "off");
  EXPECT_EQ(PressedLook("Sound"), "offPressed");
  Click("Music");
  EXPECT_TRUE(trace.sfx.empty()) << "the music toggle's click follows the sound switch";

  Click("Sound");
  EXPECT_EQ(Stored(AudioHelper::SFX_IS_ENABLE), 1);
  EXPECT_EQ(trace.sfx, (std::vector<std::string>{"buttonPressedUI"}));
  EXPECT_EQ(Look("Sound"), "on");
}

TEST_F(Settings, TogglesStartFromTheStoredSwitches) {
  Open("Level12");
  Click("Music");
  Click("Sound");
  Open("Level12");  // a new run over the same data folder
  EXPECT_EQ(Look("Music"), "off");
  EXPECT_EQ(PressedLook("Music"), "offPressed");
  EXPECT_EQ(Look("Sound"), "off");
  // Unlike muting during play, which leaves the clip on the source at volume 0, starting with
  // music off leaves the source without a clip.
  EXPECT_FALSE(Music().GetClip()) << "no track starts with music off";
}

TEST_F(Settings, PauseStopsTimeUntilResumed) {
  Open("Level12");
  auto* pause = run->Find("Pause");
  // Invokes an operation by name, the way the onClick entries refer to theirs. It takes the
  // object's first component, which works because Pause has just one. The capture is by reference,
  // so assigning pause again after a new Open redirects later calls to the new run.
  auto call = [&](const char* operation) {
    engine::Component* c = pause->GetAllComponents().front().get();
    c->GetDescription().FindOperation(operation)->invoke(*c, {});
  };
  call("DisplayPausePanel");
  // The repeated call checks that pausing twice still needs only one resume to bring the time
  // scale back to 1.
  call("DisplayPausePanel");
  EXPECT_TRUE(run->Find("PausePanel")->IsActiveSelf());
  // Stopped time adds nothing to the clock, so the comparison below can be exact, with no
  // tolerance.
  const double frozen = run->engine.GetTime().TimeSinceStart();
  run->Frame(10);
  EXPECT_EQ(run->engine.GetTime().TimeSinceStart(), frozen);
  call("ResumeGame");
  EXPECT_FALSE(run->Find("PausePanel")->IsActiveSelf());
  EXPECT_EQ(run->engine.GetTime().TimeScale(), 1);
  run->Frame();
  EXPECT_GT(run->engine.GetTime().TimeSinceStart(), frozen);

  // Restart and leave run the fade at normal speed.
  for (const auto& [operation, target] : {std::pair{"ReloadGame", "Level12"}, std::pair{"LeaveLevel", "LevelMenu"}}) {
    SCOPED_TRACE(operation);
    Open("Level12");
    // Open has destroyed the run that the old pointer belonged to, so it must be replaced before
    // call is used again.
    pause = run->Find("Pause");
    call("DisplayPausePanel");
    call(operation);
    EXPECT_EQ(run->engine.GetTime().TimeScale(), 1);
    EXPECT_TRUE(run->Find("PausePanel")->IsActiveSelf()) << "the fade covers the panel";
    call(operation);  // a second request changes nothing
    run->Frame();
    // Two requests must give one fade. This is an ASSERT because the next line dereferences the
    // handler it finds.
    ASSERT_EQ(run->engine.FindObjectsOfType<FadeInTransitionHandler>().size(), 1u);
    // Ends the fade directly instead of waiting for it to play out; the scene change is expected
    // within the frames that follow.
    run->engine.FindObjectOfType<FadeInTransitionHandler>()->DispatchEndTransitionEvent();
    run->Frame(2);
    EXPECT_EQ(run->engine.GetScenes().ActiveSceneName(), target);
    EXPECT_EQ(run->engine.GetTime().TimeScale(), 1);
  }
}

TEST_F(Settings, LabelsShowTheVersionAndTheLevelNumber) {
  Open("Level12");
  EXPECT_EQ(run->Get<engine::TextLabel>("Version")->GetText(), std::string("v") + engine::Engine::Version());
  // Two digits here and one digit below, so the label has to show the whole number whatever its
  // length.
  EXPECT_EQ(run->Get<engine::TextLabel>("Info")->GetText(), "Level 12");
  Open("Level3");
  EXPECT_EQ(run->Get<engine::TextLabel>("Info")->GetText(), "Level 3");
}

// Checks the link rule by itself first, then the button that depends on it. In the table the
// scheme matches in either case, as HTTP shows, a host has to follow the slashes, and a space or
// line break makes the link fail, even in front of it.
TEST(MoreGames, OnlyWebLinksAreHandedToTheSystem) {
  const struct {
    const char* url;
    bool accepted;
  } table[] = {
      {"https://play.google.com/store/apps/developer?id=Warpling", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"https:///path", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"  https://example.org", false},
      {"", false},
  };
  for (const auto& row : table) EXPECT_EQ(engine::Platform::IsWebLink(row.url), row.accepted) << row.url;

  // The link is the project's: none hides the button, a bad one hides it with a warning.
  struct Case {
    const char* url;
    bool shown;
    const char* logged;  // after a press, or on loading
  };
  for (const Case c : {Case{"https://example.org/games", true, "open link https://example.org/games"},
                       Case{"", false, nullptr}, Case{"file:///bin/sh", false, "is not an http or https link"}}) {
    SCOPED_TRACE(c.url);
    MenuAssets assets;
    // The address is pasted into the JSON unescaped, so a case must not contain quotes or
    // backslashes.
    assets.Write("project.json", std::string(R"({"layers": ["Default", "Ground", "Player"],
      "tags": ["Player", "PlayerFooter", "Bullet", "Object", "MainCamera"], "moreGamesUrl": ")") +
                                     c.url + "\"}");
    assets.Scene("Links", R"({"objects": [{"name": "More", "components": [{"type": "MoreGameHandler"}]}]})");
    testing_support::TempDir data;
    MenuRun run(assets, data);
    run.Load("Links");
    // The handler has to be found even when its object is switched off, which the second and third
    // cases expect.
    auto* more = run.engine.FindObjectOfType<MoreGameHandler>(true);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->GetSceneObject().IsActiveSelf(), c.shown);
    if (c.shown) more->OpenMoreGames();
    if (!c.logged) {
      EXPECT_TRUE(run.log.lines.empty());
      continue;
    }
    // Exactly one line is expected: the good link logs when pressed, while the bad one logs on
    // loading and is never pressed. The ASSERT also guards the access to lines[0], where a
    // matching fragment is enough.
    ASSERT_EQ(run.log.lines.size(), 1u);
    EXPECT_NE(run.log.lines[0].message.find(c.logged), std::string::npos) << run.log.lines[0].message;
  }
}

}  // namespace
