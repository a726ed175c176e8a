// On the software renderer the painter writes its scaled copies straight into
// the renderer's surface. Where that surface cannot be reached it hands the
// same copies to SDL instead; both must give the same frame, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "Render/DrawList.hpp"
#include "Render/SpriteStore.hpp"
#include "backends/sdl/SdlPainter.hpp"

using namespace engine;

namespace {

constexpr int W = 320, H = 180;

// 0xRRGGBBAA pictures: opaque noise, a disc with hard edges, every opacity, one colour.
SpriteAsset Picture(const std::string& name, int w, int h, std::mt19937& rnd, int kind) {
  SpriteAsset s;
  s.name = name;
  s.width = w, s.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t rgb = rnd() & 0xffffff00u;
      const float dx = x + 0.5f - w / 2.0f, dy = y + 0.5f - h / 2.0f;
      uint32_t a = 255;
      if (kind == 1) a = dx * dx + dy * dy <= w * w / 4.0f ? 255 : 0;
      if (kind == 2) a = (x * 37 + y * 11) % 256;
      s.rgba.push_back(kind == 3 ? 0xffffffffu : rgb | a);
    }
  return s;
}

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

}  // namespace

TEST(SdlPainter, DirectCopiesPaintTheSameFrameAsTheRenderer) {
  std::mt19937 rnd(3);
  SpriteStore store;
  const SpriteAsset& sky = store.Add(Picture("sky", 8, 8, rnd, 0));
  const SpriteAsset& disc = store.Add(Picture("disc", 12, 12, rnd, 1));
  const SpriteAsset& glass = store.Add(Picture("glass", 10, 10, rnd, 2));
  const SpriteAsset& white = store.Add(Picture("white", 4, 4, rnd, 3));
  auto at = [](const SpriteAsset& s) {
    return std::array<float, 4>{float(s.atlasX), float(s.atlasY), float(s.atlasX + s.width),
                                float(s.atlasY + s.height)};
  };

  DrawList list;
  list.window = {W, H};
  list.viewport = {0, 10, W, 160};  // letterbox bars above and below
  list.background = {0.1f, 0.2f, 0.3f, 1};
  auto rect = [&](const SpriteAsset& s, float x, float y, float w, float h, Color c) {
    const auto uv = at(s);
    list.AddRect(s.atlasPage, x, y, w, h, uv[0], uv[1], uv[2], uv[3], c);
  };
  rect(sky, 0, 10, W, 100, {1, 1, 1, 1});            // opaque, hides the background above
  rect(disc, 20.3f, 30.7f, 40, 40, {1, 1, 1, 1});    // hard edges
  rect(disc, 50, 40, 33, 47, {1, 1, 1, 0.6f});       // faded
  rect(glass, 100, 20, 64, 64, {1, 1, 1, 1});        // every opacity
  rect(glass, 120, 60, 48, 48, {0.5f, 1, 0.2f, 1});  // tinted
  rect(disc, 280, 150, 60, 60, {1, 1, 1, 1});        // across the view's edge
  rect(white, 10, 10, 30, 30, {1, 1, 1, 0});         // clear: not painted at all
  DrawItem& turned = list.items.emplace_back();      // turned: the renderer's triangles
  turned.page = disc.atlasPage;
  turned.color = {1, 1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const float angle = 0.5f + i * 1.5707963f;
    turned.p[i] = {240 + 20 * std::cos(angle), 60 + 20 * std::sin(angle)};
  }
  const auto uv = at(disc);
  turned.uv[0] = {uv[0], uv[1]}, turned.uv[1] = {uv[2], uv[1]}, turned.uv[2] = {uv[2], uv[3]},
  turned.uv[3] = {uv[0], uv[3]};
  DrawNineSlice slice{200, 100, 100, 50, uv[0], uv[1], uv[2], uv[3], 3, 3, 3, 3, 4};
  slice.u0 = float(glass.atlasX), slice.v0 = float(glass.atlasY);
  slice.u1 = float(glass.atlasX + glass.width), slice.v1 = float(glass.atlasY + glass.height);
  list.AddNineSlice(glass.atlasPage, slice, {1, 1, 1, 1});
  rect(white, -600, -600, 1500, 1400, {0, 0, 0, 0.4f});  // a fade's cover, far larger than the view

  Target direct, renderer;
  ASSERT_TRUE(direct.renderer && renderer.renderer);
  SDL_Surface* canvas = direct.surface;
  SdlPainter ours(direct.renderer, store, [canvas] { return canvas; });
  SdlPainter sdls(renderer.renderer, store);
  for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses every kept copy
    ours.Paint(list);
    sdls.Paint(list);
    SDL_RenderFlush(direct.renderer);
    SDL_RenderFlush(renderer.renderer);
    const auto* a = static_cast<const uint32_t*>(direct.surface->pixels);
    const auto* b = static_cast<const uint32_t*>(renderer.surface->pixels);
    int wrong = 0;
    for (int i = 0; i < W * H; ++i)
      if (a[i] != b[i] && wrong++ < 3)
        ADD_FAILURE() << "frame " << frame << ", pixel " << i % W << "," << i / W << std::hex << ": " << a[i] << " vs "
                      << b[i];
    EXPECT_EQ(wrong, 0);
  }
  EXPECT_GT(ours.LastStats().copied, 0);
  EXPECT_GT(ours.LastStats().blended, 0);
}
