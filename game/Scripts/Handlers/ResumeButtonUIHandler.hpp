#pragma once
#include "engine/Core/ComponentDescription.hpp"

// Marks the pause panel's resume button; the panel's manager does the work.
class ResumeButtonUIHandler : public engine::Component {
  WARPLING_COMPONENT(ResumeButtonUIHandler)
};
