// A level-like frame painted by the software renderer at 1280x720:
// 500 sprites, 30 interface elements, 200 particles. Target: 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/ParticleSystem.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/Render/SpriteRenderer.hpp"
#include "engine/UI/Button.hpp"
#include "engine/UI/Canvas.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/TextLabel.hpp"

using namespace engine;

namespace {

std::unique_ptr<Engine> LevelLikeScene() {
  // Set before the engine is built, so it is in place when SDL starts to draw; the 1 replaces a
  // value already in the environment.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  auto e = std::make_unique<Engine>(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  SpriteLibrary& sprites = SpriteLibrary::Of(*e);
  SceneObject* cam = e->CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  Random& rnd = e->GetRandom();
  const char* names[] = {"square", "circle", "ground", "ground_14"};
  for (int i = 0; i < 500; ++i) {
    SceneObject* o = e->CreateObject("Sprite");
    o->SetPosition({rnd.Range(-10.0f, 10.0f), rnd.Range(-5.6f, 5.6f), 0});
    const float s = 0.5f;  // 32 by 32 window pixels
    o->SetLocalScale({s, s, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    // The remainders mix the cases evenly: four pictures in turn, three sorting orders, every odd
    // sprite flipped, and every tenth, 50 in all, partly transparent so that it has to be blended.
    r->SetSprite(sprites.Find(names[i % 4]));
    r->SetSortingOrder(i % 3);
    r->SetFlipX(i % 2);
    if (i % 10 == 0) r->SetColor({1, 1, 1, 0.6f});
  }
  SceneObject* sparks = e->CreateObject("Sparks");
  sparks->AddComponent<ParticleSystem>();
  SceneObject* canvas = e->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 30; ++i) {
    SceneObject* o = e->CreateObject("Element" + std::to_string(i), canvas);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    // Ten columns by three rows. Element 13 is in column 3 of row 1, so x is 20 + 375 = 395 and y
    // is 20 + 110 = 130, and it reaches to 495 and 220.
    const float x = 20 + (i % 10) * 125.0f, y = 20 + (i / 10) * 110.0f;
    rect->SetOffsetMin({x, y});
    rect->SetOffsetMax({x + 100, y + 90});
    // Every third element is a label and the others are buttons with a picture: 10 and 20 of the
    // 30.
    if (i % 3 == 2) {
      o->AddComponent<TextLabel>()->SetText("Level " + std::to_string(i));
    } else {
      o->AddComponent<Image>()->SetSprite(sprites.Find("button"));
      o->AddComponent<Button>();
    }
  }
  return e;
}

// Tops the sparks up to 200 live particles.
void FillParticles(Engine& e) {
  // Needs an engine that holds a ParticleSystem, as LevelLikeScene's does, since the result is
  // used untested. With 150 particles alive it emits 50.
  auto* ps = e.FindObjectOfType<ParticleSystem>();
  ps->Emit(200 - ps->ParticleCount());
}

void BM_LevelFrameSoftware(benchmark::State& state) {
  auto e = LevelLikeScene();
  e->RunFrame(1.0 / 60);
  RenderModule& render = e->GetModule<RenderModule>();
  render.RenderOffscreen();  // atlas upload and text happen once
  for (auto _ : state) {
    // Topped up before each frame so that particles which have died don't make later frames
    // cheaper; the top-up itself is timed too.
    FillParticles(*e);
    e->RunFrame(1.0 / 60);
    if (!render.RenderOffscreen()) state.SkipWithError("software renderer unavailable");
  }
  // Read after the last frame, to show how many particles the load really held.
  state.counters["particles"] = e->FindObjectOfType<ParticleSystem>()->ParticleCount();
}
BENCHMARK(BM_LevelFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The same frame without painting: what the frame costs headless.
void BM_LevelFrameHeadless(benchmark::State& state) {
  // Same scene, warm-up frame and top-up as BM_LevelFrameSoftware, so the difference between the
  // two times is about the cost of painting.
  auto e = LevelLikeScene();
  e->RunFrame(1.0 / 60);
  for (auto _ : state) {
    FillParticles(*e);
    e->RunFrame(1.0 / 60);
  }
}
BENCHMARK(BM_LevelFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
