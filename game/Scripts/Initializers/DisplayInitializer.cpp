/*
 * Applies the stored display switch when the component is created.
 */
#include "Initializers/DisplayInitializer.hpp"

#include "Helpers/DisplayHelper.hpp"

WARPLING_REGISTER(DisplayInitializer) {}

void DisplayInitializer::OnCreate() { DisplayHelper::Apply(GetEngine()); }
