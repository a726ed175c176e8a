#include "Handlers/OnScreenControlsVisibility.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(OnScreenControlsVisibility) { d.Field("controls", &OnScreenControlsVisibility::controls); }

void OnScreenControlsVisibility::OnStart() {
  shown_ = !GetInput().UsingPointer();   // so the first Apply always runs
  Apply(GetInput().UsingPointer());
}

void OnScreenControlsVisibility::OnUpdate() { Apply(GetInput().UsingPointer()); }

void OnScreenControlsVisibility::Apply(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  for (auto& c : controls)
    if (c) c->SetActive(shown);
}
