/*
 * Turns label text into textures and keeps them, with the opened fonts, for reuse. Get answers
 * from entries_ or renders through FontOf. EndFrame advances the frame count that ages entries, so
 * it has to run once per frame; without it no texture is ever freed before the destructor.
 */
#include "SdlTextCache.hpp"

#include <iostream>

namespace engine {

namespace {
// An entry last used in frame 10 goes when frame_ reaches 131.
constexpr long KEEP_FRAMES = 120;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) { ttfReady_ = TTF_Init() == 0; }

SdlTextCache::~SdlTextCache() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  // Fonts are closed before TTF_Quit shuts the library down.
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::FontOf(int pixelSize, bool bold) {
  auto it = fonts_.find({pixelSize, bold});
  if (it != fonts_.end()) return it->second;
  const char* file = bold ? BOLD_FONT_FILE : FONT_FILE;
  TTF_Font* f = ttfReady_ ? TTF_OpenFont(file, pixelSize) : nullptr;
  if (!f && !warned_) {
    warned_ = true;
    std::cerr << "warpling: no font for labels (" << file << "): " << TTF_GetError() << "\n";
  }
  // Failures are stored as null too, so a missing font file is not opened again for each label.
  fonts_[{pixelSize, bold}] = f;
  return f;
}

const SdlTextCache::Entry& SdlTextCache::Get(const std::string& text, int pixelSize, TextAlign align, bool bold) {
  // The first colon ends the prefix, so no label text can imitate another size, weight or
  // alignment.
  std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + ":" + text;
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* font = FontOf(pixelSize, bold); font && !text.empty()) {
    // Alignment is state of the shared font, so it is set before each rendering.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    // Width 0: lines break only where the text says so.
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0)) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.w = s->w;
      e.h = s->h;
      SDL_FreeSurface(s);
      if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return entries_.emplace(std::move(key), e).first->second;
}

void SdlTextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > KEEP_FRAMES) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
