// The game in a browser page. The browser owns the frame loop: each frame is
// one call from requestAnimationFrame, which returns, so the page never
// blocks. Frames stop while the tab is hidden; the level pauses on return.
// The page (web/shell) mounts the saves folder and packs the assets.
#include <SDL.h>
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "App/TraceWriter.hpp"
#include "backends/sdl/SdlInput.hpp"
#include "backends/sdl/SdlWindowContext.hpp"
#include "engine/App/Runner.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {

// Where the page puts things in the module's file system.
constexpr const char* WEB_ASSETS_DIR = "/assets";
constexpr const char* WEB_SAVES_DIR = "/saves";

struct WebGame {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  NativeWindow native;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<TraceWriter> trace;
  SdlInput input;
  double lastMs = 0;
};

WebGame* game = nullptr;   // the page has one game, for the debug hook

void SyncSizes(WebGame& g) {
  int pw = 0, ph = 0, w = 0, h = 0;
  SDL_GetRendererOutputSize(g.renderer, &pw, &ph);
  SDL_GetWindowSize(g.window, &w, &h);
  g.engine->GetInput().SetWindowSize({static_cast<float>(pw), static_cast<float>(ph)});
  g.input.SetPointerScale({w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f,
                           h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1.0f});
}

// A hidden tab is a phone app sent to the background.
void PostLifecycle(WebGame& g, const SDL_Event& ev) {
  if (ev.type != SDL_WINDOWEVENT) return;
  Lifecycle& life = g.engine->GetLifecycle();
  auto post = [&](AppEvent e) {
    if (Lifecycle::Pauses(e)) g.input.ReleaseAll(g.engine->GetInput());
    life.Post(e);
  };
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: post(AppEvent::FocusLost); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: post(AppEvent::FocusGained); break;
    case SDL_WINDOWEVENT_HIDDEN:
      post(AppEvent::WillEnterBackground);
      post(AppEvent::DidEnterBackground);
      break;
    case SDL_WINDOWEVENT_SHOWN:
      post(AppEvent::WillEnterForeground);
      post(AppEvent::DidEnterForeground);
      break;
    default: break;
  }
}

void Frame(void* arg) {
  WebGame& g = *static_cast<WebGame*>(arg);
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_WINDOWEVENT) {
      PostLifecycle(g, ev);
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) SyncSizes(g);
    } else {
      g.input.Handle(ev, g.engine->GetInput());
    }
  }
  const double now = emscripten_get_now();
  // A tab back from the background must not take one huge step.
  double dt = (now - g.lastMs) / 1000.0;
  if (dt > 0.1) dt = 0.1;
  if (dt < 0) dt = 0;
  g.lastMs = now;
  g.engine->RunFrame(dt);
  SDL_RenderPresent(g.renderer);
  if (g.trace) {
    g.trace->UiIfChanged(false);
    std::fflush(stdout);
  }
}

// The page's ?trace: the headless runner's trace lines on the console.
void AttachTrace(WebGame& g) {
  g.trace = std::make_unique<TraceWriter>(*g.engine, stdout, true);
  TraceWriter& t = *g.trace;
  g.engine->SetTrace(&t);
  g.engine->GetLog().AddSink(
      [&t](LogLevel level, const std::string& message) { t.Write({{"type", "log"}, {"level", LogLevelName(level)}, {"message", message}}); });
  g.engine->GetSettings().SetWriteListener([&t](const std::string& key, const std::variant<int32_t, std::string>& v) {
    t.Write({{"type", "prefs"},
             {"key", key},
             {"value", std::holds_alternative<int32_t>(v) ? nlohmann::json(std::get<int32_t>(v))
                                                           : nlohmann::json(std::get<std::string>(v))}});
  });
  g.engine->GetScenes().AddSceneLoadedListener([&t](Scene& scene) { t.Write({{"type", "scene"}, {"name", scene.GetName()}}); });
}

}  // namespace

int RunWindowed(const RunOptions& options) {
  EngineOptions eo;
  eo.assetsDir = options.assetsDir.empty() ? WEB_ASSETS_DIR : options.assetsDir;
  eo.dataDir = options.dataDir.empty() ? WEB_SAVES_DIR : options.dataDir;
  eo.seed = options.seed;
  eo.headless = false;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "warpling: cannot start the video system: " << SDL_GetError() << "\n";
    return 1;
  }
  auto g = std::make_unique<WebGame>();
  // The page sizes the canvas; the window follows it at the screen's pixel ratio.
  g->window = SDL_CreateWindow("Warpling", 0, 0, eo.windowWidth, eo.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (g->window) g->renderer = SDL_CreateRenderer(g->window, -1, SDL_RENDERER_ACCELERATED);
  if (g->window && !g->renderer) g->renderer = SDL_CreateRenderer(g->window, -1, SDL_RENDERER_SOFTWARE);
  if (!g->renderer) {
    std::cerr << "warpling: cannot draw in the page: " << SDL_GetError() << "\n";
    return 1;
  }
  g->native.renderer = g->renderer;
  eo.window = &g->native;
  try {
    g->engine = std::make_unique<Engine>(eo);
    if (EM_ASM_INT({ return Module.warplingTrace ? 1 : 0; })) AttachTrace(*g);
    const std::string name = options.scene.empty() ? g->engine->GetAssets().Project().startScene : options.scene;
    if (!g->engine->GetAssets().HasScene(name)) {
      std::cerr << "warpling: unknown scene '" << name << "': it is not in the build's scene list\n";
      return 2;
    }
    g->engine->GetScenes().LoadScene(name);
  } catch (const LoadError& e) {
    std::cerr << "warpling: " << e.what() << "\n";
    return 1;
  }
  if (g->trace) g->trace->UiIfChanged(true);
  SyncSizes(*g);
  g->lastMs = emscripten_get_now();
  game = g.release();   // lives as long as the page
  EM_ASM({ if (Module.warplingStarted) Module.warplingStarted(); });
  emscripten_set_main_loop_arg(Frame, game, 0, 0);
  return 0;
}

}  // namespace engine

// For the page's tests: where the game is, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* warpling_debug_state() {
  static std::string text;
  nlohmann::json j = nullptr;
  if (engine::game && engine::game->engine) {
    engine::Engine& e = *engine::game->engine;
    j = {{"scene", e.GetScenes().ActiveSceneName()}, {"frame", e.GetTime().FrameCount()}};
    if (engine::SceneObject* player = e.FindWithTag("Player")) {
      const engine::Vec3 p = player->GetPosition();
      j["player"] = {p.x, p.y};
    }
  }
  text = j.dump();
  return text.c_str();
}
