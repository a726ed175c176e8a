#include "engine/App/Runner.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "TraceWriter.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/FieldReader.hpp"

namespace engine {

namespace fs = std::filesystem;

std::string FindAssetsDir(const std::string& requested) {
  if (!requested.empty()) return requested;
  if (const char* env = std::getenv("WARPLING_ASSETS")) return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const fs::path& candidate : {exe.parent_path() / "assets", exe.parent_path() / "../share/warpling/assets"})
      if (fs::is_regular_file(candidate / "project.json", ec)) return candidate.lexically_normal().string();
  }
#ifdef WARPLING_SOURCE_ASSETS
  return WARPLING_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "warpling").string();
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  if (home && *home) return (fs::path(home) / ".local/share/warpling").string();
  // No home at all: a folder of our own under the temporary one, never the
  // working folder (which may be where the program is installed).
  return (fs::temp_directory_path() / ("warpling-" + std::to_string(getuid()))).string();
}

namespace {
long ObjectCount(const Engine& engine) {
  long n = 0;
  engine.ForEachObject([&](SceneObject&) { ++n; });
  return n;
}

nlohmann::json PlayerPosition(Engine& engine) {
  SceneObject* player = engine.FindWithTag("Player");
  if (!player) return nullptr;
  const Vec3 p = player->GetPosition();
  return {std::round(p.x * 1e4) / 1e4, std::round(p.y * 1e4) / 1e4};
}
}  // namespace

int RunHeadless(const RunOptions& options) {
  EngineOptions eo;
  eo.assetsDir = FindAssetsDir(options.assetsDir);
  eo.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  eo.seed = options.seed;
  eo.headless = true;
  eo.windowWidth = options.windowWidth;
  eo.windowHeight = options.windowHeight;

  InputScript script;
  if (!options.inputFile.empty()) {
    try {
      script = InputScript::Load(options.inputFile);
    } catch (const InputScriptError& e) {
      std::cerr << "warpling: " << e.what() << "\n";
      return 2;
    }
  }

  std::FILE* traceOut = nullptr;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(nullptr, std::fclose);
  if (options.traceFile == "-") {
    traceOut = stdout;
  } else if (!options.traceFile.empty()) {
    traceFile.reset(std::fopen(options.traceFile.c_str(), "w"));
    if (!traceFile) {
      std::cerr << "warpling: cannot write the trace to " << options.traceFile << "\n";
      return 2;
    }
    traceOut = traceFile.get();
  }

  std::unique_ptr<Engine> engine;
  try {
    engine = std::make_unique<Engine>(eo);
  } catch (const LoadError& e) {
    std::cerr << "warpling: " << e.what() << "\n";
    return 1;
  }
  std::unique_ptr<TraceWriter> trace;
  if (traceOut) {
    trace = std::make_unique<TraceWriter>(*engine, traceOut, options.traceEvents);
    engine->SetTrace(trace.get());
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
    engine->GetLifecycle().AddListener([&](AppEvent e) { trace->Write({{"type", "app"}, {"event", AppEventName(e)}}); });
  }
  bool activated = false;
  engine->GetScenes().AddSceneLoadedListener([&](Scene&) { activated = true; });

  try {
    if (!options.sceneFile.empty()) {
      engine->GetScenes().LoadSceneFile(options.sceneFile);
    } else {
      const std::string name = options.scene.empty() ? engine->GetAssets().Project().startScene : options.scene;
      if (name.empty() || !engine->GetAssets().HasScene(name)) {
        std::cerr << "warpling: unknown scene '" << name << "': it is not in the build's scene list\n";
        return 2;
      }
      engine->GetScenes().LoadScene(name);
    }
  } catch (const LoadError& e) {
    std::cerr << "warpling: " << e.what() << "\n";
    return 1;
  }
  if (trace) trace->UiIfChanged(true);

  std::string scriptError;
  engine->SetInputSource([&](InputState& input) {
    try {
      script.Apply(engine->GetTime().FrameCount() - 1, input, engine->GetUiQuery(), &engine->GetLifecycle());
    } catch (const InputScriptError& e) {
      scriptError = e.what();
      engine->RequestQuit();
    }
  });

  bool shot = false;
  long peakObjects = ObjectCount(*engine);   // a long run must not pile up objects
  for (long frame = 0; frame < options.frames && !engine->QuitRequested(); ++frame) {
    activated = false;
    engine->RunFrame(options.dt);
    if (trace) peakObjects = std::max(peakObjects, ObjectCount(*engine));
    if (trace) {
      if (options.tracePlayer)
        if (SceneObject* player = engine->FindWithTag("Player")) {
          Vec2 v;
          for (auto& m : engine->Modules())
            if (auto mv = m->BodyVelocity(*player)) v = *mv;
          trace->Write({{"type", "player"},
                        {"pos", PlayerPosition(*engine)},
                        {"vel", {std::round(v.x * 1e4) / 1e4, std::round(v.y * 1e4) / 1e4}}});
        }
      trace->UiIfChanged(activated);
    }
    if (options.screenshotFrame && *options.screenshotFrame == frame) {
      shot = true;
      bool written = false;
      for (auto& m : engine->Modules()) written = written || m->WriteScreenshot(options.screenshotFile);
      if (!written) {
        std::cerr << "warpling: the screenshot could not be written to " << options.screenshotFile << "\n";
        return 1;
      }
      // For bench/run: the wall clock when the first frame has been drawn,
      // so that start-up can be timed from outside the process.
      if (std::getenv("WARPLING_REPORT_FIRST_FRAME"))
        std::cerr << "first drawn frame at "
                  << std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count()
                  << " ns\n";
    }
  }
  if (!scriptError.empty()) {
    std::cerr << "warpling: " << scriptError << "\n";
    return 2;
  }
  if (options.screenshotFrame && !shot) {
    std::cerr << "warpling: the run ended before screenshot frame " << *options.screenshotFrame << "\n";
    return 2;
  }
  if (trace) {
    trace->Write({{"type", "end"},
                  {"scene", engine->GetScenes().ActiveSceneName()},
                  {"player", PlayerPosition(*engine)},
                  {"objects", ObjectCount(*engine)},
                  {"peakObjects", peakObjects}});
    std::fflush(traceOut);
  }
  return 0;
}

}  // namespace engine
