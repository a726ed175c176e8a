/*
 * Collects what the scene shows into a DrawList and hands it to the window painter or to an
 * offscreen target. Both go through BuildFrame: viewport and background first, then the world in
 * sorting order, then the interface on top. Components are held as bare pointers between Register
 * and Unregister. BeginFrame and the physics steps record motion, from which sprites and followed
 * objects are drawn at a fraction of a step. Draw compares each new frame with the last one
 * painted and skips the painter when nothing visible changed.
 */
#include "RenderSystem.hpp"

#include <algorithm>
#include <cmath>

#include "AtlasPacker.hpp"
#include "Letterbox.hpp"
#include "Painter.hpp"
#include "UI/UiSystem.hpp"
#include "backends/sdl/OffscreenTarget.hpp"
#include "backends/sdl/SdlWindowContext.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/ParallaxLayer.hpp"
#include "engine/Render/ParticleSystem.hpp"
#include "engine/Render/SpriteRenderer.hpp"
#include "engine/World/Tilemap.hpp"

namespace engine {

WARPLING_MODULE(RenderSystem, 500)

namespace {

// Stands in for solid tiles whose tile set offers no picture.
constexpr Color PLAIN_TILE{0.45f, 0.36f, 0.28f, 1};
constexpr float DEG = 3.14159265358979f / 180.0f;
constexpr float DESIGN_HALF_HEIGHT = 5.625f;  // the view backdrops are drawn for

// World units to window pixels for one camera.
struct ViewMapping {
  float cx = 0, cy = 0, k = 64;  // camera centre, pixels per unit
  float ox = 640, oy = 360;      // viewport centre in window pixels
  float halfW = 10, halfH = 5.625f;
  // World y grows upwards and window y downwards, hence the minus: with the default values, the
  // point (1, 2) lands at (704, 232).
  Vec2 ToWindow(float x, float y) const { return {ox + (x - cx) * k, oy - (y - cy) * k}; }
};

// A picture placed in the world: corners from its pivot, scale, rotation.
void AddWorldSprite(DrawList& list, const ViewMapping& view, const SpriteAsset& s, Vec2 pos, Vec2 scale, float degrees,
                    bool flipX, bool flipY, Color color) {
  const float w = s.WorldWidth() * scale.x, h = s.WorldHeight() * scale.y;
  float l = -s.pivot.x * w, r = (1 - s.pivot.x) * w, b = -s.pivot.y * h, t = (1 - s.pivot.y) * h;
  // Mirroring turns the picture about its pivot, as a scale of -1 would.
  if (flipX) {
    // Negating and swapping keeps l as the smaller edge: with the pivot at a quarter of a width of
    // 4, the edges -1 and 3 become -3 and 1.
    const float nl = -r, nr = -l;
    l = nl, r = nr;
  }
  if (flipY) {
    const float nb = -t, nt = -b;
    b = nb, t = nt;
  }
  // Cull what lies wholly outside the view (generous for rotation).
  const float reach = std::max(std::fabs(w), std::fabs(h)) * 1.5f;
  if (std::fabs(pos.x - view.cx) > view.halfW + reach || std::fabs(pos.y - view.cy) > view.halfH + reach) return;
  // Clockwise from the top left. The texture corners below are filled in the same order, with v0
  // at the picture's top, so the two lists must change together.
  const Vec2 local[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
  DrawItem& d = list.items.emplace_back();
  d.page = s.atlasPage;
  d.color = color;
  const float c = degrees == 0 ? 1 : std::cos(degrees * DEG), sn = degrees == 0 ? 0 : std::sin(degrees * DEG);
  for (int i = 0; i < 4; ++i) {
    const Vec2 q = local[i];
    // Positive degrees turn counterclockwise in the world, where y points up: at 90 degrees the
    // corner (1, 0) goes to (0, 1).
    d.p[i] = view.ToWindow(pos.x + q.x * c - q.y * sn, pos.y + q.x * sn + q.y * c);
  }
  // Mirrored pictures read their texels from the other side.
  const float u0 = static_cast<float>(s.atlasX), u1 = u0 + s.width;
  const float v0 = static_cast<float>(s.atlasY), v1 = v0 + s.height;
  d.uv[0] = {flipX ? u1 : u0, flipY ? v1 : v0};
  d.uv[1] = {flipX ? u0 : u1, flipY ? v1 : v0};
  d.uv[2] = {flipX ? u0 : u1, flipY ? v0 : v1};
  d.uv[3] = {flipX ? u1 : u0, flipY ? v0 : v1};
}

// Whether two frames paint the same pixels: the same items in the same
// order, corners on the same whole pixels (a body at rest shivers by a
// hundredth of a pixel, which paints nothing new).
bool SamePicture(const DrawList& a, const DrawList& b) {
  if (a.window != b.window || !(a.viewport == b.viewport) || a.background != b.background ||
      a.items.size() != b.items.size() || a.slices != b.slices)
    return false;
  // The item counts are known to be equal here, so one index serves both lists.
  for (size_t i = 0; i < a.items.size(); ++i) {
    const DrawItem& x = a.items[i];
    const DrawItem& y = b.items[i];
    if (x.page != y.page || x.slice != y.slice || x.color != y.color) return false;
    // Texels must match exactly, corners only after rounding: 100.2 and 100.3 count as the same
    // place, 100.4 and 100.6 do not.
    for (int k = 0; k < 4; ++k)
      if (x.uv[k] != y.uv[k] || std::lround(x.p[k].x) != std::lround(y.p[k].x) ||
          std::lround(x.p[k].y) != std::lround(y.p[k].y))
        return false;
  }
  return true;
}

void AddWorldSquare(DrawList& list, const ViewMapping& view, Vec2 centre, float size, Color color) {
  if (std::fabs(centre.x - view.cx) > view.halfW + size || std::fabs(centre.y - view.cy) > view.halfH + size) return;
  const Vec2 tl = view.ToWindow(centre.x - size / 2, centre.y + size / 2);
  const float px = size * view.k;
  // Plain squares read a patch one texel wide at the atlas's white spot on page 0, so they go into
  // the same list as pictures and take their colour from the item.
  constexpr float W = AtlasPacker::WHITE_X + 0.5f, H = AtlasPacker::WHITE_Y + 0.5f;
  list.AddRect(0, tl.x, tl.y, px, px, W, H, W + 1, H + 1, color);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : RenderModule(engine) {
  // The order matters: the font looks up its glyph sheet among the loaded sprites and adds its
  // outline sheet to the store, and the window painter is made from the store after that.
  store_.LoadFolder(engine.GetAssets().Root() / "sprites");
  const auto fontFile = engine.GetAssets().Root() / "font.json";
  // Without one (a test's small project) labels draw nothing.
  if (std::error_code ec; std::filesystem::exists(fontFile, ec))
    font_ = std::make_unique<PixelFont>(fontFile, "font.json", store_);
  if (!engine.Options().headless && engine.Options().window)
    windowPainter_ = SdlWindowContext::MakePainter(*engine.Options().window, store_, engine.GetLog());
}

// Defined here because the header only forward-declares Painter and OffscreenTarget, and
// destroying their unique_ptrs needs the complete types.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Of(Engine& engine) { return engine.FindModule<RenderSystem>(); }

RenderModule::Viewport RenderSystem::GetViewport() const { return Letterbox::Fit(WindowSize(), fill_); }

Vec2 RenderSystem::WindowSize() const { return GetEngine().GetInput().WindowSize(); }

void RenderSystem::Unregister(SpriteRenderer* s) {
  for (size_t i = 0; i < sprites_.size(); ++i)
    if (sprites_[i] == s) {
      // Both vectors lose the same index; otherwise the sprites behind it would be drawn with each
      // other's motion.
      sprites_.erase(sprites_.begin() + static_cast<std::ptrdiff_t>(i));
      spriteMotion_.erase(spriteMotion_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void RenderSystem::BeginFrame() {
  // Entries whose object is gone must leave first, since the loop below dereferences the rest.
  std::erase_if(followed_, [](const Followed& f) { return !f.object; });
  for (size_t i = 0; i < sprites_.size(); ++i) spriteMotion_[i].BeforeSteps(sprites_[i]->GetSceneObject());
  for (Followed& f : followed_) f.motion.BeforeSteps(*f.object);
}

void RenderSystem::PhysicsStep(float) {
  for (size_t i = 0; i < sprites_.size(); ++i) spriteMotion_[i].AfterStep(sprites_[i]->GetSceneObject());
  for (Followed& f : followed_) f.motion.AfterStep(*f.object);
}

Vec3 RenderSystem::DrawnPosition(SceneObject& object) {
  for (const Followed& f : followed_)
    if (f.object == &object) {
      Vec3 p;
      float degrees;
      f.motion.Drawn(object, GetEngine().GetTime().StepFraction(), p, degrees);
      return p;
    }
  // The first request only starts the tracking: there is no recorded motion yet, so the plain
  // position is returned. Later calls find the entry and give the position at the current step
  // fraction, as sprites are drawn.
  followed_.push_back({Ref<SceneObject>(&object), {}});
  return object.GetPosition();
}

void RenderSystem::Animate(float dt) {
  for (size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* p = particles_[i];
    if (p->IsActiveAndEnabled()) p->Simulate(dt);
  }
}

void RenderSystem::Draw() {
  // Cleared before the early returns, so a skipped frame reports false.
  paintedLastFrame_ = false;
  if (!windowPainter_) return;
  BuildFrame(frame_);
  // An idle menu shows the same picture frame after frame: paint it once.
  if (!repaint_ && SamePicture(frame_, shown_)) return;
  windowPainter_->Paint(frame_);
  // Keeps the painted frame for the next comparison without copying it; the older list becomes
  // scratch space that BuildFrame clears.
  std::swap(frame_, shown_);
  repaint_ = false;
  paintedLastFrame_ = true;
}

bool RenderSystem::RenderOffscreen(FramePixels* out) {
  BuildFrame(frame_);
  const Vec2 size = WindowSize();
  const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
  if (!offscreen_ || !offscreen_->Matches(w, h)) {
    // The old target is released before a new one is made for the changed size. If creation fails
    // the pointer stays null, so LastOffscreenStats gives null and the next call tries again.
    offscreen_.reset();
    offscreen_ = OffscreenTarget::Create(w, h, store_, GetEngine().GetLog());
    if (!offscreen_) return false;
  }
  return offscreen_->Render(frame_, out);
}

const PaintStats* RenderSystem::LastOffscreenStats() const { return offscreen_ ? &offscreen_->LastStats() : nullptr; }

bool RenderSystem::WriteScreenshot(const std::string& pngFile) {
  if (!RenderOffscreen()) return false;
  return offscreen_->SavePng(pngFile);
}

void RenderSystem::BuildFrame(DrawList& list) {
  list.Clear();
  list.window = WindowSize();
  list.viewport = GetViewport();
  Camera* camera = Camera::Main(GetEngine());
  list.background = camera ? camera->GetBackgroundColor() : Color{0, 0, 0, 1};
  // AddWorld reads the viewport set above. Without a camera the world is left out, but the
  // interface is still drawn over black.
  if (camera) AddWorld(list, *camera);
  if (auto* ui = UiSystem::Of(GetEngine())) ui->AppendDraw(list);
}

// For a set named "grass" this looks up "grass_0" to "grass_15" and falls back to "grass" for each
// one not found; if that is absent too, the entry stays empty and AddWorld paints a plain square.
// The result is kept for good, so pictures added later are not noticed for a set already looked
// up. References into the map stay valid when other sets are inserted.
const std::array<SpriteRef, 16>& RenderSystem::TileSprites(const std::string& tileSet) {
  auto it = tileSprites_.find(tileSet);
  if (it != tileSprites_.end()) return it->second;
  std::array<SpriteRef, 16> found;
  const SpriteRef plain = store_.Find(tileSet);
  for (int mask = 0; mask < 16; ++mask) {
    found[mask] = store_.Find(tileSet + "_" + std::to_string(mask));
    if (!found[mask]) found[mask] = plain;
  }
  return tileSprites_.emplace(tileSet, found).first->second;
}

void RenderSystem::AddWorld(DrawList& list, Camera& camera) {
  const auto vp = list.viewport;
  ViewMapping view;
  const Vec3 cam = camera.GetSceneObject().GetPosition();
  view.cx = cam.x;
  view.cy = cam.y;
  view.k = Letterbox::PixelsPerUnit(vp, camera.GetOrthographicSize());
  view.ox = vp.x + vp.w / 2.0f;
  view.oy = vp.y + vp.h / 2.0f;
  // Half the view in world units, used for culling: a viewport of 1280 by 720 at 64 pixels per
  // unit gives 10 by 5.625.
  view.halfH = vp.h / (2 * view.k);
  view.halfW = vp.w / (2 * view.k);

  enum Kind { SPRITE, PARTICLES, PARALLAX, TILEMAP };
  struct Entry {
    int order;
    uint64_t seq;
    Kind kind;
    Component* c;
    // Set for sprites only. It points into spriteMotion_, so no sprite may be registered or
    // removed while the entries are in use.
    const DrawMotion* motion = nullptr;
  };
  std::vector<Entry> entries;
  entries.reserve(sprites_.size() + particles_.size() + parallax_.size() + 4);
  for (size_t i = 0; i < sprites_.size(); ++i) {
    SpriteRenderer* s = sprites_[i];
    if (s->GetSprite() && s->IsActiveAndEnabled())
      entries.push_back({s->GetSortingOrder(), s->CreationSequence(), SPRITE, s, &spriteMotion_[i]});
  }
  for (ParticleSystem* p : particles_)
    if (p->ParticleCount() && p->IsActiveAndEnabled())
      entries.push_back({p->GetSortingOrder(), p->CreationSequence(), PARTICLES, p});
  for (ParallaxLayer* p : parallax_)
    if (p->GetSprite() && p->IsActiveAndEnabled())
      entries.push_back({p->GetSortingOrder(), p->CreationSequence(), PARALLAX, p});
  for (Tilemap* t : tilemaps_)
    if (t->IsEnabled()) entries.push_back({0, t->CreationSequence(), TILEMAP, t});
  const float fraction = GetEngine().GetTime().StepFraction();
  // Lower orders are painted first and so lie behind; among equals the component created earlier
  // does. Tilemaps enter with order 0, so a sprite of order -1 goes behind the ground and one of
  // order 1 in front.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });

  for (const Entry& e : entries) {
    switch (e.kind) {
      case SPRITE: {
        auto* s = static_cast<SpriteRenderer*>(e.c);
        SceneObject& o = s->GetSceneObject();
        Vec3 pos;
        float degrees;
        e.motion->Drawn(o, fraction, pos, degrees);
        AddWorldSprite(list, view, *s->GetSprite().asset, pos.XY(), o.GetLossyScale().XY(), degrees, s->GetFlipX(),
                       s->GetFlipY(), s->GetColor());
        break;
      }
      case PARTICLES: {
        auto* ps = static_cast<ParticleSystem*>(e.c);
        const SpriteRef sprite = ps->GetSprite();
        for (const auto& p : ps->Particles()) {
          const float size = ps->SizeAt(p);
          const Color c = ps->ColorAt(p);
          if (sprite) {
            // Size sets the width and the height follows the picture's proportions: size 0.5 with
            // a picture 2 units wide gives scale 0.25.
            const float s = size / std::max(sprite.asset->WorldWidth(), 1e-6f);
            AddWorldSprite(list, view, *sprite.asset, p.position, {s, s}, 0, false, false, c);
          } else {
            AddWorldSquare(list, view, p.position, size, c);
          }
        }
        break;
      }
      case PARALLAX: {
        auto* layer = static_cast<ParallaxLayer*>(e.c);
        const SpriteAsset& s = *layer->GetSprite().asset;
        SceneObject& o = layer->GetSceneObject();
        Vec3 scale = o.GetLossyScale();
        const float tileW = std::fabs(s.WorldWidth() * scale.x);
        // The loop below advances by tileW, so a width near zero would never get it across the
        // view.
        if (tileW < 1e-4f) break;
        const Vec3 base = o.GetPosition();
        // At factor 0 the layer stays put in the world; at 1 it moves along with the camera.
        const float x0 = base.x + view.cx * layer->GetFactor();
        float y = base.y + view.cy * layer->GetVerticalFactor();
        if (layer->GetVerticalFactor() == 1) {  // laid out for the designer's 11.25-unit view
          // In a view twice the design height grow is 2, so a layer placed 3 units below the
          // centre sits 6 below and keeps its relative place on screen.
          const float grow = view.halfH / DESIGN_HALF_HEIGHT;
          y = view.cy + base.y * grow;
          if (layer->GetFillHeight()) scale.y = 2 * view.halfH / std::max(s.WorldHeight(), 1e-4f);
        }
        // Copies from just left of the view to just right of it.
        const float left = view.cx - view.halfW - tileW;
        // Steps back by whole widths to the last copy at or before left: x0 3, tileW 4 and left
        // -14 give floor(-4.25) = -5 and a start at -17. The seams thus stay anchored to x0 while
        // the camera moves.
        const float first = x0 + std::floor((left - x0) / tileW) * tileW;
        for (float x = first; x < view.cx + view.halfW + tileW; x += tileW)
          AddWorldSprite(list, view, s, {x, y}, scale.XY(), 0, false, false, layer->GetColor());
        break;
      }
      case TILEMAP: {
        auto* map = static_cast<Tilemap*>(e.c);
        if (!map->GetSceneObject().IsActiveInHierarchy()) break;
        const auto& tiles = TileSprites(map->TileSet());
        const float cell = map->CellSize();
        if (cell <= 0) break;
        // Only the rows and columns in view (and one beyond, for the joins).
        const Vec3 origin = map->GetSceneObject().GetPosition();
        const int width = map->Width(), height = map->Height();
        // Clamping to the map leaves col0 above col1 when the map lies off to one side, and the
        // loop then does nothing.
        const int col0 = std::max(0, static_cast<int>(std::floor((view.cx - view.halfW - origin.x) / cell)) - 1);
        const int col1 =
            std::min(width - 1, static_cast<int>(std::floor((view.cx + view.halfW - origin.x) / cell)) + 1);
        // Rows count downwards from the origin, so the view's top edge gives the first row: origin
        // 10, camera 0, halfH 5.625 and cell 1 start at floor(4.375) - 1 = 3.
        const int row0 = std::max(0, static_cast<int>(std::floor((origin.y - view.cy - view.halfH) / cell)) - 1);
        const int row1 =
            std::min(height - 1, static_cast<int>(std::floor((origin.y - view.cy + view.halfH) / cell)) + 1);
        for (int row = row0; row <= row1; ++row)
          for (int col = col0; col <= col1; ++col) {
            if (!map->IsSolid(col, row)) continue;
            const Vec2 c = map->CellCenter(col, row);
            if (std::fabs(c.x - view.cx) > view.halfW + cell || std::fabs(c.y - view.cy) > view.halfH + cell) continue;
            // Neighbours: 1 above, 2 right, 4 below, 8 left.
            const int mask = (map->IsSolid(col, row - 1) ? 1 : 0) | (map->IsSolid(col + 1, row) ? 2 : 0) |
                             (map->IsSolid(col, row + 1) ? 4 : 0) | (map->IsSolid(col - 1, row) ? 8 : 0);
            // A cell with solid neighbours above and to the right only has mask 1 + 2 = 3 and
            // takes the picture ending in "_3".
            if (const SpriteRef s = tiles[mask]) {
              const float k = cell / std::max(s.asset->WorldWidth(), 1e-6f);
              // Centre the tile on its cell whatever the picture's pivot.
              const Vec2 pivotShift{(s.asset->pivot.x - 0.5f) * cell, (s.asset->pivot.y - 0.5f) * cell};
              // AddWorldSprite places the pivot, not the middle, at the given point. A pivot of
              // (0.5, 0) moves that point down half a cell, so a square picture fills the cell
              // exactly; the scale comes from the width alone.
              AddWorldSprite(list, view, *s.asset, c + pivotShift, {k, k}, 0, false, false, Color{});
            } else {
              AddWorldSquare(list, view, c, cell, PLAIN_TILE);
            }
          }
        break;
      }
    }
  }
}

}  // namespace engine
