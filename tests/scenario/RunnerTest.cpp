/*
 * Runs the built program headless against a small temporary asset tree and judges it from outside,
 * by exit status, standard error and the JSON trace on standard output. The fixture owns an asset
 * folder and a data folder, and its argument builder puts both ahead of the options a test adds. A
 * test that needs a bad file writes it into one of those folders before it starts the program.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using testing_support::RunWarpling;
using testing_support::TempAssets;
using testing_support::TempDir;

namespace {

// Broken is well-formed JSON under a name the program can find, so it fails only when its
// component type is looked up. That separates a scene that fails to load (status 1) from an
// unknown scene name (status 2).
struct RunnerFiles : TempAssets {
  RunnerFiles() {
    Write("project.json", R"({"startScene": "Start", "layers": ["Default"], "tags": ["Player"]})");
    Scene("Start", R"({"objects": [{"name": "Hero", "tag": "Player", "position": [1.5, 2]}]})");
    Scene("Broken", R"({"objects": [{"name": "Hero", "components": [{"type": "NoSuchThing"}]}]})");
  }
};

class RunnerTest : public ::testing::Test {
 protected:
  // The data folder is always passed, so settings are read from the temporary folder and not from
  // the user's own. Runs within one test share it.
  std::vector<std::string> Args(std::vector<std::string> extra) {
    std::vector<std::string> a{"--headless", "--assets", assets.Path().string(), "--data-dir", data.Path().string()};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  RunnerFiles assets;
  TempDir data;
};

TEST_F(RunnerTest, TraceIsJsonLinesFromSceneToEnd) {
  auto r = RunWarpling(Args({"--frames", "60", "--trace", "-"}));
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = r.Lines();
  ASSERT_GE(lines.size(), 2u);
  std::vector<nlohmann::json> parsed;
  // A line that is not valid JSON throws here, which fails the test.
  for (auto& l : lines) parsed.push_back(nlohmann::json::parse(l));
  EXPECT_EQ(parsed.front()["type"], "scene");
  EXPECT_EQ(parsed.front()["name"], "Start");
  EXPECT_EQ(parsed.front()["frame"], 0);
  EXPECT_EQ(parsed.back()["type"], "end");
  EXPECT_EQ(parsed.back()["scene"], "Start");
  // Exact comparison holds: 1.5 and 2 have exact binary forms, and Hero has no component that
  // could move it.
  EXPECT_EQ(parsed.back()["player"], nlohmann::json::array({1.5, 2}));
  EXPECT_EQ(parsed.back()["objects"], 1);  // what a long run checks stays bounded
  EXPECT_EQ(parsed.back()["peakObjects"], 1);
  EXPECT_EQ(parsed.back()["frame"], 59);  // frames 0 to 59 ran
  // The time is taken after the last frame: 60 steps of 1/60 s give 1.0, where the start of frame
  // 59 would give about 0.983.
  EXPECT_NEAR(parsed.back()["time"].get<double>(), 1.0, 1e-6);
}

TEST_F(RunnerTest, ExitStatusTellsWhatWentWrong) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {{"--frames", "1"}, 0, ""},
      {{"--scene", "Nowhere"}, 2, "unknown scene 'Nowhere'"},
      {{"--scene", "../scenes/Start"}, 2, "unknown scene '../scenes/Start'"},
      {{"--frames", "ten"}, 2, "--frames needs a whole number"},
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--scene", "Broken"}, 1, "scenes/Broken.json: object 'Hero': unknown component type 'NoSuchThing'"},
      {{"--scene-file", "/nonexistent/level.json"}, 1, "cannot be read"},
      {{"--input", "/nonexistent/script.txt"}, 2, "cannot be read"},
  };
  for (const auto& c : cases) {
    auto r = RunWarpling(Args(c.args));
    EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.err;
    // An empty message is found in any text, so the successful case checks only its status.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    if (c.status != 0) {
      // One newline means the reason is a single line, with no usage text after it.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// A trace or a screenshot that cannot be written whole fails the run: a file
// size limit stands in for a full disk (the writes fail, the signal ignored).
TEST_F(RunnerTest, AFailingWriteFailsTheRunWithTheReason) {
  const std::string trace = (data.Path() / "trace.txt").string(), shot = (data.Path() / "shot.png").string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--frames", "300", "--trace", trace, "--trace-player"},
       "the trace could not be written to " + trace + ": File too large"},
      {{"--frames", "3", "--screenshot", "1:" + shot}, "cannot write " + shot + ": File too large"},
  };
  for (const auto& c : cases) {
    // With the signal ignored, a write past the limit returns EFBIG, whose text is the "File too
    // large" expected above. Otherwise the signal would kill the program before it could report
    // anything.
    auto r = RunWarpling(Args(c.args), "trap '' XFSZ; ulimit -f 4");
    EXPECT_EQ(r.status, 1) << c.args[2] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

// What the program reads or writes at a path it is given is a regular file:
// never a device read forever, a FIFO waited on, or a folder.
TEST_F(RunnerTest, OnlyRegularFilesAreReadOrWrittenAtTheGivenPaths) {
  const std::string folder = data.Path().string(), fifo = (data.Path() / "fifo").string();
  // Nothing opens the other end of this FIFO, so a plain open of it would block.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), folder, fifo}) {
    SCOPED_TRACE(path);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--input", path}, {"--trace", path}, {"--screenshot", "1:" + path}}) {
      // The limit is in CPU seconds: a program that kept reading /dev/zero would be killed and
      // fail the status check instead of hanging the suite.
      auto r = RunWarpling(Args(args), "ulimit -t 20");
      EXPECT_EQ(r.status, 2) << args[0] << "\n" << r.err;
      EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

TEST_F(RunnerTest, ABadInputScriptNamesItsLine) {
  assets.Write("bad.txt", "@0 key Right down\n@x key Left down\n");
  auto r = RunWarpling(Args({"--input", (assets.Path() / "bad.txt").string()}));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("input script line 2: a command starts with @FRAME, got '@x'"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, ASceneFileOutsideTheListCanBeTried) {
  assets.Write("edit/MyLevel.json", R"({"objects": [{"name": "Hero", "tag": "Player", "position": [4, 0]}]})");
  auto r = RunWarpling(
      Args({"--scene-file", (assets.Path() / "edit/MyLevel.json").string(), "--frames", "1", "--trace", "-"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // The scene takes its name from the file name without folder or extension.
  EXPECT_EQ(nlohmann::json::parse(r.Lines().front())["name"], "MyLevel");
}

TEST_F(RunnerTest, ABrokenSettingsFileIsSetAsideAndTheRunGoesOn) {
  // The JSON stops after the colon, so it cannot be parsed.
  data.Write("settings.json", "{\"levelProgression\": ");
  auto r = RunWarpling(Args({"--frames", "1", "--trace", "-"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // The warning is looked for on standard output because the trace, sent there by "-", carries the
  // log lines.
  EXPECT_NE(r.out.find("\"level\":\"warning\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("set aside as settings.json.broken-"), std::string::npos) << r.out;
}

}  // namespace
