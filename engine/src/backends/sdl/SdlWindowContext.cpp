#include "SdlWindowContext.hpp"

#include "SdlPainter.hpp"
#include "WindowSurfacePainter.hpp"

namespace engine {

std::unique_ptr<Painter> SdlWindowContext::MakePainter(const NativeWindow& window, const SpriteStore& store, Log& log) {
  if (window.surfaceWindow) return std::make_unique<WindowSurfacePainter>(window.surfaceWindow, store, log);
  // Everything on a window's renderer goes through the renderer: its
  // window's surface is the renderer's, never ours to write.
  if (window.renderer) return std::make_unique<SdlPainter>(window.renderer, store);
  return nullptr;
}

}  // namespace engine
