// The game in a real window. Drawing and sound come from the modules; this
// file owns the window's life: events, timing, fullscreen, focus, quitting.
#include <SDL.h>

#include <iostream>
#include <optional>

#include "SdlInput.hpp"
#include "SdlWindowContext.hpp"
#include "engine/App/Runner.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/FieldReader.hpp"

namespace engine {

namespace {

// The player's last choice, restored at the next start.
constexpr const char* FULLSCREEN_KEY = "window_fullscreen";

bool IsFullscreenToggle(const SDL_Event& ev) {
  if (ev.type != SDL_KEYDOWN || ev.key.repeat) return false;
  const SDL_Keycode k = ev.key.keysym.sym;
  return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT));
}

Vec2 OutputSize(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// The game draws in the renderer's pixels (all of them on a high-DPI screen,
// so nothing is blurred by an upscale); touches arrive as fractions and
// become those pixels; the mouse arrives in window points and is scaled.
void SyncSizes(SDL_Window* window, SDL_Renderer* renderer, InputState& input, SdlInput& sdlInput) {
  const Vec2 pixels = OutputSize(renderer);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  input.SetWindowSize(pixels);
  sdlInput.SetPointerScale({w > 0 ? pixels.x / static_cast<float>(w) : 1.0f, h > 0 ? pixels.y / static_cast<float>(h) : 1.0f});
}

// Frames are paced by vsync; when the driver gives none (software renderer,
// some virtual displays) we wait ourselves rather than spin a core.
double FrameFloorSeconds(SDL_Window* window, SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC)) return 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
  return 1.0 / hz;
}

std::optional<AppEvent> LifecycleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_APP_WILLENTERBACKGROUND: return AppEvent::WillEnterBackground;
    case SDL_APP_DIDENTERBACKGROUND: return AppEvent::DidEnterBackground;
    case SDL_APP_WILLENTERFOREGROUND: return AppEvent::WillEnterForeground;
    case SDL_APP_DIDENTERFOREGROUND: return AppEvent::DidEnterForeground;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return AppEvent::FocusLost;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return AppEvent::FocusGained;
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

int RunWindowed(const RunOptions& options) {
  EngineOptions eo;
  eo.assetsDir = FindAssetsDir(options.assetsDir);
  eo.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  eo.seed = options.seed;
  eo.headless = false;
  eo.windowWidth = options.windowWidth;
  eo.windowHeight = options.windowHeight;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "warpling: cannot start the video system: " << SDL_GetError() << "\n";
    return 1;
  }
  // Hidden until the remembered fullscreen choice is applied, so it never
  // flashes up as a window first.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  SDL_Window* window = SDL_CreateWindow("Warpling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, eo.windowWidth,
                                        eo.windowHeight, flags);
  if (!window) {
    std::cerr << "warpling: cannot open a window: " << SDL_GetError() << "\n";
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::cerr << "warpling: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  NativeWindow native{renderer};
  eo.window = &native;
  int status = 0;
  {
    std::unique_ptr<Engine> engine;
    try {
      engine = std::make_unique<Engine>(eo);
      const std::string name = options.scene.empty() ? engine->GetAssets().Project().startScene : options.scene;
      if (!options.sceneFile.empty()) engine->GetScenes().LoadSceneFile(options.sceneFile);
      else if (!engine->GetAssets().HasScene(name)) {
        std::cerr << "warpling: unknown scene '" << name << "': it is not in the build's scene list\n";
        status = 2;
      } else engine->GetScenes().LoadScene(name);
    } catch (const LoadError& e) {
      std::cerr << "warpling: " << e.what() << "\n";
      status = 1;
    }
    bool running = status == 0;
    SdlInput sdlInput;
    if (running) {
      if (options.fullscreen || engine->GetSettings().GetInt(FULLSCREEN_KEY, 0) == 1)
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      SDL_ShowWindow(window);
      SyncSizes(window, renderer, engine->GetInput(), sdlInput);
    }
    const double frameFloor = FrameFloorSeconds(window, renderer);
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (running) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT || ev.type == SDL_APP_TERMINATING) {
          running = false;
        } else if (IsFullscreenToggle(ev)) {
          const bool full = !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
          if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            engine->GetSettings().SetInt(FULLSCREEN_KEY, full ? 1 : 0);   // on disk at once
        } else if (auto app = LifecycleEvent(ev)) {
          // Pads keep their own copy of what is held: let that go too.
          if (Lifecycle::Pauses(*app)) sdlInput.ReleaseAll(engine->GetInput());
          engine->GetLifecycle().Post(*app);
        } else {
          sdlInput.Handle(ev, engine->GetInput());
        }
        if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                           ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
          SyncSizes(window, renderer, engine->GetInput(), sdlInput);
      }
      Uint64 now = SDL_GetPerformanceCounter();
      double dt = static_cast<double>(now - last) / ticks;
      if (dt < frameFloor) {
        SDL_Delay(static_cast<Uint32>((frameFloor - dt) * 1000));
        now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - last) / ticks;
      }
      last = now;
      // A stall (window dragged, debugger, a phone back from the background)
      // must not become one huge step.
      if (dt > 0.1) dt = 0.1;
      engine->RunFrame(dt);   // the render module paints during the frame
      SDL_RenderPresent(renderer);
      if (engine->QuitRequested()) running = false;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace engine
