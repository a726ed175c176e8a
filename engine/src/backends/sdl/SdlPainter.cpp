#include "SdlPainter.hpp"

#include <algorithm>
#include <cmath>

#include "Render/AtlasPacker.hpp"
#include "Render/DrawList.hpp"
#include "Render/SpriteStore.hpp"

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const SpriteStore& store)
    : renderer_(renderer), store_(store), text_(renderer) {}

SdlPainter::~SdlPainter() {
  for (SDL_Texture* t : pages_)
    if (t) SDL_DestroyTexture(t);
}

void SdlPainter::UploadPages() {
  if (uploadedRevision_ == store_.Revision() && static_cast<int>(pages_.size()) == store_.PageCount()) return;
  constexpr int N = AtlasPacker::PAGE_SIZE;
  for (int i = 0; i < store_.PageCount(); ++i) {
    if (i >= static_cast<int>(pages_.size())) {
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, N, N);
      if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
      }
      pages_.push_back(t);
    }
    if (pages_[i]) SDL_UpdateTexture(pages_[i], nullptr, store_.Page(i).data(), N * 4);
  }
  uploadedRevision_ = store_.Revision();
}

void SdlPainter::Flush() {
  if (!indices_.empty() && batchPage_ >= 0 && batchPage_ < static_cast<int>(pages_.size()))
    SDL_RenderGeometry(renderer_, pages_[batchPage_], vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

void SdlPainter::Paint(const DrawList& list) {
  UploadPages();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect vp{list.viewport.x, list.viewport.y, list.viewport.w, list.viewport.h};
  const SDL_Color bg = ToSdl(list.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &vp);
  SDL_RenderSetClipRect(renderer_, &vp);

  constexpr float INV = 1.0f / AtlasPacker::PAGE_SIZE;
  batchPage_ = -1;
  for (const DrawItem& d : list.items) {
    if (d.page < 0) {
      Flush();
      const DrawText& t = list.texts[d.text];
      const int px = std::max(1, static_cast<int>(std::lround(t.pixelSize)));
      const auto& e = text_.Get(t.text, px, t.align);
      if (!e.texture) continue;
      const SDL_Color c = ToSdl(t.color);
      SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(e.texture, c.a);
      float x = t.x;
      if (t.align == TextAlign::Center) x = t.x + (t.w - e.w) / 2;
      else if (t.align == TextAlign::Right) x = t.x + t.w - e.w;
      const SDL_FRect dst{std::round(x), std::round(t.y + (t.h - e.h) / 2), float(e.w), float(e.h)};
      SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
      continue;
    }
    if (d.page != batchPage_) {
      Flush();
      batchPage_ = d.page;
    }
    const int base = static_cast<int>(vertices_.size());
    const SDL_Color c = ToSdl(d.color);
    for (int i = 0; i < 4; ++i)
      vertices_.push_back({{d.p[i].x, d.p[i].y}, c, {d.uv[i].x * INV, d.uv[i].y * INV}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_.EndFrame();
}

}  // namespace engine
