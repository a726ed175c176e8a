/*
 * Registers the component without any fields, services or operations.
 */
#include "Handlers/ResumeButtonUIHandler.hpp"

WARPLING_REGISTER(ResumeButtonUIHandler) {}
