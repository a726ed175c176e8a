#pragma once
// Engine-private: the render module. Keeps the pictures, ages particles in
// every mode, and paints through the SDL backend when there is a window or
// a screenshot is asked for (headless runs draw nothing otherwise).
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "DrawList.hpp"
#include "DrawMotion.hpp"
#include "PixelFont.hpp"
#include "SpriteStore.hpp"
#include "engine/Render/RenderModule.hpp"

namespace engine {

class Camera;
class Painter;
class ParallaxLayer;
class ParticleSystem;
class SpriteRenderer;
class Tilemap;
struct PaintStats;
class OffscreenTarget;

class RenderSystem : public RenderModule {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  static RenderSystem* Of(Engine& engine);

  Viewport GetViewport() const override;
  void SetFillWindow(bool fill) override { fill_ = fill; }
  bool FillsWindow() const override { return fill_; }
  Vec2 WindowSize() const override;
  SpriteLibrary& Sprites() override { return store_; }
  SpriteStore& Store() { return store_; }
  // The labels' font; null when the assets have none (labels then draw nothing).
  const PixelFont* Font() const { return font_.get(); }
  bool RenderOffscreen(FramePixels* out = nullptr) override;

  void BeginFrame() override;
  void PhysicsStep(float dt) override;
  Vec3 DrawnPosition(SceneObject& object) override;
  void Animate(float dt) override;
  void Draw() override;
  bool WriteScreenshot(const std::string& pngFile) override;

  // What the last offscreen frame asked of the software renderer (none yet: null).
  const PaintStats* LastOffscreenStats() const;

  // The window painter skips a frame that would show the same picture as
  // the last one painted; after this call the next frame is painted anyway
  // (the window was uncovered, resized, its renderer reset).
  void RequestRepaint() { repaint_ = true; }
  bool PaintedLastFrame() const { return paintedLastFrame_; }

  // The frame as it would be painted now.
  void BuildFrame(DrawList& list);

  void Register(SpriteRenderer* s) {
    sprites_.push_back(s);
    spriteMotion_.emplace_back();
  }
  void Unregister(SpriteRenderer* s);
  void Register(ParticleSystem* p) { particles_.push_back(p); }
  void Unregister(ParticleSystem* p) { std::erase(particles_, p); }
  // Every system's live particles together: many systems of 10,000 each
  // would otherwise fill the memory and the frame.
  static constexpr size_t MAX_LIVE_PARTICLES = 100000;
  size_t ParticleRoom() const { return MAX_LIVE_PARTICLES - liveParticles_; }
  void CountParticles(long change) { liveParticles_ = static_cast<size_t>(static_cast<long>(liveParticles_) + change); }
  void Register(Tilemap* t) { tilemaps_.push_back(t); }
  void Unregister(Tilemap* t) { std::erase(tilemaps_, t); }
  void Register(ParallaxLayer* p) { parallax_.push_back(p); }
  void Unregister(ParallaxLayer* p) { std::erase(parallax_, p); }

 private:
  void AddWorld(DrawList& list, Camera& camera);
  // Tile pictures by neighbour mask, looked up once per tile set.
  const std::array<SpriteRef, 16>& TileSprites(const std::string& tileSet);

  SpriteStore store_;
  std::unique_ptr<PixelFont> font_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<DrawMotion> spriteMotion_;  // one for each of sprites_
  struct Followed {
    Ref<SceneObject> object;
    DrawMotion motion;
  };
  std::vector<Followed> followed_;  // asked for by DrawnPosition
  std::vector<ParticleSystem*> particles_;
  size_t liveParticles_ = 0;
  std::vector<ParallaxLayer*> parallax_;
  std::vector<Tilemap*> tilemaps_;
  std::map<std::string, std::array<SpriteRef, 16>> tileSprites_;
  std::unique_ptr<Painter> windowPainter_;
  std::unique_ptr<OffscreenTarget> offscreen_;
  DrawList frame_;
  DrawList shown_;  // the window's last painted frame
  bool repaint_ = true, paintedLastFrame_ = false;
  bool fill_ = true;
};

}  // namespace engine
