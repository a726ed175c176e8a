#include "engine/UI/FocusGroup.hpp"

#include "engine/UI/Button.hpp"

namespace engine {

WARPLING_REGISTER(FocusGroup) {
  d.Field("backButton", &FocusGroup::backButton);
  d.Field("previousPage", &FocusGroup::previousPage);
  d.Field("nextPage", &FocusGroup::nextPage);
  d.Field("firstFocus", &FocusGroup::firstFocus);
  d.Field("focusSprite", &FocusGroup::focusSprite);
}

}  // namespace engine
