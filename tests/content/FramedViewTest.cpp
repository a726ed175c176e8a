// With fill off every screen shows the designer's 16:9 frame: the camera
// follows, frames and zooms exactly as it does on a 16:9 screen, whatever
// the window's shape or size and wherever its bars are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Helpers/DisplayHelper.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/RenderModule.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path ASSETS = fs::path(WARPLING_SOURCE_DIR) / "assets";

struct View {
  Vec2 centre, half;
};

// The camera's view on every frame of a level's replay.
std::vector<View> Views(const std::string& scene, int w, int h, bool fill) {
  Engine engine(EngineOptions{.assetsDir = ASSETS, .windowWidth = w, .windowHeight = h});
  // Stored as the options screen stores it, so the scene's own start-up applies it.
  engine.GetSettings().SetInt(DisplayHelper::FILL_SCREEN_IS_ENABLE, fill ? 1 : 0);
  InputScript script = InputScript::Load((ASSETS / "replays" / (scene + ".txt")).string());
  engine.SetInputSource([&](InputState& input) {
    script.Apply(engine.GetTime().FrameCount() - 1, input, engine.GetUiQuery(), &engine.GetLifecycle());
  });
  engine.GetScenes().LoadScene(scene);
  std::vector<View> out;
  for (long frame = 0; frame < script.LastFrame(); ++frame) {
    engine.RunFrame(1.0 / 60);
    if (engine.GetScenes().ActiveSceneName() != scene) break;
    EXPECT_EQ(engine.GetModule<RenderModule>().FillsWindow(), fill);
    const Camera* camera = Camera::Main(engine);
    if (!camera) break;
    out.push_back({camera->GetSceneObject().GetPosition().XY(), camera->ViewHalfExtents()});
  }
  return out;
}

// Level3 opens on a tall screen, Level25 is shorter than a 4:3 view (the
// camera zooms), Level33's exit sits low under the controls' band.
TEST(FramedView, WithFillOffEveryWindowFramesAsSixteenByNineDoes) {
  for (const char* scene : {"Level3", "Level25", "Level33"}) {
    const auto wide = Views(scene, 1280, 720, true);
    ASSERT_GT(wide.size(), 100u) << scene;
    struct Shape {
      int w, h;
    };
    for (const Shape s : {Shape{1170, 540}, Shape{960, 720}, Shape{2340, 1080}}) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
      const auto framed = Views(scene, s.w, s.h, false);
      ASSERT_EQ(framed.size(), wide.size());
      int differing = 0;
      for (size_t i = 0; i < wide.size(); ++i) {
        const Vec2 dc = framed[i].centre - wide[i].centre, dh = framed[i].half - wide[i].half;
        if (std::max({std::fabs(dc.x), std::fabs(dc.y), std::fabs(dh.x), std::fabs(dh.y)}) > 1e-3f && differing++ == 0)
          ADD_FAILURE() << "frame " << i << ": view at (" << framed[i].centre.x << ", " << framed[i].centre.y
                        << ") half (" << framed[i].half.x << ", " << framed[i].half.y << "), at 16:9 ("
                        << wide[i].centre.x << ", " << wide[i].centre.y << ") half (" << wide[i].half.x << ", "
                        << wide[i].half.y << ")";
      }
      EXPECT_EQ(differing, 0) << "frames whose view differs";
    }
  }
}

}  // namespace
