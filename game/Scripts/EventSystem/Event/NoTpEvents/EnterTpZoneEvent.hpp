#pragma once
#include "EventSystem/IEvent.hpp"

// The player entered a zone where teleporters cannot be placed.
class EnterTpZoneEvent : public IEvent {};
