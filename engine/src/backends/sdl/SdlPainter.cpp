/*
 * Paints a DrawList with an SDL renderer, by one of two routes. On the software renderer, upright
 * pictures and nine-slices are scaled once, cached and copied in bands of rows, and PlanOcclusion
 * first walks the list backwards to leave out rows that later opaque bands hide. Everything else
 * becomes textured quads, batched by atlas page until Flush. Paint runs the whole sequence: upload
 * pages, plan, clear, draw in list order, then age the cache. Both routes share clip_ and the
 * statistics, and CopyBands flushes the pending quads so that list order holds across them.
 */
#include "SdlPainter.hpp"

#include <algorithm>
#include <cmath>

#include "Render/AtlasPacker.hpp"
#include "Render/DrawList.hpp"
#include "Render/SpriteStore.hpp"

namespace engine {

namespace {
// Rounds to the nearest step, so 0.5 gives 128. An opacity below about 0.002 gives 0, which makes
// Invisible drop the item.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Blending at zero opacity changes no pixel (a fade's overlay once it is clear).
bool Invisible(const DrawItem& d) { return ToSdl(d.color).a == 0; }

long ClippedArea(const SDL_Rect& r, const SDL_Rect& clip) {
  SDL_Rect out;
  return SDL_IntersectRect(&r, &clip, &out) ? long(out.w) * out.h : 0;
}

// Every texel of the picture's rectangle (atlas pixels) is the same.
bool UniformPicture(const std::vector<uint32_t>& page, float u0, float v0, float u1, float v1) {
  // A mirrored picture has u0 above u1, hence the min and max. Partly touched texels count too:
  // 10.2 to 12.1 checks columns 10, 11 and 12, and at least one texel is always read.
  constexpr int N = AtlasPacker::PAGE_SIDE;
  const int x0 = std::clamp(int(std::floor(std::min(u0, u1))), 0, N - 1),
            x1 = std::clamp(int(std::ceil(std::max(u0, u1))), x0 + 1, N);
  const int y0 = std::clamp(int(std::floor(std::min(v0, v1))), 0, N - 1),
            y1 = std::clamp(int(std::ceil(std::max(v0, v1))), y0 + 1, N);
  const uint32_t first = page[static_cast<size_t>(y0) * N + x0];
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (page[static_cast<size_t>(y) * N + x] != first) return false;
  return true;
}

// At four bytes a pixel, this holds one cached picture to 4 MiB.
constexpr int MAX_SCALED_PIXELS = 1024 * 1024;
constexpr long KEEP_SCALED_FRAMES = 300;
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SpriteStore& store, CanvasSource canvas)
    : renderer_(renderer), store_(store), canvasSource_(std::move(canvas)) {
  SDL_RendererInfo info;
  // Read once, this flag picks the route for the painter's whole life.
  if (SDL_GetRendererInfo(renderer, &info) == 0) software_ = info.flags & SDL_RENDERER_SOFTWARE;
}

// The renderer must still exist here, because SDL destroys a renderer's remaining textures along
// with it.
SdlPainter::~SdlPainter() {
  for (SDL_Texture* t : pages_)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, v] : scaled_)
    if (v.texture) SDL_DestroyTexture(v.texture);
}

