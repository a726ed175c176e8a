#include <gtest/gtest.h>

#include <algorithm>

#include "Camera/CameraFollow.hpp"
#include "EventSystem/Event/InterruptorDisableEvent.hpp"
#include "EventSystem/Event/InterruptorEnableEvent.hpp"
#include "Services/CameraService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/Camera.hpp"

using engine::Vec3;

namespace {

const char* SERVICES = R"({"name": "Services", "components": [{"type": "Injector"}, {"type": "EventDispatcherProvider"},
    {"type": "CameraProvider"}, {"type": "PlayerProvider"}]})";
// The offset puts the view one unit above the character: a hero at (5, 2) is framed at (5, 3),
// with z left at -10.
const char* CAMERA = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [{"type": "Camera"}, {"type": "CameraFollow", "offset": [0, 1, 0], "damping": 0.1}]})";

// Holds one engine at a time, with its camera service and camera object. Both raw pointers belong
// to the current engine and are looked up again by each Load.
class CameraTest : public ::testing::Test {
 protected:
  // The extra objects are spliced in behind the camera's JSON, so a non-empty string must start
  // with a comma. One frame is run before the lookups, so a test begins with that frame already
  // played. A second call replaces the engine, and object pointers taken from the earlier one must
  // not be used again.
  void Load(const std::string& extraObjects) {
    assets.Scene("Main", std::string(R"({"objects": [)") + SERVICES + "," + CAMERA + extraObjects + "]}");
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = assets.Path()});
    engine->GetScenes().LoadScene("Main");
    engine->RunFrame(1.0 / 60);
    service = engine->FindObjectOfType<CameraService>();
    cam = engine->FindWithTag("MainCamera");
  }
  testing_support::TempAssets assets;
  std::unique_ptr<engine::Engine> engine;
  CameraService* service = nullptr;
  engine::SceneObject* cam = nullptr;
};

TEST_F(CameraTest, ShakePlacesFiveTimesAtSteadyFrameStepsThenEnds) {
  Load("");  // no character: the follow stays out of the way
  EXPECT_EQ(service->GetCamera(), cam->GetComponent<engine::Camera>());
  // Makes the last frame before the shake 0.03 long like those that follow, instead of the 1/60
  // frame run by Load.
  engine->RunFrame(0.03);
  const Vec3 origin = cam->GetPosition();
  std::vector<Vec3> seen{origin};
  service->StartRoutine(service->ShakeScreenHandler(0.1f, 0.2f));
  // Recorded without comparing, so the placement made as the routine starts counts before any
  // frame has run.
  seen.push_back(cam->GetPosition());
  for (int i = 0; i < 8; ++i) {
    engine->RunFrame(0.03);
    // Only changes are recorded, so frames after the end of the shake add nothing. Eight frames
    // make 0.24 s, well past the 0.1 s asked for.
    if (!(cam->GetPosition() == seen.back())) seen.push_back(cam->GetPosition());
  }
  EXPECT_EQ(seen.size(), 6u);  // the start, then five placements
  for (size_t i = 1; i < seen.size(); ++i) {
    const Vec3 d = seen[i] - origin;
    EXPECT_LE(d.Length(), 0.2f + 1e-5f);
  }
  // Four steps of 0.03 give 0.12, the first multiple to pass 0.1.
  EXPECT_NEAR(service->GetElapsedShakeTime(), 0.12f, 1e-4);
}

TEST_F(CameraTest, ShakeAtTimeScaleZeroKeepsShakingWithoutEnding) {
  Load("");
  // With time stopped the elapsed time stays at 0 and cannot reach the 0.1 s limit, yet the camera
  // must still move on each frame.
  engine->GetTime().SetTimeScale(0);
  engine->RunFrame(1.0 / 60);
  service->StartRoutine(service->ShakeScreenHandler(0.1f, 0.2f));
  Vec3 last = cam->GetPosition();
  for (int i = 0; i < 10; ++i) {
    engine->RunFrame(1.0 / 60);
    EXPECT_FALSE(cam->GetPosition() == last);
    last = cam->GetPosition();
  }
  EXPECT_EQ(service->GetElapsedShakeTime(), 0.0f);
}

