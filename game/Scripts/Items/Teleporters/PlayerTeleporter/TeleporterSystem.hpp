#pragma once
#include <cstdint>
#include <vector>

#include "Helpers/CustomBehaviour.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"

class EventDispatcherService;
class PlayerService;
class EffectService;
class SfxService;
class MobileControllerEnterEvent;

// Places the player's teleporters (key C or the "teleporter" control), at most
// two: a third pushes out the oldest.
class TeleporterSystem : public CustomBehaviour {
  WARPLING_COMPONENT(TeleporterSystem)
 public:
  // The live system of the running scene, held by that scene.
  static TeleporterSystem* GetInstance(engine::Engine& engine);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  void AddTeleporter();
  engine::SceneObject* BuildNewTeleporte();
  engine::SceneObject* GetOtherTeleporter(engine::SceneObject* currentTeleporter) const;
  void DisableAllTeleporter();
  void SetCanCreateTeleporter(bool canCreateTeleporter);

  bool CanCreateTeleporter() const { return canCreateTeleporter; }
  // Teleporters placed since the level (re)started: the level's records count them.
  int32_t Placed() const { return placed; }
  // Oldest first; entries already removed read as empty.
  const std::vector<engine::Ref<engine::SceneObject>>& Teleporters() const { return teleporters; }

 private:
  void OnMobileControllerEnter(const MobileControllerEnterEvent& e);

  engine::Ref<EventDispatcherService> eventDispatcherService;
  engine::Ref<PlayerService> playerService;
  engine::Ref<EffectService> effectService;
  engine::Ref<SfxService> sfxService;
  std::vector<engine::Ref<engine::SceneObject>> teleporters;
  engine::TemplateRef teleporterTemplate;
  bool canCreateTeleporter = true;
  int32_t placed = 0;
};