// Finds or builds the item's picture at its window size and sets dst to where it goes. Null means
// the item is turned, empty or too large to keep, and Paint then draws it through AddQuad. It
// reads clip_, so Paint sets that before planning.
SdlPainter::Scaled* SdlPainter::Prescaled(const DrawItem& d, const DrawNineSlice* slice, SDL_Rect& dst) {
  float bx, by, bx1, by1, u0, v0, u1, v1;
  if (slice) {
    bx = slice->x, by = slice->y, bx1 = slice->x + slice->w, by1 = slice->y + slice->h;
    u0 = slice->u0, v0 = slice->v0, u1 = slice->u1, v1 = slice->v1;
  } else {
    // Upright rectangles only; turned ones go to the triangle rasteriser.
    if (d.p[0].y != d.p[1].y || d.p[0].x != d.p[3].x || d.p[2].x != d.p[1].x || d.p[2].y != d.p[3].y) return nullptr;
    bx = d.p[0].x, by = d.p[0].y, bx1 = d.p[2].x, by1 = d.p[2].y;
    u0 = d.uv[0].x, v0 = d.uv[0].y, u1 = d.uv[2].x, v1 = d.uv[2].y;
  }
  // The edges are rounded, not the size, so neighbours sharing an edge at 10.4 both meet at 10. A
  // picture from 10.4 to 20.6 gets x = 10 and w = 21 - 10 = 11.
  int x = static_cast<int>(std::lround(bx)), y = static_cast<int>(std::lround(by));
  int w = static_cast<int>(std::lround(bx1)) - x, h = static_cast<int>(std::lround(by1)) - y;
  // Mirrored corners end here too, as their width or height comes out negative.
  if (w <= 0 || h <= 0) return nullptr;
  // Keeps different kinds of picture apart in the key: 0 for a plain one, -1 for a cut cover, and
  // for a nine-slice k in steps of 1/64 plus one, so k = 1.5 gives 97.
  int kind = slice ? int(std::lround(slice->k * 64)) + 1 : 0;
  if (long(w) * h > MAX_SCALED_PIXELS) {
    // A cover far larger than the view (a fade) is one colour: only the
    // part in view is kept, and it looks the same wherever it is cut.
    if (slice || !UniformPicture(store_.Page(d.page), u0, v0, u1, v1)) return nullptr;
    SDL_Rect seen;
    const SDL_Rect whole{x, y, w, h};
    if (!SDL_IntersectRect(&whole, &clip_, &seen)) return nullptr;
    x = seen.x, y = seen.y, w = seen.w, h = seen.h;
    kind = -1;
  }
  dst = {x, y, w, h};
  // The position is not part of the key, so a moving picture or a row of equal tiles shares one
  // entry. Texture corners count in half texels: 10.0 gives 20 and 10.5 gives 21.
  const ScaledKey key{
      d.page, int(std::floor(u0 * 2)), int(std::floor(v0 * 2)), int(std::floor(u1 * 2)), int(std::floor(v1 * 2)), w, h,
      kind};
  // A first use creates an empty entry here; a null image marks it as not built yet.
  Scaled& entry = scaled_[key];
  entry.lastUsed = frame_;
  if (entry.image) return &entry;
  constexpr int N = AtlasPacker::PAGE_SIDE;
  const auto& page = store_.Page(d.page);
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h, 0);
  // Nearest texel of one piece for each window pixel of its rectangle.
  auto fill = [&](float px, float py, float pw, float ph, float pu0, float pv0, float pu1, float pv1) {
    // The piece's range is held inside the buffer, so a piece reaching past the rounded rectangle
    // cannot write outside argb.
    const int i0 = std::max(0, int(std::lround(px)) - x), i1 = std::min(w, int(std::lround(px + pw)) - x);
    const int j0 = std::max(0, int(std::lround(py)) - y), j1 = std::min(h, int(std::lround(py + ph)) - y);
    for (int j = j0; j < j1; ++j) {
      const float fy = (j - j0 + 0.5f) / std::max(1, j1 - j0);
      const int sy = std::clamp(static_cast<int>(std::floor(pv0 + fy * (pv1 - pv0))), 0, N - 1);
      for (int i = i0; i < i1; ++i) {
        // Samples at pixel centres: four pixels over texels 8 to 10 read at 8.25, 8.75, 9.25 and
        // 9.75, which gives texels 8, 8, 9, 9.
        const float fx = (i - i0 + 0.5f) / std::max(1, i1 - i0);
        const int sx = std::clamp(static_cast<int>(std::floor(pu0 + fx * (pu1 - pu0))), 0, N - 1);
        const uint32_t p = page[static_cast<size_t>(sy) * N + sx];
        // Atlas pages hold RGBA; moving alpha to the top byte turns 0x102030FF into 0xFF102030.
        argb[static_cast<size_t>(j) * w + i] = (p >> 8) | (p << 24);
      }
    }
  };
  // A cut cover passes the same texture corner twice, so its whole area reads one texel.
  if (slice) slice->ForEachPiece(fill);
  else if (kind < 0) fill(float(x), float(y), float(w), float(h), u0, v0, u0, v0);
  else fill(float(x), float(y), float(w), float(h), u0, v0, u1, v1);
  // Rows by what they hold. Blending an opaque or an empty pixel changes
  // nothing, so short bands join the blended ones to save calls.
  std::vector<Band> rows;
  for (int j = 0; j < h; ++j) {
    const uint32_t* row = argb.data() + static_cast<size_t>(j) * w;
    // Tracks the columns that hold any opacity, to trim clear sides. Alphas 0, 0, 255, 128, 0, 0
    // give first = 2 and last = 3, a mixed row spanning columns 2 up to 4.
    int first = w, last = -1;
    bool allOpaque = true;
    for (int i = 0; i < w; ++i) {
      const uint32_t a = row[i] >> 24;
      if (a) first = std::min(first, i), last = i;
      allOpaque = allOpaque && a == 0xffu;
    }
    const Rows kind = allOpaque ? Rows::OPAQUE : last < 0 ? Rows::CLEAR : Rows::MIXED;
    // A clear row gets x0 = w and x1 = 0, an empty span that leaves the other rows' extent alone
    // when runs takes the min and max.
    rows.push_back({j, j + 1, last < 0 ? w : first, last + 1, kind});
  }
  constexpr int MIN_BAND_ROWS = 4;
  auto runs = [](std::vector<Band>& in) {
    std::vector<Band> out;
    for (const Band& b : in) {
      if (!out.empty() && out.back().kind == b.kind) {
        Band& o = out.back();
        o.y1 = b.y1, o.x0 = std::min(o.x0, b.x0), o.x1 = std::max(o.x1, b.x1);
      } else {
        out.push_back(b);
      }
    }
    return out;
  };
  std::vector<Band> bands = runs(rows);
  // Thin bands turn mixed and are merged again: 2 opaque, 3 mixed and 40 opaque rows become 5
  // mixed and 40 opaque. A picture that is a single band keeps its kind however thin it is.
  if (bands.size() > 1) {
    for (Band& b : bands)
      if (b.kind != Rows::MIXED && b.y1 - b.y0 < MIN_BAND_ROWS) b.kind = Rows::MIXED;
    bands = runs(bands);
  }
  entry.opaque = bands.size() == 1 && bands[0].kind == Rows::OPAQUE;
  // Clear bands are dropped here, so a fully transparent picture is still cached but has nothing
  // to paint.
  for (const Band& b : bands)
    if (b.kind != Rows::CLEAR) entry.bands.push_back(b);
  entry.image = std::make_unique<SpanImage>(std::move(argb), w, h);
  return &entry;
}

