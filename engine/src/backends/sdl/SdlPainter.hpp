#pragma once
// Engine-private: paints a DrawList with an SDL renderer. Pictures come from
// the atlas pages (nearest filtering, so pixel art stays sharp); runs of
// items on one page go out in a single SDL_RenderGeometry call.
//
// SDL's software renderer blends scaled pictures through a slow per-pixel
// path (five times the cost of a plain blit), so on it every upright item is
// drawn from a copy scaled once to its window size and kept while it is used.
// That copy goes out in bands of rows: see-through rows are skipped, wholly
// opaque rows are copied without blending, and only the rest is blended.
// Rows that a later opaque band paints over are left out, and so is the
// background fill when the view is wholly covered. Where the renderer's own
// surface can be reached, the painter writes those copies into it itself
// (SpanImage: opaque runs copied, only see-through pixels blended) instead
// of through SDL's per-pixel blitters.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "Render/Painter.hpp"
#include "Render/SpanImage.hpp"

namespace engine {

class SpriteStore;

class SdlPainter : public Painter {
 public:
  // canvas: the surface the software renderer draws into, or null when it
  // cannot be reached (then every copy goes through the renderer).
  using CanvasSource = std::function<SDL_Surface*()>;
  SdlPainter(SDL_Renderer* renderer, const SpriteStore& store, CanvasSource canvas = {});
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;
  void Paint(const DrawList& list) override;
  const PaintStats& LastStats() const override { return stats_; }

 private:
  void UploadPages();
  void Flush();
  struct Scaled;
  // The scaled copy of an upright item and where it goes; null when it has none.
  Scaled* Prescaled(const struct DrawItem& d, const struct DrawNineSlice* slice, SDL_Rect& dst);
  struct Cut {
    int y0, y1;  // the rows of a band still to paint
  };
  void CopyBands(Scaled& s, const SDL_Rect& dst, SDL_Color color, const Cut* cuts);
  SDL_Texture* TextureOf(Scaled& s);
  // This frame's canvas for direct copies; false when there is none.
  bool OpenCanvas();
  // Finds every item's scaled copy and, from the last item back, the rows of
  // each band that later opaque rows hide. True when the whole view is hidden.
  bool PlanOcclusion(const DrawList& list, const SDL_Rect& view);
  void AddQuad(const DrawItem& d);
  void ForgetUnusedScaled();
  SDL_Renderer* renderer_;
  const SpriteStore& store_;
  std::vector<SDL_Texture*> pages_;
  int uploadedRevision_ = -1;
  int batchPage_ = -1;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;

  bool software_ = false;
  // page, picture rect (half pixels), window size, border scale (nine slices)
  using ScaledKey = std::tuple<int, int, int, int, int, int, int, int>;
  enum class Rows : uint8_t { CLEAR, OPAQUE, MIXED };
  struct Band {
    int y0, y1, x0, x1;  // rows and the columns holding anything, texture pixels
    Rows kind;
  };
  struct Scaled {
    std::unique_ptr<SpanImage> image;
    SDL_Texture* texture = nullptr;  // made from the image when the renderer must copy it
    bool opaque = false;             // no see-through pixel: copied without blending
    std::vector<Band> bands;
    long lastUsed = 0;
  };
  std::map<ScaledKey, Scaled> scaled_;
  long frame_ = 0;
  struct Planned {
    Scaled* scaled = nullptr;
    SDL_Rect dst{0, 0, 0, 0};
    int firstCut = 0;  // into cuts_, one per band
  };
  std::vector<Planned> planned_;
  std::vector<Cut> cuts_;
  std::vector<uint64_t> covered_;
  PaintStats stats_;
  SDL_Rect clip_{0, 0, 0, 0};
  CanvasSource canvasSource_;
  SpanImage::Canvas canvas_;  // pixels null when copies go through the renderer
};

}  // namespace engine
