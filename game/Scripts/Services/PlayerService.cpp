/*
 * Finds the character by its tag, keeps it in a Ref, and answers questions about it with null or
 * false when it is absent. The immunity component is kept the same way, while the body, sprite,
 * movement and dust handler are fetched afresh at each call.
 */
#include "Services/PlayerService.hpp"

#include "Handlers/DustSpawnHandler.hpp"
#include "Player/PlayerImmunity.hpp"
#include "Player/PlayerMovement.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(PlayerService) {}

engine::SceneObject* PlayerService::GetPlayer() {
  // An empty Ref leads to a new tag search, so a character that appears later is picked up by the
  // next call.
  if (player) return player.Get();
  player = GetEngine().FindWithTag(PLAYER_TAG);
  return player.Get();
}

PlayerImmunity* PlayerService::GetPlayerImmunity() {
  if (playerImmunity) return playerImmunity.Get();
  auto* p = GetPlayer();
  playerImmunity = p ? p->GetComponent<PlayerImmunity>() : nullptr;
  return playerImmunity.Get();
}

bool PlayerService::IsImmune() {
  auto* immunity = GetPlayerImmunity();
  return immunity && immunity->isPlayerImmune();
}

engine::Rigidbody* PlayerService::GetPlayerBody() {
  auto* p = GetPlayer();
  return p ? p->GetComponent<engine::Rigidbody>() : nullptr;
}

engine::SpriteRenderer* PlayerService::GetPlayerSprite() {
  auto* p = GetPlayer();
  // The sprite is searched for through the children, whereas the body has to sit on the player
  // object itself.
  return p ? p->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
}

bool PlayerService::IsFlipX() {
  auto* sprite = GetPlayerSprite();
  // False means either an unflipped sprite or no sprite at all.
  return sprite && sprite->GetFlipX();
}

void PlayerService::LockPlayerControl() {
  auto* p = GetPlayer();
  if (auto* movement = p ? p->GetComponent<PlayerMovement>() : nullptr) {
    // Locking also drops the current velocity; unlocking lifts the lock and gives no speed back.
    movement->SetPlayerLock(true);
    movement->ResetVelocity();
  }
}

void PlayerService::UnlockPlayerControl() {
  auto* p = GetPlayer();
  if (auto* movement = p ? p->GetComponent<PlayerMovement>() : nullptr) movement->SetPlayerLock(false);
}

engine::SceneObject* PlayerService::GetDustSpawnerObject() {
  auto* p = GetPlayer();
  auto* handler = p ? p->GetComponent<DustSpawnHandler>() : nullptr;
  return handler ? handler->GetDustSpawner() : nullptr;
}
