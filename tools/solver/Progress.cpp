#include "Progress.hpp"

#include <cmath>

#include "Simulation.hpp"
#include "engine/Core/SceneObject.hpp"

namespace solver {

Progress::Progress(std::vector<Waypoint> waypoints, LevelGoal goal)
    : waypoints_(std::move(waypoints)), goal_(std::move(goal)) {}

void Progress::Observe(const Simulation& sim) {
  if (Over()) return;
  outcome_.frames = sim.FramesRun();
  if (goal_.Met(sim)) {
    outcome_.finished = true;
    outcome_.endFrame = sim.FramesRun();
    return;
  }
  if (goal_.WrongSceneLoaded(sim) || !sim.Errors().empty()) {
    outcome_.failed = true;
    return;
  }
  // Once the next scene is loaded the character is a new one; only the ending matters then.
  if (goal_.NextSceneLoaded(sim)) return;
  const auto player = sim.PlayerPosition();
  if (!player) {
    outcome_.alive = false;
    return;
  }
  const engine::Vec2 v = sim.PlayerVelocity();
  outcome_.x = player->x, outcome_.y = player->y, outcome_.vx = v.x, outcome_.vy = v.y;
  outcome_.distance = 0;
  while (!AllWaypointsReached()) {
    const Waypoint& w = waypoints_[outcome_.goalsReached];
    engine::Vec2 target = w.point;
    bool touching = false;
    if (!w.object.empty()) {
      const engine::SceneObject* object = sim.FindObject(w.object);
      if (!object) {  // taken, as a collectible is
        ++outcome_.goalsReached;
        continue;
      }
      const engine::Vec3 p = object->GetPosition();
      target = {p.x, p.y};
      // Touching its volumes counts: a door ends the level on contact, then the character stops.
      const auto mine = Extent::Of(*sim.Player());
      const auto its = Extent::Of(*object);
      touching = mine && its && mine->Overlaps(*its);
    }
    const float d = std::hypot(target.x - player->x, target.y - player->y);
    if (d > w.radius && !touching) {
      outcome_.distance = d;
      break;
    }
    ++outcome_.goalsReached;
  }
}

}  // namespace solver
