#include <gtest/gtest.h>

#include "LogCapture.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

using namespace engine;
using testing_support::LogCapture;
using testing_support::LogLine;

namespace {

// A fault hit every frame (50 frames a second) shows once, then once a
// second with its count; other lines, and information, are not held back;
// once it stops, its count is told and the next time shows at once.
TEST(LogRepeatsTest, ALineRepeatedEveryFrameShowsOnceASecondWithItsCount) {
  testing_support::TempAssets assets;
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  LogCapture log(engine.GetLog());
  const std::string fault = "No scene named 'Level0' [Spawner.OnUpdate on 'S']";
  for (int frame = 0; frame < 125; ++frame) {  // 2.5 s
    engine.GetLog().Error(fault);
    if (frame % 25 == 0) engine.GetLog().Info("tick");
    if (frame == 60) engine.GetLog().Warning(fault);  // another level is another line
    engine.RunFrame(0.02);
  }
  for (int frame = 0; frame < 120; ++frame) engine.RunFrame(0.02);  // quiet
  engine.GetLog().Error(fault);
  const std::vector<LogLine> expected = {
      {LogLevel::Error, fault}, {LogLevel::Info, "tick"},
      {LogLevel::Info, "tick"}, {LogLevel::Error, fault + " (and 49 more times in 1.0 s)"},
      {LogLevel::Info, "tick"}, {LogLevel::Warning, fault},
      {LogLevel::Info, "tick"}, {LogLevel::Error, fault + " (and 50 more times in 1.0 s)"},
      {LogLevel::Info, "tick"}, {LogLevel::Error, fault + " (and 25 more times in 1.0 s)"},
      {LogLevel::Error, fault},
  };
  EXPECT_EQ(log.lines, expected);
}

// At the end of a run whatever is still held back is told, and forgotten.
TEST(LogRepeatsTest, FlushingAllTellsWhatIsHeldBack) {
  testing_support::TempAssets assets;
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  LogCapture log(engine.GetLog());
  for (int i = 0; i < 3; ++i) engine.GetLog().Warning("w");
  engine.GetLog().Warning("once");
  engine.GetLog().FlushRepeats(true);
  engine.GetLog().Warning("w");
  const std::vector<LogLine> expected = {{LogLevel::Warning, "w"},
                                         {LogLevel::Warning, "once"},
                                         {LogLevel::Warning, "w (and 2 more times in 0.0 s)"},
                                         {LogLevel::Warning, "w"}};
  EXPECT_EQ(log.lines, expected);
}

}  // namespace
