// The game in a real window. Drawing and sound come from the modules; this
// file owns the window's life: events, timing, fullscreen, quitting.
#include <SDL.h>

#include <iostream>

#include "SdlInput.hpp"
#include "SdlWindowContext.hpp"
#include "engine/App/Runner.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/FieldReader.hpp"

namespace engine {

namespace {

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

}  // namespace

int RunWindowed(const RunOptions& options) {
  EngineOptions eo;
  eo.assetsDir = FindAssetsDir(options.assetsDir);
  eo.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  eo.seed = options.seed;
  eo.headless = false;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << "warpling: cannot start the video system: " << SDL_GetError() << "\n";
    return 1;
  }
  // Window pixels and drawing pixels stay the same, so touches need no scaling.
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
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
  SdlWindowContext::SetRenderer(renderer);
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
    if (running) engine->GetInput().SetWindowSize(OutputSize(renderer));
    Uint64 last = SDL_GetPerformanceCounter();
    while (running) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) {
          running = false;
        } else if (IsFullscreenToggle(ev)) {
          const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          sdlInput.ReleaseAll(engine->GetInput());
        } else {
          sdlInput.Handle(ev, engine->GetInput());
        }
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          engine->GetInput().SetWindowSize(OutputSize(renderer));
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
      // A stall (window dragged, debugger) must not become one huge step.
      if (dt > 0.1) dt = 0.1;
      engine->RunFrame(dt);   // the render module paints during the frame
      SDL_RenderPresent(renderer);
      if (engine->QuitRequested()) running = false;
    }
  }
  SdlWindowContext::SetRenderer(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace engine
