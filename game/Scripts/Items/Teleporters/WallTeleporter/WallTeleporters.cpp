#include "Items/Teleporters/WallTeleporter/WallTeleporters.hpp"

WARPLING_REGISTER(WallTeleporters) { d.Field("otherWallTeleporter", &WallTeleporters::otherWallTeleporter); }

void WallTeleporters::OnTriggerExit(const engine::TriggerContact& contact) {
  if (contact.other) inside_.Exit(*contact.other);
}

// The character's second volume, still reported here after the first one
// carried it away, must not carry it a second time.
void WallTeleporters::OnTriggerEnter(const engine::TriggerContact& contact) {
  if (!contact.other || !inside_.Enter(*contact.other)) return;
  if (!contact.other->CompareTag("Player") || !otherWallTeleporter) return;
  engine::SceneObject& entering = *contact.other;
  const engine::Vec3 self = GetSceneObject().GetPosition();
  const engine::Vec3 partner = otherWallTeleporter->GetPosition();
  entering.SetPosition({entering.GetPosition().x - self.x + partner.x, partner.y, 0});
}
