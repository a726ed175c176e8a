#pragma once
#include <optional>

#include "engine/Core/ComponentDescription.hpp"
#include "engine/UI/RectTransform.hpp"

// Marks a piece of the interface the camera keeps play out from under (the
// on-screen controls, the pause button). What it covers is what it draws: its
// pictures, its own and its children's, whether shown just now or not, so the
// framing is the same on every device and follows the player's control size.
class KeepPlayClear : public engine::Component {
  WARPLING_COMPONENT(KeepPlayClear)
 public:
  // In canvas reference pixels; none when it draws nothing.
  std::optional<engine::RectTransform::Rect> Covered() const;
};
