#pragma once
#include "EventSystem/IEvent.hpp"

// A jump started.
class PlayerLeaveGroundEvent : public IEvent {};
