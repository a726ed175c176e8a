/*
 * Marks the event dispatcher for injection; the button behaviour itself comes from PressureButton.
 */
#include "Items/ButtonInterruptor/ButtonInterruptor.hpp"

#include "Services/EventDispatcherService.hpp"

WARPLING_REGISTER(ButtonInterruptor) { d.Inject("eventDispatcherService", &ButtonInterruptor::eventDispatcherService); }
