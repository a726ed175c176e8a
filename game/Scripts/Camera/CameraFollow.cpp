#include "Camera/CameraFollow.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Handlers/CollectCollectibleHandler.hpp"
#include "Handlers/DoorInnerHandler.hpp"
#include "Handlers/LeftBulletTowerHandler.hpp"
#include "Handlers/TopBulletTowerHandler.hpp"
#include "Helpers/KillOnCollide.hpp"
#include "Items/DiamondItem.hpp"
#include "Player/PlayerMovement.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/UI/UiModule.hpp"

namespace {
constexpr float CATCH_UP_SPEED = 24;  // world units a second
// How fast the camera passes a place where something it frames would stand under
// a corner control: about the glide's own fastest (1.1 units a frame at 60 Hz).
constexpr float HURRY_SPEED = 72;
// How fast the camera's own speed may change, units/s each second: 0.4 units
// a frame, each frame, at 60 Hz. So the pass gets up to speed and stops again
// within about three frames.
constexpr float MAX_ACCEL = 1440;
// The pass keeps going for this long after the last frame that asked for it.
constexpr float HURRY_HOLD = 0.2f;
// What stands on a floor at the bottom band's very edge is kept a little above it,
// so a camera still settling does not dip it under the controls.
constexpr float BOTTOM_SLACK = 0.25f;
// Hazards count fully within a run and a jump of the character, and fade in over
// this much more, so the framing leans toward spikes as they come near instead
// of jumping to them.
constexpr float HAZARD_FADE = 2;
constexpr float AIR_MARGIN = 0.25f;                 // under the screen's top, for a character in the air
constexpr float CORNER_BOTTOM = 4, CORNER_TOP = 2;  // world units the corner controls reach in, about
// The exit, the collectible, the diamonds and the towers count all at once when they come near
// (half framed, they would sit in a band or a corner), over a soft edge this wide
// so a character standing at that distance does not flick the framing.
constexpr float NEAR_EDGE = 0.25f;
}  // namespace

WARPLING_REGISTER(CameraFollow) {
  d.Inject("playerService", &CameraFollow::playerService);
  d.Field("offset", &CameraFollow::offset);
  d.Field("damping", &CameraFollow::damping);
  d.Field("boundsMin", &CameraFollow::boundsMin);
  d.Field("boundsMax", &CameraFollow::boundsMax);
  d.Field("jumpWindow", &CameraFollow::jumpWindow);
  d.Field("bottomBand", &CameraFollow::bottomBand);
  d.Field("topBand", &CameraFollow::topBand);
}

void CameraFollow::OnStart() {
  if (boundsMax.x > boundsMin.x && boundsMax.y > boundsMin.y) bounds_ = CameraBounds{boundsMin, boundsMax};
  else bounds_ = CameraBounds::FromTilemaps(GetEngine());
  if (auto* camera = GetSceneObject().GetComponent<engine::Camera>()) designSize_ = camera->GetOrthographicSize();
  auto& self = GetSceneObject();
  auto* player = playerService->GetPlayer();
  if (player) {
    target = player;
    const engine::Vec3 p = player->GetPosition();
    lastTarget_ = p;
    self.SetPosition({p.x + offset.x, p.y + offset.y, self.GetPosition().z});
    // The first frame is framed already: no glide in from the character's centre.
    const engine::Vec2 g = Goal(p);
    self.SetPosition({g.x, g.y, self.GetPosition().z});
  }
  self.SetPosition(Framed(self.GetPosition()));
}

