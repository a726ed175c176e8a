#pragma once
#include <vector>

#include "Helpers/InterruptorListener.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Keeps its doors open exactly while its button is held.
class DoorsButtonManager : public InterruptorListener {
  WARPLING_COMPONENT(DoorsButtonManager)

 protected:
  void OnInterruptorChanged(bool pressed) override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> doorsToActive;
};
