/*
 * Counts catch events, shows the count as a picture and opens the door at three. The first catch
 * starts a clock that runs in OnUpdate; if it expires first, the count returns to zero and an
 * event brings the diamonds back. Once open, the door stays open and the clock stops.
 */
#include "Items/Doors/DiamondDoor/DiamondDoor.hpp"

#include <algorithm>

#include "EventSystem/Event/DiamondItemCatch.hpp"
#include "EventSystem/Event/ReloadDiamondDoor.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Core/Time.hpp"
#include "engine/Render/SpriteRenderer.hpp"

WARPLING_REGISTER(DiamondDoor) {
  d.Inject("eventDispatcherService", &DiamondDoor::eventDispatcherService)
      .Inject("sfxService", &DiamondDoor::sfxService)
      .Field("timeBeforeToTriggerReload", &DiamondDoor::timeBeforeToTriggerReload)
      .Field("doorsDiamond", &DiamondDoor::doorsDiamond);
}

void DiamondDoor::OnStart() {
  animator = GetSceneObject().GetComponentInParent<engine::Animator>();
  spriteDisplay = GetSceneObject().GetComponent<engine::SpriteRenderer>();
  eventDispatcherService->AddEventListener(this, &DiamondDoor::OnDiamondItemCatch);
}

void DiamondDoor::ShowCount() {
  // A scene with more diamonds than pictures is broken level data: keep the last picture.
  if (!spriteDisplay || doorsDiamond.empty()) return;
  // With four pictures, a count of 2 shows index 2 and a count of 5 stays at index 3. The empty
  // check above matters because size() - 1 would wrap around for an empty list.
  const size_t index = std::min(static_cast<size_t>(std::max(diamondCount, 0)), doorsDiamond.size() - 1);
  spriteDisplay->SetSprite(doorsDiamond[index]);
}

void DiamondDoor::OnDiamondItemCatch(const DiamondItemCatch&) {
  ++diamondCount;
  ShowCount();
  // Tested for equality, so a fourth diamond does not replay the sound or the trigger.
  if (diamondCount == 3) {
    sfxService->PlayDiamondSuccessAudio(0.5f);
    doorOpen = true;
    if (animator) animator->SetTrigger("openDoor");
  }
}

void DiamondDoor::OnUpdate() {
  if (doorOpen || diamondCount == 0) return;
  // Later catches do not restart the clock: with the default 5 seconds, a diamond caught at second
  // 4 leaves one second for the rest.
  reloadTimer += GetTime().DeltaTime();
  if (reloadTimer < timeBeforeToTriggerReload) return;
  sfxService->PlayDiamondFailAudio(0.5f);
  // The door is reset before the event goes out, so a listener that reads it finds a count of
  // zero.
  reloadTimer = 0;
  diamondCount = 0;
  ShowCount();
  eventDispatcherService->DispatchEvent(ReloadDiamondDoor());
}
