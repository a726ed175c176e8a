// The game in a real window. Drawing and sound come from the modules; this
// file owns the window's life: events, timing, fullscreen, quitting.
#include <SDL.h>

#include <iostream>

#include "SdlInput.hpp"
#include "engine/App/Runner.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/FieldReader.hpp"

namespace engine {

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
  SDL_Window* window = SDL_CreateWindow("Warpling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, eo.windowWidth,
                                        eo.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::cerr << "warpling: cannot open a window: " << SDL_GetError() << "\n";
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  int status = 0;
  {
    std::unique_ptr<Engine> engine;
    try {
      engine = std::make_unique<Engine>(eo);
      const std::string name = options.scene.empty() ? engine->GetAssets().Project().startScene : options.scene;
      if (!options.sceneFile.empty()) engine->GetScenes().LoadSceneFile(options.sceneFile);
      else engine->GetScenes().LoadScene(name);
    } catch (const LoadError& e) {
      std::cerr << "warpling: " << e.what() << "\n";
      status = 1;
    }
    bool running = status == 0;
    SdlInput sdlInput;
    Uint64 last = SDL_GetPerformanceCounter();
    while (running) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) running = false;
        else sdlInput.Handle(ev, engine->GetInput());
      }
      const Uint64 now = SDL_GetPerformanceCounter();
      const double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      last = now;
      engine->RunFrame(dt);
      SDL_SetRenderDrawColor(renderer, 24, 20, 40, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      if (engine->QuitRequested()) running = false;
    }
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace engine
