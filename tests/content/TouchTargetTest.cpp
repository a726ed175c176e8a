// The level's thumb controls on phone and tablet screens: every touch zone is
// big enough for a thumb, the zones leave no dead gap in the corners (the
// nearest control takes a touch, up to the screen's edges), and the pause
// panel's buttons are at least 9 mm on a 6-inch phone.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "RunBinary.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/UiModule.hpp"

using testing_support::RunWarpling;
using testing_support::TempDir;
using namespace engine;

namespace {

const char* const CONTROLS[] = {"left", "right", "jump", "teleporter", "leave"};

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

TEST(TouchTargets, PanelButtonsAreAtLeastNineMillimetresOnASixInchPhone) {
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
  for (const char* name : {"pause", "pauseResume", "pauseRestart", "pauseOptions", "pauseLeave"}) {
    ASSERT_TRUE(rects.count(name)) << name;
    EXPECT_GE(rects[name][2], minimum) << name << " is too narrow for a thumb";
    EXPECT_GE(rects[name][3], minimum) << name << " is too short for a thumb";
  }
  // The plates are drawn, not hit: measured in the scene itself below.
  for (const char* name : CONTROLS) EXPECT_TRUE(rects.count(name)) << name << " takes touches";
}

struct Screen {
  const char* name;
  int w, h;           // CSS pixels
  double cssPerInch;  // the browser's pixels an inch on that device
  double zoneMm;      // the least each touch zone must measure
};
// An iPhone of 460 ppi at 3x (153 CSS px an inch), a small Android (2x, about
// 160 an inch) and a tablet (132). docs/INPUT.md has how the figures are taken.
constexpr Screen SCREENS[] = {{"844x390 phone", 844, 390, 460.0 / 3, 12},
                              {"640x360 phone", 640, 360, 160, 10.5},
                              {"1024x768 tablet", 1024, 768, 132, 12}};

struct Laid {
  RectTransform::Rect zone, plate;  // window pixels, y up from the bottom
};

class TouchLayout : public ::testing::TestWithParam<Screen> {};

TEST_P(TouchLayout, ZonesAreBigEnoughAndTheNearestControlTakesEveryTouchInTheCorners) {
  const Screen s = GetParam();
  Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets", .windowWidth = s.w, .windowHeight = s.h});
  engine.GetScenes().LoadScene("Level1");
  for (int i = 0; i < 2; ++i) engine.RunFrame(1.0 / 60);
  UiModule& ui = engine.GetModule<UiModule>();
  auto window = [&](const RectTransform& r) {
    const auto q = r.GetRect();
    const Vec2 a = ui.CanvasToWindow({q.x, q.y}), b = ui.CanvasToWindow({q.x + q.w, q.y + q.h});
    return RectTransform::Rect{a.x, s.h - a.y, b.x - a.x, a.y - b.y};
  };
  std::map<std::string, Laid> laid;
  engine.ForEachObject([&](SceneObject& o) {
    for (const char* n : CONTROLS)
      if (o.GetName() == n) laid[n].zone = window(*o.GetComponent<RectTransform>());
      else if (o.GetName() == std::string(n) + "Plate") laid[n].plate = window(*o.GetComponent<RectTransform>());
  });
  ASSERT_EQ(laid.size(), 5u);
  const double pxPerMm = s.cssPerInch / 25.4;
  for (auto& [n, l] : laid) {
    EXPECT_GE(l.zone.w / pxPerMm, s.zoneMm) << n << "'s zone is too narrow";
    EXPECT_GE(l.zone.h / pxPerMm, s.zoneMm) << n << "'s zone is too short";
    EXPECT_GE(l.plate.w / pxPerMm, 7.5) << n << "'s plate";
  }
  // Every point of the corners, to the screen's edges, lands on the control
  // whose plate is nearest.
  auto distance = [](const RectTransform::Rect& r, Vec2 p) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.w)}),
                dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.h)});
    return std::hypot(dx, dy);
  };
  struct Corner {
    std::vector<std::string> controls;
    float x0, x1, y0, y1;  // window pixels, y up
  };
  const float reachX = laid["right"].plate.x + laid["right"].plate.w, reachY = laid["jump"].plate.h * 1.4f;
  const Corner corners[] = {{{"left", "right"}, 0, reachX, 0, reachY},
                            {{"teleporter", "jump"}, s.w - reachX, float(s.w), 0, reachY},
                            {{"leave"}, 0, laid["leave"].plate.x + laid["leave"].plate.w, s.h - reachY, float(s.h)}};
  for (const Corner& c : corners)
    for (float x = c.x0; x <= c.x1; x += 3)
      for (float y = c.y0; y <= c.y1; y += 3) {
        const Vec2 p{std::min(x, s.w - 0.5f), std::min(y, s.h - 0.5f)};
        std::string nearest;
        for (const std::string& n : c.controls)
          if (nearest.empty() || distance(laid[n].plate, p) < distance(laid[nearest].plate, p) - 1) nearest = n;
        const auto hits = ui.RaycastAll({p.x, s.h - p.y});
        ASSERT_FALSE(hits.empty()) << "a dead spot at " << p.x << ", " << p.y;
        const std::string& hit = hits.front()->GetName();
        // A point as near to both may go either way.
        const bool tie =
            std::fabs(distance(laid[c.controls.front()].plate, p) - distance(laid[c.controls.back()].plate, p)) <= 1.5f;
        ASSERT_TRUE(hit == nearest || tie)
            << "a touch at " << p.x << ", " << p.y << " went to " << hit << ", not " << nearest;
      }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchLayout, ::testing::ValuesIn(SCREENS), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

}  // namespace
