// sprite-to-png SPRITE.txt OUT.png SIZE: a text sprite made into a square PNG
// of SIZE pixels, each sprite pixel an integer block, so the icon keeps the
// game's hard pixel edges at every size the desktop asks for.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Render/SpriteFile.hpp"
#include "engine/Core/FieldReader.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: sprite-to-png SPRITE.txt OUT.png SIZE\n";
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  const int size = std::atoi(argv[3]);
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::cerr << "sprite-to-png: cannot read " << in << "\n";
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();
  engine::SpriteAsset sprite;
  try {
    sprite = engine::SpriteFile::Parse(text.str(), "icon", in);
  } catch (const engine::LoadError& e) {
    std::cerr << "sprite-to-png: " << e.what() << "\n";
    return 1;
  }
  if (sprite.width != sprite.height || size <= 0 || size % sprite.width != 0) {
    std::cerr << "sprite-to-png: a square sprite and a size that is a whole multiple of it are needed\n";
    return 1;
  }
  const int k = size / sprite.width;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::cerr << "sprite-to-png: " << SDL_GetError() << "\n";
    return 1;
  }
  auto* pixels = static_cast<Uint8*>(surface->pixels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint32_t c = sprite.rgba[static_cast<size_t>(y / k) * sprite.width + static_cast<size_t>(x / k)];
      Uint8* p = pixels + y * surface->pitch + x * 4;
      p[0] = static_cast<Uint8>(c >> 24);
      p[1] = static_cast<Uint8>(c >> 16);
      p[2] = static_cast<Uint8>(c >> 8);
      p[3] = static_cast<Uint8>(c);
    }
  const int rc = IMG_SavePNG(surface, out.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    std::cerr << "sprite-to-png: cannot write " << out << ": " << IMG_GetError() << "\n";
    return 1;
  }
  return 0;
}
