#include "WindowLoop.hpp"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "Render/RenderSystem.hpp"
#include "SdlWindowContext.hpp"
#include "engine/Core/Engine.hpp"

namespace engine {

namespace {

// The player's last choice, restored at the next start.
constexpr const char* FULLSCREEN_KEY = "window_fullscreen";

bool IsFullscreenToggle(const SDL_Event& ev) {
  if (ev.type != SDL_KEYDOWN || ev.key.repeat) return false;
  const SDL_Keycode k = ev.key.keysym.sym;
  return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT));
}

std::optional<AppEvent> LifecycleEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      return AppEvent::WillEnterBackground;
    case SDL_APP_DIDENTERBACKGROUND:
      return AppEvent::DidEnterBackground;
    case SDL_APP_WILLENTERFOREGROUND:
      return AppEvent::WillEnterForeground;
    case SDL_APP_DIDENTERFOREGROUND:
      return AppEvent::DidEnterForeground;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return AppEvent::FocusLost;
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return AppEvent::FocusGained;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

double RefreshPeriod(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  return 1.0 / hz;
}

// OpenGL on a software rasteriser (Mesa's llvmpipe: what a machine without a
// GPU gets) costs many times SDL's own software renderer for our frames.
bool IsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned GL_RENDERER_NAME = 0x1F01;
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  if (!name) return false;
  const char* n = reinterpret_cast<const char*>(name);
  return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "swrast") ||
         std::strstr(n, "Software Rasterizer");
}

// Linux with no GPU device at all: do not even try OpenGL.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  return !std::filesystem::exists("/dev/dri", ec);
#else
  return false;
#endif
}

int DriverIndex(const std::string& name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
  }
  return -1;
}

std::string DriverNames() {
  std::string names;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0) names += std::string(names.empty() ? "" : ", ") + info.name;
  }
  return names;
}

// What draws the window: an SDL renderer on it, or (null renderer, `surface`
// set) our own software painting shown through the window's surface.
// `wanted`: SDL's name of a renderer ("software" is ours), or empty/"auto"
// for the cheapest that works here; SDL_RENDER_DRIVER, when set, is kept.
SDL_Renderer* CreateRenderer(SDL_Window* window, std::string wanted, bool& surface, int& status,
                             const std::string& say) {
  surface = false;
  if (wanted.empty() || wanted == "auto") {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    wanted = hint && *hint ? hint : "";
  }
  if (wanted == "software" || (wanted.empty() && NoGpuDevice())) {
    surface = true;
    return nullptr;
  }
  if (!wanted.empty()) {
    const int index = DriverIndex(wanted);
    if (index < 0) {
      std::cerr << say << "no renderer '" << wanted << "' here (there are: " << DriverNames() << ", auto)\n";
      status = 2;
      return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, index, SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
      std::cerr << say << "the renderer '" << wanted << "' does not start: " << SDL_GetError() << "\n";
      status = 1;
    }
    return r;
  }
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r && IsSoftwareGl(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  surface = !r;
  return r;
}

double EnvSeconds(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return -1;
  char* end = nullptr;
  const double s = std::strtod(v, &end);
  return end && *end == 0 && s > 0 ? s : -1;
}

}  // namespace

