/*
 * Plays the diamond door's opening sound each time the operation registered under
 * DiamondDoorOpenAnimationDone is called; it keeps no state.
 */
#include "Handlers/DiamondDoorContainerHandler.hpp"

#include "Services/SfxService.hpp"

WARPLING_REGISTER(DiamondDoorContainerHandler) {
  d.Inject("sfxService", &DiamondDoorContainerHandler::sfxService)
      .Operation("DiamondDoorOpenAnimationDone", &DiamondDoorContainerHandler::DiamondDoorOpenAnimationDone);
}

void DiamondDoorContainerHandler::DiamondDoorOpenAnimationDone() { sfxService->PlayDiamondOpenAudio(0.5f); }
