// The game in a browser page. The browser owns the frame loop: each frame is
// one WindowLoop::RunOneFrame from requestAnimationFrame, which returns, so
// the page never blocks. Frames stop while the tab is hidden; the level
// pauses on return. The page (web/shell) mounts the saves folder, packs the
// assets and passes their folders as arguments.
#include <emscripten.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "App/TraceWriter.hpp"
#include "backends/sdl/WindowLoop.hpp"
#include "engine/App/Runner.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {

struct WebGame {
  std::unique_ptr<WindowLoop> loop;
  std::unique_ptr<TraceWriter> trace;
  AppIdentity app;
};

WebGame* game = nullptr;  // the page has one game, for the page's calls

void Frame(void* arg) {
  WebGame& g = *static_cast<WebGame*>(arg);
  const long shown = g.loop->Presents();
  const bool running = g.loop->RunOneFrame();
  if (g.trace) {
    g.trace->UiIfChanged(false);
    std::fflush(stdout);
  }
  if (shown == 0 && g.loop->Presents() > 0)
    EM_ASM({
      if (Module.warplingFirstFrame) Module.warplingFirstFrame();
    });
  if (!running) {
    emscripten_cancel_main_loop();
    EM_ASM(
        {
          if (Module.warplingEnded) Module.warplingEnded($0);
        },
        g.loop->Status());
  }
}

// The page's ?trace: the headless runner's trace lines on the console.
void AttachTrace(WebGame& g) {
  Engine& engine = g.loop->GetEngine();
  g.trace = std::make_unique<TraceWriter>(engine, stdout, true);
  TraceWriter& t = *g.trace;
  engine.SetTrace(&t);
  engine.GetLog().AddSink([&t](LogLevel level, const std::string& message) {
    t.Write({{"type", "log"}, {"level", LogLevelName(level)}, {"message", message}});
  });
  engine.GetSettings().SetWriteListener([&t](const std::string& key, const std::variant<int32_t, std::string>& v) {
    t.Write({{"type", "prefs"},
             {"key", key},
             {"value", std::holds_alternative<int32_t>(v) ? nlohmann::json(std::get<int32_t>(v))
                                                          : nlohmann::json(std::get<std::string>(v))}});
  });
  engine.GetScenes().AddSceneLoadedListener([&t](Scene& scene) {
    t.Write({{"type", "scene"}, {"name", scene.GetName()}});
  });
  engine.GetLifecycle().AddListener([&t](AppEvent e) { t.Write({{"type", "app"}, {"event", AppEventName(e)}}); });
  // The first scene loaded before the trace could listen.
  t.Write({{"type", "scene"}, {"name", engine.GetScenes().ActiveSceneName()}});
  t.UiIfChanged(true);
}

}  // namespace

int RunWindowed(const RunOptions& options) {
  int status = 0;
  auto loop = WindowLoop::Open(options, status);
  if (!loop) return status;
  auto g = std::make_unique<WebGame>();
  g->loop = std::move(loop);
  g->app = options.app;
  if (EM_ASM_INT({ return Module.warplingTrace ? 1 : 0; })) AttachTrace(*g);
  game = g.release();  // lives as long as the page
  EM_ASM({
    if (Module.warplingStarted) Module.warplingStarted();
  });
  emscripten_set_main_loop_arg(Frame, game, 0, 0);
  return 0;
}

}  // namespace engine

// The page's visibilitychange: a hidden tab is a phone app sent to the
// background (frames stop; the level is paused when they come back). SDL's
// own shown and hidden also come with the window's creation: not those.
extern "C" EMSCRIPTEN_KEEPALIVE void warpling_page_hidden(int hidden) {
  if (!engine::game) return;
  using engine::AppEvent;
  for (AppEvent e : hidden
                        ? std::initializer_list<AppEvent>{AppEvent::WillEnterBackground, AppEvent::DidEnterBackground}
                        : std::initializer_list<AppEvent>{AppEvent::WillEnterForeground, AppEvent::DidEnterForeground})
    engine::game->loop->GetEngine().GetLifecycle().Post(e);
}

// For the page's tests: where the game is, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* warpling_debug_state() {
  static std::string text;
  nlohmann::json j = nullptr;
  if (engine::game) {
    engine::Engine& e = engine::game->loop->GetEngine();
    j = {{"scene", e.GetScenes().ActiveSceneName()}, {"frame", e.GetTime().FrameCount()}};
    engine::SceneObject* player = engine::game->app.player ? engine::game->app.player(e) : nullptr;
    if (player) {
      const engine::Vec3 p = player->GetPosition();
      j["player"] = {p.x, p.y};
    }
  }
  text = j.dump();
  return text.c_str();
}

// The page's env(safe-area-inset-*), in canvas pixels: the world is drawn
// under a notch and the rounded corners, the interface's corners keep clear.
extern "C" EMSCRIPTEN_KEEPALIVE void warpling_safe_area(float top, float right, float bottom, float left) {
  if (!engine::game) return;
  auto clean = [](float v) { return v > 0 && v < 1e4f ? v : 0.0f; };  // the page's numbers, not trusted blindly
  engine::game->loop->GetEngine().GetInput().SetSafeArea({clean(top), clean(right), clean(bottom), clean(left)});
}
