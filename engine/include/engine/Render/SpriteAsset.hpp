#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/FieldCodecs.hpp"

namespace engine {

// A picture from a text pixel-art file (a palette, then rows of characters),
// packed into an atlas at start-up and drawn without blur.
struct SpriteAsset {
  std::string name;
  int width = 0, height = 0;  // pixels
  float pixelsPerUnit = 16;
  Vec2 pivot{0.5f, 0.5f};                     // fraction of the picture
  std::vector<uint32_t> rgba;                 // width * height, row 0 on top, 0xRRGGBBAA
  int atlasX = 0, atlasY = 0, atlasPage = 0;  // filled by the renderer
  float WorldWidth() const { return width / pixelsPerUnit; }
  float WorldHeight() const { return height / pixelsPerUnit; }
};

// A picture by name (assets/sprites/NAME.txt); empty for none.
struct SpriteRef {
  const SpriteAsset* asset = nullptr;
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const SpriteRef&) const = default;
  int WidthPixels() const { return asset ? asset->width : 0; }
  float PixelsPerUnit() const { return asset ? asset->pixelsPerUnit : 16; }
  const std::string& Name() const;
};
template <> struct FieldCodec<SpriteRef> { static void Read(const FieldReader& r, SpriteRef& v); };

// Every picture of the game, loaded from assets/sprites at start-up.
class SpriteLibrary {
 public:
  virtual ~SpriteLibrary() = default;
  virtual SpriteRef Find(const std::string& name) const = 0;  // empty if unknown
  virtual std::vector<std::string> Names() const = 0;
  static SpriteLibrary& Of(class Engine& engine);
};

}  // namespace engine
