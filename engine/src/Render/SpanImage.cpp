#include "Render/SpanImage.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace engine {

namespace {

uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xffu; }

// An untinted see-through pixel over the canvas: SDL's 32-bit per-pixel
// alpha blitter, each channel (and alpha, weighted 255) as (s*a >> 8) + (d*(255-a) >> 8).
uint32_t BlendPlain(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, ia = 255 - a;
  uint32_t out = (((Channel(s, 24) * 255) >> 8) + ((Channel(d, 24) * ia) >> 8)) << 24;
  for (int shift : {16, 8, 0}) out |= (((Channel(s, shift) * a) >> 8) + ((Channel(d, shift) * ia) >> 8)) << shift;
  return out;
}

// A pixel with colour or opacity modulation: SDL's generic blitter, which
// modulates, then (blending) premultiplies and mixes in whole divisions by 255.
uint32_t Modulated(uint32_t s, uint32_t d, SpanImage::Tint t, bool blend) {
  uint32_t sa = Channel(s, 24), sr = Channel(s, 16), sg = Channel(s, 8), sb = Channel(s, 0);
  if (!t.White()) sr = sr * t.r / 255, sg = sg * t.g / 255, sb = sb * t.b / 255;
  if (t.a != 255) sa = sa * t.a / 255;
  if (!blend) return (sa << 24) | (sr << 16) | (sg << 8) | sb;
  if (sa < 255) sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
  const uint32_t ia = 255 - sa;
  const uint32_t da = sa + ia * Channel(d, 24) / 255, dr = sr + ia * Channel(d, 16) / 255,
                 dg = sg + ia * Channel(d, 8) / 255, db = sb + ia * Channel(d, 0) / 255;
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

}  // namespace

SpanImage::SpanImage(std::vector<uint32_t> argb, int width, int height)
    : pixels_(std::move(argb)), width_(width), height_(height) {
  rowStart_.reserve(static_cast<size_t>(height_) + 1);
  for (int j = 0; j < height_; ++j) {
    rowStart_.push_back(static_cast<int>(runs_.size()));
    const uint32_t* row = pixels_.data() + static_cast<size_t>(j) * width_;
    for (int i = 0; i < width_;) {
      const uint32_t a = row[i] >> 24;
      if (a == 0) {
        ++i;
        continue;
      }
      const bool opaque = a == 255;
      int end = i + 1;
      while (end < width_ && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      runs_.push_back({i, end, opaque});
      i = end;
    }
  }
  rowStart_.push_back(static_cast<int>(runs_.size()));
}

void SpanImage::PaintRow(uint32_t* out, const uint32_t* in, int x0, int x1, int row, Tint tint, bool blend) const {
  // out is where column x0 lands; in is the picture's row.
  const bool plain = tint.White() && tint.a == 255;
  if (!blend) {
    if (plain) std::memcpy(out, in + x0, static_cast<size_t>(x1 - x0) * 4);
    else
      for (int i = x0; i < x1; ++i) out[i - x0] = Modulated(in[i], out[i - x0], tint, false);
    return;
  }
  // Blending leaves the canvas as it is under an empty pixel: only runs count.
  for (int r = rowStart_[row]; r < rowStart_[row + 1]; ++r) {
    const int a = std::max(x0, runs_[r].x0), b = std::min(x1, runs_[r].x1);
    if (a >= b) continue;
    uint32_t* o = out + (a - x0);
    if (!plain)
      for (int i = a; i < b; ++i, ++o) *o = Modulated(in[i], *o, tint, true);
    else if (runs_[r].opaque)
      std::memcpy(o, in + a, static_cast<size_t>(b - a) * 4);
    else
      for (int i = a; i < b; ++i, ++o) *o = BlendPlain(in[i], *o);
  }
}

long SpanImage::Paint(const Canvas& canvas, int x, int y, Area from, Tint tint, bool blend) const {
  // The area, clipped to the picture and then to the canvas's clip.
  from.x0 = std::max({from.x0, 0, canvas.clipX0 - x});
  from.y0 = std::max({from.y0, 0, canvas.clipY0 - y});
  from.x1 = std::min({from.x1, width_, canvas.clipX1 - x});
  from.y1 = std::min({from.y1, height_, canvas.clipY1 - y});
  if (from.x0 >= from.x1 || from.y0 >= from.y1) return 0;
  for (int j = from.y0; j < from.y1; ++j) {
    uint32_t* out = canvas.pixels + static_cast<std::ptrdiff_t>(y + j) * canvas.pitch + (x + from.x0);
    PaintRow(out, pixels_.data() + static_cast<size_t>(j) * width_, from.x0, from.x1, j, tint, blend);
  }
  return long(from.x1 - from.x0) * (from.y1 - from.y0);
}

}  // namespace engine
