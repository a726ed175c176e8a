#pragma once
// Engine-private: the game in a real window, one frame at a time. The desktop
// runner calls RunOneFrame and then sleeps until NextFrameAt; a host that
// owns the loop itself (a browser's animation frames) calls RunOneFrame only.
#include <SDL.h>

#include <memory>
#include <string>

#include "App/FramePacer.hpp"
#include "SdlInput.hpp"
#include "SdlWindowContext.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/App/Runner.hpp"

namespace engine {

class Engine;

class WindowLoop {
 public:
  // Opens the window, its renderer and the engine with the first scene.
  // Null with `status` set (and the reason on standard error) when it cannot.
  static std::unique_ptr<WindowLoop> Open(const RunOptions& options, int& status);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  // Events, one engine frame, and the present when the picture changed.
  // False once the game is over (quit, window closed, the frames asked for).
  bool RunOneFrame();
  // Seconds on SDL's performance clock when the next frame should start.
  double NextFrameAt() const { return nextFrameAt_; }
  static double Now();
  int Status() const { return status_; }
  long Presents() const { return presents_; }
  Engine& GetEngine() { return *engine_; }
  // Standard error gets frame counts at the end when WARPLING_REPORT_FRAMES is set.
  void Report() const;

 private:
  WindowLoop() = default;
  bool HandleEvents();
  void SyncSizes();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // null: painted through the window's surface
  bool surface_ = false;
  NativeWindow native_;  // what the render module draws through
  std::string rendererName_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlInput> sdlInput_;
  InputScript script_;
  std::unique_ptr<FramePacer> pacer_;
  double lastStart_ = -1, nextFrameAt_ = 0, openedAt_ = 0, quitAt_ = -1;
  double scriptDt_ = 1.0 / 60;
  long frameLimit_ = -1, frames_ = 0, presents_ = 0, late_ = 0;
  bool repaint_ = true;
  bool reportFirstFrame_ = false;
  int status_ = 0;
};

}  // namespace engine
