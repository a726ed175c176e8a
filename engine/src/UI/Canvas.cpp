/*
 * Binds the canvas's sorting order and keeps the canvas registered with the interface system from
 * attach to detach.
 */
#include "engine/UI/Canvas.hpp"

#include "UiSystem.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

WARPLING_REGISTER(Canvas) { d.Field("sortingOrder", &Canvas::sortingOrder); }

void Canvas::OnAttach() {
  if (auto* ui = UiSystem::Of(GetEngine())) ui->Register(this);
}
void Canvas::OnDetach() {
  if (auto* ui = UiSystem::Of(GetEngine())) ui->Unregister(this);
}

}  // namespace engine
