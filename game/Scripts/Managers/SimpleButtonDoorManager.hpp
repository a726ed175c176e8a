#pragma once
#include "Helpers/InterruptorListener.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Keeps one door open exactly while its button is held.
class SimpleButtonDoorManager : public InterruptorListener {
  WARPLING_COMPONENT(SimpleButtonDoorManager)

 protected:
  void OnInterruptorChanged(bool pressed) override;

 private:
  engine::Ref<engine::SceneObject> doorToActive;
};
