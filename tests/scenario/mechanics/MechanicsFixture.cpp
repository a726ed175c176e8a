/*
 * Moves the character for the mechanics tests and zeroes its velocity, so leftover motion cannot
 * carry it off the spot.
 */
#include "MechanicsFixture.hpp"

#include "engine/Physics/Rigidbody.hpp"

namespace mechanics_test {

void MechanicsTest::Place(engine::Vec3 position) {
  engine::SceneObject& player = Player();
  player.SetPosition(position);
  if (auto* body = player.GetComponent<engine::Rigidbody>()) body->SetVelocity({0, 0});
}

}  // namespace mechanics_test
