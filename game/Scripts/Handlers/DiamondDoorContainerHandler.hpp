#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/ComponentDescription.hpp"

class SfxService;

// On the diamond door's container: its "openDoor" animation calls
// DiamondDoorOpenAnimationDone when it ends.
class DiamondDoorContainerHandler : public CustomBehaviour {
  WARPLING_COMPONENT(DiamondDoorContainerHandler)
 public:
  void DiamondDoorOpenAnimationDone();

 private:
  engine::Ref<SfxService> sfxService;
};
