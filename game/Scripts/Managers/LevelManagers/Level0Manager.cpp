/*
 * Registers a component that has no fields, services or behaviour.
 */
#include "Managers/LevelManagers/Level0Manager.hpp"

WARPLING_REGISTER(Level0Manager) {}
