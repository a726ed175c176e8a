/*
 * Finds the folders a game reads and writes, then runs it headless for a set number of frames,
 * with optional scripted input, trace and screenshot. RunHeadless checks the script and output
 * paths before it builds the engine, and adds the trace listeners before the first scene load. The
 * input callback runs inside the engine's frame, so it hands errors out through a shared string
 * and a quit request, read after the loop. The result is 0 on success, 1 when assets, loading or a
 * final write fail, and 2 when an option or the script cannot be carried out.
 */
#include "engine/App/Runner.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "Core/OutputFile.hpp"
#include "TraceWriter.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/FieldReader.hpp"

namespace engine {

namespace fs = std::filesystem;

// The first match wins: the requested folder, the environment variable, then two places relative
// to the program. The first two are returned unchecked, so a wrong one fails at loading instead of
// falling through to the next. An empty result means nothing was found, and lookedIn, if given,
// then holds the places tried.
std::string FindAssetsDir(const std::string& requested, const AppIdentity& app, std::vector<std::string>* lookedIn) {
  if (!requested.empty()) return requested;
  auto tried = [&](const std::string& where) {
    if (lookedIn) lookedIn->push_back(where);
  };
  if (!app.assetsVariable.empty()) {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(app.assetsVariable.c_str()); env && *env) return env;
    tried("$" + app.assetsVariable + " (not set)");
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    tried("beside the program (/proc/self/exe cannot be read: " + ec.message() + ")");
    return "";
  }
  for (const fs::path& candidate :
       {exe.parent_path() / "assets", exe.parent_path() / ".." / "share" / app.name / "assets"}) {
    // Resolves the ".." by text alone: for /usr/bin/game and an app named game, the second
    // candidate reads /usr/share/game/assets, which also looks better in the message.
    const fs::path folder = candidate.lexically_normal();
    if (fs::is_regular_file(folder / "project.json", ec)) return folder.string();
    tried(folder.string());
  }
  return "";
}

std::string NoAssetsMessage(const std::vector<std::string>& lookedIn) {
  std::string message = "no assets found (a folder with project.json); looked in:";
  for (const auto& where : lookedIn) message += "\n  " + where;
  return message + "\ngive the folder with --assets DIR";
}

std::string DefaultDataDir(const std::string& appName) {
  // A relative one is to be ignored (the XDG rules): it would put the saves
  // wherever the game happened to be started.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return (fs::path(xdg) / appName).string();
  const char* home = std::getenv("HOME");
  // An empty HOME is treated like a missing one, and the user database is asked instead. It may
  // have no entry for this user, so home is tested again below.
  if (!home || !*home)
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  if (home && *home) return (fs::path(home) / ".local/share" / appName).string();
  // No home at all: a folder of our own under the temporary one, never the
  // working folder (which may be where the program is installed).
  return (fs::temp_directory_path() / (appName + "-" + std::to_string(getuid()))).string();
}

namespace {
long ObjectCount(const Engine& engine) {
  long n = 0;
  engine.ForEachObject([&](SceneObject&) { ++n; });
  return n;
}

SceneObject* Player(const AppIdentity& app, Engine& engine) { return app.player ? app.player(engine) : nullptr; }

// Gives x and y rounded to four decimals, 1.23456 becoming 1.2346, so that traces do not differ in
// noise digits. Without a player the value is JSON null.
nlohmann::json PlayerPosition(SceneObject* player) {
  if (!player) return nullptr;
  const Vec3 p = player->GetPosition();
  return {std::round(p.x * 1e4) / 1e4, std::round(p.y * 1e4) / 1e4};
}
}  // namespace

