#include <gtest/gtest.h>

#include <cmath>

#include "AssetFolder.hpp"
#include "PhysicsTestWorld.hpp"
#include "Physics/Box2dPhysics.hpp"
#include "Render/DrawList.hpp"
#include "Render/RenderSystem.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"

using namespace engine;

namespace {
struct MapCase {
  const char* name;
  std::vector<std::string> rows;
  size_t maxRects;
};
}  // namespace

// Every solid cell is covered exactly once, nothing else is, and the merge
// keeps the rectangle count low.
TEST(Tilemap, MergedRectanglesCoverExactlyTheSolidCells) {
  // maxRects is a ceiling, not the exact count: the pillar can be done in two rectangles, 1x2 and
  // 5x2, and may take three. No two cells of the checker share a side, so five is also its
  // minimum.
  const MapCase cases[] = {
      {"empty", {"....", "...."}, 0},
      {"one floor", {"........", "########"}, 1},
      {"ragged rows", {"##", "#####", "", "###...#"}, 5},
      {"pillar on a floor", {"..#..", "..#..", "#####", "#####"}, 3},
      {"checker", {"#.#", ".#.", "#.#"}, 5},
  };
  testsupport::PhysicsTestWorld w;
  for (const MapCase& c : cases) {
    auto* map = w.Object(c.name, {0, 0})->AddComponent<Tilemap>();
    map->SetRows(c.rows);
    // Comes after SetRows because Width() depends on the rows. Every line is as wide as the map,
    // so the check below also asks about cells past the end of short rows.
    std::vector<std::vector<int>> cover(c.rows.size(), std::vector<int>(static_cast<size_t>(map->Width()), 0));
    const auto rects = map->MergedSolids();
    for (auto& r : rects)
      for (int y = r.row; y < r.row + r.height; ++y)
        for (int x = r.column; x < r.column + r.width; ++x) ++cover[static_cast<size_t>(y)][static_cast<size_t>(x)];
    for (int y = 0; y < map->Height(); ++y)
      for (int x = 0; x < map->Width(); ++x)
        EXPECT_EQ(cover[static_cast<size_t>(y)][static_cast<size_t>(x)], map->IsSolid(x, y) ? 1 : 0)
            << c.name << " cell " << x << "," << y;
    EXPECT_LE(rects.size(), c.maxRects) << c.name;
  }
  EXPECT_FALSE(w.Object("x", {0, 0})->AddComponent<Tilemap>()->IsSolid(-1, 0));
}

TEST(Tilemap, LevelSizedFloorMergesIntoFewRectangles) {
  testsupport::PhysicsTestWorld w;
  std::vector<std::string> rows(30, std::string(200, '.'));
  for (int r = 25; r < 30; ++r) rows[static_cast<size_t>(r)] = std::string(200, '#');
  for (int c = 40; c < 60; ++c) rows[15][static_cast<size_t>(c)] = '#';
  auto* map = w.Object("Ground", {0, 0})->AddComponent<Tilemap>();
  map->SetRows(rows);
  // 1020 solid cells in two separate blocks: a 20x1 platform and a 200x5 floor.
  EXPECT_EQ(map->MergedSolids().size(), 2u);
}

TEST(Tilemap, CellCentreMeasuresDownFromTheTopLeftCorner) {
  testsupport::PhysicsTestWorld w;
  auto* map = w.Object("Ground", {10, 5})->AddComponent<Tilemap>();
  map->SetRows({"##", "##"});
  map->SetCellSize(2);
  // x = 10 + 1.5 * 2 = 13 and y = 5 - 1.5 * 2 = 2.
  EXPECT_EQ(map->CellCenter(1, 1), (Vec2{13, 2}));
}

