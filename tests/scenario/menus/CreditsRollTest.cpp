/*
 * Plays the credits scene in three window sizes at 30 frames a second and follows the rectangle of
 * each child of the roll. Two maps carry what is known of a line from frame to frame: its last top
 * edge, and whether it was ever wholly in view.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "UI/UiSystem.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/UI/RectTransform.hpp"

using namespace engine;

namespace {

// The real credits, on a 16:9 screen and on the squarest and the widest the
// view fills: every line comes wholly into sight, nothing jumps, the screen is
// never left empty, and the roll ends with its last lines held on screen.
TEST(CreditsRoll, EveryLineRollsIntoSightSmoothlyAndTheThanksStay) {
  std::ifstream in(WARPLING_SOURCE_DIR "/assets/animations/CreditRoll.json");
  // Read from the animation itself, so the run below keeps pace when the roll is made longer or
  // shorter.
  const float length = nlohmann::json::parse(in)["states"]["Roll"]["length"].get<float>();
  ASSERT_GT(length, 30.0f);
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{960, 720}, std::pair{2100, 900}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Engine engine(EngineOptions{.assetsDir = WARPLING_SOURCE_DIR "/assets", .windowWidth = w, .windowHeight = h});
    engine.GetScenes().LoadScene("Credit");
    engine.RunFrame(1.0 / 30);
    SceneObject* roll = nullptr;
    for (Animator* a : engine.FindObjectsOfType<Animator>())
      if (a->GetSceneObject().GetName() == "Roll") roll = &a->GetSceneObject();
    ASSERT_NE(roll, nullptr);
    std::vector<RectTransform*> lines;
    for (SceneObject* child : roll->GetChildren()) lines.push_back(child->GetComponent<RectTransform>());
    ASSERT_GT(lines.size(), 20u);
    const float canvasH = UiSystem::CanvasSize(engine).y;
    std::map<RectTransform*, bool> seenWhole;
    std::map<RectTransform*, float> last;
    // The 90 extra frames are three seconds past the end, to see that the last line holds.
    for (int frame = 0; frame < static_cast<int>(length * 30) + 90; ++frame) {
      engine.RunFrame(1.0 / 30);
      bool anyInSight = false;
      for (RectTransform* r : lines) {
        const auto rect = r->GetRect();
        const bool inSight = rect.y + rect.h > 0 && rect.y < canvasH;
        anyInSight = anyInSight || inSight;
        seenWhole[r] = seenWhole[r] || (rect.y >= 0 && rect.y + rect.h <= canvasH);
        // A jump counts only while the line is in sight, and its first frame has nothing to
        // compare with. The limit of 5 units a frame is 150 a second.
        if (inSight && last.count(r)) {
          EXPECT_LT(std::abs(rect.y - last[r]), 5.0f) << r->GetSceneObject().GetName();
        }
        last[r] = rect.y;
      }
      ASSERT_TRUE(anyInSight) << "frame " << frame << ": an empty screen";
    }
    for (RectTransform* r : lines) EXPECT_TRUE(seenWhole[r]) << r->GetSceneObject().GetName() << " is never shown";
    const auto end = lines.back()->GetRect();
    EXPECT_TRUE(end.y >= 0 && end.y + end.h <= canvasH) << "the last line stays in sight";
  }
}

}  // namespace
