#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.hpp"

using namespace engine;

namespace {

// The designers' sandbox loads, wires every service and plays for a while
// (with a death at the spikes) without a single error.
TEST(PlayerSandboxContent, LoadsAndPlaysWithoutErrors) {
  Engine engine(EngineOptions{.assetsDir = std::filesystem::path(WARPLING_SOURCE_DIR) / "assets"});
  std::vector<std::string> problems;
  engine.GetLog().AddSink([&](LogLevel level, const std::string& m) {
    if (level != LogLevel::Info) problems.push_back(m);
  });
  engine.GetScenes().LoadScene("PlayerSandbox");
  engine.GetInput().SetKey("Right", true);
  for (int i = 0; i < 400; ++i) engine.RunFrame(1.0 / 60);
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