// Made on first need, since pictures written straight to the canvas never use a texture. The entry
// owns it until the entry is dropped or the painter is destroyed.
SDL_Texture* SdlPainter::TextureOf(Scaled& s) {
  if (s.texture) return s.texture;
  const int w = s.image->Width(), h = s.image->Height();
  s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (s.texture) SDL_UpdateTexture(s.texture, nullptr, s.image->Pixels().data(), w * 4);
  return s.texture;
}

// Gets direct access to the target's pixels for this Paint. On failure canvas_.pixels stays null,
// which sends CopyBands to textures instead.
bool SdlPainter::OpenCanvas() {
  canvas_ = {};
  SDL_Surface* surface = software_ && canvasSource_ ? canvasSource_() : nullptr;
  // The copies write 32-bit pixels with the colour in the low three bytes.
  if (!surface || SDL_MUSTLOCK(surface) || !surface->pixels || surface->pitch % 4 != 0) return false;
  const Uint32 f = surface->format->format;
  if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return false;
  SDL_Rect bounds{0, 0, surface->w, surface->h}, clip;
  if (!SDL_IntersectRect(&clip_, &bounds, &clip)) clip = {0, 0, 0, 0};
  // The canvas takes its stride in pixels, hence the division by 4, and its clip as edges rather
  // than a size.
  canvas_ = {
      static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
  return true;
}

// Draws the picture's bands at dst, tinted by c. When given, cuts must hold one entry for each
// band, in the same order.
void SdlPainter::CopyBands(Scaled& s, const SDL_Rect& dst, SDL_Color c, const Cut* cuts) {
  Flush();  // what came before stays underneath
  SDL_Texture* texture = nullptr;
  if (canvas_.pixels) {
    SDL_RenderFlush(renderer_);  // the renderer's queued drawing lands first
  } else {
    texture = TextureOf(s);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
  }
  SDL_Rect seen;
  if (!SDL_IntersectRect(&dst, &clip_, &seen)) return;
  for (size_t k = 0; k < s.bands.size(); ++k) {
    Band b = s.bands[k];
    if (cuts) b.y0 = cuts[k].y0, b.y1 = cuts[k].y1;  // rows painted over later are left out
    // Rows outside the view cost nothing but the call.
    if (b.y0 >= b.y1 || dst.y + b.y1 <= seen.y || dst.y + b.y0 >= seen.y + seen.h) continue;
    // A tint on a partly see-through picture keeps the blended path the whole
    // picture took before, so its opaque rows round the same way.
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
    const bool blend = b.kind != Rows::OPAQUE || c.a != 255 || (tinted && !s.opaque);
    ++stats_.calls;
    if (!texture) {
      const long n = s.image->Paint(canvas_, dst.x, dst.y, {b.x0, b.y0, b.x1, b.y1}, {c.r, c.g, c.b, c.a}, blend);
      (blend ? stats_.blended : stats_.copied) += n;
      continue;
    }
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect src{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    const SDL_Rect to{dst.x + b.x0, dst.y + b.y0, src.w, src.h};
    SDL_RenderCopy(renderer_, texture, &src, &to);
    (blend ? stats_.blended : stats_.copied) += ClippedArea(to, clip_);
  }
}

// Scales every item that can be, then works out which of their rows need painting. Returns true
// when opaque bands cover the whole view, so that the background can be skipped.
bool SdlPainter::PlanOcclusion(const DrawList& list, const SDL_Rect& view) {
  const size_t n = list.items.size();
  planned_.assign(n, Planned{});
  cuts_.clear();
  for (size_t i = 0; i < n; ++i) {
    const DrawItem& d = list.items[i];
    if (d.page < 0 || d.page >= static_cast<int>(pages_.size()) || Invisible(d)) continue;
    // This points into scaled_, so no entry may be erased until Paint has drawn the list.
    planned_[i].scaled = Prescaled(d, d.slice >= 0 ? &list.slices[d.slice] : nullptr, planned_[i].dst);
  }
  // One bit per view pixel: painted over, opaquely, by something later.
  const int words = (view.w + 63) / 64;
  covered_.assign(static_cast<size_t>(words) * std::max(0, view.h), 0);
  auto rowCovered = [&](int row, int c0, int c1) {
    const uint64_t* bits = covered_.data() + static_cast<size_t>(row) * words;
    for (int c = c0; c < c1;) {
      // Handles up to one 64-bit word at a time. Columns 60 to 69 take the top 4 bits of word 0,
      // then the low 6 bits of word 1. A full word has its own case because shifting by 64 is
      // undefined.
      const int w = c / 64, lo = c % 64, hi = std::min(64, lo + (c1 - c));
      const uint64_t mask = (hi - lo == 64 ? ~0ull : ((1ull << (hi - lo)) - 1) << lo);
      if ((bits[w] & mask) != mask) return false;
      c += hi - lo;
    }
    return true;
  };
  auto cover = [&](int r0, int r1, int c0, int c1) {
    for (int row = r0; row < r1; ++row) {
      uint64_t* bits = covered_.data() + static_cast<size_t>(row) * words;
      for (int c = c0; c < c1;) {
        const int w = c / 64, lo = c % 64, hi = std::min(64, lo + (c1 - c));
        bits[w] |= (hi - lo == 64 ? ~0ull : ((1ull << (hi - lo)) - 1) << lo);
        c += hi - lo;
      }
    }
  };
  // Last item first, so covered_ holds only what is painted after the item being tested.
  for (size_t i = n; i-- > 0;) {
    Planned& p = planned_[i];
    // Items without a scaled picture hide nothing and are not cut; AddQuad draws them whole.
    if (!p.scaled) continue;
    p.firstCut = static_cast<int>(cuts_.size());
    const SDL_Rect& dst = p.dst;
    const bool opaqueTint = ToSdl(list.items[i].color).a == 255;
    for (const Band& b : p.scaled->bands) {
      // The band in view coordinates; rows hidden at its top and bottom are cut.
      int r0 = std::max(dst.y + b.y0, view.y) - view.y, r1 = std::min(dst.y + b.y1, view.y + view.h) - view.y;
      const int c0 = std::max(dst.x + b.x0, view.x) - view.x, c1 = std::min(dst.x + b.x1, view.x + view.w) - view.x;
      if (c0 >= c1) r1 = r0;
      while (r0 < r1 && rowCovered(r0, c0, c1)) ++r0;
      while (r1 > r0 && rowCovered(r1 - 1, c0, c1)) --r1;
      // Cuts are stored in the picture's own rows. With dst.y = -10, view.y = 0 and a band of rows
      // 0 to 50, an uncovered band gives {10, 50}. A hidden band still adds an empty cut, so that
      // cuts and bands stay in step.
      cuts_.push_back({r0 + view.y - dst.y, std::max(r0, r1) + view.y - dst.y});
    }
    // Covering comes after the item's own cuts, or the item would hide itself. A see-through tint
    // hides nothing.
    if (!opaqueTint) continue;
    for (const Band& b : p.scaled->bands)
      if (b.kind == Rows::OPAQUE) {
        const int r0 = std::max(dst.y + b.y0, view.y) - view.y, r1 = std::min(dst.y + b.y1, view.y + view.h) - view.y;
        const int c0 = std::max(dst.x + b.x0, view.x) - view.x, c1 = std::min(dst.x + b.x1, view.x + view.w) - view.x;
        if (r0 < r1 && c0 < c1) cover(r0, r1, c0, c1);
      }
  }
  for (int row = 0; row < view.h; ++row)
    if (!rowCovered(row, 0, view.w)) return false;
  return view.h > 0;
}

void SdlPainter::ForgetUnusedScaled() {
  ++frame_;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    // Age is counted in Paint calls: an entry last used at frame 10 goes when frame_ reaches 311.
    // Being drawn renews it.
    if (frame_ - it->second.lastUsed > KEEP_SCALED_FRAMES) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlPainter::UploadPages() {
  // Nothing is uploaded while the store's revision and page count stand still; otherwise every
  // page is sent again.
  if (uploadedRevision_ == store_.Revision() && static_cast<int>(pages_.size()) == store_.PageCount()) return;
  constexpr int N = AtlasPacker::PAGE_SIDE;
  for (int i = 0; i < store_.PageCount(); ++i) {
    if (i >= static_cast<int>(pages_.size())) {
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, N, N);
      if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      }
      // A failed texture is stored as null, so that indices in pages_ still match the page
      // numbers.
      pages_.push_back(t);
    }
    if (!pages_[i]) continue;
    // ARGB is what the software renderer's surfaces hold: its blitters take
    // their fast path only when source and target agree.
    const auto& page = store_.Page(i);
    std::vector<uint32_t> argb(page.size());
    for (size_t p = 0; p < page.size(); ++p) argb[p] = (page[p] >> 8) | (page[p] << 24);
    SDL_UpdateTexture(pages_[i], nullptr, argb.data(), N * 4);
  }
  uploadedRevision_ = store_.Revision();
}

// Draws the batched triangles and empties the batch. Quads whose page has no slot in pages_ are
// discarded here.
void SdlPainter::Flush() {
  if (!indices_.empty() && batchPage_ >= 0 && batchPage_ < static_cast<int>(pages_.size())) {
    SDL_RenderGeometry(renderer_, pages_[batchPage_], vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.calls;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
      const SDL_FPoint a = vertices_[indices_[i]].position, b = vertices_[indices_[i + 1]].position,
                       c = vertices_[indices_[i + 2]].position;
      // Half the cross product is the triangle's area: (0,0), (10,0), (0,10) gives 50. Clipping is
      // not taken off.
      stats_.rasterised += std::lround(std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2);
    }
  }
  vertices_.clear();
  indices_.clear();
}

void SdlPainter::AddQuad(const DrawItem& d) {
  constexpr float INV = 1.0f / AtlasPacker::PAGE_SIDE;
  // A batch has one texture, so a change of page draws what is waiting first, which also keeps the
  // list order.
  if (d.page != batchPage_) {
    Flush();
    batchPage_ = d.page;
  }
  const int base = static_cast<int>(vertices_.size());
  const SDL_Color c = ToSdl(d.color);
  // Upright pictures land on whole pixels, as the software path's copies
  // do: neighbouring tiles then share their edges exactly and no texel from
  // beside a picture is sampled, so no seam shows at any scale.
  const bool upright = d.p[0].y == d.p[1].y && d.p[0].x == d.p[3].x && d.p[2].x == d.p[1].x && d.p[2].y == d.p[3].y;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint at =
        upright ? SDL_FPoint{std::round(d.p[i].x), std::round(d.p[i].y)} : SDL_FPoint{d.p[i].x, d.p[i].y};
    vertices_.push_back({at, c, {d.uv[i].x * INV, d.uv[i].y * INV}});
  }
  // Two triangles share the diagonal from corner 0 to corner 2; with base 4 the indices are 4, 5,
  // 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void SdlPainter::Paint(const DrawList& list) {
  stats_ = {};
  UploadPages();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Rect vp{list.viewport.x, list.viewport.y, list.viewport.w, list.viewport.h};
  const SDL_Color bg = ToSdl(list.background);
  int ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ww, &wh);
  // Must be set before planning and OpenCanvas, which both read it.
  clip_ = vp;
  // On the software renderer, pixels painted over opaquely later are left
  // out, and so is the background fill when nothing of it would show.
  const bool covered = software_ && PlanOcclusion(list, vp);
  OpenCanvas();
  if (vp.x > 0 || vp.y > 0 || vp.w < ww || vp.h < wh) {  // black bars around the view
    // The bars need this clear even when the view itself is fully covered.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    ++stats_.calls;
    stats_.cleared += long(ww) * wh;
    if (!covered) {
      SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
      SDL_RenderFillRect(renderer_, &vp);
      ++stats_.calls;
      stats_.cleared += long(vp.w) * vp.h;
    }
  } else if (!covered) {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    ++stats_.calls;
    stats_.cleared += long(ww) * wh;
  }
  SDL_RenderSetClipRect(renderer_, &vp);

  // No valid page is -1, so the first quad with a real page sets the batch.
  batchPage_ = -1;
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& d = list.items[i];
    if (Invisible(d)) continue;
    // Off the software renderer planned_ was not filled for this list, so this test must come
    // before any look at it.
    const bool prescale = software_ && d.page < static_cast<int>(pages_.size());
    if (d.slice >= 0) {
      const DrawNineSlice& n = list.slices[d.slice];
      if (prescale && planned_[i].scaled) {
        CopyBands(*planned_[i].scaled, planned_[i].dst, ToSdl(d.color), cuts_.data() + planned_[i].firstCut);
        continue;
      }
      n.ForEachPiece([&](float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
        DrawItem q;
        q.page = d.page;
        q.color = d.color;
        // Corners run top left, top right, bottom right, bottom left, the order AddQuad's
        // triangles and upright test rely on.
        q.p[0] = {x, y}, q.p[1] = {x + w, y}, q.p[2] = {x + w, y + h}, q.p[3] = {x, y + h};
        q.uv[0] = {u0, v0}, q.uv[1] = {u1, v0}, q.uv[2] = {u1, v1}, q.uv[3] = {u0, v1};
        AddQuad(q);
      });
      continue;
    }
    if (prescale && planned_[i].scaled) {
      CopyBands(*planned_[i].scaled, planned_[i].dst, ToSdl(d.color), cuts_.data() + planned_[i].firstCut);
      continue;
    }
    AddQuad(d);
  }
  // No page change follows the last batch, so it is drawn here, while the view's clip still
  // applies.
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  ForgetUnusedScaled();
}

}  // namespace engine