double WindowLoop::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::unique_ptr<WindowLoop> WindowLoop::Open(const RunOptions& options, int& status) {
  status = 0;
  std::unique_ptr<WindowLoop> loop(new WindowLoop());
  const std::string say = options.app.name + ": ";
  EngineOptions eo;
  std::vector<std::string> lookedIn;
  eo.assetsDir = FindAssetsDir(options.assetsDir, options.app, &lookedIn);
  if (eo.assetsDir.empty()) {
    std::cerr << say << NoAssetsMessage(lookedIn) << "\n";
    status = 1;
    return nullptr;
  }
  eo.dataDir = options.dataDir.empty() ? DefaultDataDir(options.app.name) : options.dataDir;
  eo.seed = options.seed;
  if (options.phone) eo.canQuit = false;
  eo.headless = false;
  eo.windowWidth = options.windowWidth;
  eo.windowHeight = options.windowHeight;
  if (!options.inputFile.empty()) {
    loop->scriptDt_ = options.dt;
    try {
      loop->script_ = InputScript::Load(options.inputFile);
    } catch (const InputScriptError& e) {
      std::cerr << say << e.what() << "\n";
      status = 2;
      return nullptr;
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::cerr << say << "cannot start the video system: " << SDL_GetError() << "\n";
    status = 1;
    return nullptr;
  }
  // Hidden until the remembered fullscreen choice is applied, so it never
  // flashes up as a window first.
  // In a page the canvas keeps one pixel per CSS pixel and the browser
  // scales it up to the screen once, with nearest filtering: drawing costs
  // the same at any pixel ratio (software WebGL at 3x could not keep up).
#ifdef __EMSCRIPTEN__
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
#else
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
#endif
  loop->window_ = SDL_CreateWindow(options.app.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   eo.windowWidth, eo.windowHeight, flags);
  if (!loop->window_) {
    std::cerr << say << "cannot open a window: " << SDL_GetError() << "\n";
    status = 1;
    return nullptr;
  }
  std::string wanted = options.renderer;
  if (wanted.empty())
    if (const char* env = std::getenv("WARPLING_RENDERER")) wanted = env;
  loop->renderer_ = CreateRenderer(loop->window_, wanted, loop->surface_, status, say);
  if (status != 0) return nullptr;
  if (loop->surface_) {
    // Else SDL shows the surface through an OpenGL texture: on a machine
    // without a GPU that alone costs more than painting the frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(loop->window_)) {
      std::cerr << say << "cannot draw in the window: " << SDL_GetError() << "\n";
      status = 1;
      return nullptr;
    }
    loop->rendererName_ = "software";
    loop->native_.surfaceWindow = loop->window_;
  } else {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(loop->renderer_, &info) == 0) loop->rendererName_ = info.name;
    loop->native_.renderer = loop->renderer_;
  }
  eo.window = &loop->native_;
  try {
    loop->engine_ = std::make_unique<Engine>(eo);
    Engine& engine = *loop->engine_;
    const std::string name = options.scene.empty() ? engine.GetAssets().Project().startScene : options.scene;
    if (!options.sceneFile.empty()) engine.GetScenes().LoadSceneFile(options.sceneFile);
    else if (!engine.GetAssets().HasScene(name)) {
      std::cerr << say << "unknown scene '" << name << "': it is not in the build's scene list\n";
      status = 2;
      return nullptr;
    } else engine.GetScenes().LoadScene(name);
  } catch (const LoadError& e) {
    std::cerr << say << e.what() << "\n";
    status = 1;
    return nullptr;
  }
  Engine& engine = *loop->engine_;
  if (!loop->script_.Commands().empty()) {
    WindowLoop* self = loop.get();
    engine.SetInputSource([self, say](InputState& input) {
      Engine& e = *self->engine_;
      try {
        self->script_.Apply(e.GetTime().FrameCount() - 1, input, e.GetUiQuery(), &e.GetLifecycle());
      } catch (const InputScriptError& err) {
        std::cerr << say << err.what() << "\n";
        self->status_ = 2;
        e.RequestQuit();
      }
    });
  }
  loop->sdlInput_ = std::make_unique<SdlInput>();
  if (options.fullscreen || engine.GetSettings().GetInt(FULLSCREEN_KEY, 0) == 1)
    SDL_SetWindowFullscreen(loop->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowWindow(loop->window_);
  loop->SyncSizes();
  loop->pacer_ = std::make_unique<FramePacer>(RefreshPeriod(loop->window_));
  loop->frameLimit_ = options.windowFrames.value_or(-1);
  loop->openedAt_ = Now();
  // For tests and bench/run: a run of a set length of wall time.
  const double seconds = EnvSeconds("WARPLING_QUIT_AFTER");
  loop->quitAt_ = seconds > 0 ? loop->openedAt_ + seconds : -1;
  loop->reportFirstFrame_ = std::getenv("WARPLING_REPORT_FIRST_FRAME") != nullptr;
  return loop;
}

