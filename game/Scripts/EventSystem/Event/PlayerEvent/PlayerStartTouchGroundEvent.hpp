#pragma once
#include "EventSystem/IEvent.hpp"

// The character landed.
class PlayerStartTouchGroundEvent : public IEvent {};
