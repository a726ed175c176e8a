#pragma once
#include <vector>

#include "Helpers/InterruptorListener.hpp"
#include "engine/Core/ComponentDescription.hpp"

// Toggles its platforms on every press and every release: they ride out while
// the button is held and back when it is let go.
class PlatformButtonManager : public InterruptorListener {
  WARPLING_COMPONENT(PlatformButtonManager)

 protected:
  void OnInterruptorChanged(bool pressed) override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> platformToActive;
};
