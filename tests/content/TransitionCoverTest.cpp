// A scene change covers the whole screen, its interface included: the
// overlay that fades to black on the way out, and the one that clears on
// the way in, draw over every button and label, at any screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Services/TransitionSceneService.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/RenderModule.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path ASSETS = fs::path(WARPLING_SOURCE_DIR) / "assets";

// The brightest channel of any pixel of the frame as drawn now.
int Brightest(Engine& engine) {
  FramePixels frame;
  EXPECT_TRUE(engine.GetModule<RenderModule>().RenderOffscreen(&frame));
  int most = 0;
  for (uint32_t p : frame.rgba) most = std::max({most, int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)});
  return most;
}

TEST(TransitionCover, TheFadesCoverTheInterfaceOnEveryScreenShape) {
  struct Case {
    const char* scene;
    const char* next;
    Vec2 window;
  };
  // The title's buttons, the level select's grid, a level's overlay and pause button.
  for (const Case& c : {Case{"Menu", "LevelMenu", {1280, 720}}, Case{"LevelMenu", "Level1", {1170, 540}},
                        Case{"Level1", "LevelMenu", {960, 720}}, Case{"Level1", "Level1", {2520, 1080}}}) {
    SCOPED_TRACE(std::string(c.scene) + " to " + c.next);
    Engine engine(EngineOptions{.assetsDir = ASSETS});
    engine.GetInput().SetWindowSize(c.window);
    engine.GetScenes().LoadScene(c.scene);
    engine.RunFrame(1.0 / 60);
    EXPECT_LE(Brightest(engine), 24) << "the opening overlay leaves something lit";
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0 / 60);
    ASSERT_GE(Brightest(engine), 200) << "the scene never cleared";
    auto* service = engine.FindObjectOfType<TransitionSceneService>();
    ASSERT_NE(service, nullptr);
    // A level loaded again (a death, a restart) fades in 0.25 s; any other change in 0.5 s.
    const bool again = std::string(c.scene) == c.next;
    if (again) service->ReloadScene();
    else service->SwitchToScene(c.next);
    // One frame into the next scene; the quicker opening has cleared a little more by then.
    for (int i = 0; i < (again ? 16 : 31); ++i) engine.RunFrame(1.0 / 60);
    EXPECT_LE(Brightest(engine), again ? 24 : 8) << "the closing overlay leaves something lit";
  }
}

}  // namespace
