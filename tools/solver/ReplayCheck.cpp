/*
 * Plays a script in a newly built simulation with its own temporary data folder and reports how
 * the level ended. Run collects the facts frame by frame, then turns the first problem found into
 * the summary; no problem means a pass.
 */
#include "ReplayCheck.hpp"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/App/InputScript.hpp"

namespace solver {

namespace {
class FreshFolder {
 public:
  FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "warpling-solve-XXXXXX").string();
    // mkdtemp fills in the X's in place; if it fails, path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~FreshFolder() {
    // The error_code overload keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
}  // namespace

// With 300 extra frames, a last command at 3500 allows 3800 frames and one at 1000 allows 3600.
CheckReport ReplayCheck::Run(SimulationSetup setup, const std::string& script, const LevelGoal& goal,
                             long extraFrames) {
  CheckReport report;
  // A replay may let the character run on after its last command, as the replay test allows.
  const long frames = std::max(3600L, engine::InputScript::Parse(script).LastFrame() + extraFrames);
  FreshFolder data;
  setup.dataDir = data.Path();
  Simulation sim(setup);
  sim.SetScript(script);
  // Goes on for up to 30 frames after the next scene loads, so an error or another load right
  // behind it still counts.
  while (sim.FramesRun() < frames && (report.nextSceneFrame < 0 || sim.FramesRun() < report.nextSceneFrame + 30)) {
    sim.RunFrame();
    if (report.nextSceneFrame < 0 && goal.NextSceneLoaded(sim)) report.nextSceneFrame = sim.FramesRun();
  }
  report.collectibleSaved = goal.CollectibleSaved(sim);
  std::string why;
  if (!sim.Errors().empty()) why = "an error was logged: " + sim.Errors().front();
  else if (goal.WrongSceneLoaded(sim))
    why = "another scene loaded (a death reloads the level): " + sim.LaterScenes().front();
  else if (report.nextSceneFrame < 0) why = goal.nextScene + " never loaded";
  else if (goal.needsCollectible && !report.collectibleSaved) why = "the collectible was not saved";
  report.passed = why.empty();
  report.summary = report.passed ? sim.StartScene() + ": " + goal.nextScene + " loads at frame " +
                                       std::to_string(report.nextSceneFrame) +
                                       (goal.needsCollectible ? ", collectible saved" : "")
                                 : sim.StartScene() + ": " + why;
  return report;
}

}  // namespace solver
