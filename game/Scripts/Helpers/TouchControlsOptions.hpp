#pragma once
#include <array>

namespace engine {
class SettingsStore;
}

// The player's choice of size and opacity for the on-screen controls, kept
// in the settings store (docs/INPUT.md has the keys). Size never goes below
// the designer's: that is the least a thumb needs on the smallest phone.
namespace TouchControlsOptions {
inline constexpr const char* SIZE = "touch_controls_size";
inline constexpr const char* OPACITY = "touch_controls_opacity";
inline constexpr std::array<int, 3> SIZES = {100, 125, 150};
inline constexpr std::array<int, 4> OPACITIES = {60, 80, 100, 40};

// One of SIZES; anything else stored reads as 100.
int SizePercent(const engine::SettingsStore& settings);
// One of OPACITIES; anything else stored reads as 60.
int OpacityPercent(const engine::SettingsStore& settings);
}  // namespace TouchControlsOptions
