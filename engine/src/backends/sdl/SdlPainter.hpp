#pragma once
// Engine-private: paints a DrawList with an SDL renderer. Pictures come from
// the atlas pages (nearest filtering, so pixel art stays sharp); runs of
// items on one page go out in a single SDL_RenderGeometry call.
#include <SDL.h>

#include <memory>
#include <vector>

#include "Render/Painter.hpp"
#include "SdlTextCache.hpp"

namespace engine {

class SpriteStore;

class SdlPainter : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, const SpriteStore& store);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;
  void Paint(const DrawList& list) override;

 private:
  void UploadPages();
  void Flush();
  SDL_Renderer* renderer_;
  const SpriteStore& store_;
  std::vector<SDL_Texture*> pages_;
  int uploadedRevision_ = -1;
  SdlTextCache text_;
  int batchPage_ = -1;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
