#pragma once
#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

class PlayerService;

// Presses the character down while it stays in the orb's field, and sends a
// wave down every timeBetweenWave seconds.
class OrbRepulsorHandler : public CustomBehaviour {
  WARPLING_COMPONENT(OrbRepulsorHandler)
 public:
  void OnStart() override;
  void OnPhysicsStep() override { ++step_; }
  void OnTriggerStay(const engine::TriggerContact& contact) override;

 private:
  engine::Routine GenerateWareRepulsor();

  engine::Ref<PlayerService> playerService;
  float timeBetweenWave = 1.5f;
  engine::TemplateRef waveRepulsorTemplate;
  engine::Ref<engine::SceneObject> waveSpawner;
  float pushForce = 10;
  // One push per physics step, however many of the character's volumes are inside.
  long step_ = 0, pushedAt_ = -1;
};
