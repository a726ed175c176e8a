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
#include "engine/App/InputScript.hpp"
#include "backends/sdl/SdlInput.hpp"
#include "backends/sdl/SdlWindowContext.hpp"
#include "engine/App/Runner.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {

// Where the page puts things in the module's file system.
constexpr const char* WEB_ASSETS_DIR = "/assets";
constexpr const char* WEB_SAVES_DIR = "/saves";
// The page's tests may hand in an input script, played at 60 frames a
// second of game time whatever the browser's pace, as the headless runner does.
constexpr const char* WEB_REPLAY_FILE = "/replay.txt";
constexpr double REPLAY_DT = 1.0 / 60.0;

struct WebGame {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  NativeWindow native;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<TraceWriter> trace;
  SdlInput input;
  std::unique_ptr<InputScript> script;
  double lastMs = 0;
  bool drewFirst = false;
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

void Post(WebGame& g, AppEvent e) {
  if (Lifecycle::Pauses(e)) g.input.ReleaseAll(g.engine->GetInput());
  g.engine->GetLifecycle().Post(e);
}

// SDL's shown and hidden come with the window's own creation too: the page
// reports the tab's visibility instead (warpling_page_hidden).
void PostFocus(WebGame& g, const SDL_Event& ev) {
  if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Post(g, AppEvent::FocusLost);
  if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Post(g, AppEvent::FocusGained);
}

void Frame(void* arg) {
  WebGame& g = *static_cast<WebGame*>(arg);
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_WINDOWEVENT) {
      PostFocus(g, ev);
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) SyncSizes(g);
    } else if (!g.script) {
      g.input.Handle(ev, g.engine->GetInput());
    }
  }
  const double now = emscripten_get_now();
  // A tab back from the background must not take one huge step.
  double dt = (now - g.lastMs) / 1000.0;
  if (dt > 0.1) dt = 0.1;
  if (dt < 0) dt = 0;
  if (g.script) dt = REPLAY_DT;
  g.lastMs = now;
  g.engine->RunFrame(dt);
  SDL_RenderPresent(g.renderer);
  if (!g.drewFirst) {
    g.drewFirst = true;
    EM_ASM({ if (Module.warplingFirstFrame) Module.warplingFirstFrame(); });
  }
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
  g.engine->GetLifecycle().AddListener([&t](AppEvent e) { t.Write({{"type", "app"}, {"event", AppEventName(e)}}); });
}

void PlayScript(WebGame& g) {
  try {
    g.script = std::make_unique<InputScript>(InputScript::Load(WEB_REPLAY_FILE));
  } catch (const InputScriptError& e) {
    g.engine->GetLog().Error(e.what());
    return;
  }
  g.engine->SetInputSource([&g](InputState& input) {
    if (!g.script) return;
    try {
      g.script->Apply(g.engine->GetTime().FrameCount() - 1, input, g.engine->GetUiQuery(), &g.engine->GetLifecycle());
    } catch (const InputScriptError& e) {
      g.engine->GetLog().Error(e.what());
      g.script.reset();
    }
  });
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
    if (EM_ASM_INT({ return Module.warplingReplay ? 1 : 0; })) PlayScript(*g);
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

// The page's visibilitychange: a hidden tab is a phone app sent to the
// background (frames stop; the level is paused when they come back).
extern "C" EMSCRIPTEN_KEEPALIVE void warpling_page_hidden(int hidden) {
  if (!engine::game || !engine::game->engine) return;
  using engine::AppEvent;
  for (AppEvent e : hidden ? std::initializer_list<AppEvent>{AppEvent::WillEnterBackground, AppEvent::DidEnterBackground}
                           : std::initializer_list<AppEvent>{AppEvent::WillEnterForeground, AppEvent::DidEnterForeground})
    engine::Post(*engine::game, e);
}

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
