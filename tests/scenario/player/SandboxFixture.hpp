#pragma once
// The designers' PlayerSandbox scene run in-process, with the sounds asked
// for and the bus records counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "Player/PlayerMovement.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Engine.hpp"
#include "engine/Physics/Rigidbody.hpp"

namespace player_tests {

class Sandbox : public ::testing::Test {
 protected:
  Sandbox() {
    engine.GetScenes().LoadScene("PlayerSandbox");
    bus = engine.FindObjectOfType<EventDispatcherService>();
    bus->AddEventListener<PlaySfxEvent>([this](const PlaySfxEvent& e) { sounds.push_back(e.GetSfxName()); });
    engine.RunFrame(DT);
    player = engine.FindWithTag("Player");
    movement = player->GetComponent<PlayerMovement>();
    body = player->GetComponent<engine::Rigidbody>();
  }

  void Frames(int n, double dt = DT) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  // Puts the character somewhere at rest, as a teleport would.
  void Place(engine::Vec2 p) {
    player->SetPosition({p.x, p.y, 0});
    body->SetVelocity({0, 0});
  }
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }
  int ObjectsNamed(const std::string& name) {
    int n = 0;
    engine.ForEachObject([&](engine::SceneObject& o) { n += o.GetName() == name && !o.IsDestroyScheduled(); });
    return n;
  }

  static constexpr double DT = 1.0 / 60;
  // Floor surface and a spot on it, in the sandbox.
  static constexpr float FLOOR = -3.0f;
  static constexpr engine::Vec2 ON_FLOOR{0.5f, -2.49f};
  static constexpr engine::Vec2 SPIKES{8.5f, -2.49f};

  engine::Engine engine{engine::EngineOptions{.assetsDir = std::filesystem::path(WARPLING_SOURCE_DIR) / "assets"}};
  EventDispatcherService* bus = nullptr;
  engine::SceneObject* player = nullptr;
  PlayerMovement* movement = nullptr;
  engine::Rigidbody* body = nullptr;
  std::vector<std::string> sounds;
};

}  // namespace player_tests
