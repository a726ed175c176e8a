/*
 * Adds up frame time and, once it passes the gap, resets it and spawns the template at a random
 * point around this object.
 */
#include "Handlers/WaterBubble/WaterBubbleGenerator.hpp"

#include "engine/Engine.hpp"

WARPLING_REGISTER(WaterBubbleGenerator) {
  d.Field("bubbleInstantiace", &WaterBubbleGenerator::bubbleInstantiace)
      .Field("instantiationZone", &WaterBubbleGenerator::instantiationZone)
      .Field("instantiationTimeGap", &WaterBubbleGenerator::instantiationTimeGap)
      .Field("instantiationTimer", &WaterBubbleGenerator::instantiationTimer);
}

// One bubble per frame at most; the excess time is dropped.
void WaterBubbleGenerator::OnUpdate() {
  instantiationTimer += GetTime().DeltaTime();
  // Strictly greater: with a gap of 1, a timer at exactly 1 waits another frame.
  if (!(instantiationTimer > instantiationTimeGap)) return;
  instantiationTimer = 0;
  if (!bubbleInstantiace) return;
  const engine::Vec3 origin = GetSceneObject().GetPosition();
  // Half the zone each way: a width of 4 at x 10 gives 8 to 12.
  const float x = origin.x + GetRandom().Range(-instantiationZone.x / 2, instantiationZone.x / 2);
  const float y = origin.y + GetRandom().Range(-instantiationZone.y / 2, instantiationZone.y / 2);
  GetEngine().Spawn(bubbleInstantiace, {x, y, 0});
}
