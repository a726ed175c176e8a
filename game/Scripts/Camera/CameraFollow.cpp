#include "Camera/CameraFollow.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Camera/KeepPlayClear.hpp"
#include "Handlers/CollectCollectibleHandler.hpp"
#include "Handlers/DoorInnerHandler.hpp"
#include "Handlers/LeftBulletTowerHandler.hpp"
#include "Handlers/TopBulletTowerHandler.hpp"
#include "Helpers/KillOnCollide.hpp"
#include "Items/DiamondItem.hpp"
#include "Player/PlayerMovement.hpp"
#include "Services/PlayerService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Physics/PhysicsWorld.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/UI/UiModule.hpp"

namespace {
constexpr float CATCH_UP_SPEED = 24;  // world units a second
// The margin reaches its full size once the character moves this fast (units a
// second), so a character that stands still, or all but, holds the view still.
constexpr float MARGIN_RAMP = 1;
// How fast the camera's own speed may change, units/s each second: 0.4 units
// a frame, each frame, at 60 Hz.
constexpr float MAX_ACCEL = 1440;
// How far the view leads a moving character sideways, and how fast that lead
// turns round when it turns (units, units a second).
constexpr float LOOK_AHEAD = 2, LOOK_TURN = 4;
constexpr float MOVING = 0.5f;  // units a second: slower than this counts as standing
// A drop ahead is looked into from this far before the ledge, fully from the nearer figure.
constexpr float DROP_NEAR = 1.5f, DROP_FAR = 3;
// A step down smaller than the first is no drop; the look down grows to its full
// weight by the second, a little short of what makes a fall long.
constexpr float DROP_HEIGHT = 1.5f, LONG_DROP = 2.5f;
// Units of view under the feet where a fall comes down while it is still more
// than twice this far off (seconds); from this far off, clear of the bottom band.
constexpr float LANDING_ROOM = 1, LANDING_SOON = 0.4f;
constexpr float PROBE_STEP = 0.25f;  // how finely the ground under a point is looked for
// A fall's path is followed this far ahead, in steps this long (seconds).
constexpr float FALL_HORIZON = 2, FALL_STEP = 1.0f / 30;
// What stands on a floor at the bottom band's very edge is kept a little above it,
// so a camera still settling does not dip it under the controls.
constexpr float BOTTOM_SLACK = 0.25f;
// Hazards count fully within a run and a jump of the character, and fade in over
// this much more, so the framing leans toward spikes as they come near instead
// of jumping to them.
constexpr float HAZARD_FADE = 2;
constexpr float AIR_MARGIN = 0.25f;  // under the screen's top, for a character in the air
// World units the corner controls reach in, about, at their designed size.
constexpr float CORNER_BOTTOM = 4, CORNER_TOP = 2;
// The exit, the collectible, the diamonds and the towers count all at once when they come near
// (half framed, they would sit in a band or a corner), over a soft edge this wide
// so a character standing at that distance does not flick the framing.
constexpr float NEAR_EDGE = 4;
// Two things framed this much nearer or farther than each other (units) swap their turn.
constexpr float ORDER_HOLD = 1.5f;
// How far something that cannot be framed clear of a corner is kept past the view's edge.
constexpr float NOT_IN = 0.25f;
}  // namespace

WARPLING_REGISTER(CameraFollow) {
  d.Inject("playerService", &CameraFollow::playerService);
  d.Field("offset", &CameraFollow::offset);
  d.Field("damping", &CameraFollow::damping);
  d.Field("boundsMin", &CameraFollow::boundsMin);
  d.Field("boundsMax", &CameraFollow::boundsMax);
  d.Field("groundLayers", &CameraFollow::groundLayers);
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
  placed_ = self.GetPosition().XY();
}

