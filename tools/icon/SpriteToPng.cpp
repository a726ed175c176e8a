// sprite-to-png SPRITE.txt OUT.png SIZE [--bleed PERCENT]: a text sprite made
// into a square PNG of SIZE pixels, each sprite pixel an integer block, so the
// icon keeps the game's hard pixel edges at every size the desktop asks for.
// With --bleed the picture is the largest whole-block square inside PERCENT of
// the size, centred, and the icon is opaque to its edges: the margin and any
// see-through pixel take the nearest opaque colour of their row. That is what
// a home screen that cuts its own shape wants (a maskable icon keeps its
// picture inside the middle 80 %; an iPhone's touch icon is a full square).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Render/SpriteFile.hpp"
#include "engine/Core/FieldReader.hpp"

int main(int argc, char** argv) {
  const bool bleed = argc == 6 && std::string(argv[4]) == "--bleed";
  if (argc != 4 && !bleed) {
    std::cerr << "usage: sprite-to-png SPRITE.txt OUT.png SIZE [--bleed PERCENT]\n";
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  const int size = std::atoi(argv[3]);
  const int percent = bleed ? std::atoi(argv[5]) : 100;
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
  const int w = sprite.width;
  if (sprite.width != sprite.height || size <= 0 || (!bleed && size % w != 0)) {
    std::cerr << "sprite-to-png: a square sprite and a size that is a whole multiple of it are needed\n";
    return 1;
  }
  if (percent <= 0 || percent > 100 || size * percent / 100 < w) {
    std::cerr << "sprite-to-png: the picture must fit in PERCENT (1 to 100) of the size\n";
    return 1;
  }
  const int k = size * percent / 100 / w;
  const int margin = (size - k * w) / 2;
  // A sprite pixel, see-through ones (with --bleed) taking the nearest
  // opaque pixel of their row.
  auto at = [&](int sx, int sy) {
    const uint32_t* row = sprite.rgba.data() + static_cast<size_t>(sy) * static_cast<size_t>(w);
    if (!bleed || (row[sx] & 0xff) == 0xff) return row[sx];
    for (int d = 1; d < w; ++d)
      for (int x : {sx - d, sx + d})
        if (x >= 0 && x < w && (row[x] & 0xff) == 0xff) return row[x];
    return row[sx];
  };
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    std::cerr << "sprite-to-png: " << SDL_GetError() << "\n";
    return 1;
  }
  auto* pixels = static_cast<Uint8*>(surface->pixels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int sx = std::clamp((x - margin) / k, 0, w - 1);
      const int sy = std::clamp((y - margin) / k, 0, w - 1);
      const uint32_t c = at(sx, sy);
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
