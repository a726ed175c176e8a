#pragma once
#include "EventSystem/IEvent.hpp"

// The character touched something deadly while not immune.
class PlayerDeathEvent : public IEvent {};