void CameraFollow::OnUpdate() {
  if (!target) return;
  auto& self = GetSceneObject();
  const float dt = GetTime().DeltaTime();
  if (dt <= 0) return;  // paused: nothing moves, so neither does the view
  // A shake jitters the picture around the follow's own path; the follow goes on
  // from that path, so a shake never leaves the view off it.
  const engine::Vec3 current{placed_.x, placed_.y, self.GetPosition().z};
  // Aimed at where the character is drawn (between its physics steps), so the
  // two move together instead of juddering against each other.
  auto* render = GetEngine().FindModule<engine::RenderModule>();
  const engine::Vec3 p = render ? render->DrawnPosition(*target) : target->GetPosition();
  // A teleport far enough that the view would sweep more than half a screen (the
  // character off screen meanwhile) cuts to the new place instead, as a warp looks.
  const float steps = std::max(1.0f, dt / engine::Time::PHYSICS_STEP);
  const engine::Vec2 moved = (p - lastTarget_).XY();
  const bool warped = moved.Length() > engine::RenderModule::JUMP_DISTANCE * steps;
  lastTarget_ = p;
  // The lead turns with the character, and only while it moves.
  if (!warped && std::fabs(moved.x) > MOVING * dt) {
    const float want = moved.x > 0 ? LOOK_AHEAD : -LOOK_AHEAD;
    lookAhead_ += std::clamp(want - lookAhead_, -LOOK_TURN * dt, LOOK_TURN * dt);
  }
  const engine::Vec2 g = Goal(p);
  // The goal is kept inside, so the glide stops at the level's edge instead of bouncing off it.
  const engine::Vec3 goal = Framed({g.x, g.y, current.z});
  // A glide ends once the camera is there; from then on it keeps to the character's pace.
  if (gliding_ && (goal - current).Length() < 1e-3f && step_.Length() * dt < 1e-3f) gliding_ = false;
  if (warped) {
    auto* camera = self.GetComponent<engine::Camera>();
    const engine::Vec2 half = bounds_ ? FitView() : camera ? camera->ViewHalfExtents() : engine::Vec2{};
    if (std::fabs(goal.x - current.x) > half.x || std::fabs(goal.y - current.y) > half.y) {
      vel = {0, 0, 0};
      step_ = {0, 0};
      gliding_ = false;
      placed_ = goal.XY();
      self.SetPosition(goal);
      return;
    }
    // A shorter hop takes the view along, so the character keeps its place on
    // screen, and as far on as keeps the bands clear.
    const engine::Vec3 along =
        Framed({std::clamp(current.x + moved.x, keepMin_.x, std::max(keepMin_.x, keepMax_.x)),
                std::clamp(current.y + moved.y, keepMin_.y, std::max(keepMin_.y, keepMax_.y)), current.z});
    vel = {0, 0, 0};
    step_ = {0, 0};
    placed_ = along.XY();
    self.SetPosition(along);
    return;
  }
  engine::Vec3 next = engine::SmoothDamp(current, goal, vel, damping, engine::UNBOUNDED_SPEED, dt);
  // The glide may trail the character, but not into what keeps the bands clear:
  // the camera catches up with that as fast as it may instead.
  auto toward = [](float v, float lo, float hi, float step) {
    if (v < lo) return std::min(lo, v + step);
    if (v > hi) return std::max(hi, v - step);
    return v;
  };
  next.x = toward(next.x, keepMin_.x, keepMax_.x, CATCH_UP_SPEED * dt);
  next.y = toward(next.y, keepMin_.y, keepMax_.y, CATCH_UP_SPEED * dt);
  // However the goal moves, the camera's own pace changes by at most this much a
  // frame, so a framing that swings one way and back eases instead of shaking.
  const float change = MAX_ACCEL * dt * dt;
  const engine::Vec2 last = step_ * dt, turn = next.XY() - current.XY() - last;
  if (turn.Length() > change) {
    const engine::Vec2 eased = current.XY() + last + turn * (change / turn.Length());
    next.x = eased.x, next.y = eased.y;
  }
  // Never faster than the character plus a little, and still while it stands:
  // the player steers the view by steering the character. Only a re-aim the
  // level asked for moves on its own.
  const engine::Vec2 want = next.XY() - current.XY();
  if (!gliding_) {
    const float ran = moved.Length();
    const float budget = ran + SPEED_MARGIN * dt * std::min(1.0f, ran / (MARGIN_RAMP * dt));
    if (want.Length() > budget) {
      // What keeps the bands clear comes first; the glide gets what is left.
      auto needed = [](float w, float v, float lo, float hi) {
        const float gap = v < lo ? lo - v : v > hi ? hi - v : 0;
        return gap * w > 0 ? std::copysign(std::min(std::fabs(w), std::fabs(gap)), w) : 0.0f;
      };
      engine::Vec2 first{needed(want.x, current.x, keepMin_.x, keepMax_.x),
                         needed(want.y, current.y, keepMin_.y, keepMax_.y)};
      engine::Vec2 step = first;
      if (budget <= 0) {
        step = {0, 0};
      } else if (first.Length() >= budget) {
        step = first * (budget / first.Length());
      } else {
        // The rest of the way, as far as the budget goes: |first + rest * t| = budget.
        const engine::Vec2 rest = want - first;
        const float a = rest.x * rest.x + rest.y * rest.y, b = 2 * (first.x * rest.x + first.y * rest.y);
        const float c = first.x * first.x + first.y * first.y - budget * budget;
        const float t =
            a > 0 ? std::clamp((-b + std::sqrt(std::max(0.0f, b * b - 4 * a * c))) / (2 * a), 0.0f, 1.0f) : 0;
        step = first + rest * t;
      }
      next.x = current.x + step.x, next.y = current.y + step.y;
    }
  }
  const engine::Vec3 placed = Framed(next);
  step_ = (placed - current).XY() * (1 / dt);
  // The smoothing carries on from the pace the camera really took, never faster.
  if (step_.Length() < engine::Vec2{vel.x, vel.y}.Length()) vel = {step_.x, step_.y, 0};
  placed_ = placed.XY();
  self.SetPosition(placed);
}