WindowLoop::~WindowLoop() {
  engine_.reset();
  sdlInput_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// The game draws in the renderer's pixels (all of them on a high-DPI screen,
// so nothing is blurred by an upscale); touches arrive as fractions and
// become those pixels; the mouse arrives in window points and is scaled.
void WindowLoop::SyncSizes() {
  int pw = 0, ph = 0, w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  else SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &w, &h);
  const Vec2 pixels{static_cast<float>(pw), static_cast<float>(ph)};
  engine_->GetInput().SetWindowSize(pixels);
  sdlInput_->SetPointerScale(
      {w > 0 ? pixels.x / static_cast<float>(w) : 1.0f, h > 0 ? pixels.y / static_cast<float>(h) : 1.0f});
}

bool WindowLoop::HandleEvents() {
  Engine& engine = *engine_;
  SDL_Event ev;
  bool running = true;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_QUIT || ev.type == SDL_APP_TERMINATING) {
      running = false;
    } else if (IsFullscreenToggle(ev)) {
      const bool full = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
      if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        engine.GetSettings().SetInt(FULLSCREEN_KEY, full ? 1 : 0);  // on disk at once
    } else if (auto app = LifecycleEvent(ev)) {
      // Pads keep their own copy of what is held: let that go too.
      if (Lifecycle::Pauses(*app)) sdlInput_->ReleaseAll(engine.GetInput());
      engine.GetLifecycle().Post(*app);
    } else {
      sdlInput_->Handle(ev, engine.GetInput());
    }
    if (ev.type == SDL_WINDOWEVENT) {
      const auto e = ev.window.event;
      if (e == SDL_WINDOWEVENT_SIZE_CHANGED || e == SDL_WINDOWEVENT_DISPLAY_CHANGED) SyncSizes();
      // What was on screen may be gone: the next frame is shown whatever it holds.
      if (e == SDL_WINDOWEVENT_EXPOSED || e == SDL_WINDOWEVENT_SIZE_CHANGED || e == SDL_WINDOWEVENT_SHOWN ||
          e == SDL_WINDOWEVENT_RESTORED || e == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        repaint_ = true;
    }
    if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) repaint_ = true;
  }
  return running;
}

bool WindowLoop::RunOneFrame() {
  const double start = Now();
  bool running = HandleEvents();
  // A stall (window dragged, debugger, a phone back from the background)
  // must not become one huge step. A script's frames are its own length, as
  // headless, so that it plays the same whatever the machine's pace.
  // A frame that began more than half a period late left the last picture up twice.
  if (lastStart_ >= 0 && start - lastStart_ > pacer_->Period() * 1.5) ++late_;
  double dt = lastStart_ < 0 ? pacer_->Period() : std::min(0.1, start - lastStart_);
  if (!script_.Commands().empty()) dt = scriptDt_;
  lastStart_ = start;
  RenderSystem* render = RenderSystem::Of(*engine_);
  if (render && repaint_) render->RequestRepaint();
  repaint_ = false;
  engine_->RunFrame(dt);  // the render module paints during the frame, when the picture changed
  const bool painted = !render || render->PaintedLastFrame();
  if (painted) {
    if (renderer_) SDL_RenderPresent(renderer_);
    else SDL_UpdateWindowSurface(window_);
    ++presents_;
    if (reportFirstFrame_ && presents_ == 1)
      std::cerr << "first shown frame at "
                << std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count()
                << " ns\n";
  }
  ++frames_;
  const double end = Now();
  nextFrameAt_ = pacer_->FrameEnded(end, painted);
  if (engine_->QuitRequested()) running = false;
  if (frameLimit_ >= 0 && frames_ >= frameLimit_) running = false;
  if (quitAt_ > 0 && end >= quitAt_) running = false;
  return running;
}

void WindowLoop::Report() const {
  if (!std::getenv("WARPLING_REPORT_FRAMES")) return;
  std::cerr << "window frames: " << frames_ << " run, " << presents_ << " shown in " << (Now() - openedAt_) << " s, "
            << late_ << " late; renderer " << rendererName_ << ", paced by "
            << (pacer_->TrustsVsync() ? "vsync" : "sleep") << "\n";
}

}  // namespace engine
