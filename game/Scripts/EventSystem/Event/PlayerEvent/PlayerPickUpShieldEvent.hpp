#pragma once
#include "EventSystem/IEvent.hpp"

// The player took a shield.
class PlayerPickUpShieldEvent : public IEvent {};
