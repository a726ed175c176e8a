#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

// What the program that runs the engine tells it about itself; the engine
// knows no game.
struct AppIdentity {
  std::string name = "engine";   // starts every message; the data folder's and the installed assets' folder name
  std::string title = "engine";  // the window's title
  std::string assetsVariable;    // an environment variable that may name the assets folder
  // The object the trace's "player" lines and its end line follow (none: null).
  std::function<SceneObject*(Engine&)> player;
};

struct RunOptions {
  AppIdentity app;
  std::string assetsDir;  // empty: found next to the program
  std::string dataDir;    // empty: the user's data folder
  std::string scene;      // empty: the project's start scene
  std::string sceneFile;  // a scene file outside the build's list
  uint64_t seed = 1;
  int windowWidth = 1280, windowHeight = 720;  // headless: the size the frame is laid out and drawn at
  bool phone = false;                          // play as the phone build does (no Quit)
  // headless only
  long frames = 600;
  double dt = 1.0 / 60.0;
  std::string inputFile;
  std::string traceFile;  // "-" for standard output
  bool traceEvents = false, tracePlayer = false;
  std::optional<long> screenshotFrame;
  std::string screenshotFile;
  // windowed only
  bool fullscreen = false;
  std::string renderer;              // SDL's renderer name; empty: WARPLING_RENDERER, else the cheapest here
  std::optional<long> windowFrames;  // end after this many frames (--frames with a window)
};

// Exit status: 0 normal end, 2 bad input (options, scene name, input
// script), 1 a broken scene file.
int RunHeadless(const RunOptions& options);
int RunWindowed(const RunOptions& options);

// The assets folder: the one asked for, else the one the app's variable
// names, else beside the program (a build tree links them there), else in
// ../share/NAME/assets beside it (an install). None of those: empty, and
// lookedIn lists every place tried.
std::string FindAssetsDir(const std::string& requested, const AppIdentity& app,
                          std::vector<std::string>* lookedIn = nullptr);
// What a program says when FindAssetsDir found nothing.
std::string NoAssetsMessage(const std::vector<std::string>& lookedIn);
// $XDG_DATA_HOME/NAME when that is an absolute path, else ~/.local/share/NAME.
std::string DefaultDataDir(const std::string& appName);

}  // namespace engine
