/*
 * Reads the two touch-control percentages and lets through only listed values.
 */
#include "Helpers/TouchControlsOptions.hpp"

#include <algorithm>

#include "engine/Core/SettingsStore.hpp"

namespace TouchControlsOptions {

namespace {
template <size_t N>
int OneOf(const engine::SettingsStore& settings, const char* key, const std::array<int, N>& values) {
  // The first element is the default both for a missing key and for an unlisted value, so the
  // order of the arrays matters: a stored 70 for opacity gives 60, not 40.
  const int stored = settings.GetInt(key, values.front());
  return std::find(values.begin(), values.end(), stored) != values.end() ? stored : values.front();
}
}  // namespace

int SizePercent(const engine::SettingsStore& settings) { return OneOf(settings, SIZE, SIZES); }
int OpacityPercent(const engine::SettingsStore& settings) { return OneOf(settings, OPACITY, OPACITIES); }

}  // namespace TouchControlsOptions
