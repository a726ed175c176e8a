// The gamepad's d-pad runs the character in a level as the stick does, when
// the runner's script presses it as well as from a real pad.
#include <gtest/gtest.h>

#include "ScriptedRun.hpp"

using testing_support::PlayScript;
using testing_support::TempDir;

namespace {

double RanBetween(const testing_support::Trace& t, long from, long to) {
  return t.PlayerAt(to)["pos"][0].get<double>() - t.PlayerAt(from)["pos"][0].get<double>();
}

TEST(PadRun, TheScriptedDpadRunsTheCharacterAsTheStickDoes) {
  struct Case {
    const char* down;
    const char* up;
  } cases[][2] = {
      {{"pad axis 1", "pad axis 0"}, {"pad DpadRight down", "pad DpadRight up"}},
      {{"pad axis -1", "pad axis 0"}, {"pad DpadLeft down", "pad DpadLeft up"}},
  };
  for (const auto& pair : cases) {
    double ran[2];
    for (int i = 0; i < 2; ++i) {
      TempDir data;
      const auto t =
          PlayScript("Level1", 50, std::string("@10 ") + pair[i].down + "\n@30 " + pair[i].up + "\n", data.Path());
      ran[i] = RanBetween(t, 10, 40);
    }
    EXPECT_GT(std::abs(ran[0]), 1.5) << pair[0].down;
    EXPECT_NEAR(ran[1], ran[0], 1e-4) << pair[1].down;
  }
}

}  // namespace
