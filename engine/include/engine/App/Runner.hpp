#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RunOptions {
  std::string assetsDir;                 // empty: found next to the program
  std::string dataDir;                   // empty: the user's data folder
  std::string scene;                     // empty: the project's start scene
  std::string sceneFile;                 // a scene file outside the build's list
  uint64_t seed = 1;
  int windowWidth = 1280, windowHeight = 720;   // headless: the size the frame is laid out and drawn at
  // headless only
  long frames = 600;
  double dt = 1.0 / 60.0;
  std::string inputFile;
  std::string traceFile;                 // "-" for standard output
  bool traceEvents = false, tracePlayer = false;
  std::optional<long> screenshotFrame;
  std::string screenshotFile;
  // windowed only
  bool fullscreen = false;
  std::string renderer;                  // SDL's renderer name; empty: WARPLING_RENDERER, else the cheapest here
  std::optional<long> windowFrames;      // end after this many frames (--frames with a window)
};

// Exit status: 0 normal end, 2 bad input (options, scene name, input
// script), 1 a broken scene file.
int RunHeadless(const RunOptions& options);
int RunWindowed(const RunOptions& options);

std::string FindAssetsDir(const std::string& requested);
std::string DefaultDataDir();

}  // namespace engine
