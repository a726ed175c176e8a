/*
 * Moves the object down by speed times frame time, 5 units a second by default.
 */
#include "Handlers/WaveRepulsorHandler.hpp"

#include "engine/Core/Time.hpp"

WARPLING_REGISTER(WaveRepulsorHandler) { d.Field("speed", &WaveRepulsorHandler::speed); }

void WaveRepulsorHandler::OnUpdate() { GetSceneObject().Translate({0, -speed * GetTime().DeltaTime(), 0}); }
