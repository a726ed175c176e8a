#pragma once
// Engine-private: the game's pixel font. Its glyphs are a picture among the
// sprites (assets/sprites/font.txt, cells of one size); assets/font.json says
// which character each cell holds. A glyph is as wide as its pixels. Text is
// laid out in font pixels and drawn as pictures from the atlas, each font
// pixel a whole number of window pixels so that letters stay as sharp as the
// rest of the art.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/UI/TextLabel.hpp"

namespace engine {

class SpriteStore;
struct SpriteAsset;

class PixelFont {
 public:
  // Reads the description and finds (or refuses) its glyph sheet; throws
  // LoadError naming the file and the field. Adds the outline sheet to `store`.
  PixelFont(const std::filesystem::path& file, const std::string& label, SpriteStore& store);

  // Label sizes are given in reference pixels for the whole font height:
  // a label of size S draws each font pixel S / Size() reference pixels wide.
  float Size() const { return size_; }
  // Characters of `text` (UTF-8) that have no glyph, each once, in order
  // (a space and a line break never count).
  std::u32string Missing(const std::string& text) const;

  struct Quad {
    float x, y, w, h;      // window pixels
    float u0, v0, u1, v1;  // atlas pixels
    int page;
    int layer;  // 0 shadow, 1 outline, 2 the letters
  };
  struct Style {
    float pixel = 1;  // window pixels per font pixel (made whole here)
    TextAlign align = TextAlign::Center;
    bool outline = false, shadow = false;
  };
  // The text's pictures in its box (window pixels), lines broken only where
  // the text breaks them, the block centred vertically on its capitals.
  // Quads come layer by layer: every shadow, then every outline, then the letters.
  std::vector<Quad> Layout(const std::string& text, const Style& style, float x, float y, float w, float h) const;
  // Window pixels per font pixel for a label size at a canvas scale.
  int PixelFor(float labelSize, float canvasScale) const;

 private:
  struct Glyph {
    int cellX = 0, cellY = 0;  // the cell's top-left in the sheet
    int width = 0;             // columns holding pixels, from the cell's left
  };
  const Glyph* Find(char32_t c) const;
  const SpriteAsset* sheet_ = nullptr;
  const SpriteAsset* outlineSheet_ = nullptr;  // cells 2 pixels larger: each glyph grown by one
  std::map<char32_t, Glyph> glyphs_;
  int cellW_ = 0, cellH_ = 0, capTop_ = 0, capHeight_ = 0, lineHeight_ = 0, spaceWidth_ = 0, spacing_ = 1;
  float size_ = 10;
};

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
