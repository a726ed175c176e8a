// The thumb controls as drawn: their ring stands out from the ground of every
// world's first level, and a held control looks held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Luminance.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/UiModule.hpp"

using namespace engine;
using testing_support::Contrast;
using testing_support::Luminance;

namespace {

const char* const CONTROLS[] = {"left", "right", "jump", "teleporter", "leave"};

struct Box {
  int x0, y0, x1, y1;  // window pixels, y down
};

struct Level {
  explicit Level(const std::string& scene, const std::string& script = "") {
    engine.GetScenes().LoadScene(scene);
    InputScript input = InputScript::Parse(script);
    engine.SetInputSource([this, input](InputState& s) mutable {
      input.Apply(engine.GetTime().FrameCount() - 1, s, engine.GetUiQuery(), &engine.GetLifecycle());
    });
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 60);
  }
  FramePixels Shot() {
    FramePixels f;
    EXPECT_TRUE(engine.GetModule<RenderModule>().RenderOffscreen(&f));
    return f;
  }
  Box PlateOf(const std::string& control) {
    Box out{};
    UiModule& ui = engine.GetModule<UiModule>();
    engine.ForEachObject([&](SceneObject& o) {
      if (o.GetName() != control + "Plate") return;
      const auto q = o.GetComponent<RectTransform>()->GetRect();
      const Vec2 a = ui.CanvasToWindow({q.x, q.y + q.h}), b = ui.CanvasToWindow({q.x + q.w, q.y});
      out = {int(std::ceil(a.x)), int(std::ceil(a.y)), int(b.x), int(b.y)};
    });
    return out;
  }
  void ShowControls(bool shown) {
    engine.ForEachObject([&](SceneObject& o) {
      for (const char* c : CONTROLS)
        if (o.GetName() == c) o.SetActive(shown);
    });
  }
  Engine engine{EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets"}};
};

// Median luminance of the picture where a band of the disc's radius crosses
// the plate (0 the centre, 1 the rim).
double BandLuminance(const FramePixels& f, const Box& b, double r0, double r1) {
  std::vector<double> seen;
  const double cx = (b.x0 + b.x1) / 2.0, cy = (b.y0 + b.y1) / 2.0, half = (b.x1 - b.x0) / 2.0;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) {
      const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / half;
      if (r >= r0 && r <= r1) seen.push_back(Luminance(f.At(x, y)));
    }
  std::nth_element(seen.begin(), seen.begin() + seen.size() / 2, seen.end());
  return seen[seen.size() / 2];
}

TEST(TouchControlsLook, TheRingStandsOutThreeToOneOnEveryWorldsGround) {
  for (int level : {1, 11, 21, 31, 41}) {
    Level l("Level" + std::to_string(level));
    l.Run(40);  // out of the opening fade
    const FramePixels shown = l.Shot();
    l.ShowControls(false);
    const FramePixels ground = l.Shot();
    for (const char* c : CONTROLS) {
      SCOPED_TRACE("Level" + std::to_string(level) + " " + c);
      const Box b = l.PlateOf(c);
      ASSERT_GT(b.x1 - b.x0, 20);
      // The ring's dark rim and the light line inside it (ui_pad_ring: 24
      // picture pixels across, rim 10.5 to 11.5 from the centre, line 9.3 to 10.5).
      const double dark = BandLuminance(shown, b, 0.90, 0.94), light = BandLuminance(shown, b, 0.80, 0.85);
      std::vector<double> best;
      for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
          const double g = Luminance(ground.At(x, y));
          best.push_back(std::max(Contrast(dark, g), Contrast(light, g)));
        }
      std::sort(best.begin(), best.end());
      EXPECT_GE(best[best.size() / 100], 3.0) << "against the ground under the control";
    }
  }
}

TEST(TouchControlsLook, AHeldControlLooksHeld) {
  // A thumb on "jump" from frame 40; both pictures taken with the character
  // out of the corner.
  Level idle("Level1"), held("Level1", "@40 touch 0 down 0.948 0.926\n");
  idle.Run(41);
  held.Run(41);
  const FramePixels a = idle.Shot(), b = held.Shot();
  const Box plate = idle.PlateOf("jump");
  int differ = 0, all = 0;
  for (int y = plate.y0; y < plate.y1; ++y)
    for (int x = plate.x0; x < plate.x1; ++x) differ += a.At(x, y) != b.At(x, y), ++all;
  EXPECT_GT(differ, all / 4) << "the held plate's pixels change";
}

}  // namespace
