#include <gtest/gtest.h>

#include "PhysicsTestWorld.hpp"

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
  EXPECT_EQ(map->MergedSolids().size(), 2u);
}

TEST(Tilemap, CellCentreMeasuresDownFromTheTopLeftCorner) {
  testsupport::PhysicsTestWorld w;
  auto* map = w.Object("Ground", {10, 5})->AddComponent<Tilemap>();
  map->SetRows({"##", "##"});
  map->SetCellSize(2);
  EXPECT_EQ(map->CellCenter(1, 1), (Vec2{13, 2}));
}
