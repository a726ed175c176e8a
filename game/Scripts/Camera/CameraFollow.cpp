#include "Camera/CameraFollow.hpp"

#include "Services/PlayerService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/Render/Camera.hpp"

WARPLING_REGISTER(CameraFollow) {
  d.Inject("playerService", &CameraFollow::playerService);
  d.Field("offset", &CameraFollow::offset);
  d.Field("damping", &CameraFollow::damping);
  d.Field("boundsMin", &CameraFollow::boundsMin);
  d.Field("boundsMax", &CameraFollow::boundsMax);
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
    self.SetPosition({p.x + offset.x, p.y + offset.y, self.GetPosition().z});
  }
  self.SetPosition(Framed(self.GetPosition()));
}

void CameraFollow::OnUpdate() {
  if (!target) return;
  auto& self = GetSceneObject();
  const engine::Vec3 current = self.GetPosition();
  const engine::Vec3 p = target->GetPosition();
  // The goal is kept inside, so the glide stops at the level's edge instead of bouncing off it.
  const engine::Vec3 goal = Framed({p.x + offset.x, p.y + offset.y, current.z});
  self.SetPosition(engine::SmoothDamp(current, goal, vel, damping, engine::UNBOUNDED_SPEED, GetTime().DeltaTime()));
}

void CameraFollow::OnLateUpdate() {
  auto& self = GetSceneObject();
  const engine::Vec3 now = self.GetPosition();
  const engine::Vec3 inside = Framed(now);
  if (!(inside == now)) self.SetPosition(inside);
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
