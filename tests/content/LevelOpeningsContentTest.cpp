// The fifty levels open on different screens, and the sky and factory
// worlds' terrain stands clear of what is behind it: both measured on the
// frame each level shows once its opening fade is over, drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Luminance.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/UI/Canvas.hpp"
#include "engine/World/Tilemap.hpp"

namespace fs = std::filesystem;
using namespace engine;
using testing_support::Contrast;
using testing_support::Luminance;

namespace {

const fs::path ASSETS = fs::path(WARPLING_SOURCE_DIR) / "assets";
constexpr int LEVELS = 50;
constexpr int THUMB_W = 32, THUMB_H = 18;  // a level-select card's worth of picture

// The picture averaged down to THUMB_W x THUMB_H cells of red, green, blue.
std::vector<double> Thumbnail(const FramePixels& f) {
  std::vector<double> t(THUMB_W * THUMB_H * 3, 0.0);
  std::vector<int> n(THUMB_W * THUMB_H, 0);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const int cell = (y * THUMB_H / f.height) * THUMB_W + x * THUMB_W / f.width;
      const uint32_t p = f.At(x, y);
      t[cell * 3] += p >> 24;
      t[cell * 3 + 1] += (p >> 16) & 255;
      t[cell * 3 + 2] += (p >> 8) & 255;
      ++n[cell];
    }
  for (size_t c = 0; c < n.size(); ++c)
    for (int k = 0; k < 3; ++k) t[c * 3 + k] /= std::max(1, n[c]);
  return t;
}

// Mean difference of two thumbnails, 0..255 a channel.
double Distance(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
  return d / a.size();
}

struct Opening {
  FramePixels frame, withoutTerrain;
};

Opening Open(int level) {
  Engine engine(EngineOptions{.assetsDir = ASSETS});
  engine.GetScenes().LoadScene("Level" + std::to_string(level));
  for (int i = 0; i < 40; ++i) engine.RunFrame(1.0 / 60);  // out of the opening fade
  // The level as drawn, without the interface over it.
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) c->GetSceneObject().SetActive(false);
  Opening o;
  auto& render = engine.GetModule<RenderModule>();
  EXPECT_TRUE(render.RenderOffscreen(&o.frame));
  for (Tilemap* t : engine.FindObjectsOfType<Tilemap>()) t->GetSceneObject().SetActive(false);
  EXPECT_TRUE(render.RenderOffscreen(&o.withoutTerrain));
  return o;
}

class LevelOpeningsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (int level = 1; level <= LEVELS; ++level) openings_.push_back(Open(level));
  }
  static void TearDownTestSuite() { openings_.clear(); }
  static std::vector<Opening> openings_;
};
std::vector<Opening> LevelOpeningsTest::openings_;

// Level11 and Level20 once opened on the same screen (distance 0); a shifted
// copy of a level's opening, or another level of its world on a flat floor
// by a tall wall, comes out under the bar.
TEST_F(LevelOpeningsTest, NoTwoLevelsOpenOnNearlyTheSameScreen) {
  constexpr double NEARLY_THE_SAME = 4.0;  // of 255 a channel, a cell
  std::vector<std::vector<double>> thumbs;
  for (auto& o : openings_) thumbs.push_back(Thumbnail(o.frame));
  double closest = 1e9;
  for (int a = 0; a < LEVELS; ++a)
    for (int b = a + 1; b < LEVELS; ++b) {
      const double d = Distance(thumbs[a], thumbs[b]);
      closest = std::min(closest, d);
      EXPECT_GE(d, NEARLY_THE_SAME) << "Level" << a + 1 << " and Level" << b + 1 << " open nearly alike: " << d;
    }
  RecordProperty("closest_openings", std::to_string(closest));
}

// Where terrain is drawn, it differs from what it covers (the backdrop) by a
// contrast of at least 1.8:1 in luminance, over four in five of its pixels
// (the sky's white clouds and peach glow once gave 1.52, the factory's 2.15).
TEST_F(LevelOpeningsTest, SkyAndFactoryTerrainStandsClearOfItsBackdrop) {
  for (int level : {31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}) {
    SCOPED_TRACE("Level" + std::to_string(level));
    const Opening& o = openings_[level - 1];
    std::vector<double> seen;
    for (size_t i = 0; i < o.frame.rgba.size(); ++i)
      if (o.frame.rgba[i] != o.withoutTerrain.rgba[i])
        seen.push_back(Contrast(Luminance(o.frame.rgba[i]), Luminance(o.withoutTerrain.rgba[i])));
    ASSERT_GT(seen.size(), 1000u) << "no terrain in view";
    std::sort(seen.begin(), seen.end());
    const double typical = seen[seen.size() / 5];  // four in five pixels reach it
    RecordProperty("Level" + std::to_string(level) + "_terrain_contrast", std::to_string(typical));
    EXPECT_GE(typical, 1.8);
  }
}

}  // namespace
