/*
 * Starts a game whose data folder path is taken by a plain file, so its settings cannot be
 * written, and checks that the notice panel appears, outlives a scene load and goes once the path
 * is free and enough frames have run. The last check opens a second store on the same file, so it
 * sees what reached the disk and not what the game holds in memory.
 */
#include <gtest/gtest.h>

#include "Handlers/SaveNoticeHandler.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

namespace {

// A save that cannot reach the disk shows the notice in every scene until a
// later try gets through, which the game makes on its own.
TEST(SaveNoticeTest, ShowsWhileProgressCannotBeSavedAndGoesWhenATryGetsThrough) {
  testing_support::TempDir dir;
  dir.Write("data", "a file where the data folder should be");
  engine::Engine game(engine::EngineOptions{.assetsDir = std::filesystem::path(WARPLING_SOURCE_DIR) / "assets",
                                            .dataDir = dir.Path() / "data"});
  game.GetLog().SetEchoToStderr(false);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) game.RunFrame(1.0 / 60);
  };
  auto shown = [&] {
    engine::SceneObject* panel = nullptr;
    game.ForEachObject([&](engine::SceneObject& o) {
      if (o.GetName() == "SaveNoticePanel") panel = &o;
    });
    return panel && panel->IsActiveInHierarchy();
  };
  game.GetScenes().LoadScene("LevelMenu");
  frames(2);
  EXPECT_FALSE(shown());
  game.GetSettings().SetInt("levelProgression", 2);
  frames(1);
  EXPECT_TRUE(shown());
  game.GetScenes().LoadScene("Level1");
  frames(2);
  EXPECT_TRUE(shown()) << "kept across scene loads";
  auto* text = game.FindObjectOfType<SaveNoticeHandler>()->GetSceneObject().GetComponentInChildren<engine::TextLabel>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), SaveNoticeHandler::NOTICE);
  std::filesystem::remove(dir.Path() / "data");  // space again
  // At 60 frames a second this is RETRY_SECONDS of game time plus two frames, a margin for the
  // retry to fall due and the panel to follow.
  frames(static_cast<int>(engine::SettingsStore::RETRY_SECONDS * 60) + 2);
  EXPECT_FALSE(shown());
  EXPECT_EQ(engine::SettingsStore(dir.Path() / "data" / "settings.json").GetInt("levelProgression"), 2);
}

}  // namespace
