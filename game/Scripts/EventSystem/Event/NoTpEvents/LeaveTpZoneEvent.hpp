#pragma once
#include "EventSystem/IEvent.hpp"

// The player left a no-teleporter zone.
class LeaveTpZoneEvent : public IEvent {};
