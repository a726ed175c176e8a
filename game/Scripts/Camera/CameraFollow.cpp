#include "Camera/CameraFollow.hpp"

#include "Services/PlayerService.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(CameraFollow) {
  d.Inject("playerService", &CameraFollow::playerService);
  d.Field("offset", &CameraFollow::offset);
  d.Field("damping", &CameraFollow::damping);
}

void CameraFollow::OnStart() {
  auto* player = playerService->GetPlayer();
  if (!player) return;
  target = player;
  auto& self = GetSceneObject();
  const engine::Vec3 p = player->GetPosition();
  self.SetPosition({p.x + offset.x, p.y + offset.y, self.GetPosition().z});
}

void CameraFollow::OnUpdate() {
  if (!target) return;
  auto& self = GetSceneObject();
  const engine::Vec3 current = self.GetPosition();
  const engine::Vec3 p = target->GetPosition();
  const engine::Vec3 goal{p.x + offset.x, p.y + offset.y, current.z};
  self.SetPosition(engine::SmoothDamp(current, goal, vel, damping, engine::UNBOUNDED_SPEED, GetTime().DeltaTime()));
}
