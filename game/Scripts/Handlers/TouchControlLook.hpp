#pragma once
#include <utility>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class MobileTouchHandler;

// How an on-screen control looks: its plate at the player's opacity with an
// opaque ring round it (seen on any ground), lit while a finger holds it, and
// the whole control (its touch zone too) grown by the player's size about the
// screen corner it is anchored to.
class TouchControlLook : public engine::Component {
  WARPLING_COMPONENT(TouchControlLook)
 public:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::Image> plate;
  engine::Ref<engine::Image> ring;
  engine::Color pressedRingColor{1.0f, 0.82f, 0.25f, 1};

  // Every rectangle of the control with the designer's offsets.
  std::vector<std::pair<engine::Ref<engine::RectTransform>, std::pair<engine::Vec2, engine::Vec2>>> designed_;
  engine::Ref<MobileTouchHandler> handler_;
  int appliedSize_ = 0;
};
