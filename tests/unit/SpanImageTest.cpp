// The software painter's own copies must give exactly what SDL's blitters
// give, or a picture would change its look when it moves between the two.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Render/SpanImage.hpp"

using engine::SpanImage;

namespace {

// One way of painting: the tint multiplies the picture's colour and opacity, and blend chooses
// between mixing with the background and overwriting it.
struct Case {
  const char* name;
  SpanImage::Tint tint;
  bool blend;
};

// A picture with every opacity, long opaque and empty runs, and odd edges.
std::vector<uint32_t> Picture(int w, int h, std::mt19937& rnd) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Colour is drawn even for pixels that end up fully transparent, so a plain copy has
      // something to carry over there.
      const uint32_t rgb = rnd() & 0xffffffu;
      uint32_t a;
      if (j % 4 == 0) a = (j * w + i) % 256;      // every opacity
      else if (i < j) a = 0;                      // an empty wedge
      else if (i < w - j / 2) a = 255;            // an opaque middle
      else a = rnd() % 3 == 0 ? 0 : rnd() % 256;  // a ragged edge
      // Opacity goes in the top byte, the layout of SDL_PIXELFORMAT_ARGB8888 used for both
      // surfaces below.
      px[static_cast<size_t>(j) * w + i] = (a << 24) | rgb;
    }
  return px;
}

}  // namespace

TEST(SpanImage, PaintsExactlyWhatSdlsBlittersPaint) {
  const Case cases[] = {
      {"plain blend", {255, 255, 255, 255}, true}, {"faded blend", {255, 255, 255, 153}, true},
      {"tinted blend", {200, 90, 255, 255}, true}, {"tinted faded blend", {30, 250, 128, 77}, true},
      {"plain copy", {255, 255, 255, 255}, false}, {"tinted copy", {200, 90, 255, 255}, false},
  };
  constexpr int W = 96, H = 80, CW = 160, CH = 120;
  // A fixed seed gives the same pictures on every run, so a failing pixel can be found again.
  std::mt19937 rnd(7);
  std::vector<uint32_t> background(static_cast<size_t>(CW) * CH);
  // About half of the pixels are forced opaque and the rest keep a random opacity, so the blending
  // of the destination's own alpha is compared too.
  for (uint32_t& p : background) p = rnd() | (rnd() % 2 ? 0xff000000u : 0u);
  // A drawn picture, and one-colour covers (a fade's black, a see-through
  // wash).
  const std::vector<uint32_t> pictures[] = {Picture(W, H, rnd), std::vector<uint32_t>(W * H, 0xff000000u),
                                            std::vector<uint32_t>(W * H, 0x9a40c0e0u)};
  // x and y say where the picture's own corner would land, not the corner of the part taken. The
  // last placement takes 5..60 by 7..41 and puts it at 10 + 5 = 15, 15 + 7 = 22.
  struct Placement {
    int x, y;
    SpanImage::Area from;
  };
  // Inside, across every edge of the clip, and a part of the picture only.
  const Placement places[] = {
      {30, 20, {0, 0, W, H}}, {-40, -30, {0, 0, W, H}}, {100, 70, {0, 0, W, H}}, {10, 15, {5, 7, 60, 41}}};
  // Covers x 8 to 148 and y 6 to 106. The second placement crosses its left and top edges, the
  // third its right and bottom.
  const SDL_Rect clip{8, 6, 140, 100};
  for (const std::vector<uint32_t>& pic : pictures) {
    const SpanImage image(pic, W, H);
    for (const Case& c : cases)
      for (const Placement& at : places) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << at.x << "," << at.y << ", picture " << std::hex
                                        << pic[0]);
        // The surface borrows pic's pixels without copying them, so pic must outlive it. The cast
        // is there because SDL takes a non-const pointer; the blit only reads from it.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pic.data()), W, H, 32, W * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, CW, CH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(src && dst);
        // One block copy is enough because rows of 32-bit pixels have no padding: the pitch is CW
        // * 4 = 640 bytes.
        std::memcpy(dst->pixels, background.data(), background.size() * 4);
        SDL_SetSurfaceBlendMode(src, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(src, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetSurfaceAlphaMod(src, c.tint.a);
        SDL_SetClipRect(dst, &clip);
        // Area holds edges with the far one excluded, SDL_Rect a size: 5..60 becomes a width of
        // 55.
        SDL_Rect from{at.from.x0, at.from.y0, at.from.x1 - at.from.x0, at.from.y1 - at.from.y0};
        SDL_Rect to{at.x + at.from.x0, at.y + at.from.y0, from.w, from.h};
        ASSERT_EQ(SDL_BlitSurface(src, &from, dst, &to), 0);

        std::vector<uint32_t> ours = background;
        // The stride is in pixels, unlike SDL's pitch in bytes, and the clip is given as edges.
        const SpanImage::Canvas canvas{ours.data(), CW, clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
        image.Paint(canvas, at.x, at.y, at.from, c.tint, c.blend);
        const auto* theirs = static_cast<const uint32_t*>(dst->pixels);
        int wrong = 0;
        // Compares the whole canvas, so a write outside the clip fails as well. Each differing
        // pixel is counted, but only the first three are printed.
        for (int i = 0; i < CW * CH; ++i)
          if (ours[i] != theirs[i] && wrong++ < 3)
            ADD_FAILURE() << "pixel " << i % CW << "," << i / CW << std::hex << ": ours " << ours[i] << ", SDL's "
                          << theirs[i];
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
      }
  }
}

TEST(SpanImage, WritesNothingOutsideTheClipOrForAnEmptyArea) {
  const std::vector<uint32_t> pic(16 * 16, 0xff112233u);
  const SpanImage image(pic, 16, 16);
  std::vector<uint32_t> canvas(32 * 32, 0);
  // The clip runs from 10 up to but not including 20 on both axes.
  const SpanImage::Canvas c{canvas.data(), 32, 10, 10, 20, 20};
  // Paint returns the number of pixels painted: the picture ends at 16 and the clip starts at 10.
  EXPECT_EQ(image.Paint(c, 0, 0, {0, 0, 16, 16}, {}, true),
            36);  // a 6 by 6 corner
  // Starts exactly on the excluded right edge, so nothing is left to paint.
  EXPECT_EQ(image.Paint(c, 20, 0, {0, 0, 16, 16}, {}, true), 0);
  // The area's left and right edges are both 4, which makes it empty though it is 5 rows high.
  EXPECT_EQ(image.Paint(c, 12, 12, {4, 4, 4, 9}, {}, true), 0);
  int written = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (canvas[y * 32 + x]) {
        ++written;
        EXPECT_TRUE(x >= 10 && x < 16 && y >= 10 && y < 16) << x << "," << y;
      }
  // Still the first call's 36, so the two calls that returned 0 wrote nothing inside the clip
  // either.
  EXPECT_EQ(written, 36);
}
