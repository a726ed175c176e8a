/*
 * Turns keyboard, pad and touch input into movement of the rigid body. Touch events only set flags
 * and a press time; OnUpdate probes the ground, feeds the animator, reports landings, and then
 * works out a horizontal target and handles jumps. OnPhysicsStep later eases the body towards that
 * target, so horizontalMovement is the link between the two. Vertical speed is written directly by
 * the fall cap and HandleJump.
 */
#include "Player/PlayerMovement.hpp"

#include <algorithm>
#include <cmath>

#include "EventSystem/Event/Controls/MobileControllerEnterEvent.hpp"
#include "EventSystem/Event/Controls/MobileControllerExitEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerLeaveGroundEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerStartTouchGroundEvent.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Helpers/AssistOptions.hpp"
#include "Services/SfxService.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Physics/PhysicsWorld.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(PlayerMovement) {
  d.Inject("eventDispatcherService", &PlayerMovement::eventDispatcherService);
  d.Inject("sfxService", &PlayerMovement::sfxService);
  d.Field("moveSpeed", &PlayerMovement::moveSpeed);
  d.Field("isGrounded", &PlayerMovement::isGrounded);
  d.Field("groundCheck", &PlayerMovement::groundCheck);
  d.Field("groundCheckRadius", &PlayerMovement::groundCheckRadius);
  d.Field("collisionLayers", &PlayerMovement::collisionLayers);
  d.Field("jumpForce", &PlayerMovement::jumpForce);
  d.Field("timeToAddForce", &PlayerMovement::timeToAddForce);
  d.Field("addForceToApply", &PlayerMovement::addForceToApply);
  d.Field("maxAddForce", &PlayerMovement::maxAddForce);
  d.Field("jumpMultiplier", &PlayerMovement::jumpMultiplier);
  d.Field("jumpTime", &PlayerMovement::jumpTime);
  d.Field("vecGravity", &PlayerMovement::vecGravity);
  d.Field("jumpSoundVolume", &PlayerMovement::jumpSoundVolume);
  d.Field("landingSoundVolume", &PlayerMovement::landingSoundVolume);
  d.Operation("SetPlayerLock", &PlayerMovement::SetPlayerLock);
  d.Operation("ResetVelocity", &PlayerMovement::ResetVelocity);
  d.Operation("enableMovement", &PlayerMovement::enableMovement);
  d.Operation("disableMovement", &PlayerMovement::disableMovement);
  d.Operation("ToggleEnable", &PlayerMovement::ToggleEnable);
}

void PlayerMovement::OnStart() {
  auto& self = GetSceneObject();
  body = self.GetComponent<engine::Rigidbody>();
  animator = self.GetComponentInChildren<engine::Animator>();
  sprite = self.GetComponentInChildren<engine::SpriteRenderer>();
  // The corner probes reach just short of the solid body's sides, so a wall
  // beside the character is never taken for ground.
  for (auto* box : self.GetComponents<engine::BoxCollider>())
    if (!box->IsTrigger()) feetOffset_ = std::max(0.0f, box->GetSize().x / 2 - groundCheckRadius - FEET_INSET);
  eventDispatcherService->AddEventListener(this, &PlayerMovement::OnMobileControllerEnter);
  eventDispatcherService->AddEventListener(this, &PlayerMovement::OnMobileControllerExit);
}

void PlayerMovement::OnMobileControllerEnter(const MobileControllerEnterEvent& e) {
  const auto& name = e.GetControllerName();
  if (name == "right") moveRightMobile = true;
  else if (name == "left") moveLeftMobile = true;
  else if (name == "jump") {
    jumpMobile = true;
    // Stamped here because HandleJump stamps only the "Jump" button; without it a short tap would
    // not be buffered.
    lastJumpPress_ = GetTime().TimeSinceStart();
  }
}

void PlayerMovement::OnMobileControllerExit(const MobileControllerExitEvent& e) {
  const auto& name = e.GetControllerName();
  if (name == "right") moveRightMobile = false;
  else if (name == "left") moveLeftMobile = false;
  else if (name == "jump") {
    jumpMobile = false;
    // Kept until HandleJump consumes it, so a release that arrives between two updates is not
    // lost.
    jumpReleaseMobile = true;
  }
}

void PlayerMovement::ResetVelocity() {
  if (body) body->SetVelocity({0, 0});
  // The target goes too, or the next physics step would speed the body up again.
  horizontalMovement = 0;
}

// The threshold is slightly above zero, so a body at rest counts as falling, and so does one
// rising slower than 0.1. Without a body the answer is false.
bool PlayerMovement::isFalling() const { return body && body->GetVelocity().y < FALLING_THRESHOLD; }

