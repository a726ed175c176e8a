#include "Handlers/OnScreenControlsVisibility.hpp"

#include "Handlers/MobileTouchHandler.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/UiModule.hpp"

WARPLING_REGISTER(OnScreenControlsVisibility) { d.Field("controls", &OnScreenControlsVisibility::controls); }

void OnScreenControlsVisibility::OnEnable() {
  // The touch that brings the controls back must land on them, in the very
  // frame they come back: the interface asks before it hit-tests a touch.
  auto* ui = GetEngine().FindModule<engine::UiModule>();
  if (ui && !listener_) listener_ = ui->AddPointerDownListener([this] { Apply(true); });
}

void OnScreenControlsVisibility::OnDisable() {
  if (auto* ui = GetEngine().FindModule<engine::UiModule>(); ui && listener_) ui->RemovePointerDownListener(listener_);
  listener_ = 0;
}

void OnScreenControlsVisibility::OnStart() {
  shown_ = !GetInput().UsingPointer();  // so the first Apply always runs
  Apply(GetInput().UsingPointer());
}

void OnScreenControlsVisibility::OnUpdate() { Apply(GetInput().UsingPointer()); }

void OnScreenControlsVisibility::Apply(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  for (auto& c : controls) {
    if (!c) continue;
    if (!shown)
      if (auto* h = c->GetComponent<MobileTouchHandler>()) h->LetGo();
    c->SetActive(shown);
  }
}