void CameraFollow::OnUpdate() {
  if (!target) return;
  auto& self = GetSceneObject();
  const engine::Vec3 current = self.GetPosition();
  // Aimed at where the character is drawn (between its physics steps), so the
  // two move together instead of juddering against each other.
  auto* render = GetEngine().FindModule<engine::RenderModule>();
  const engine::Vec3 p = render ? render->DrawnPosition(*target) : target->GetPosition();
  const float dt = GetTime().DeltaTime();
  // A teleport far enough that the view would sweep more than half a screen (the
  // character off screen meanwhile) cuts to the new place instead, as a warp looks.
  const float steps = std::max(1.0f, dt / engine::Time::PHYSICS_STEP);
  const bool warped = (p - lastTarget_).Length() > engine::RenderModule::JUMP_DISTANCE * steps;
  lastTarget_ = p;
  const engine::Vec2 g = Goal(p);
  // The goal is kept inside, so the glide stops at the level's edge instead of bouncing off it.
  const engine::Vec3 goal = Framed({g.x, g.y, current.z});
  if (warped) {
    auto* camera = self.GetComponent<engine::Camera>();
    const engine::Vec2 half = bounds_ ? FitView() : camera ? camera->ViewHalfExtents() : engine::Vec2{};
    if (std::fabs(goal.x - current.x) > half.x || std::fabs(goal.y - current.y) > half.y) {
      vel = {0, 0, 0};
      hurry_ = 0, hurryHold_ = 0;
      step_ = {0, 0};
      self.SetPosition(goal);
      return;
    }
  }
  engine::Vec3 next = engine::SmoothDamp(current, goal, vel, damping, engine::UNBOUNDED_SPEED, dt);
  // The glide may trail the character, but not into what keeps the bands clear:
  // the camera catches up with that at a brisk, steady speed instead.
  auto toward = [](float v, float lo, float hi, float step) {
    if (v < lo) return std::min(lo, v + step);
    if (v > hi) return std::max(hi, v - step);
    return v;
  };
  next.x = toward(next.x, keepMin_.x, keepMax_.x, CATCH_UP_SPEED * dt);
  next.y = toward(next.y, keepMin_.y, keepMax_.y, CATCH_UP_SPEED * dt);
  // Something framed would stand wholly under a corner control: pass that place
  // at up to the glide's own top pace rather than linger in it. The pass eases in
  // and out, holds its decision for a moment and keeps its direction, so a test
  // that flips from frame to frame cannot shake the view.
  const engine::Vec2 own = next.XY() - current.XY();
  if (Cornered(next.XY())) {
    const bool kept = next.x >= keepMin_.x && next.x <= keepMax_.x && next.y >= keepMin_.y && next.y <= keepMax_.y;
    const engine::Vec2 lo = kept ? goal.XY() : keepMin_, hi = kept ? goal.XY() : keepMax_;
    auto way = [](float v, float l, float h, float held) {
      const float w = v < l ? 1.0f : v > h ? -1.0f : 0.0f;
      return held != 0 && w != held ? held : w;
    };
    if (hurryHold_ <= 0) hurryWay_ = {};
    hurryWay_ = {way(next.x, lo.x, hi.x, hurryWay_.x), way(next.y, lo.y, hi.y, hurryWay_.y)};
    hurryHold_ = HURRY_HOLD;
  } else {
    hurryHold_ -= dt;
  }
  // Toward the goal, on the pass's own way only.
  const engine::Vec2 left{hurryWay_.x * (goal.x - next.x), hurryWay_.y * (goal.y - next.y)};
  const float remaining = std::max({0.0f, left.x, left.y});
  const float ownSpeed = own.Length() / std::max(dt, 1e-6f);
  const float topSpeed = std::min(HURRY_SPEED, std::sqrt(2 * MAX_ACCEL * remaining));
  if (hurryHold_ > 0) hurry_ = std::min(topSpeed, std::max(hurry_, ownSpeed) + MAX_ACCEL * dt);
  else hurry_ = std::min(topSpeed, std::max(0.0f, hurry_ - MAX_ACCEL * dt));
  if (hurry_ > ownSpeed) {
    const float reach = hurry_ * dt;
    auto push = [](float v, float way, float room, float step) {
      return way == 0 || room <= 0 ? v : v + way * std::min(room, step);
    };
    next.x = push(next.x, hurryWay_.x, left.x, std::max(0.0f, reach - std::fabs(own.x)));
    next.y = push(next.y, hurryWay_.y, left.y, std::max(0.0f, reach - std::fabs(own.y)));
  }
  // However the goal moves, the camera's own pace changes by at most this much a
  // frame, so a framing that swings one way and back eases instead of shaking.
  const float change = MAX_ACCEL * dt * dt;
  const engine::Vec2 last = step_ * dt, turn = next.XY() - current.XY() - last;
  if (turn.Length() > change) {
    const engine::Vec2 eased = current.XY() + last + turn * (change / turn.Length());
    next.x = eased.x, next.y = eased.y;
  }
  const engine::Vec3 placed = Framed(next);
  step_ = dt > 0 ? (placed - current).XY() * (1 / dt) : engine::Vec2{};
  self.SetPosition(placed);
}

