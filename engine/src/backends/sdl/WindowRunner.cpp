// The game in a real window on a desktop: one frame after another, each
// started at its time (the loop sleeps between them rather than spin a core).
#include <SDL.h>

#include <chrono>
#include <thread>

#include "WindowLoop.hpp"

namespace engine {

int RunWindowed(const RunOptions& options) {
  int status = 0;
  auto loop = WindowLoop::Open(options, status);
  if (!loop) {
    SDL_Quit();
    return status;
  }
  while (loop->RunOneFrame()) {
    const double wait = loop->NextFrameAt() - WindowLoop::Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  loop->Report();
  return loop->Status();
}

}  // namespace engine
