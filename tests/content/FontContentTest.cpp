#include <gtest/gtest.h>

#include <set>

#include "Render/PixelFont.hpp"
#include "Render/RenderSystem.hpp"
#include "engine/Engine.hpp"
#include "engine/UI/TextLabel.hpp"

using namespace engine;

namespace {

std::string Utf8Of(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(c);
  return out;
}

// Every text any scene shows, as written in it and as its code fills it in
// after a few frames (level titles, counts, the version), hidden panels too,
// is drawn from glyphs of the game's font.
TEST(FontContentTest, EveryCharacterAnySceneShowsHasAGlyph) {
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  const PixelFont* font = RenderSystem::Of(engine)->Font();
  ASSERT_NE(font, nullptr) << "assets/font.json is missing";
  std::set<std::string> texts;
  for (const auto& name : engine.GetAssets().SceneNames()) {
    engine.GetScenes().LoadScene(name);
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);
    for (TextLabel* label : engine.FindObjectsOfType<TextLabel>(true)) {
      const std::u32string missing = font->Missing(label->GetText());
      EXPECT_TRUE(missing.empty()) << name << ", '" << label->GetSceneObject().GetName() << "': no glyph for "
                                   << Utf8Of(missing) << " in \"" << label->GetText() << "\"";
      texts.insert(label->GetText());
    }
  }
  EXPECT_TRUE(texts.count("Level 50"));   // the code's texts were seen
  // Counts and level numbers are made by code from any digits.
  EXPECT_EQ(font->Missing("0123456789/ v."), U"");
}

}  // namespace