bool CameraFollow::Cornered(engine::Vec2 c) const {
  const engine::Vec2 h = framingHalf_;
  for (const auto& [at, r] : framed_) {
    const bool wholly =
        at.x - r.x >= c.x - h.x && at.x + r.x <= c.x + h.x && at.y - r.y >= c.y - h.y && at.y + r.y <= c.y + h.y;
    if (!wholly) continue;
    const bool top = at.y + r.y > c.y + h.y - framingTop_, bottom = at.y - r.y < c.y - h.y + framingBottom_;
    const float side = top ? CORNER_TOP : CORNER_BOTTOM;
    if ((top || bottom) && (at.x - r.x < c.x - h.x + side || at.x + r.x > c.x + h.x - side)) return true;
  }
  return false;
}

void CameraFollow::OnLateUpdate() {
  auto& self = GetSceneObject();
  const engine::Vec3 now = self.GetPosition();
  const engine::Vec3 inside = Framed(now);
  if (!(inside == now)) self.SetPosition(inside);
}

namespace {
// A range of camera centres, narrowed while it stays open.
struct Span {
  float lo, hi;
  bool Narrow(float a, float b) {
    const float l = std::max(lo, a), h = std::min(hi, b);
    if (l > h) return false;
    lo = l, hi = h;
    return true;
  }
  float Nearest(float v) const { return std::clamp(v, lo, hi); }
  // Part of the way (0 to 1) from this range to a narrower one inside it.
  Span Toward(const Span& narrower, float w) const {
    return {lo + (narrower.lo - lo) * w, hi + (narrower.hi - hi) * w};
  }
};
// 1 up to `full`, easing out to 0 over `fade` more.
float Fade(float d, float full, float fade) {
  const float t = std::clamp((d - full) / fade, 0.0f, 1.0f);
  return 1 - t * t * (3 - 2 * t);
}
}  // namespace

