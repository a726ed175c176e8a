#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path SPRITES = fs::path(WARPLING_SOURCE_DIR) / "assets" / "sprites";

struct SpriteText {
  bool placeholder = false;
  std::vector<std::string> colours;  // "#rrggbb" of every palette entry, alpha dropped
  std::vector<std::string> rows;
};

SpriteText Read(const fs::path& path) {
  SpriteText s;
  std::ifstream in(path);
  std::string line;
  bool pixels = false, first = true;
  const std::regex entry(R"(^\S\s*=\s*(#[0-9a-fA-F]{6})([0-9a-fA-F]{2})?\s*$)");
  while (std::getline(in, line)) {
    if (first && line.rfind("; placeholder", 0) == 0) s.placeholder = true;
    first = false;
    if (pixels) {
      if (!line.empty()) s.rows.push_back(line);
      continue;
    }
    if (line.rfind("pixels:", 0) == 0) pixels = true;
    std::smatch m;
    if (std::regex_match(line, m, entry)) {
      std::string c = m[1];
      for (char& ch : c) ch = static_cast<char>(std::tolower(ch));
      s.colours.push_back(c);
    }
  }
  return s;
}

// Drawn pictures keep to the game's palette (assets/sprites/palette.txt); see-through
// variants of a palette colour are allowed. Placeholders are exempt until replaced.
TEST(ArtContentTest, EveryDrawnSpriteUsesThePalette) {
  const SpriteText palette = Read(SPRITES / "palette.txt");
  ASSERT_GE(palette.colours.size(), 16u);
  const std::set<std::string> allowed(palette.colours.begin(), palette.colours.end());
  int drawn = 0;
  for (const auto& entry : fs::directory_iterator(SPRITES)) {
    const SpriteText s = Read(entry.path());
    if (s.placeholder) continue;
    ++drawn;
    for (const std::string& c : s.colours)
      EXPECT_TRUE(allowed.count(c)) << entry.path().filename() << " uses " << c << ", which is not in the palette";
  }
  EXPECT_GT(drawn, 100);
}

// Each world's tile set has all sixteen neighbour variants and its fallback, every one
// a whole 16x16 tile, so no cell of a level drops to the fallback or a plain square.
TEST(ArtContentTest, EveryTileSetHasSixteenVariantsOfOneTileSize) {
  for (const char* set : {"ground", "cave", "ice", "factory", "sky"}) {
    for (int mask = -1; mask < 16; ++mask) {
      const std::string name = mask < 0 ? set : std::string(set) + "_" + std::to_string(mask);
      SCOPED_TRACE(name);
      const fs::path path = SPRITES / (name + ".txt");
      ASSERT_TRUE(fs::exists(path));
      const SpriteText s = Read(path);
      EXPECT_FALSE(s.placeholder);
      ASSERT_EQ(s.rows.size(), 16u);
      EXPECT_EQ(s.rows[0].size(), 16u);
    }
  }
}

// The hero's frames all share one size, so switching frames never makes the picture jump.
TEST(ArtContentTest, HeroFramesShareOneSize) {
  for (const char* name : {"hero_idle0", "hero_idle1", "hero_idle2", "hero_run0", "hero_run1", "hero_run2", "hero_run3",
                           "hero_run4", "hero_run5", "hero_rise", "hero_fall", "hero_land", "hero_ghost"}) {
    SCOPED_TRACE(name);
    const SpriteText s = Read(SPRITES / (std::string(name) + ".txt"));
    ASSERT_EQ(s.rows.size(), 16u);
    EXPECT_EQ(s.rows[0].size(), 13u);
  }
}

// Every text of the interface is read on a 6-inch phone: at least 28 reference
// pixels high at 1280x720 (about 2.9 mm), the default size being 32.
TEST(ArtContentTest, EveryLabelIsLargeEnoughForAPhone) {
  int labels = 0;
  std::vector<std::string> small;
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                            const std::string& file) {
    if (o.is_object()) {
      if (o.value("type", "") == "TextLabel") {
        ++labels;
        if (o.value("fontSize", 32.0) < 28) small.push_back(file + ": " + o.dump());
      }
      for (auto& [key, value] : o.items()) walk(value, file);
    } else if (o.is_array()) {
      for (auto& value : o) walk(value, file);
    }
  };
  for (const char* dir : {"scenes", "templates"})
    for (auto& entry : fs::directory_iterator(fs::path(WARPLING_SOURCE_DIR) / "assets" / dir)) {
      std::ifstream in(entry.path());
      walk(nlohmann::json::parse(in), entry.path().filename().string());
    }
  EXPECT_GT(labels, 10);
  EXPECT_TRUE(small.empty()) << small.front();
}

}  // namespace
