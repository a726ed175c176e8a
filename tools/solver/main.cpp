// warpling-solve: searches the game's own simulation for a replay that beats
// a level, or checks one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "BeamSearch.hpp"
#include "CheckpointEvaluator.hpp"
#include "LevelGoal.hpp"
#include "ReplayCheck.hpp"
#include "Simulation.hpp"
#include "Waypoint.hpp"
#include "engine/App/Runner.hpp"

namespace fs = std::filesystem;
using namespace solver;

namespace {

const char* USAGE =
    "usage: warpling-solve LEVEL | --scene-file FILE  [--assets DIR] [--via OBJECT|X,Y]...\n"
    "                      [--radius R] [--frames N] [--seconds S] [--beam N] [--jobs N]\n"
    "                      [--no-teleporter] [--collectible NAME] [--seed N] [--out FILE|-]\n"
    "       warpling-solve --verify REPLAY [LEVEL | --scene-file FILE] [--assets DIR] [--collectible NAME]\n"
    "Without --via the waypoints are the collectible (if the level has one), then ExitDoor.\n"
    "The replay goes to ASSETS/replays/LEVEL.txt unless --out says otherwise.\n";

// Returns the exit status for bad usage, so callers can report and leave in one statement.
int Bad(const std::string& why) {
  std::cerr << "warpling-solve: " << why << " (see --help)\n";
  return 2;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Reads the options, probes the level once, then either checks a given replay or searches for one
// and confirms it. Exit status is 0 for success or help, 1 when the level is not beaten or a
// replay fails, and 2 for bad usage or an exception.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  SimulationSetup setup;
  std::vector<std::string> via;
  std::string assets, out, verify, collectible = "Collectible";
  float radius = 0.6f;
  int jobs = 4;
  SearchLimits limits;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& a = args[i];
      // Moves the loop's index past the value, so the value is never examined as an option itself;
      // that is how "--out -" gets through the test for a leading '-'.
      auto value = [&]() -> std::string {
        if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
        return args[++i];
      };
      if (a == "--help" || a == "-h") {
        std::cout << USAGE;
        return 0;
      } else if (a == "--assets") assets = value();
      else if (a == "--scene-file") setup.sceneFile = value();
      else if (a == "--via") via.push_back(value());
      else if (a == "--radius") radius = std::stof(value());
      else if (a == "--frames") limits.maxFrames = std::stol(value());
      else if (a == "--seconds") limits.seconds = std::stod(value());
      else if (a == "--beam") limits.beamWidth = std::stoi(value());
      else if (a == "--jobs") jobs = std::stoi(value());
      else if (a == "--no-teleporter") limits.teleporter = false;
      else if (a == "--collectible") collectible = value();
      else if (a == "--seed") setup.seed = std::stoull(value());
      else if (a == "--out") out = value();
      else if (a == "--verify") verify = value();
      else if (!a.empty() && a[0] == '-') return Bad("unknown option '" + a + "'");
      else if (setup.scene.empty()) setup.scene = a;
      else return Bad("one level at a time");
    }
  } catch (const std::exception& e) {
    // Also reached when a number does not parse or is out of range, since the std::sto* functions
    // throw.
    return Bad(e.what());
  }
  // A replay named after its level needs no level argument: "replays/Level7.txt" gives "Level7".
  if (setup.scene.empty() && setup.sceneFile.empty() && !verify.empty()) setup.scene = fs::path(verify).stem().string();
  // The two are equal when both are given or neither is; exactly one must be.
  if (setup.scene.empty() == setup.sceneFile.empty()) return Bad("give a level name or --scene-file");
  engine::AppIdentity app;
  app.name = "warpling";
  app.assetsVariable = "WARPLING_ASSETS";
  std::vector<std::string> lookedIn;
  setup.assetsDir = engine::FindAssetsDir(assets, app, &lookedIn);
  if (setup.assetsDir.empty()) return Bad(engine::NoAssetsMessage(lookedIn));

  try {
    // A first look at the level: its name, its collectible, the objects the waypoints name.
    std::string sceneName;
    bool hasCollectible = false;
    std::vector<Waypoint> waypoints;
    // Filled in by the probe but acted on only after the waypoints have been checked.
    std::string missingNext;
    {
      // Lives only in this block, so its engine is gone before the search or the check builds
      // another.
      Simulation probe(setup);
      sceneName = probe.StartScene();
      // Decides whether the goal demands a saved collectible; a level without the object is beaten
      // by its exit alone.
      hasCollectible = probe.FindObject(collectible) != nullptr;
      // Only the scene name is wanted here, so the collectible flag does not matter. A scene that
      // is not a level throws and ends the program with status 2.
      const std::string next = LevelGoal::For(sceneName, false).nextScene;
      if (!probe.HasScene(next)) missingNext = next;
      if (via.empty()) {
        // The collectible goes first because waypoints are reached in order and the door ends the
        // level.
        if (hasCollectible) via.push_back(collectible);
        via.push_back("ExitDoor");
      }
      for (const std::string& v : via) {
        waypoints.push_back(Waypoint::Parse(v, radius));
        // Progress counts an absent object as taken, so a misspelt name would pass as reached on
        // the first frame; it is refused here instead.
        if (!waypoints.back().object.empty() && !probe.FindObject(waypoints.back().object))
          throw std::runtime_error(sceneName + " has no object named '" + v + "'");
      }
    }
    // Follows what the level holds, not the route: a --via list that leaves out the collectible
    // still has to get it saved.
    const LevelGoal goal = LevelGoal::For(sceneName, hasCollectible);
    if (!missingNext.empty()) {
      // The exit would log an error and stay put: nothing to search for yet.
      std::printf("%s: cannot be beaten yet: the next scene, %s, is not in the build\n", sceneName.c_str(),
                  missingNext.c_str());
      return 1;
    }

    // Checking a replay needs the goal but no waypoints, so it leaves before the search is set up.
    if (!verify.empty()) {
      const CheckReport report = ReplayCheck::Run(setup, ReadFile(verify), goal);
      std::cout << (report.passed ? "ok " : "FAILED ") << report.summary << "\n";
      return report.passed ? 0 : 1;
    }

    std::string route;
    // Joins the stops with arrows, for example "Collectible -> ExitDoor". The text is used again
    // in the replay's heading.
    for (const Waypoint& w : waypoints) route += (route.empty() ? "" : " -> ") + w.Describe();
    std::cerr << "warpling-solve: " << sceneName << ": " << route << " -> " << goal.nextScene
              << (hasCollectible ? " (collectible saved)" : " (no collectible in this level)") << "\n";
    // Declared outside the block because it must outlive the evaluator and its engine.
    SearchResult result;
    {
      // The game keeps some state in statics, so one engine at a time: the
      // search's engine is gone before the fresh run below.
      CheckpointEvaluator evaluator(setup, waypoints, goal, jobs, 240);
      // Keeps a reference to the evaluator, so it has to be declared after it and go first.
      BeamSearch search(evaluator, limits);
      // Progress lines go to stderr, which leaves stdout to the result.
      result = search.Run([](const std::string& line) { std::cerr << "  " << line << "\n"; });
    }
    // The outcome is then that of the best run seen. It may have reached every waypoint without
    // the level ending, in which case the distance reads 0.
    if (!result.found) {
      std::printf(
          "%s: no replay found in %.1f s (%ld candidates, depth %d); best run reached %d of %zu waypoint(s), "
          "%.2f short of the next, at (%.2f, %.2f)\n",
          sceneName.c_str(), result.seconds, result.candidates, result.depth, result.outcome.goalsReached,
          waypoints.size(), result.outcome.distance, result.outcome.x, result.outcome.y);
      return 1;
    }
    // Releases the last held direction, so the character does not run on after the plan.
    const std::string script = result.plan.ToScript(true);
    // The search ran on forked copies; a fresh run, as the runner makes, must agree.
    const CheckReport check = ReplayCheck::Run(setup, script, goal);
    // Nothing is written unless the fresh run passes, so a replay already on disk is not replaced
    // by one that fails.
    if (!check.passed) {
      std::printf("%s: the replay found does not replay from a fresh start: %s\n", sceneName.c_str(),
                  check.summary.c_str());
      return 1;
    }
    // Built in memory first, so stdout and a file receive the same text. The heading gives the
    // load frame of the fresh run, not that of the search.
    std::ostringstream text;
    text << "# " << sceneName << ": " << route << ", found by warpling-solve; " << goal.nextScene << " loads at frame "
         << check.nextSceneFrame << "\n"
         << script;
    // Uses the name the loaded scene reported, so the default also works with --scene-file:
    // "Level7" goes to replays/Level7.txt under the assets.
    if (out.empty()) out = (fs::path(setup.assetsDir) / "replays" / (sceneName + ".txt")).string();
    if (out == "-") {
      std::cout << text.str();
    } else {
      fs::create_directories(fs::path(out).parent_path());
      std::ofstream(out, std::ios::binary) << text.str();
    }
    // Frames() is the length of the input alone; the scene normally loads at a different frame, so
    // both are printed.
    std::printf("%s: replay of %ld frames, %s loads at frame %ld%s; %ld candidates, depth %d, %.1f s -> %s\n",
                sceneName.c_str(), result.plan.Frames(), goal.nextScene.c_str(), check.nextSceneFrame,
                hasCollectible ? ", collectible saved" : "", result.candidates, result.depth, result.seconds,
                out == "-" ? "stdout" : out.c_str());
    return 0;
  } catch (const std::exception& e) {
    // Catches, among others, a scene that does not load, an unreadable replay and a search worker
    // that cannot be started.
    std::cerr << "warpling-solve: " << e.what() << "\n";
    return 2;
  }
}
