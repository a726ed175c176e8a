/*
 * Links a component to its owner and, through the owner, to the engine's services. GetEngine and
 * the shortcuts built on it use owner_ unchecked, so they need an attached owner; SetEnabled and
 * IsActiveAndEnabled also work without one.
 */
#include "engine/Core/Component.hpp"

#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/SceneObject.hpp"

namespace engine {

const std::string& TriggerContact::Tag() const { return other->GetTag(); }
int TriggerContact::Layer() const { return other->GetLayer(); }

Component::~Component() = default;

const std::string& Component::GetTypeName() const { return GetDescription().name; }
Engine& Component::GetEngine() const { return owner_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored, because the engine reads it to choose the callback. On an object
  // that is not live yet only the flag changes, and Engine::Activate acts on it later.
  if (owner_ && owner_->live_) GetEngine().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->IsActiveInHierarchy(); }

void Component::StartRoutine(Routine routine) { GetEngine().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { GetEngine().StopRoutines(*this); }

Time& Component::GetTime() const { return GetEngine().GetTime(); }
Random& Component::GetRandom() const { return GetEngine().GetRandom(); }
Log& Component::GetLog() const { return GetEngine().GetLog(); }
InputState& Component::GetInput() const { return GetEngine().GetInput(); }
SettingsStore& Component::GetSettings() const { return GetEngine().GetSettings(); }
SceneManager& Component::GetScenes() const { return GetEngine().GetScenes(); }

}  // namespace engine