std::optional<float> CameraFollow::FloorBelow(float x, float y, float depth) const {
  auto* physics = GetEngine().FindModule<engine::PhysicsWorld>();
  if (!physics || groundLayers.bits == 0) return std::nullopt;
  for (float d = 0; d <= depth; d += PROBE_STEP)
    if (physics->OverlapCircle({x, y - d}, PROBE_STEP / 2, groundLayers)) return y - d;
  return std::nullopt;
}

std::optional<CameraFollow::Touchdown> CameraFollow::Landing(engine::Vec3 p, float depth, float top) const {
  auto* movement = target->GetComponent<PlayerMovement>();
  auto* body = target->GetComponent<engine::Rigidbody>();
  auto* physics = GetEngine().FindModule<engine::PhysicsWorld>();
  if (!movement || !body || !physics || groundLayers.bits == 0) return std::nullopt;
  const engine::Vec2 v = body->GetVelocity();
  constexpr float HALF_HEIGHT = 0.5f, FOOT = 0.3f;
  auto tall = [&](float y) { return std::clamp((top - y - DROP_HEIGHT) / (LONG_DROP - DROP_HEIGHT), 0.0f, 1.0f); };
  if (movement->IsGrounded()) {
    // Walking toward a ledge: the floor under the first step past it.
    if (std::fabs(v.x) < MOVING) return std::nullopt;
    const float way = v.x > 0 ? 1.0f : -1.0f, feet = p.y - HALF_HEIGHT;
    for (float ahead = 0.75f; ahead <= DROP_FAR; ahead += 0.75f) {
      const auto floor = FloorBelow(p.x + way * ahead, feet + PROBE_STEP, depth);
      if (floor && *floor > feet - DROP_HEIGHT) continue;
      const float w = 1 - std::clamp((ahead - DROP_NEAR) / (DROP_FAR - DROP_NEAR), 0.0f, 1.0f);
      const float at = (floor ? *floor : feet - depth) + HALF_HEIGHT;
      return Touchdown{{p.x + way * (ahead + 0.5f), at}, w * tall(at), (ahead + 0.5f) / std::fabs(v.x)};
    }
    return std::nullopt;
  }
  // In the air, once it comes down (a rising jump may still land anywhere):
  // along the path it falls, to the first ground its feet meet.
  if (v.y > 0) return std::nullopt;
  const float gravity = physics->GetGravity().y * body->GetGravityScale();
  engine::Vec2 at = p.XY(), speed = v;
  for (float t = 0; t < FALL_HORIZON; t += FALL_STEP) {
    speed.y = std::max(speed.y + gravity * FALL_STEP, PlayerMovement::MAX_FALL_SPEED);
    at = at + speed * FALL_STEP;
    if (speed.y < 0 && physics->OverlapCircle({at.x, at.y - HALF_HEIGHT}, FOOT, groundLayers)) {
      // Its centre once it stands on what its feet met.
      if (const auto floor = FloorBelow(at.x, at.y - HALF_HEIGHT + FOOT + PROBE_STEP, 2 * FOOT + PROBE_STEP))
        at.y = *floor - PROBE_STEP / 2 + HALF_HEIGHT;
      if (at.y > p.y - DROP_HEIGHT) return std::nullopt;  // a hop, not a fall
      return Touchdown{at, tall(at.y), t};
    }
  }
  // Deeper than the path was followed: as far down as it went.
  return Touchdown{at, 1.0f, FALL_HORIZON};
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
  // The camera's height is the ground the character last stood on: in a hop or a
  // bounce it stays, so the floor stands still under the thumbs.
  auto* movement = target->GetComponent<PlayerMovement>();
  if (!hasFooting_ || !movement || movement->IsGrounded() || p.y < footing_) footing_ = p.y;
  hasFooting_ = true;
  airTop_ = !movement || movement->IsGrounded() ? p.y : std::max(airTop_, p.y);
  engine::Vec2 goal{p.x + offset.x + lookAhead_, footing_ + offset.y};
  keepMin_ = {-1e9f, -1e9f}, keepMax_ = {1e9f, 1e9f};
  auto* camera = GetSceneObject().GetComponent<engine::Camera>();
  auto* ui = GetEngine().FindModule<engine::UiModule>();
  if (!camera || !ui) return goal;
  const engine::Vec2 half = bounds_ ? FitView() : camera->ViewHalfExtents();
  // The bands in world units: reference pixels over the canvas's height.
  const float canvasHeight = ui->CanvasSize().y;
  if (canvasHeight <= 0 || half.y <= 0) return goal;
  const float unitsPerPixel = 2 * half.y / canvasHeight;
  // The bands and the corners' reach: the designer's, or what the interface's
  // controls cover where that is more, so they grow with the player's control size.
  float bottom = bottomBand * unitsPerPixel, top = topBand * unitsPerPixel;
  float cornerBottom = CORNER_BOTTOM, cornerTop = CORNER_TOP;
  {
    const engine::Vec2 canvas = ui->CanvasSize();
    float low = 0, high = 0, lowReach = 0, highReach = 0;
    for (KeepPlayClear* k : GetEngine().FindObjectsOfType<KeepPlayClear>(true)) {
      const auto r = k->Covered();
      if (!r) continue;
      const float reach = r->x + r->w / 2 < canvas.x / 2 ? r->x + r->w : canvas.x - r->x;
      if (r->y + r->h / 2 < canvas.y / 2) low = std::max(low, r->y + r->h), lowReach = std::max(lowReach, reach);
      else high = std::max(high, canvas.y - r->y), highReach = std::max(highReach, reach);
    }
    bottom = std::max(bottom, low * unitsPerPixel), top = std::max(top, high * unitsPerPixel);
    cornerBottom = std::max(cornerBottom, lowReach * unitsPerPixel);
    cornerTop = std::max(cornerTop, highReach * unitsPerPixel);
  }
  // Centres that keep a box of half size `r` at `at` in the play between the
  // bands, or at least `margin` in from the sides (clear of the corners' controls).
  auto keepY = [&](float y, float r) { return Span{y + r - half.y + top, y - r + half.y - bottom}; };
  auto keepX = [&](float x, float r, float margin) { return Span{x + r + margin - half.x, x - r - margin + half.x}; };
  // The character's own place is a must: between the bands, 3 units in from the
  // sides. What else is framed is framed as if it stood at its footing, so a hop
  // or a bounce changes nothing else.
  Span mine = keepY(p.y, 0.5f), ys = keepY(footing_, 0.5f), xs = keepX(p.x, 0.5f, 3);
  if (mine.lo > mine.hi || xs.lo > xs.hi) return goal;  // a view too small to frame anything
  // Only centres the level's edges allow count.
  bool sidesClear = true;
  Span edges{-1e9f, 1e9f};
  if (bounds_) {
    const engine::Vec2 lo = bounds_->Clamp({-1e9f, -1e9f}, half), hi = bounds_->Clamp({1e9f, 1e9f}, half);
    edges = {lo.y, hi.y};
    mine.Narrow(lo.y, hi.y);
    ys.Narrow(lo.y, hi.y);
    sidesClear = xs.Narrow(lo.x, hi.x);
  }
  // In the air the character may rise into the top band: it is kept 3 units in
  // from the sides, past the top corners' controls, and the title gets out of its
  // way. So a jump does not push the view up and whatever is framed stays framed.
  if (sidesClear && movement && !movement->IsGrounded()) {
    Span air{p.y + 0.5f - half.y + AIR_MARGIN, mine.hi};
    if (air.Narrow(edges.lo, edges.hi)) mine = air;
  }
  // Where a fall or a drop ahead comes down is framed first: the floor is in view
  // before the character gets there, or the view goes as low as the character allows.
  bool deep = false;
  if (const auto landing = Landing(p, 2 * half.y, airTop_)) {
    const auto& [at, w, when] = *landing;
    Span y = ys, x = xs;
    // In view with room to spare while it is still far off, clear of the bottom
    // band by the time the character gets there.
    const float soon = std::clamp((when - LANDING_SOON) / LANDING_SOON, 0.0f, 1.0f);
    const float room = bottom + BOTTOM_SLACK + (LANDING_ROOM - bottom - BOTTOM_SLACK) * soon;
    const Span below{at.y + 0.5f - half.y + top, at.y - 0.5f + half.y - room};
    if (y.Narrow(below.lo, below.hi)) ys = ys.Toward(y, w);
    else deep = w >= 1 && at.y < p.y;
    if (x.Narrow(keepX(at.x, 0.5f, 0.5f).lo, keepX(at.x, 0.5f, 0.5f).hi)) xs = xs.Toward(x, w);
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
  // Bullets are left out: they come and go too fast to frame, and their towers are framed.
  for (KillOnCollide* k : GetEngine().FindObjectsOfType<KillOnCollide>())
    if (!k->GetSceneObject().CompareTag("Bullet")) add(k->GetSceneObject(), {0.5f, 0.5f}, {4, 3}, HAZARD_FADE);
  // Nearest first, but two that are about as near keep last frame's order, so the
  // framing does not flip between them frame by frame.
  auto rank = [&](const Interest& i) {
    const auto at = std::find(order_.begin(), order_.end(), i.object);
    return at == order_.end() ? order_.size() : size_t(at - order_.begin());
  };
  std::stable_sort(interests.begin(), interests.end(), [&](const Interest& a, const Interest& b) {
    const size_t ra = rank(a), rb = rank(b);
    return ra != rb ? ra < rb : a.distance < b.distance;
  });
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t k = 1; k < interests.size(); ++k)
      if (interests[k].distance < interests[k - 1].distance - ORDER_HOLD) {
        std::swap(interests[k], interests[k - 1]);
        swapped = true;
      }
  }
  order_.clear();
  for (const Interest& i : interests) order_.push_back(i.object);
  // Something at a band's height is kept clear of the corner's control by its
  // own width, or else not yet wholly in view on the side it lies.
  // With `nearest`, whichever of the two the view is nearer now, so a view still
  // on its way keeps to one.
  auto clearOfCorner = [&](const Interest& i, float margin, bool nearest) {
    const engine::Vec3 at = i.object->GetPosition();
    const Span clear = keepX(at.x, i.r.x, margin);
    const Span outside =
        at.x > p.x ? Span{-1e9f, at.x + i.r.x - half.x - NOT_IN} : Span{at.x - i.r.x + half.x + NOT_IN, 1e9f};
    Span a = xs, b = xs;
    const bool inA = a.Narrow(clear.lo, clear.hi), inB = b.Narrow(outside.lo, outside.hi);
    if (!inA && !inB) return;
    const bool useA =
        inA && (!inB || !nearest ||
                std::fabs(a.Nearest(placed_.x) - placed_.x) <= std::fabs(b.Nearest(placed_.x) - placed_.x));
    xs = xs.Toward(useA ? a : b, i.weight);
  };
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
    clearOfCorner(i, at.y < p.y ? cornerBottom : cornerTop, false);
  }
  // The character's place wins over the rest.
  Span y = mine;
  if (deep) y = {mine.lo, mine.lo};
  else if (!y.Narrow(ys.lo, ys.hi)) y = ys.hi < mine.lo ? Span{mine.lo, mine.lo} : Span{mine.hi, mine.hi};
  // Whatever the framing chose, the view may still be on its way there: what
  // stands at a band's height where the view is now is kept out of the corners,
  // or out of view, meanwhile.
  const float now = placed_.y;
  for (const Interest& i : interests) {
    const engine::Vec3 at = i.object->GetPosition();
    const bool inTop = at.y + i.r.y > now + half.y - top, inBottom = at.y - i.r.y < now - half.y + bottom;
    if (!inTop && !inBottom) continue;
    clearOfCorner(i, inTop ? cornerTop : cornerBottom, true);
  }
  keepMin_ = {xs.lo, y.lo};
  keepMax_ = {xs.hi, y.hi};
  return {xs.Nearest(goal.x), y.Nearest(goal.y)};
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
