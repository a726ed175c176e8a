#pragma once
#include "Helpers/InterruptorListener.hpp"
#include "engine/Core/ComponentDescription.hpp"

// The first level's pair of doors: the left one open and the right one closed
// while the button is held, the reverse while it is up.
class Level1Manager : public InterruptorListener {
  WARPLING_COMPONENT(Level1Manager)

 protected:
  void OnInterruptorChanged(bool pressed) override;

 private:
  engine::Ref<engine::SceneObject> leftDoor;
  engine::Ref<engine::SceneObject> rightDoor;
};
