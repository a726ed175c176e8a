#pragma once
// Relative luminance of a drawn pixel and the contrast of two, as the web's
// accessibility guidelines define them.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testing_support {

inline double Channel(uint32_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// An RGBA pixel as the renderer writes it (red in the top byte).
inline double Luminance(uint32_t rgba) {
  return 0.2126 * Channel(rgba >> 24) + 0.7152 * Channel((rgba >> 16) & 255) + 0.0722 * Channel((rgba >> 8) & 255);
}
inline double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace testing_support
