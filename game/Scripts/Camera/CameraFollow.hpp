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
// It never outruns the character: outside a teleport's cut, a frame's step is at
// most the character's own plus SPEED_MARGIN units a second (none when the
// character stands still); only a level's own re-aim (a new offset) glides
// on its own. Its height is the ground the character last stood on (a platform
// snap), so hops and bounces leave the view still until the character would
// leave it; it leads the character in its direction of travel and looks down
// over a drop ahead and at the landing of a fall. The character is kept out of
// the bands the on-screen controls take at the top and bottom (`topBand`,
// `bottomBand`, reference pixels; in the air it may rise into the top one, clear
// of its corners), and the exit, the collectible, the diamonds, the towers that
// shoot, and the hazards within reach are brought into the play between them
// when they are near (each fades in, so the framing leans rather than jumps).
// A teleport across more than half the view cuts to the new place, framed; a
// shorter one takes the view along, so the character keeps its place on screen.
class CameraFollow : public CustomBehaviour {
  WARPLING_COMPONENT(CameraFollow)
 public:
  // How much faster than the character the camera may move, units a second.
  static constexpr float SPEED_MARGIN = 3;

  void SetOffset(engine::Vec3 newOffset) {
    if (!(newOffset == offset)) gliding_ = true;
    offset = newOffset;
  }
  engine::Vec3 GetOffset() const { return offset; }
  // The bounds the view keeps to; none in a scene without maps or bounds.
  const std::optional<CameraBounds>& GetBounds() const { return bounds_; }
  // Gliding on its own to a new offset the level asked for, faster than the
  // character may be moving.
  bool IsGliding() const { return gliding_; }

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
  // The top of the first solid ground under (x, y), at most `depth` below it.
  std::optional<float> FloorBelow(float x, float y, float depth) const;
  // Where the character comes down, as its centre: from a fall under way, or
  // from the drop just ahead of a character walking toward a ledge; with how
  // much it counts (0 to 1).
  // `top` is the highest it has been since it left the ground.
  struct Touchdown {
    engine::Vec2 at;  // the character's centre there
    float weight;     // how much it counts, 0 to 1
    float time;       // seconds until then, about
  };
  std::optional<Touchdown> Landing(engine::Vec3 characterPosition, float depth, float top) const;

  engine::Ref<PlayerService> playerService;
  engine::Vec3 offset{0, 0, 0};
  float damping = 0.15f;
  engine::Vec2 boundsMin{0, 0}, boundsMax{0, 0};
  engine::LayerMask groundLayers;
  float bottomBand = 118, topBand = 114;
  engine::Ref<engine::SceneObject> target;
  engine::Vec3 vel{0, 0, 0};
  std::optional<CameraBounds> bounds_;
  float designSize_ = 0;              // the camera's orthographic size as the designer set it
  engine::Vec3 lastTarget_{0, 0, 0};  // where the character was last frame
  float footing_ = 0;                 // the height the character last stood at
  bool hasFooting_ = false;
  float airTop_ = 0;  // the highest the character has been since it left the ground
  // The centres that keep what matters clear of the bands, as the last goal found them.
  engine::Vec2 keepMin_{-1e9f, -1e9f}, keepMax_{1e9f, 1e9f};
  float lookAhead_ = 0;      // how far the view leads the character sideways
  engine::Vec2 step_{0, 0};  // the camera's own velocity, last frame
  bool gliding_ = false;
  engine::Vec2 placed_{};                    // where the follow itself last put the camera
  std::vector<engine::SceneObject*> order_;  // the order the last goal framed things in
};
