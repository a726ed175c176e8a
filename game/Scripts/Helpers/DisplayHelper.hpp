#pragma once
#include <string>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

// The persisted "fill screen" switch, stored like the sound switches (1 on,
// 0 off). On, the view fills any screen from 4:3 to 21:9; off, the player
// gets the designer's 16:9 frame with bars. Only a stored 0 is off: a
// missing or broken value fills the screen.
class DisplayHelper {
 public:
  static inline const std::string FILL_SCREEN_IS_ENABLE = "fill_screen_is_enable";

  static bool IsFillScreenEnable(const engine::SettingsStore& settings);
  static void SetFillScreenEnable(engine::SettingsStore& settings, bool fillScreen);
  // Hands the stored switch to the renderer: the view, the interfaces and
  // their hit tests follow from the next frame on.
  static void Apply(engine::Engine& engine);
};