// Only the cells in view are walked: wherever the camera stands (inside, at
// an edge, beyond the map), every solid cell that reaches into the view is
// drawn, and nothing else.
TEST(Tilemap, DrawsEverySolidCellInViewAndNoOther) {
  AssetFolder assets;
  engine::Engine e({.assetsDir = assets.Root()});
  e.GetScenes().LoadScene("Main");
  auto* cam = e.CreateObject("Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  std::vector<std::string> rows(40, std::string(120, '.'));
  // In each row two of any five neighbouring cells are solid, and the pattern shifts from row to
  // row.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if ((r * 7 + c * 13) % 5 < 2) rows[r][c] = '#';
  rows[3].resize(20);  // a short row
  auto* mapObject = e.CreateObject("Ground");
  mapObject->SetPosition({-10, 12, 0});
  auto* map = mapObject->AddComponent<Tilemap>();
  map->SetRows(rows);
  auto* render = RenderSystem::Of(e);
  const float halfH = camera->GetOrthographicSize(), halfW = halfH * 16 / 9;
  const Vec2 spots[] = {{0, 0}, {-10, 12}, {100, -20}, {-30, 30}, {300, 0}, {55.5f, -7.25f}};
  for (const Vec2 spot : spots) {
    cam->SetPosition({spot.x, spot.y, -10});
    DrawList list;
    render->BuildFrame(list);
    size_t expected = 0;
    for (int r = 0; r < map->Height(); ++r)
      for (int c = 0; c < map->Width(); ++c) {
        const Vec2 centre = map->CellCenter(c, r);
        // Measured to the cell's centre with one unit of margin past each edge of the view, so
        // cells that show only in part are counted too.
        if (map->IsSolid(c, r) && std::fabs(centre.x - spot.x) <= halfW + 1 &&
            std::fabs(centre.y - spot.y) <= halfH + 1)
          ++expected;
      }
    // Compares counts, not positions, so the scene must hold nothing else that draws.
    EXPECT_EQ(list.items.size(), expected) << "camera at " << spot.x << ", " << spot.y;
  }
}

// A map that merges into nothing (a checkerboard: one fixture a solid cell)
// is built on one body and taken out with it, leaving the world empty. Taken
// out fixture by fixture from the wrong end, this size took Box2D seconds.
TEST(Tilemap, CheckerboardMapIsBuiltOnOneBodyAndLeavesNothingBehind) {
  testsupport::PhysicsTestWorld w;
  const int n = 400;
  std::vector<std::string> rows(n, std::string(n, '.'));
  for (int r = 0; r < n; ++r)
    for (int c = r & 1; c < n; c += 2) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
  auto* object = w.Object("Ground", {0, 0});
  object->AddComponent<Tilemap>()->SetRows(rows);
  w.Step();
  b2World& world = dynamic_cast<Box2dPhysics&>(w.Physics()).World();
  ASSERT_EQ(world.GetBodyCount(), 1);
  int fixtures = 0;
  for (b2Fixture* f = world.GetBodyList()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  EXPECT_EQ(fixtures, n * n / 2);
  w.E().Destroy(object);
  w.Step();
  EXPECT_EQ(world.GetBodyCount(), 0);
  EXPECT_EQ(world.GetProxyCount(), 0);
  // Built and removed before any step: Box2D still lists its proxies as new.
  object = w.Object("Ground", {0, 0});
  object->AddComponent<Tilemap>()->SetRows(rows);
  EXPECT_EQ(world.GetProxyCount(), n * n / 2);
  w.E().Destroy(object);
  w.E().RunFrame(0);  // no step
  EXPECT_EQ(world.GetBodyCount(), 0);
  EXPECT_EQ(world.GetProxyCount(), 0);
}

// Past its limits a map is refused with the field named; at them it loads.
TEST(Tilemap, MapsPastTheSizeLimitsAreRefused) {
  AssetFolder assets;
  auto scene = [](size_t width, size_t height) {
    std::string rows;
    for (size_t r = 0; r < height; ++r) rows += (r ? ",\"" : "\"") + std::string(width, '.') + "\"";
    return R"({"objects": [{"name": "Ground", "components": [{"type": "Tilemap", "rows": [)" + rows + "]}]}]}";
  };
  struct Case {
    size_t width, height;
    const char* message;  // empty: loads
  };
  const Case cases[] = {
      {Tilemap::MAX_COLUMNS + 1, 1, "row 0 has 4097 cells, more than the 4096 a row may have"},
      {1, Tilemap::MAX_ROWS + 1, "4097 rows, more than the 4096"},
      {1025, 1024, "1025 x 1024 cells, more than the 1048576"},
      {1024, 1024, ""},
      {Tilemap::MAX_COLUMNS, 256, ""},
  };
  for (const Case& c : cases) {
    assets.Scene("Big", scene(c.width, c.height));
    engine::Engine e({.assetsDir = assets.Root()});
    e.GetLog().SetEchoToStderr(false);
    std::string error;
    try {
      e.GetScenes().LoadScene("Big");
    } catch (const LoadError& x) {
      error = x.what();
    }
    if (*c.message == 0) {
      EXPECT_EQ(error, "") << c.width << " x " << c.height;
    } else {
      EXPECT_NE(error.find("scenes/Big.json: object 'Ground', component 'Tilemap', field 'rows': "), std::string::npos)
          << error;
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}
