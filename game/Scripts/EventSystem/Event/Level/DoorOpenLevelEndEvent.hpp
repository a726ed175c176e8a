#pragma once
#include "EventSystem/IEvent.hpp"

// Kept as a record type; nothing sends or hears it.
class DoorOpenLevelEndEvent : public IEvent {};
