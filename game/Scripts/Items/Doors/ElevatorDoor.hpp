#pragma once
#include "engine/Core/ComponentDescription.hpp"

// A sliding door: its panel travels 1.8 units up (or down) from the frame
// while open, and back while closed. A command mid-travel turns it at once.
class ElevatorDoor : public engine::Component {
  WARPLING_COMPONENT(ElevatorDoor)
 public:
  void OnStart() override;
  void OnUpdate() override;
  void OpenDoor() { isOpen = true; }
  void CloseDoor() { isOpen = false; }
  bool IsOpen() const { return isOpen; }
  void SetIsOpen(bool open) { isOpen = open; }

 private:
  bool isOpen = false;
  engine::Ref<engine::SceneObject> door;
  engine::Vec2 initialPosition;
  float speed = 3;
  engine::Vec2 openPosition;
  bool isBottom = false;
};
