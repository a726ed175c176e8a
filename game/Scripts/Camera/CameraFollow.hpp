#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "Camera/CameraBounds.hpp"
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class PlayerService;

// Moves the main camera toward the character plus an offset every frame,
// through the critically damped smoothing. The camera's z is left alone.
// The view keeps inside the level: `boundsMin`/`boundsMax` when the level
// gives them, else its tile maps; a level smaller than the view zooms it in.
// Framing: the camera keeps to the height the character stands at while it
// jumps (up to `jumpWindow` above it), keeps the character out of the bands
// the on-screen controls take at the top and bottom (`topBand`, `bottomBand`,
// reference pixels; in the air it may rise into the top one, clear of its
// corners), and brings the exit, the collectible, the diamonds, the towers that shoot,
// and the hazards within reach, into the play between them when they are near
// (hazards fade in as they come within reach, so the framing leans toward them
// rather than jumping). A teleport across more than half the view cuts to the
// new place; the camera passes quickly wherever something framed would stand
// under a corner control. Outside a cut its speed changes gradually, so it eases
// rather than jerks.
class CameraFollow : public CustomBehaviour {
  WARPLING_COMPONENT(CameraFollow)
 public:
  void SetOffset(engine::Vec3 newOffset) { offset = newOffset; }
  engine::Vec3 GetOffset() const { return offset; }
  // The bounds the view keeps to; none in a scene without maps or bounds.
  const std::optional<CameraBounds>& GetBounds() const { return bounds_; }

  void OnStart() override;
  void OnUpdate() override;
  // After the screen shake: whatever moved the camera, the view stays inside.
  void OnLateUpdate() override;

 private:
  // Zooms to fit the bounds for the current window and returns the view's half extents.
  engine::Vec2 FitView();
  engine::Vec3 Framed(engine::Vec3 position);
  // The follow's goal: the character's footing plus the offset, moved to keep
  // what matters in the play between the bands.
  engine::Vec2 Goal(engine::Vec3 characterPosition);
  // Whether a camera centred at `c` shows something the goal framed wholly under a corner control.
  bool Cornered(engine::Vec2 c) const;

  engine::Ref<PlayerService> playerService;
  engine::Vec3 offset{0, 0, 0};
  float damping = 0.15f;
  engine::Vec2 boundsMin{0, 0}, boundsMax{0, 0};
  float jumpWindow = 3;
  float bottomBand = 118, topBand = 114;
  engine::Ref<engine::SceneObject> target;
  engine::Vec3 vel{0, 0, 0};
  std::optional<CameraBounds> bounds_;
  float designSize_ = 0;              // the camera's orthographic size as the designer set it
  engine::Vec3 lastTarget_{0, 0, 0};  // where the character was last frame
  float footing_ = 0;                 // the height the character last stood at
  bool hasFooting_ = false;
  // What the last goal framed (centre and half size), and the view and bands it framed for.
  std::vector<std::pair<engine::Vec2, engine::Vec2>> framed_;
  engine::Vec2 framingHalf_{};
  float framingTop_ = 0, framingBottom_ = 0;
  // The centres that keep what matters clear of the bands, as the last goal found them.
  engine::Vec2 keepMin_{-1e9f, -1e9f}, keepMax_{1e9f, 1e9f};
  // The pass past a corner control: its speed, its way on each axis (-1, 0, 1)
  // and how much longer it holds.
  float hurry_ = 0, hurryHold_ = 0;
  engine::Vec2 hurryWay_{};
  engine::Vec2 step_{0, 0};  // the camera's own velocity, last frame
};
