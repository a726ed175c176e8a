#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "Handlers/LevelEndBannerHandler.hpp"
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
  EXPECT_TRUE(texts.count("Level 50"));  // the code's texts were seen
  // Texts that only a spawned template shows, or a button sets.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                            const std::string& file) {
    if (o.is_object()) {
      const bool label = o.value("type", "") == "TextLabel", setText = o.value("operation", "") == "SetText";
      for (const char* key : {"text", "argument"})
        if ((label || setText) && o.contains(key) && o[key].is_string()) {
          EXPECT_EQ(Utf8Of(font->Missing(o[key])), "") << file << ": \"" << o[key].get<std::string>() << "\"";
        }
      for (auto& [key, value] : o.items()) walk(value, file);
    } else if (o.is_array()) {
      for (auto& value : o) walk(value, file);
    }
  };
  for (const char* dir : {"templates", "scenes"})
    for (auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(WARPLING_SOURCE_DIR) / "assets" / dir)) {
      std::ifstream in(entry.path());
      walk(nlohmann::json::parse(in), entry.path().filename().string());
    }
  // Texts the code makes: counts, level numbers and timers from any digits, the
  // banner's words.
  EXPECT_EQ(font->Missing("0123456789/ v."), U"");
  for (const std::string* t :
       {&LevelEndBannerHandler::FOUND_NOW, &LevelEndBannerHandler::FOUND_BEFORE, &LevelEndBannerHandler::NOT_FOUND})
    EXPECT_EQ(font->Missing(*t), U"") << *t;
}

}  // namespace
