// Every control a thumb presses in a level is at least 9 mm across on a
// 6-inch phone, and the movement controls sit where the thumbs rest.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using testing_support::RunWarpling;
using testing_support::TempDir;

namespace {

// The 16:9 view of a 6-inch 16:9 phone is 6 * 9 / sqrt(16^2 + 9^2) inches tall
// (74.7 mm) and the interface lays out 720 reference pixels over it: 9.64
// pixels a millimetre, so 9 mm is 87 reference pixels. (On a taller 20:9
// phone of 6 inches the letterboxed view is 62.5 mm tall and 9 mm is 104.)
int MinimumReferencePixels(double diagonalInches, double aspectW, double aspectH, double mm) {
  const double heightMm = diagonalInches * 25.4 * aspectH / std::hypot(aspectW, aspectH);
  return static_cast<int>(std::ceil(mm * 720.0 / heightMm));
}

TEST(TouchTargets, MinimumSizeOnASixInchPhone) {
  EXPECT_EQ(MinimumReferencePixels(6, 16, 9, 9), 87);
  EXPECT_EQ(MinimumReferencePixels(6, 20, 9, 9), 104);
}

TEST(TouchTargets, LevelControlsAreAtLeastNineMillimetresAndWithinThumbReach) {
  TempDir data;
  // The panel is shown too, so its buttons are measured with the controls.
  data.Write("input.txt", "@0 app focus-lost\n");
  auto r = RunWarpling({"--headless", "--scene", "Level1", "--frames", "2", "--input",
                        (data.Path() / "input.txt").string(), "--trace", "-", "--data-dir", data.Path().string()});
  ASSERT_EQ(r.status, 0) << r.err;
  std::map<std::string, std::array<double, 4>> rects;  // the runner's window is the 1280x720 reference
  for (auto& l : r.Lines()) {
    auto j = nlohmann::json::parse(l);
    if (j["type"] == "ui")
      for (auto& e : j["elements"]) rects[e["name"]] = e["rect"].get<std::array<double, 4>>();
  }
  const int minimum = MinimumReferencePixels(6, 16, 9, 9);
  for (const char* name : {"left", "right", "jump", "teleporter", "leave", "pause", "pauseResume", "pauseRestart",
                           "pauseOptions", "pauseLeave"}) {
    ASSERT_TRUE(rects.count(name)) << name;
    EXPECT_GE(rects[name][2], minimum) << name << " is too narrow for a thumb";
    EXPECT_GE(rects[name][3], minimum) << name << " is too short for a thumb";
  }
  // Movement under the left thumb, jump and teleporter under the right: the
  // centre of each within 40 mm (386 px) of its bottom corner.
  const double reach = 40 * 720.0 / 74.7;
  auto fromCorner = [&](const std::string& n, double cornerX) {
    const auto& q = rects[n];
    return std::hypot(q[0] + q[2] / 2 - cornerX, q[1] + q[3] / 2 - 720);
  };
  for (const char* n : {"left", "right"}) EXPECT_LE(fromCorner(n, 0), reach) << n;
  for (const char* n : {"jump", "teleporter"}) EXPECT_LE(fromCorner(n, 1280), reach) << n;
}

}  // namespace
