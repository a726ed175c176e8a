// The level's title reads on every world: drawn offscreen over each level's
// opening, its letters stand out from the pixels around them by at least
// 4.5:1 (the contrast ratio of relative luminances), and it has faded out a
// few seconds in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/UI/TextLabel.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path ASSETS = fs::path(WARPLING_SOURCE_DIR) / "assets";

double Channel(uint32_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(uint32_t rgba) {
  return 0.2126 * Channel(rgba >> 24) + 0.7152 * Channel((rgba >> 16) & 255) + 0.0722 * Channel((rgba >> 8) & 255);
}
double Contrast(uint32_t a, uint32_t b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TextLabel* Title(Engine& engine) {
  for (TextLabel* l : engine.FindObjectsOfType<TextLabel>())
    if (l->GetSceneObject().GetName() == "LevelInfo") return l;
  return nullptr;
}

// The contrast that nine in ten of the title's letter pixels reach against
// the pixels beside them that are not letter (its outline, or the level
// where there is none): the title is where the frame with it differs from
// the frame without it.
double TitleContrast(Engine& engine, TextLabel& title) {
  FramePixels with, without;
  EXPECT_TRUE(engine.GetModule<RenderModule>().RenderOffscreen(&with));
  title.SetEnabled(false);
  EXPECT_TRUE(engine.GetModule<RenderModule>().RenderOffscreen(&without));
  title.SetEnabled(true);
  // The letters' colour as drawn (the font's own white tinted by the label):
  // the commonest changed colour that is not the outline's.
  const Color ring = title.GetOutline();
  auto near = [](uint32_t p, Color c) {
    return std::abs(int(p >> 24) - int(c.r * 255)) < 8 && std::abs(int((p >> 16) & 255) - int(c.g * 255)) < 8 &&
           std::abs(int((p >> 8) & 255) - int(c.b * 255)) < 8;
  };
  std::map<uint32_t, int> changed;
  for (size_t i = 0; i < with.rgba.size(); ++i)
    if (with.rgba[i] != without.rgba[i] && !(ring.a > 0 && near(with.rgba[i], ring))) ++changed[with.rgba[i]];
  if (changed.empty()) return 0;
  const uint32_t letter =
      std::max_element(changed.begin(), changed.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  auto isLetter = [&](int x, int y) { return with.At(x, y) == letter && with.At(x, y) != without.At(x, y); };
  std::vector<double> seen;
  for (int y = 1; y + 1 < with.height; ++y)
    for (int x = 1; x + 1 < with.width; ++x) {
      if (!isLetter(x, y)) continue;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        if (!isLetter(x + dx, y + dy)) seen.push_back(Contrast(with.At(x, y), with.At(x + dx, y + dy)));
    }
  if (seen.empty()) return 0;
  std::sort(seen.begin(), seen.end());
  return seen[seen.size() / 10];
}

TEST(TitleContrast, TheTitleReadsOnEveryLevelAndFadesOut) {
  for (int level = 1; level <= 50; ++level) {
    const std::string scene = "Level" + std::to_string(level);
    SCOPED_TRACE(scene);
    Engine engine(EngineOptions{.assetsDir = ASSETS});
    engine.GetScenes().LoadScene(scene);
    for (int i = 0; i < 40; ++i) engine.RunFrame(1.0 / 60);  // out of the opening fade
    TextLabel* title = Title(engine);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Level " + std::to_string(level));
    EXPECT_GE(TitleContrast(engine, *title), 4.5);
    for (int i = 0; i < 5 * 60; ++i) engine.RunFrame(1.0 / 60);
    EXPECT_LE(title->GetColor().a, 0.0f) << "the title is still up five seconds in";
  }
}

}  // namespace
