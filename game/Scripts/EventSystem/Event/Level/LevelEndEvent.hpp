#pragma once
#include "EventSystem/IEvent.hpp"

// The player entered the exit door.
class LevelEndEvent : public IEvent {};
