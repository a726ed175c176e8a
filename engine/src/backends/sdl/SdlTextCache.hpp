#pragma once
// Engine-private: labels rendered once with SDL_ttf and kept as textures
// until they go unused for a while.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

#include "engine/UI/TextLabel.hpp"

namespace engine {

class SdlTextCache {
 public:
  static constexpr const char* BOLD_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  explicit SdlTextCache(SDL_Renderer* renderer);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  // White text (tinted when drawn); null texture when there is no font.
  const Entry& Get(const std::string& text, int pixelSize, TextAlign align, bool bold);
  void EndFrame();   // forgets what was not drawn for a while

 private:
  TTF_Font* FontOf(int pixelSize, bool bold);
  SDL_Renderer* renderer_;
  bool ttfReady_ = false, warned_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::string, Entry> entries_;
  long frame_ = 0;
};

}  // namespace engine
