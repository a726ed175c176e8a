/*
 * Turns buttons, the horizontal axis and mobile controller events into velocity on a rigid body.
 * The event handlers only set flags and a time stamp, which OnUpdate reads on a later pass.
 * OnUpdate leaves the wanted horizontal speed in horizontalMovement, and OnPhysicsStep eases the
 * body towards it. Jumps and the fall cap write the vertical velocity directly, so the physics
 * step hands that part through unchanged.
 */
#include "Player/PlayerMovement.hpp"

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
  eventDispatcherService->AddEventListener(this, &PlayerMovement::OnMobileControllerEnter);
  eventDispatcherService->AddEventListener(this, &PlayerMovement::OnMobileControllerExit);
}

void PlayerMovement::OnMobileControllerEnter(const MobileControllerEnterEvent& e) {
  const auto& name = e.GetControllerName();
  if (name == "right") moveRightMobile = true;
  else if (name == "left") moveLeftMobile = true;
  else if (name == "jump") {
    jumpMobile = true;
    // HandleJump stamps only presses seen by GetButtonDown, so a mobile press has to be stamped
    // here to count for the jump buffer.
    lastJumpPress_ = GetTime().TimeSinceStart();
  }
}

void PlayerMovement::OnMobileControllerExit(const MobileControllerExitEvent& e) {
  const auto& name = e.GetControllerName();
  if (name == "right") moveRightMobile = false;
  else if (name == "left") moveLeftMobile = false;
  else if (name == "jump") {
    jumpMobile = false;
    // Stays set until HandleJump consumes it, so a release arriving between two updates is not
    // lost.
    jumpReleaseMobile = true;
  }
}

// The target is cleared along with the body's velocity; otherwise the next physics step would
// start easing the body back towards the old speed.
void PlayerMovement::ResetVelocity() {
  if (body) body->SetVelocity({0, 0});
  horizontalMovement = 0;
}

bool PlayerMovement::isFalling() const { return body && body->GetVelocity().y < FALLING_THRESHOLD; }

void PlayerMovement::OnUpdate() {
  // Nothing below runs while disabled, the ground probe included, so isGrounded keeps its last
  // value.
  if (!isEnable) return;
  // Saved before the probe overwrites isGrounded, so that the landing event goes out only on the
  // change from air to ground.
  const bool wasGrounded = isGrounded;

  bool found = false;
  if (groundCheck) {
    if (auto* physics = GetEngine().FindModule<engine::PhysicsWorld>()) {
      const engine::Vec3 probe = groundCheck->GetPosition();
      found = physics->OverlapCircle({probe.x, probe.y}, groundCheckRadius, collisionLayers);
    }
  }
  isGrounded = found;

  const engine::Vec2 v = body ? body->GetVelocity() : engine::Vec2{};
  if (animator) {
    animator->SetFloat("Speed", std::fabs(v.x));
    animator->SetBool("IsGround", isGrounded);
    animator->SetFloat("yVelocity", v.y);
  }

  if (!wasGrounded && isGrounded) eventDispatcherService->DispatchEvent(PlayerStartTouchGroundEvent());

  // The lock is tested this late so that a locked character still gets its ground probe, animation
  // parameters and landing event.
  if (playerLock || !body) return;

  if (v.y < MAX_FALL_SPEED) body->SetVelocity({v.x, MAX_FALL_SPEED});

  Flip(body->GetVelocity());

  float direction = GetInput().GetAxis("Horizontal");
  // The mobile flags override the axis, and left wins when both are held because it is assigned
  // last.
  if (moveRightMobile) direction = 1;
  if (moveLeftMobile) direction = -1;
  // This is a target speed, not a distance: with moveSpeed 300, full axis and a fixed step of 0.02
  // s it comes to 6.
  horizontalMovement = GetTime().FixedDeltaTime() * (moveSpeed * direction);

  HandleJump();
}

void PlayerMovement::Flip(engine::Vec2 _velocity) {
  if (!sprite) return;
  // Between -0.01 and 0.01 neither branch runs, so a character that stops keeps facing the way it
  // last moved.
  if (_velocity.x > FACING_THRESHOLD) sprite->SetFlipX(false);
  else if (_velocity.x < -FACING_THRESHOLD) sprite->SetFlipX(true);
}

void PlayerMovement::HandleJump() {
  auto& input = GetInput();
  const double now = GetTime().TimeSinceStart();
  if (input.GetButtonDown("Jump")) lastJumpPress_ = now;
  // GetButtonDown reports only the press itself, while jumpMobile stays true as long as the mobile
  // button is held, so holding it jumps again on landing.
  bool wants = input.GetButtonDown("Jump") || jumpMobile;
  bool can = isGrounded && isFalling();
  if (AssistOptions::ForgivingJumps(GetSettings())) {
    // A press just before landing waits for the ground; just after walking
    // off a ledge the ground still counts. Rising never counts (isFalling).
    wants = wants || now - lastJumpPress_ <= AssistOptions::JUMP_BUFFER + 1e-6;
    // The jumpedSinceGrounded_ test limits the grace to walking off an edge; after a real jump the
    // last ground time may still be recent. The 1e-6 absorbs rounding when the elapsed time equals
    // the limit.
    can = can || (!jumpedSinceGrounded_ && now - lastGrounded_ <= AssistOptions::COYOTE_TIME + 1e-6 && isFalling());
  }
  // Rising frames are excluded, since the probe may still touch the ground just after take-off and
  // would clear jumpedSinceGrounded_ too early.
  if (isGrounded && isFalling()) {
    lastGrounded_ = now;
    jumpedSinceGrounded_ = false;
  }
  if (wants && can) {
    // Moving the press far into the past spends it, so the buffer cannot launch a second jump from
    // the same press.
    lastJumpPress_ = -1e9;
    jumpedSinceGrounded_ = true;
    eventDispatcherService->DispatchEvent(PlayerLeaveGroundEvent());
    sfxService->PlayJumpAudio(JUMP_AUDIO_VOLUME);
    body->SetVelocity({body->GetVelocity().x, jumpForce});
  }
  // Letting go during the rise shortens the jump: a vertical speed of 11 drops to 6.6. A release
  // while falling changes nothing.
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
  // Current and target y are equal, so only x is eased. The velocity member carries the smoothing
  // state from one step to the next and must not become a local.
  const engine::Vec3 result = engine::SmoothDamp({v.x, v.y, 0}, {horizontalMovement, v.y, 0}, velocity, SMOOTH_TIME,
                                                 engine::UNBOUNDED_SPEED, GetTime().FixedDeltaTime());
  body->SetVelocity({result.x, result.y});
}
