#pragma once
// Engine-private: reads one text pixel-art file (format in docs/SPRITES.md).
#include <string>

#include "engine/Render/SpriteAsset.hpp"

namespace engine {

// Nine-slice borders in pixels, kept beside the asset (0: stretch whole).
struct SpriteBorder {
  int left = 0, bottom = 0, right = 0, top = 0;
  bool Any() const { return left || bottom || right || top; }
};

class SpriteFile {
 public:
  // Throws LoadError naming `fileLabel` and the line.
  static SpriteAsset Parse(const std::string& text, const std::string& name, const std::string& fileLabel,
                           SpriteBorder* border = nullptr);
};

}  // namespace engine
