#pragma once
#include "EventSystem/IEvent.hpp"

// The player took the level's collectible.
class CollectiblePickedUp : public IEvent {};
