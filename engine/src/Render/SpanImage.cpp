#include "Render/SpanImage.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Two channels side by side in one word (bits 16-23 and 0-7), so one
// multiply serves both: the products stay below 65536 and never carry.
constexpr uint32_t PAIR = 0x00ff00ffu;

// x / 255 for 0 <= x < 65535, without a division; and of both halves at once.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
inline uint32_t Div255Pair(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & PAIR)) >> 8) & PAIR; }

// An untinted see-through pixel over the canvas: SDL's 32-bit per-pixel
// alpha blitter, each channel as (s*a >> 8) + (d*(255-a) >> 8), alpha weighted
// 255.
inline uint32_t BlendPlain(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, ia = 255 - a;
  const uint32_t rb = ((((s & PAIR) * a) >> 8) & PAIR) + ((((d & PAIR) * ia) >> 8) & PAIR);
  const uint32_t g = ((((s >> 8) & 0xffu) * a) >> 8) + ((((d >> 8) & 0xffu) * ia) >> 8);
  const uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * ia) >> 8);
  return (alpha << 24) | (g << 8) | rb;
}

// A pixel with colour or opacity modulation: SDL's generic blitter, which
// modulates, then (blending) premultiplies and mixes in whole divisions by 255.
inline uint32_t Modulated(uint32_t s, uint32_t d, SpanImage::Tint t, bool blend) {
  uint32_t sa = s >> 24, rb = s & PAIR, g = (s >> 8) & 0xffu;
  if (!t.White()) rb = (Div255((rb >> 16) * t.r) << 16) | Div255((rb & 0xffu) * t.b), g = Div255(g * t.g);
  sa = Div255(sa * t.a);
  if (!blend) return (sa << 24) | (g << 8) | rb;
  rb = Div255Pair(rb * sa), g = Div255(g * sa);
  const uint32_t ia = 255 - sa;
  const uint32_t outRb = rb + Div255Pair((d & PAIR) * ia);
  const uint32_t outAg = ((sa << 16) | g) + Div255Pair(((d >> 8) & PAIR) * ia);
  return (outAg << 8) | outRb;
}

// A run of modulated pixels blended over the canvas, Modulated() for each.
void ModulatedRun(uint32_t* out, const uint32_t* in, int n, SpanImage::Tint t) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes: every product stays below 65535,
  // so Div255 holds lane by lane.
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  const __m128i mod =
      _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r), short(t.g), short(t.b));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  auto div255 = [&](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  auto half = [&](__m128i s, __m128i d) {
    s = div255(_mm_mullo_epi16(s, mod));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff),
                                          0xff);  // each pixel's alpha, in its four lanes
    const __m128i premultiplied =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, div255(_mm_mullo_epi16(s, a))), _mm_and_si128(alphaLanes, s));
    return _mm_add_epi16(premultiplied, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = Modulated(in[i], out[i], t, true);
}

// A run of one colour blended over the canvas: the colour's own share is the
// same for every pixel, so only the canvas's share is worked out.
void UniformRun(uint32_t* out, uint32_t colour, int n, SpanImage::Tint t) {
  const uint32_t own = Modulated(colour, 0, t, true);  // premultiplied, over nothing
  const uint32_t ia = 255 - Div255((colour >> 24) * t.a);
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i keep = _mm_set1_epi16(short(ia));
  const __m128i add = _mm_unpacklo_epi8(_mm_set1_epi32(int(own)), zero);
  auto half = [&](__m128i d) {
    const __m128i x = _mm_mullo_epi16(d, keep);
    return _mm_add_epi16(add, _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero))));
  }
#endif
  for (; i < n; ++i) out[i] = Modulated(colour, out[i], t, true);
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
  uniform_ = std::all_of(pixels_.begin(), pixels_.end(), [&](uint32_t p) { return p == pixels_.front(); });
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
    if (!plain && uniform_) UniformRun(o, in[a], b - a, tint);
    else if (!plain) ModulatedRun(o, in + a, b - a, tint);
    else if (runs_[r].opaque) std::memcpy(o, in + a, static_cast<size_t>(b - a) * 4);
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
