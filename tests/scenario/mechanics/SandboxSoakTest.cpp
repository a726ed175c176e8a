#include "MechanicsFixture.hpp"

namespace {

// Every sandbox runs for 20,000 frames (over five minutes of game time) with
// its towers, orbs, generators and timers going: what they spawn removes
// itself, so the object count stays bounded.
class SandboxSoakTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SandboxSoakTest, ObjectCountStaysBounded) {
  engine::Engine e(engine::EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"});
  std::vector<std::string> errors;
  e.GetLog().AddSink([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Error) errors.push_back(m);
  });
  e.GetScenes().LoadScene(GetParam());
  auto count = [&] {
    int n = 0;
    e.ForEachObject([&](engine::SceneObject&) { ++n; });
    return n;
  };
  int firstMax = 0, laterMax = 0;
  for (int frame = 0; frame < 20000; ++frame) {
    e.RunFrame(1.0 / 60);
    (frame < 2000 ? firstMax : laterMax) = std::max(frame < 2000 ? firstMax : laterMax, count());
  }
  EXPECT_LE(laterMax, firstMax + 5) << "objects pile up";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Sandboxes, SandboxSoakTest,
                         ::testing::Values("TeleporterSandbox", "DoorSandbox", "ButtonSandbox", "PlatformSandbox",
                                           "ProjectileSandbox"));

}  // namespace