void PlayerMovement::OnUpdate() {
  if (!isEnable) return;
  // Read before the probe overwrites isGrounded, so that landing is reported once, on the change
  // from air to ground.
  const bool wasGrounded = isGrounded;

  bool found = false, feet = false;
  if (groundCheck) {
    if (auto* physics = GetEngine().FindModule<engine::PhysicsWorld>()) {
      const engine::Vec3 probe = groundCheck->GetPosition();
      found = physics->OverlapCircle({probe.x, probe.y}, groundCheckRadius, collisionLayers);
      // The corners are tried only when the middle probe misses. They feed feetOnGround_ alone;
      // isGrounded, the animator and the landing event follow the middle probe.
      feet = found || FeetOnGround(*physics, {probe.x, probe.y});
    }
  }
  isGrounded = found;
  feetOnGround_ = feet;

  const engine::Vec2 v = body ? body->GetVelocity() : engine::Vec2{};
  if (animator) {
    animator->SetFloat("Speed", std::fabs(v.x));
    animator->SetBool("IsGround", isGrounded);
    animator->SetFloat("yVelocity", v.y);
  }

  if (!wasGrounded && isGrounded) eventDispatcherService->DispatchEvent(PlayerStartTouchGroundEvent());

  if (playerLock || !body) return;

  // Downward speed is negative, so "below" the cap means faster: -9 becomes -7, while -5 stays.
  if (v.y < MAX_FALL_SPEED) body->SetVelocity({v.x, MAX_FALL_SPEED});

  Flip(body->GetVelocity());

  float direction = GetInput().GetAxis("Horizontal");
  if (moveRightMobile) direction = 1;
  if (moveLeftMobile) direction = -1;
  // This is a target speed, not a distance: with a fixed step of 0.02 s, 300 * 1 * 0.02 gives 6.
  // Touch replaces the axis value, and left wins when both sides are held.
  horizontalMovement = GetTime().FixedDeltaTime() * (moveSpeed * direction);

  HandleJump();
}

bool PlayerMovement::FeetOnGround(engine::PhysicsWorld& physics, engine::Vec2 probe) const {
  // With no offset both corners would repeat the middle probe, which has already missed. A box 0.8
  // wide gives 0.4 - 0.12 - 0.02 = 0.26, so each circle ends at 0.38, just inside the side at 0.4.
  if (feetOffset_ <= 0) return false;
  return physics.OverlapCircle({probe.x - feetOffset_, probe.y}, groundCheckRadius, collisionLayers) ||
         physics.OverlapCircle({probe.x + feetOffset_, probe.y}, groundCheckRadius, collisionLayers);
}

void PlayerMovement::Flip(engine::Vec2 _velocity) {
  if (!sprite) return;
  // Speeds from -0.01 to 0.01 keep the last facing, so a character coming to rest does not flicker
  // between sides.
  if (_velocity.x > FACING_THRESHOLD) sprite->SetFlipX(false);
  else if (_velocity.x < -FACING_THRESHOLD) sprite->SetFlipX(true);
}

void PlayerMovement::HandleJump() {
  auto& input = GetInput();
  const double now = GetTime().TimeSinceStart();
  if (input.GetButtonDown("Jump")) lastJumpPress_ = now;
  bool wants = input.GetButtonDown("Jump") || jumpMobile;
  bool can = isGrounded && isFalling();
  // The grace after a ledge counts from the first frame the feet are seen off it.
  const bool standing = feetOnGround_ && isFalling();
  // Standing requires isFalling, so the first rising frames, when the probes may still touch the
  // ground, do not clear the jump mark. The else branch runs once per departure, because
  // wasStanding_ is updated right after it.
  if (standing) jumpedSinceGrounded_ = false;
  else if (wasStanding_) leftGroundAt_ = now;
  wasStanding_ = standing;
  if (AssistOptions::ForgivingJumps(GetSettings())) {
    // A press just before landing waits for the ground; while any part of the
    // feet stands on a ledge, and for a moment after they leave it, the ground
    // still counts. Rising never counts (isFalling).
    wants = wants || now - lastJumpPress_ <= AssistOptions::JUMP_BUFFER + 1e-6;
    // The jump mark keeps the grace period from granting a second jump after a real one; it is
    // meant for walking off a ledge.
    can = can || (!jumpedSinceGrounded_ && isFalling() &&
                  (standing || now - leftGroundAt_ <= AssistOptions::COYOTE_TIME + 1e-6));
  }
  if (wants && can) {
    // Spends the press, otherwise it could still lie within the buffer and ask for another jump.
    lastJumpPress_ = -1e9;
    jumpedSinceGrounded_ = true;
    eventDispatcherService->DispatchEvent(PlayerLeaveGroundEvent());
    sfxService->PlayJumpAudio(JUMP_AUDIO_VOLUME);
    // Sets the vertical speed instead of adding to it, so a jump made while falling off a ledge
    // starts as fast as one from rest.
    body->SetVelocity({body->GetVelocity().x, jumpForce});
  }
  // Runs after the jump, so a tap pressed and released before one update still gives a short hop:
  // 14 * 0.6 = 8.4. A falling body is left alone.
  if (input.GetButtonUp("Jump") || jumpReleaseMobile) {
    jumpReleaseMobile = false;
    const engine::Vec2 v = body->GetVelocity();
    if (v.y > 0) body->SetVelocity({v.x, v.y * JUMP_RELEASE_FACTOR});
  }
}

void PlayerMovement::OnPhysicsStep() {
  if (!isEnable && playerLock) return;
  if (!body) return;
  const engine::Vec2 v = body->GetVelocity();
  // The y target equals the current y, which leaves gravity and jumps in charge of vertical speed.
  // The velocity member is the smoothing's own state carried from step to step, not the body's
  // velocity.
  const engine::Vec3 result = engine::SmoothDamp({v.x, v.y, 0}, {horizontalMovement, v.y, 0}, velocity, SMOOTH_TIME,
                                                 engine::UNBOUNDED_SPEED, GetTime().FixedDeltaTime());
  body->SetVelocity({result.x, result.y});
}