engine::Vec2 CameraFollow::Goal(engine::Vec3 p) {
  // While it jumps the camera stays at its footing, so the floor stands still under the thumbs.
  auto* movement = target->GetComponent<PlayerMovement>();
  if (!hasFooting_ || !movement || movement->IsGrounded() || p.y < footing_) footing_ = p.y;
  else if (p.y > footing_ + jumpWindow) footing_ = p.y - jumpWindow;
  hasFooting_ = true;
  engine::Vec2 goal{p.x + offset.x, footing_ + offset.y};
  keepMin_ = {-1e9f, -1e9f}, keepMax_ = {1e9f, 1e9f};
  framed_.clear();
  auto* camera = GetSceneObject().GetComponent<engine::Camera>();
  auto* ui = GetEngine().FindModule<engine::UiModule>();
  if (!camera || !ui) return goal;
  const engine::Vec2 half = bounds_ ? FitView() : camera->ViewHalfExtents();
  // The bands in world units: reference pixels over the canvas's height.
  const float canvasHeight = ui->CanvasSize().y;
  if (canvasHeight <= 0 || half.y <= 0) return goal;
  const float unitsPerPixel = 2 * half.y / canvasHeight;
  const float bottom = bottomBand * unitsPerPixel, top = topBand * unitsPerPixel;
  // Centres that keep a box of half size `r` at `at` in the play between the
  // bands, or at least `margin` in from the sides (clear of the corners' controls).
  auto keepY = [&](float y, float r) { return Span{y + r - half.y + top, y - r + half.y - bottom}; };
  auto keepX = [&](float x, float r, float margin) { return Span{x + r + margin - half.x, x - r - margin + half.x}; };
  Span ys = keepY(p.y, 0.5f), xs = keepX(p.x, 0.5f, 3);
  if (ys.lo > ys.hi || xs.lo > xs.hi) return goal;  // a view too small to frame anything
  // Only centres the level's edges allow count.
  bool sidesClear = true;
  if (bounds_) {
    const engine::Vec2 lo = bounds_->Clamp({-1e9f, -1e9f}, half), hi = bounds_->Clamp({1e9f, 1e9f}, half);
    ys.Narrow(lo.y, hi.y);
    sidesClear = xs.Narrow(lo.x, hi.x);
  }
  // In the air the character may rise into the top band: it is kept 3 units in
  // from the sides, past the top corners' controls, and the title gets out of its
  // way. So a jump does not push the view up and whatever is framed stays framed.
  if (sidesClear && movement && !movement->IsGrounded()) {
    Span air{p.y + 0.5f - half.y + AIR_MARGIN, ys.hi};
    if (bounds_) air.Narrow(bounds_->Clamp({-1e9f, -1e9f}, half).y, bounds_->Clamp({1e9f, 1e9f}, half).y);
    if (air.lo <= air.hi) ys = air;
  }
  // The exit, the collectible, the diamonds, the towers and the hazards within reach, nearest
  // first: each is brought in while what came before still fits.
  struct Interest {
    engine::SceneObject* object;
    engine::Vec2 r;  // half its size
    float distance;
    float weight;  // 1 when near; less while it is still on its way
  };
  std::vector<Interest> interests;
  // Within `near` of the character, or fading in over `fade` beyond it.
  auto add = [&](engine::SceneObject& o, engine::Vec2 r, engine::Vec2 near, float fade) {
    const engine::Vec3 at = o.GetPosition();
    const float w = std::min(Fade(std::fabs(at.x - p.x), near.x, fade), Fade(std::fabs(at.y - p.y), near.y, fade));
    if (o.IsActiveInHierarchy() && w > 0) interests.push_back({&o, r, (at - p).Length(), w});
  };
  const engine::Vec2 near{1.5f * half.x, 2 * half.y};
  for (DoorInnerHandler* d : GetEngine().FindObjectsOfType<DoorInnerHandler>())
    add(d->GetSceneObject(), {0.5f, 1}, near, NEAR_EDGE);
  for (CollectCollectibleHandler* c : GetEngine().FindObjectsOfType<CollectCollectibleHandler>())
    add(c->GetSceneObject(), {0.5f, 0.5f}, near, NEAR_EDGE);
  for (DiamondItem* d : GetEngine().FindObjectsOfType<DiamondItem>())
    add(d->GetSceneObject(), {0.5f, 0.5f}, near, NEAR_EDGE);
  for (TopBulletTowerHandler* t : GetEngine().FindObjectsOfType<TopBulletTowerHandler>())
    add(t->GetSceneObject(), {0.5f, 0.5f}, near, NEAR_EDGE);
  for (LeftBulletTowerHandler* t : GetEngine().FindObjectsOfType<LeftBulletTowerHandler>())
    add(t->GetSceneObject(), {0.5f, 0.5f}, near, NEAR_EDGE);
  for (KillOnCollide* k : GetEngine().FindObjectsOfType<KillOnCollide>())
    add(k->GetSceneObject(), {0.5f, 0.5f}, {4, 3}, HAZARD_FADE);
  for (const Interest& i : interests) framed_.push_back({i.object->GetPosition().XY(), i.r});
  framingHalf_ = half, framingTop_ = top, framingBottom_ = bottom;
  std::stable_sort(interests.begin(), interests.end(),
                   [](const Interest& a, const Interest& b) { return a.distance < b.distance; });
  for (const Interest& i : interests) {
    const engine::Vec3 at = i.object->GetPosition();
    Span y = ys, x = xs;
    Span between = keepY(at.y, i.r.y);
    between.hi -= BOTTOM_SLACK;
    if (y.Narrow(between.lo, between.hi)) {
      ys = ys.Toward(y, i.weight);
      if (x.Narrow(keepX(at.x, i.r.x, 0.5f).lo, keepX(at.x, i.r.x, 0.5f).hi)) xs = xs.Toward(x, i.weight);
      continue;
    }
    // Its height is a band's: keep it out of the corners instead.
    const float margin = at.y < p.y ? CORNER_BOTTOM : CORNER_TOP;
    if (x.Narrow(keepX(at.x, i.r.x, margin).lo, keepX(at.x, i.r.x, margin).hi)) xs = xs.Toward(x, i.weight);
  }
  keepMin_ = {xs.lo, ys.lo};
  keepMax_ = {xs.hi, ys.hi};
  return {xs.Nearest(goal.x), ys.Nearest(goal.y)};
}

engine::Vec2 CameraFollow::FitView() {
  auto* camera = GetSceneObject().GetComponent<engine::Camera>();
  if (!camera || designSize_ <= 0) return {};
  // Measured at the designer's size, so the zoom follows the window's shape both ways.
  camera->SetOrthographicSize(designSize_);
  const engine::Vec2 half = camera->ViewHalfExtents();
  const float f = bounds_->FitFactor(half);
  if (f < 1) camera->SetOrthographicSize(designSize_ * f);
  return half * f;
}

engine::Vec3 CameraFollow::Framed(engine::Vec3 position) {
  if (!bounds_) return position;
  const engine::Vec2 c = bounds_->Clamp(position.XY(), FitView());
  return {c.x, c.y, position.z};
}