int RunHeadless(const RunOptions& options) {
  const AppIdentity& app = options.app;
  const std::string say = app.name + ": ";
  EngineOptions eo;
  std::vector<std::string> lookedIn;
  eo.assetsDir = FindAssetsDir(options.assetsDir, app, &lookedIn);
  if (eo.assetsDir.empty()) {
    std::cerr << say << NoAssetsMessage(lookedIn) << "\n";
    return 1;
  }
  eo.dataDir = options.dataDir.empty() ? DefaultDataDir(app.name) : options.dataDir;
  eo.seed = options.seed;
  if (options.phone) eo.canQuit = false;
  eo.headless = true;
  eo.windowWidth = options.windowWidth;
  eo.windowHeight = options.windowHeight;

  InputScript script;
  if (!options.inputFile.empty()) {
    try {
      script = InputScript::Load(options.inputFile);
    } catch (const InputScriptError& e) {
      std::cerr << say << e.what() << "\n";
      return 2;
    }
  }

  // Refused before the run rather than after it; the write checks again.
  if (options.screenshotFrame) {
    std::error_code ec;
    const auto status = fs::status(options.screenshotFile, ec);
    // A path that does not exist yet passes, as the file will be created; folders and devices are
    // refused.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
      std::cerr << say << "cannot write the screenshot to " << options.screenshotFile << ": is not a regular file\n";
      return 2;
    }
  }

  std::FILE* traceOut = nullptr;
  // Owns the trace file so that each early return closes it. Standard output goes into traceOut
  // only and is therefore never closed here.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(nullptr, std::fclose);
  if (options.traceFile == "-") {
    traceOut = stdout;
  } else if (!options.traceFile.empty()) {
    std::string problem;
    const int fd = OpenOutputFile(options.traceFile, true, problem);
    if (fd >= 0) traceFile.reset(::fdopen(fd, "w"));
    if (!traceFile) {
      // When fdopen fails it does not take over the descriptor, so it must be closed by hand.
      if (fd >= 0) ::close(fd);
      std::cerr << say << "cannot write the trace to " << options.traceFile << ": "
                << (problem.empty() ? std::strerror(errno) : problem) << "\n";
      return 2;
    }
    traceOut = traceFile.get();
  }

  std::unique_ptr<Engine> engine;
  try {
    engine = std::make_unique<Engine>(eo);
  } catch (const LoadError& e) {
    std::cerr << say << e.what() << "\n";
    return 1;
  }
  std::unique_ptr<TraceWriter> trace;
  if (traceOut) {
    trace = std::make_unique<TraceWriter>(*engine, traceOut, options.traceEvents);
    engine->SetTrace(trace.get());
    // Log lines go into the trace through the sink below instead of to stderr.
    engine->GetLog().SetEchoToStderr(false);
    engine->GetLog().AddSink([&](LogLevel level, const std::string& message) {
      trace->Write({{"type", "log"}, {"level", LogLevelName(level)}, {"message", message}});
    });
    engine->GetSettings().SetWriteListener([&](const std::string& key, const std::variant<int32_t, std::string>& v) {
      nlohmann::json value = std::holds_alternative<int32_t>(v) ? nlohmann::json(std::get<int32_t>(v))
                                                                : nlohmann::json(std::get<std::string>(v));
      trace->Write({{"type", "prefs"}, {"key", key}, {"value", value}});
    });
    engine->GetScenes().AddSceneLoadedListener([&](Scene& scene) {
      trace->Write({{"type", "scene"}, {"name", scene.GetName()}});
    });
    engine->GetLifecycle().AddListener([&](AppEvent e) {
      trace->Write({{"type", "app"}, {"event", AppEventName(e)}});
    });
  }
  bool activated = false;
  engine->GetScenes().AddSceneLoadedListener([&](Scene&) { activated = true; });

  try {
    if (!options.sceneFile.empty()) {
      engine->GetScenes().LoadSceneFile(options.sceneFile);
    } else {
      // A scene file given by path takes precedence and is not checked against the scene list; a
      // name is, and an empty name means the project's start scene.
      const std::string name = options.scene.empty() ? engine->GetAssets().Project().startScene : options.scene;
      if (name.empty() || !engine->GetAssets().HasScene(name)) {
        std::cerr << say << "unknown scene '" << name << "': it is not in the build's scene list\n";
        return 2;
      }
      engine->GetScenes().LoadScene(name);
    }
  } catch (const LoadError& e) {
    std::cerr << say << e.what() << "\n";
    return 1;
  }
  // A scene's interface is traced as it is first drawn: after the frame that
  // runs its first-enabled callbacks (buttons lock themselves there), never
  // as it stands between activation and those callbacks.
  bool uiSettling = true;

  std::string scriptError;
  engine->SetInputSource([&](InputState& input) {
    try {
      // FrameCount is already raised while a frame runs, so one is taken off to match scripts,
      // which count from 0.
      script.Apply(engine->GetTime().FrameCount() - 1, input, engine->GetUiQuery(), &engine->GetLifecycle());
    } catch (const InputScriptError& e) {
      scriptError = e.what();
      // The loop below sees the request and stops after this frame; the stored message then
      // decides the exit code.
      engine->RequestQuit();
    }
  });

  bool shot = false;
  long peakObjects = ObjectCount(*engine);  // a long run must not pile up objects
  for (long frame = 0; frame < options.frames && !engine->QuitRequested(); ++frame) {
    // Cleared before each frame so that afterwards it tells whether a scene was loaded during this
    // one.
    activated = false;
    engine->RunFrame(options.dt);
    // Counting walks through all objects, so it is done only when the trace will report the peak.
    if (trace) peakObjects = std::max(peakObjects, ObjectCount(*engine));
    if (trace) {
      if (options.tracePlayer)
        if (SceneObject* player = Player(app, *engine)) {
          Vec2 v;
          for (auto& m : engine->Modules())
            if (auto mv = m->BodyVelocity(*player)) v = *mv;
          trace->Write({{"type", "player"},
                        {"pos", PlayerPosition(player)},
                        {"vel", {std::round(v.x * 1e4) / 1e4, std::round(v.y * 1e4) / 1e4}}});
        }
      if (activated) {
        // No interface line is written for a frame that loaded a scene. With a load in frame 5,
        // the line comes after frame 6 and is forced, even if the elements look the same as
        // before; another load in frame 6 puts it off again.
        uiSettling = true;
      } else {
        trace->UiIfChanged(uiSettling);
        uiSettling = false;
      }
    }
    if (options.screenshotFrame && *options.screenshotFrame == frame) {
      shot = true;
      bool written = false;
      // Modules are asked in turn until one writes the file; the short circuit keeps later ones
      // from overwriting it.
      for (auto& m : engine->Modules()) written = written || m->WriteScreenshot(options.screenshotFile);
      if (!written) {
        std::cerr << say << "the screenshot could not be written to " << options.screenshotFile << "\n";
        return 1;
      }
      // For bench/run: the wall clock when the first frame has been drawn,
      // so that start-up can be timed from outside the process.
      if (std::getenv("WARPLING_REPORT_FIRST_FRAME"))
        std::cerr << "first drawn frame at "
                  << std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count()
                  << " ns\n";
    }
  }
  // Tested before the missed screenshot, because a script error ends the run early and would
  // otherwise be reported as that.
  if (!scriptError.empty()) {
    std::cerr << say << scriptError << "\n";
    return 2;
  }
  if (options.screenshotFrame && !shot) {
    std::cerr << say << "the run ended before screenshot frame " << *options.screenshotFrame << "\n";
    return 2;
  }
  // Comes before the end line, so that anything it still logs stands ahead of it in the trace.
  engine->GetLog().FlushRepeats(true);
  if (trace) {
    trace->Write({{"type", "end"},
                  {"scene", engine->GetScenes().ActiveSceneName()},
                  {"player", PlayerPosition(Player(app, *engine))},
                  {"objects", ObjectCount(*engine)},
                  {"peakObjects", peakObjects}});
    // A full disk shows only here, as the buffered lines go out.
    bool written = std::fflush(traceOut) == 0 && !std::ferror(traceOut);
    // Saved now because the fclose below may change errno.
    const int error = errno;
    // fclose stands first in the expression so that it runs even after a failed flush. release()
    // gives up ownership, or the file would be closed a second time on return.
    if (traceFile) written = std::fclose(traceFile.release()) == 0 && written;
    if (!written) {
      std::cerr << say << "the trace could not be written to " << options.traceFile << ": "
                << std::strerror(errno ? errno : error) << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
