#pragma once
#include "engine/Core/ComponentDescription.hpp"

// A repulsor wave: sinks at a fixed speed. Its template decides when it goes.
class WaveRepulsorHandler : public engine::Component {
  WARPLING_COMPONENT(WaveRepulsorHandler)
 public:
  void OnUpdate() override;

 private:
  float speed = 1;
};
