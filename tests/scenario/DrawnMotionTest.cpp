// Physics steps 50 times a second and frames come 60 times a second: drawing
// places the character between its last two steps, so every frame in which
// it moves shows it moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Render/DrawList.hpp"
#include "Render/RenderSystem.hpp"
#include "TempAssets.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/SpriteRenderer.hpp"

namespace {

// The character's picture in the draw list, back in world units.
std::optional<engine::Vec2> DrawnCharacter(engine::Engine& e, engine::RenderSystem& render, engine::DrawList& list) {
  engine::SceneObject* player = e.FindWithTag("Player");
  engine::SceneObject* sprite = player ? player->FindChild("Sprite") : nullptr;
  auto* sr = sprite ? sprite->GetComponent<engine::SpriteRenderer>() : nullptr;
  engine::Camera* camera = engine::Camera::Main(e);
  if (!sr || !sr->GetSprite() || !camera) return std::nullopt;
  render.BuildFrame(list);
  const engine::SpriteAsset& a = *sr->GetSprite().asset;
  for (const engine::DrawItem& d : list.items) {
    // The sprite is recognised by its atlas page and the corner of its picture there. Taking the
    // smaller u and v gives the same corner when the quad is drawn mirrored.
    const float u = std::min({d.uv[0].x, d.uv[1].x}), v = std::min({d.uv[0].y, d.uv[2].y});
    if (d.page != a.atlasPage || d.slice >= 0 || u != a.atlasX || v != a.atlasY) continue;
    // Pixels per world unit: the orthographic size is half the height the camera shows, so 720
    // pixels at size 5 would give 72.
    const float k = list.viewport.h / (2 * camera->GetOrthographicSize());
    const engine::Vec3 cam = camera->GetSceneObject().GetPosition();
    const float px = (d.p[0].x + d.p[2].x) / 2, py = (d.p[0].y + d.p[2].y) / 2;
    // Adding the camera's place undoes its scrolling, so a camera that follows the player cannot
    // make a moving one look still. y is subtracted because it grows downwards on screen.
    return engine::Vec2{cam.x + px / k, cam.y - py / k};
  }
  return std::nullopt;
}

TEST(DrawnMotion, TheLevel1ReplayDrawsTheRunningCharacterMovedInEveryFrame) {
  testing_support::TempDir data;
  engine::Engine e(engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets", .dataDir = data.Path()});
  auto script = engine::InputScript::Load(WARPLING_SOURCE_DIR "/assets/replays/Level1.txt");
  e.SetInputSource(
      [&](engine::InputState& input) { script.Apply(e.GetTime().FrameCount() - 1, input, e.GetUiQuery()); });
  e.GetScenes().LoadScene("Level1");
  auto* render = engine::RenderSystem::Of(e);
  ASSERT_NE(render, nullptr);
  engine::DrawList list;
  std::optional<engine::Vec2> last;
  int moving = 0, still = 0;
  std::string stills;
  for (long frame = 0; frame < script.LastFrame() + 60 && e.GetScenes().ActiveSceneName() == "Level1"; ++frame) {
    // Six frames span five physics steps, so about one frame in six runs none. Drawing the body's
    // latest step as it is would repeat the previous picture there.
    e.RunFrame(1.0 / 60);
    const auto drawn = DrawnCharacter(e, *render, list);
    engine::SceneObject* player = e.FindWithTag("Player");
    std::optional<engine::Vec2> velocity;
    if (player)
      for (auto& m : e.Modules())
        if (auto v = m->BodyVelocity(*player)) velocity = v;
    if (drawn && last && velocity && velocity->Length() > 0.5f) {
      ++moving;
      if (*drawn == *last) {
        ++still;
        stills += " " + std::to_string(frame);
      }
    }
    // Stored even when empty: after a frame without the character the next one has nothing to
    // compare with, so no comparison spans a gap.
    last = drawn;
  }
  EXPECT_GT(moving, 300);  // the run is long enough to mean something
  EXPECT_EQ(still, 0) << "drawn standing still while moving in frames" << stills;
}

}  // namespace
