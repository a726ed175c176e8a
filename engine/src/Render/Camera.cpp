/*
 * Converts between world units and window pixels for the letterboxed view. Each conversion builds
 * a fresh Mapping from the current viewport and camera position, so none can go stale. World y
 * grows upward and window y downward, hence the subtraction in both directions.
 */
#include "engine/Render/Camera.hpp"

#include "engine/Core/Engine.hpp"
#include "Letterbox.hpp"
#include "engine/Render/RenderModule.hpp"

namespace engine {

WARPLING_REGISTER(Camera) {
  d.Field("orthographicSize", &Camera::orthographicSize);
  d.Field("backgroundColor", &Camera::backgroundColor);
}

// The first enabled camera on a tagged object wins; callers must expect null when there is none.
Camera* Camera::Main(Engine& engine) {
  for (SceneObject* o : engine.FindAllWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->IsEnabled()) return c;
  return nullptr;
}

namespace {
struct Mapping {
  float k, ox, oy, cx, cy, w, h;
};
Mapping MappingOf(const Camera& camera) {
  Engine& engine = camera.GetEngine();
  RenderModule::Viewport vp;
  if (auto* r = engine.FindModule<RenderModule>()) vp = r->GetViewport();
  const Vec3 c = camera.GetSceneObject().GetPosition();
  return {Letterbox::PixelsPerUnit(vp, camera.GetOrthographicSize()),
          vp.x + vp.w / 2.0f,
          vp.y + vp.h / 2.0f,
          c.x,
          c.y,
          static_cast<float>(vp.w),
          static_cast<float>(vp.h)};
}
}  // namespace

Vec2 Camera::ViewHalfExtents() const {
  const Mapping m = MappingOf(*this);
  // With a 1280x720 view and a size of 5, k is 72, giving half extents of about 8.89 by 5.
  return {m.w / (2 * m.k), m.h / (2 * m.k)};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Mapping m = MappingOf(*this);
  return {m.ox + (world.x - m.cx) * m.k, m.oy - (world.y - m.cy) * m.k};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const Mapping m = MappingOf(*this);
  return {m.cx + (screen.x - m.ox) / m.k, m.cy - (screen.y - m.oy) / m.k, 0};
}

}  // namespace engine
