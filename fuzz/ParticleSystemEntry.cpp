// Fuzzes a particle system's description: the input is one component of a
// scene's object (a ParticleSystem, as the seeds have it), loaded, played
// again now and then, and drawn for a few seconds of game time.
#include <cmath>
#include <string>

#include "FuzzEngine.hpp"
#include "FuzzEntries.hpp"
#include "Render/DrawList.hpp"
#include "Render/RenderSystem.hpp"
#include "engine/Render/ParticleSystem.hpp"

namespace fuzzing {

std::string ParticleSystemInput(const std::string& input) {
  FuzzEngine& fuzz = FuzzEngine::Get();
  engine::Engine& engine = fuzz.E();
  WriteFuzzFile(fuzz.Root() / "scenes/Fuzz.json",
                R"({"objects": [{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
                    "components": [{"type": "Camera"}]}, {"name": "Fuzz", "components": [)" +
                    input + "]}]}");
  std::string error;
  try {
    try {
      engine.GetScenes().LoadScene("Fuzz");
    } catch (const engine::LoadError& e) {
      error = e.what();
      if (error.rfind("scenes/Fuzz.json", 0) != 0) throw BrokenInvariant("a load error that names no file: " + error);
    }
    if (error.empty()) {
      auto* render = engine::RenderSystem::Of(engine);
      for (int frame = 0; frame < 40; ++frame) {
        engine.RunFrame(0.1);
        for (auto* p : engine.FindObjectsOfType<engine::ParticleSystem>()) {
          if (frame % 10 == 9) p->Play();
          if (p->ParticleCount() > engine::ParticleSystem::MAX_PARTICLES)
            throw BrokenInvariant("more particles than a system may have: " + std::to_string(p->ParticleCount()));
        }
        if (render && frame % 8 == 0) {
          engine::DrawList list;
          render->BuildFrame(list);
        }
      }
    }
  } catch (const BrokenInvariant&) {
    fuzz.Reset();
    throw;
  } catch (const std::exception& e) {
    fuzz.Reset();
    throw BrokenInvariant(std::string("unclear error escaped: ") + e.what());
  }
  fuzz.Reset();
  return error;
}

}  // namespace fuzzing
