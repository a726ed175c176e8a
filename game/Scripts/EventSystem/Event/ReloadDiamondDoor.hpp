#pragma once
#include "EventSystem/IEvent.hpp"

// A diamond door's collection time ran out: diamonds come back.
class ReloadDiamondDoor : public IEvent {};
