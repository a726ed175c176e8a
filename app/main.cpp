// warpling: the game, or with --headless the reproducible runner that the
// tests and replays use.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/App/Runner.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/SceneObject.hpp"

namespace {

// Printed by --help alone; a wrong option gets one line on stderr that points here instead.
const char* USAGE =
    "usage: warpling [--scene NAME | --scene-file FILE] [--data-dir DIR] [--assets DIR] [--seed N] [--fullscreen]\n"
    "                [--window WxH] [--renderer NAME|auto] [--input FILE] [--frames N] [--phone]\n"
    "       warpling --headless [--scene NAME] [--frames N] [--dt SECONDS] [--seed N] [--phone]\n"
    "                [--input FILE] [--trace FILE|-] [--trace-events] [--trace-player]\n"
    "                [--data-dir DIR] [--scene-file FILE] [--screenshot FRAME:FILE.png]\n"
    "                [--window WxH]\n"
    "       warpling --help | --version\n";

// True only if the whole text is one number that fits a long: "12x" uses 2 of its 3 characters and
// fails, while stol throws on empty or too large text. After a failure out may still have changed
// ("12x" leaves 12), and a minus sign is accepted, so callers test the result first and then the
// range.
bool ParseNumber(const std::string& text, long& out) {
  try {
    size_t used = 0;
    out = std::stol(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// What the engine's runners know of this game: its name and folders, and
// which object is the player (the trace follows the object tagged "Player").
engine::AppIdentity Warpling() {
  engine::AppIdentity app;
  app.name = "warpling";
  app.title = "Warpling";
  app.assetsVariable = "WARPLING_ASSETS";
  // The lookup runs when a runner calls it, not here, where no engine exists yet.
  app.player = [](engine::Engine& e) { return e.FindWithTag("Player"); };
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::RunOptions options;
  options.app = Warpling();
  bool headless = false, framesGiven = false;
  // Returns the exit status, so an error can print its reason and end main in one statement.
  auto bad = [](const std::string& why) {
    std::cerr << "warpling: " << why << " (see --help)\n";
    return 2;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it, so the loop doesn't read it as an option. It
    // takes it whatever it looks like: "--scene --phone" asks for a scene named "--phone". With
    // nothing left it returns false and leaves out unchanged.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    long n = 0;
    // Acted on as soon as it is reached: options after it are not looked at, but a wrong one
    // before it has already ended the run with 2.
    if (a == "--help" || a == "-h") {
      std::cout << "Warpling " << engine::Engine::Version() << ": a puzzle platformer with teleporters.\n" << USAGE;
      return 0;
    } else if (a == "--version") {
      std::cout << "warpling " << engine::Engine::Version() << "\n";
      return 0;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--scene") {
      if (!value(options.scene)) return bad("--scene needs a scene name");
    } else if (a == "--scene-file") {
      if (!value(options.sceneFile)) return bad("--scene-file needs a file");
    } else if (a == "--data-dir") {
      if (!value(options.dataDir)) return bad("--data-dir needs a folder");
    } else if (a == "--assets") {
      if (!value(options.assetsDir)) return bad("--assets needs a folder");
    } else if (a == "--frames") {
      // The order matters: v must be filled before it is parsed, and n parsed before its sign is
      // tested. Zero frames is accepted.
      if (!value(v) || !ParseNumber(v, n) || n < 0) return bad("--frames needs a whole number of frames");
      options.frames = n;
      framesGiven = true;
    } else if (a == "--dt") {
      if (!value(v)) return bad("--dt needs a number of seconds");
      try {
        size_t used = 0;
        options.dt = std::stod(v, &used);
        // Written as !(dt > 0) so that "nan", which stod accepts, is refused too. The throw sends
        // a bad range or trailing text ("0.5s" uses 3 of 4 characters) to the same message as text
        // that is no number.
        if (used != v.size() || !(options.dt > 0) || options.dt > 1) throw std::invalid_argument(v);
      } catch (const std::exception&) {
        return bad("--dt needs a number of seconds above 0 and at most 1");
      }
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, n) || n < 0) return bad("--seed needs a whole number");
      options.seed = static_cast<uint64_t>(n);
    } else if (a == "--input") {
      if (!value(options.inputFile)) return bad("--input needs a file");
    } else if (a == "--trace") {
      if (!value(options.traceFile)) return bad("--trace needs a file or -");
    } else if (a == "--renderer") {
      // An empty name is refused because the check after the loop takes an empty renderer to mean
      // that none was given.
      if (!value(options.renderer) || options.renderer.empty()) return bad("--renderer needs a renderer name or auto");
    } else if (a == "--phone") {
      options.phone = true;
    } else if (a == "--fullscreen") {
      options.fullscreen = true;
    } else if (a == "--trace-events") {
      options.traceEvents = true;
    } else if (a == "--trace-player") {
      options.tracePlayer = true;
    } else if (a == "--window") {
      // The window's size in pixels: a phone's shape, for screenshots and layout checks.
      const auto x = value(v) ? v.find('x') : std::string::npos;
      long w = 0, h = 0;
      // A missing value and a missing 'x' both arrive as npos, which must be tested before x + 1
      // is used. "1280x720" splits at 4 into 1280 and 720; "1280x720x2" fails because "720x2" is
      // not a whole number.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 16 ||
          h < 16 || w > 8192 || h > 8192)
        return bad("--window needs WIDTHxHEIGHT, each from 16 to 8192 pixels");
      options.windowWidth = static_cast<int>(w);
      options.windowHeight = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!value(v)) return bad("--screenshot needs FRAME:FILE.png");
      const auto colon = v.find(':');
      // The first colon splits, so the file name may hold more of them: "120:a.png" gives frame
      // 120 and "a.png". "120:" is refused for its empty file name.
      if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), n) || n < 0 || colon + 1 >= v.size())
        return bad("--screenshot needs FRAME:FILE.png");
      options.screenshotFrame = n;
      options.screenshotFile = v.substr(colon + 1);
    } else {
      return bad("unknown option '" + a + "'");
    }
  }
  // Checks on pairs of options wait until all are read, so their order on the command line makes
  // no difference.
  if (!options.scene.empty() && !options.sceneFile.empty()) return bad("give --scene or --scene-file, not both");
  if (headless && options.fullscreen) return bad("--fullscreen goes with the window, not --headless");
  if (headless && !options.renderer.empty()) return bad("--renderer goes with the window, not --headless");
  if (!headless && (!options.traceFile.empty() || options.screenshotFrame))
    return bad("--trace and --screenshot go with --headless");
  // A window gets a frame count only when --frames was given; otherwise windowFrames keeps its
  // default, whatever options.frames holds.
  if (!headless && framesGiven) options.windowFrames = options.frames;
  return headless ? engine::RunHeadless(options) : engine::RunWindowed(options);
}
