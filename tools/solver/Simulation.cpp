/*
 * Wraps one engine and records what a run does: errors, settings writes and scene loads arrive
 * through callbacks and pile up in members that are never cleared. SetScript chooses the input,
 * RunFrame advances one fixed step, and the queries read the live scene. Script frames count from
 * 0 like frames_, so the command frame played next equals FramesRun(). Extent::Of measures an
 * object's colliders for contact tests.
 */
#include "Simulation.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/Core/Engine.hpp"
#include "engine/Core/Scene.hpp"
#include "engine/Physics/Collider.hpp"

namespace solver {

Simulation::Simulation(const SimulationSetup& setup) {
  engine::EngineOptions options;
  options.assetsDir = setup.assetsDir;
  options.dataDir = setup.dataDir;
  options.seed = setup.seed;
  options.headless = true;
  try {
    engine_ = std::make_unique<engine::Engine>(options);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("the game does not start: ") + e.what());
  }
  engine::Engine& e = *engine_;
  e.GetLog().SetEchoToStderr(false);
  // The callbacks capture this, so the object must stay at one address; they are set before the
  // scene loads so that nothing from the load is missed.
  e.GetLog().AddSink([this](engine::LogLevel level, const std::string& message) {
    if (level == engine::LogLevel::Error) errors_.push_back(message);
  });
  e.GetSettings().SetWriteListener([this](const std::string& key, const std::variant<int32_t, std::string>& v) {
    // Integers are stored as text, so Writes can return one type for both kinds of value.
    writes_.emplace_back(
        key, std::holds_alternative<int32_t>(v) ? std::to_string(std::get<int32_t>(v)) : std::get<std::string>(v));
  });
  e.GetScenes().AddSceneLoadedListener([this](engine::Scene& scene) {
    // The first load is the level itself; a later load of the same scene, as after a death, goes
    // to laterScenes_.
    if (loads_++ == 0) startScene_ = scene.GetName();
    else laterScenes_.push_back(scene.GetName());
  });
  // A broken scene file throws engine::LoadError, itself a std::runtime_error.
  if (!setup.sceneFile.empty()) {
    e.GetScenes().LoadSceneFile(setup.sceneFile);
  } else {
    if (!e.GetAssets().HasScene(setup.scene))
      throw std::runtime_error("unknown scene '" + setup.scene + "': it is not in the build's scene list");
    e.GetScenes().LoadScene(setup.scene);
  }
  e.SetInputSource([this](engine::InputState& input) {
    script_.Apply(engine_->GetTime().FrameCount() - 1, input, engine_->GetUiQuery());
  });
}

Simulation::~Simulation() = default;

void Simulation::SetScript(const std::string& text) {
  std::istringstream in(text);
  std::string kept;
  // After 30 frames "@29" is dropped and "@30" kept, as frame 30 has yet to run. Lines that do not
  // begin with '@' are dropped too.
  for (std::string line; std::getline(in, line);)
    if (line.size() > 1 && line[0] == '@' && std::stol(line.substr(1)) >= frames_) kept += line + '\n';
  script_ = engine::InputScript::Parse(kept);
}

void Simulation::RunFrame() {
  engine_->RunFrame(FRAME);
  ++frames_;
}

std::string Simulation::ActiveScene() const { return engine_->GetScenes().ActiveSceneName(); }

std::vector<std::string> Simulation::Writes(const std::string& key) const {
  std::vector<std::string> out;
  for (auto& [k, v] : writes_)
    if (k == key) out.push_back(v);
  return out;
}

std::optional<engine::Vec2> Simulation::PlayerPosition() const {
  engine::SceneObject* player = engine_->FindWithTag("Player");
  if (!player) return std::nullopt;
  const engine::Vec3 p = player->GetPosition();
  return engine::Vec2{p.x, p.y};
}

engine::Vec2 Simulation::PlayerVelocity() const {
  engine::SceneObject* player = engine_->FindWithTag("Player");
  if (!player) return {};
  // The first module that knows a body for the character answers; with none the velocity is zero.
  for (auto& m : engine_->Modules())
    if (auto v = m->BodyVelocity(*player)) return *v;
  return {};
}

bool Simulation::HasScene(const std::string& name) const { return engine_->GetAssets().HasScene(name); }

engine::SceneObject* Simulation::Player() const { return engine_->FindWithTag("Player"); }

// Grows one box around all enabled box and circle colliders, and returns nothing if there are
// none, so such an object can never be touched.
std::optional<Extent> Extent::Of(const engine::SceneObject& object) {
  std::optional<Extent> out;
  const engine::Vec3 p = object.GetPosition();
  const engine::Vec3 scale = object.GetLossyScale();
  for (auto& c : object.GetAllComponents()) {
    const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
    if (!collider || !collider->IsEnabled()) continue;
    engine::Vec2 half;
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) half = box->GetSize() * 0.5f;
    else if (const auto* circle = dynamic_cast<const engine::CircleCollider*>(collider))
      half = {circle->GetRadius(), circle->GetRadius()};
    else continue;
    // A mirrored object has a negative scale; without abs the box's min and max would swap and
    // Overlaps would fail. A size of 2 at scale -1 gives a half width of 1.
    half = {half.x * std::abs(scale.x), half.y * std::abs(scale.y)};
    // The offset keeps the sign: 0.5 at scale -1 puts the centre 0.5 to the left.
    const engine::Vec2 centre{p.x + collider->GetOffset().x * scale.x, p.y + collider->GetOffset().y * scale.y};
    const Extent e{centre - half, centre + half};
    if (!out) out = e;
    else
      out = Extent{{std::min(out->min.x, e.min.x), std::min(out->min.y, e.min.y)},
                   {std::max(out->max.x, e.max.x), std::max(out->max.y, e.max.y)}};
  }
  return out;
}

// Returns the first match, or null when the object is gone or inactive, which Progress takes as
// collected.
engine::SceneObject* Simulation::FindObject(const std::string& name) const {
  for (auto& object : engine_->ActiveScene().Objects())
    if (object->GetName() == name && object->IsActiveInHierarchy()) return object.get();
  return nullptr;
}

}  // namespace solver
