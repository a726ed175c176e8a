#pragma once
#include "EventSystem/IEvent.hpp"

// The fade-in overlay finished: the next scene may take over.
class TransitionFadeInDoneEvent : public IEvent {};
