#include "engine/UI/FocusGroup.hpp"

#include "UiSystem.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/Button.hpp"

namespace engine {

WARPLING_REGISTER(FocusGroup) {
  d.Field("backButton", &FocusGroup::backButton);
  d.Field("previousPage", &FocusGroup::previousPage);
  d.Field("nextPage", &FocusGroup::nextPage);
  d.Field("firstFocus", &FocusGroup::firstFocus);
  d.Field("focusSprite", &FocusGroup::focusSprite);
}

// The interface keeps the list, so finding the top group never walks the scene.
void FocusGroup::OnAttach() {
  if (auto* ui = UiSystem::Of(GetEngine())) ui->Register(this);
}
void FocusGroup::OnDetach() {
  if (auto* ui = UiSystem::Of(GetEngine())) ui->Unregister(this);
}

}  // namespace engine