TEST_F(CameraTest, FollowSnapsAtStartGlidesBackAfterAShakeAndLeavesZ) {
  Load(R"(, {"name": "Hero", "tag": "Player", "position": [5, 2]})");
  EXPECT_EQ(cam->GetPosition(), Vec3(5, 3, -10));
  service->StartRoutine(service->ShakeScreenHandler(0.1f, 0.2f));
  // Two seconds are far more than the 0.1 s shake, which leaves the follow time to bring x and y
  // back. The shake displaces z as well, and that remains.
  for (int i = 0; i < 120; ++i) engine->RunFrame(1.0 / 60);
  EXPECT_NEAR(cam->GetPosition().x, 5, 1e-3);
  EXPECT_NEAR(cam->GetPosition().y, 3, 1e-3);
  EXPECT_NE(cam->GetPosition().z, -10.0f);  // the follow never touches z
}

// A warp across the level cuts to the character's new place, framed (a sweep
// would leave it off screen meanwhile); a short hop takes the view along in the
// same frame, so the character keeps its place on screen. Neither moves the view
// afterwards while the character stands.
TEST_F(CameraTest, AFarTeleportCutsToTheNewPlaceAndAShortHopTakesTheViewAlong) {
  struct Case {
    const char* name;
    Vec3 to;
  };
  for (const Case& c : {Case{"across the level", {40, 0, 0}}, Case{"a short hop", {3, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    Load(R"(, {"name": "Hero", "tag": "Player", "position": [0, 0]})");
    engine::SceneObject* hero = engine->FindWithTag("Player");
    for (int i = 0; i < 30; ++i) engine->RunFrame(1.0 / 60);
    const Vec3 before = cam->GetPosition();
    hero->SetPosition(c.to);
    engine->RunFrame(1.0 / 60);
    EXPECT_NEAR(cam->GetPosition().x, before.x + c.to.x, 1e-3);
    const Vec3 after = cam->GetPosition();
    for (int i = 0; i < 60; ++i) engine->RunFrame(1.0 / 60);
    EXPECT_EQ(cam->GetPosition(), after);
  }
}

// The character runs: the camera leads it, never faster than it by more than the
// margin; once it stops, the view stops in the same frame.
TEST_F(CameraTest, TheViewLeadsARunningCharacterAndStopsWithIt) {
  Load(R"(, {"name": "Hero", "tag": "Player", "position": [0, 0]})");
  engine::SceneObject* hero = engine->FindWithTag("Player");
  const float run = 0.1f, frame = 1.0f / 60;
  Vec3 last = cam->GetPosition();
  for (int i = 0; i < 120; ++i) {
    hero->SetPosition(hero->GetPosition() + Vec3(run, 0, 0));
    engine->RunFrame(frame);
    EXPECT_LE((cam->GetPosition() - last).Length(), run + CameraFollow::SPEED_MARGIN * frame + 1e-4f) << i;
    last = cam->GetPosition();
  }
  EXPECT_GT(cam->GetPosition().x, hero->GetPosition().x + 0.5f);  // ahead of it
  for (int i = 0; i < 30; ++i) {
    engine->RunFrame(frame);
    EXPECT_EQ(cam->GetPosition(), last);
  }
}

TEST_F(CameraTest, OnlyTheChosenButtonChangesTheOffset) {
  Load(R"(, {"name": "Hero", "tag": "Player", "position": [0, 0]}, {"name": "ButtonA"}, {"name": "ButtonB"},
      {"name": "Manager", "components": [{"type": "CameraPositionManager", "newOffset": [4, 2, 0],
       "interruptorToInteract": "ButtonA"}]})");
  auto* bus = engine->FindObjectOfType<EventDispatcherService>();
  auto* follow = service->GetCameraFollow();
  engine::SceneObject* buttonA = nullptr;
  engine::SceneObject* buttonB = nullptr;
  // The buttons have names but no tags, so they are picked out by walking the objects.
  engine->ForEachObject([&](engine::SceneObject& o) {
    if (o.GetName() == "ButtonA") buttonA = &o;
    if (o.GetName() == "ButtonB") buttonB = &o;
  });
  bus->DispatchEvent(InterruptorEnableEvent(buttonB));
  EXPECT_EQ(follow->GetOffset(), Vec3(0, 1, 0));
  bus->DispatchEvent(InterruptorEnableEvent(buttonA));
  EXPECT_EQ(follow->GetOffset(), Vec3(4, 2, 0));
  // Button B's disable comes while A's offset is in force, and must not bring the first offset
  // back.
  bus->DispatchEvent(InterruptorDisableEvent(buttonB));
  EXPECT_EQ(follow->GetOffset(), Vec3(4, 2, 0));
  for (int i = 0; i < 120; ++i) engine->RunFrame(1.0 / 60);
  EXPECT_NEAR(cam->GetPosition().x, 4, 1e-3);  // glides to the new framing
  bus->DispatchEvent(InterruptorDisableEvent(buttonA));
  EXPECT_EQ(follow->GetOffset(), Vec3(0, 1, 0));
}

// The view keeps inside the level's tile map (here 40 by 14 units, top-left
// at (-5, 7)), and a map smaller than the view zooms it in until it fits.
TEST_F(CameraTest, TheViewKeepsInsideTheTileMapsAndZoomsToFitASmallOne) {
  const std::string row40(40, '#'), row12(12, '#');
  // Builds the JSON for one tile map of equal rows, with a comma before each row but the first.
  // The position is passed as JSON text and is the map's top-left corner, with rows going down
  // from it.
  auto map = [](const std::string& row, int rows, const char* at) {
    std::string s =
        R"(, {"name": "Ground", "position": )" + std::string(at) + R"(, "components": [{"type": "Tilemap", "rows": [)";
    for (int i = 0; i < rows; ++i) s += (i ? ",\"" : "\"") + row + "\"";
    return s + "]}]}";
  };
  struct Case {
    const char* name;
    std::string extra;
    // The lower left corner of the map plus half the view. The wide map spans x -5 to 35 and y -7
    // to 7, and a half view of 10 by 5.625 gives (5, -1.375). The small one spans x 0 to 12 and y
    // -8 to 0, and its half width of 6 brings the half height to 3.375, giving (6, -4.625).
    engine::Vec2 expectCentre;  // after the character has gone far to the bottom left
    float expectHalfHeight;
  };
  for (const Case& c :
       {Case{"a wide map: kept inside", map(row40, 14, "[-5, 7]"), {5, -1.375f}, 5.625f},
        Case{"a small map: zoomed until its width fits", map(row12, 8, "[0, 0]"), {6, -4.625f}, 3.375f}}) {
    SCOPED_TRACE(c.name);
    // The hero stands outside both maps, below and to the left, so the view is pressed into that
    // corner.
    Load(R"(, {"name": "Hero", "tag": "Player", "position": [-30, -30]})" + c.extra);
    auto* camera = cam->GetComponent<engine::Camera>();
    for (int i = 0; i < 3; ++i) engine->RunFrame(1.0 / 60);
    EXPECT_NEAR(cam->GetPosition().x, c.expectCentre.x, 1e-3);
    EXPECT_NEAR(cam->GetPosition().y, c.expectCentre.y, 1e-3);
    EXPECT_NEAR(camera->ViewHalfExtents().y, c.expectHalfHeight, 1e-3);
    // A shake at the edge does not take the view out of the level.
    service->StartRoutine(service->ShakeScreenHandler(0.1f, 0.2f));
    for (int i = 0; i < 10; ++i) {
      engine->RunFrame(1.0 / 60);
      const auto half = camera->ViewHalfExtents();
      // The bounds are dereferenced, which needs a scene with a tile map. Only the left and bottom
      // edges are compared, being the ones the view rests against.
      const auto bounds = *service->GetCameraFollow()->GetBounds();
      EXPECT_GE(cam->GetPosition().x - half.x, bounds.min.x - 1e-4f);
      EXPECT_GE(cam->GetPosition().y - half.y, bounds.min.y - 1e-4f);
    }
  }
}

}  // namespace
