#pragma once
// The headless game played over an input script, and the trace it writes:
// one JSON object a line, with the bus events and the character every frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

namespace testing_support {

struct Trace {
  std::vector<nlohmann::json> lines;

  std::vector<nlohmann::json> Of(const std::string& type) const {
    std::vector<nlohmann::json> out;
    for (auto& l : lines)
      if (l["type"] == type) out.push_back(l);
    return out;
  }
  // The first line of that type and name; null when there is none.
  nlohmann::json First(const std::string& type, const std::string& name) const {
    for (auto& l : lines)
      if (l["type"] == type && l.value("name", "") == name) return l;
    return nullptr;
  }
  // The frame of the first line of that type and name, or -1.
  int FrameOf(const std::string& type, const std::string& name) const {
    const nlohmann::json l = First(type, name);
    return l.is_null() ? -1 : l["frame"].get<int>();
  }
  // How many lines of that type and name fall in that frame.
  int Count(const std::string& type, const std::string& name, long frame) const {
    int n = 0;
    for (auto& l : lines) n += l["type"] == type && l.value("name", "") == name && l["frame"] == frame;
    return n;
  }
  // The character at the end of that frame; null when it is not in the trace.
  nlohmann::json PlayerAt(long frame) const {
    for (auto& l : lines)
      if (l["type"] == "player" && l["frame"] == frame) return l;
    return nullptr;
  }
};

// The trace a run wrote on its output. A run that failed fails the test.
inline Trace ReadTrace(const RunResult& r) {
  EXPECT_EQ(r.status, 0) << r.err;
  Trace run;
  for (auto& l : r.Lines()) run.lines.push_back(nlohmann::json::parse(l));
  return run;
}

// Plays `scene` for `frames` frames with the game's own assets, `script` as
// input and `dataDir` as the save folder (kept by the caller, so one run's
// saves reach the next).
inline Trace PlayScript(const std::string& scene, int frames, const std::string& script,
                        const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {}) {
  TempDir files;
  files.Write("input.txt", script);
  std::vector<std::string> args{"--headless",
                                "--assets",
                                WARPLING_SOURCE_DIR "/assets",
                                "--data-dir",
                                dataDir.string(),
                                "--scene",
                                scene,
                                "--frames",
                                std::to_string(frames),
                                "--input",
                                (files.Path() / "input.txt").string(),
                                "--trace",
                                "-",
                                "--trace-events",
                                "--trace-player"};
  args.insert(args.end(), extra.begin(), extra.end());
  return ReadTrace(RunWarpling(args));
}

}  // namespace testing_support
