/*
 * Passes the stored keys to the input when the component is created.
 */
#include "Initializers/KeyBindingsInitializer.hpp"

#include "Helpers/AssistOptions.hpp"
#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(KeyBindingsInitializer) {}

void KeyBindingsInitializer::OnCreate() { AssistOptions::ApplyKeyBindings(GetEngine()); }
