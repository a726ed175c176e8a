#pragma once
#include "EventSystem/IEvent.hpp"

// A shield's protection ran out.
class ShieldEnd : public IEvent {};
