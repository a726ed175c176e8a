#pragma once
#include <string>

#include "Services/IService.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Rigidbody;
class SpriteRenderer;
}  // namespace engine
class PlayerImmunity;

// The one way other components reach the character. Every call goes through
// GetPlayer(), so after a death (character removed) they all find nothing.
class PlayerService : public engine::Component, public IService {
  WARPLING_COMPONENT(PlayerService)
 public:
  static inline const std::string NAME = "PlayerService";
  static inline const std::string PLAYER_TAG = "Player";

  std::string GetName() const override { return NAME; }

  engine::SceneObject* GetPlayer();
  PlayerImmunity* GetPlayerImmunity();
  bool IsImmune();
  engine::Rigidbody* GetPlayerBody();
  engine::SpriteRenderer* GetPlayerSprite();
  bool IsFlipX();
  void LockPlayerControl();
  void UnlockPlayerControl();
  engine::SceneObject* GetDustSpawnerObject();

 private:
  engine::Ref<engine::SceneObject> player;
  engine::Ref<PlayerImmunity> playerImmunity;
};
