#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Rigidbody;
class Animator;
class PhysicsWorld;
class SpriteRenderer;
}  // namespace engine
class EventDispatcherService;
class SfxService;
class MobileControllerEnterEvent;
class MobileControllerExitEvent;

// The character controller. Input, ground probe, animation parameters, fall
// cap, facing and jumps run every frame; only the horizontal smoothing runs
// every physics step.
class PlayerMovement : public CustomBehaviour {
  WARPLING_COMPONENT(PlayerMovement)
 public:
  static constexpr float SMOOTH_TIME = 0.05f;
  static constexpr float MAX_FALL_SPEED = -7.0f;
  static constexpr float FACING_THRESHOLD = 0.01f;
  static constexpr float JUMP_RELEASE_FACTOR = 0.6f;
  static constexpr float FALLING_THRESHOLD = 0.1f;
  static constexpr float JUMP_AUDIO_VOLUME = 0.5f;
  // How far inside the solid body's sides its corner probes stop.
  static constexpr float FEET_INSET = 0.02f;

  void SetPlayerLock(bool lock) { playerLock = lock; }
  void ResetVelocity();
  void enableMovement() { isEnable = true; }
  void disableMovement() { isEnable = false; }
  void ToggleEnable() { isEnable = !isEnable; }
  bool isFalling() const;

  bool IsGrounded() const { return isGrounded; }
  bool IsLocked() const { return playerLock; }
  bool IsMovementEnabled() const { return isEnable; }
  float GetHorizontalMovement() const { return horizontalMovement; }

  void OnStart() override;
  void OnUpdate() override;
  void OnPhysicsStep() override;

 private:
  void Flip(engine::Vec2 _velocity);
  void HandleJump();
  // Whether any part of the solid body's underside still stands on ground:
  // the middle probe, or one at each lower corner.
  bool FeetOnGround(engine::PhysicsWorld& physics, engine::Vec2 probe) const;
  void OnMobileControllerEnter(const MobileControllerEnterEvent& e);
  void OnMobileControllerExit(const MobileControllerExitEvent& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<SfxService> sfxService;

  float moveSpeed = 300;
  bool isGrounded = true;
  engine::Ref<engine::SceneObject> groundCheck;
  float groundCheckRadius = 0.12f;
  engine::LayerMask collisionLayers;
  float jumpForce = 14;

  // Declared for the designer; no behaviour reads them.
  float timeToAddForce = 0, addForceToApply = 0, maxAddForce = 0, jumpMultiplier = 0, jumpTime = 0;
  engine::Vec2 vecGravity;
  float jumpSoundVolume = 0.5f, landingSoundVolume = 0.6f;

  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SpriteRenderer> sprite;

  engine::Vec3 velocity{0, 0, 0};
  float horizontalMovement = 0;
  bool playerLock = false;
  bool isEnable = true;
  bool moveRightMobile = false;
  bool moveLeftMobile = false;
  bool jumpMobile = false;
  bool jumpReleaseMobile = false;

  // Forgiving jumps (the default; exact jumps turn them off): when the last
  // jump press came, when the character's feet were first seen off the
  // ground, and whether it jumped since. feetOffset_ is where the corner
  // probes sit.
  double lastJumpPress_ = -1e9, leftGroundAt_ = -1e9;
  bool jumpedSinceGrounded_ = false, feetOnGround_ = false, wasStanding_ = false;
  float feetOffset_ = 0;
};
