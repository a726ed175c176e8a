/*
 * Slides a door panel between two positions worked out once at start. Commands only change isOpen;
 * OnUpdate picks the matching target each frame and moves the panel towards it.
 */
#include "Items/Doors/ElevatorDoor.hpp"

#include "engine/Core/Time.hpp"

WARPLING_REGISTER(ElevatorDoor) {
  d.Field("isOpen", &ElevatorDoor::isOpen)
      .Field("door", &ElevatorDoor::door)
      .Field("speed", &ElevatorDoor::speed)
      .Field("isBottom", &ElevatorDoor::isBottom)
      .Operation("OpenDoor", &ElevatorDoor::OpenDoor)
      .Operation("CloseDoor", &ElevatorDoor::CloseDoor);
}

void ElevatorDoor::OnStart() {
  if (!door) return;
  const engine::Vec3 panel = door->GetPosition();
  const engine::Vec3 frame = GetSceneObject().GetPosition();
  // A door built open closes onto its frame's height, wherever the panel starts.
  initialPosition = isOpen ? engine::Vec2{panel.x, frame.y} : engine::Vec2{panel.x, panel.y};
  // Measured from the frame, not the panel: with the frame at y = 2, the open position is 3.8, or
  // 0.2 when isBottom is set.
  openPosition = {panel.x, isBottom ? frame.y - 1.8f : frame.y + 1.8f};
}

void ElevatorDoor::OnUpdate() {
  if (!door) return;
  const engine::Vec2 target2 = isOpen ? openPosition : initialPosition;
  const engine::Vec3 target{target2.x, target2.y, 0};
  const engine::Vec3 panel = door->GetPosition();
  // Within 0.03 units the panel counts as arrived and rests where it is, without snapping to the
  // exact target.
  if (engine::Vec3::Distance(panel, target) < 0.03f) return;
  door->SetPosition(engine::StepTowards(panel, target, speed, GetTime().DeltaTime()));
}
