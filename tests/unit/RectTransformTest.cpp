#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/UiModule.hpp"

using namespace engine;

// Anchors are fractions of the parent, offsets reference pixels from the
// anchored edges; the local position shifts the rectangle and its children.
TEST(RectTransform, NestedAnchorsOffsetsAndLocalShift) {
  AssetFolder assets;
  assets.Scene("Main", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                    "offsetMin": [10, 0], "offsetMax": [-10, 80]}],
     "children": [
       {"name": "Right", "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                         "offsetMin": [-60, -20], "offsetMax": [0, 20]}]},
       {"name": "Loose", "components": [{"type": "Image"}],
        "children": [{"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                        "anchorMax": [0.5, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}]}]}]}]}]})");
  Engine engine({.assetsDir = assets.Root()});
  engine.GetScenes().LoadScene("Main");
  SceneObject* bar = engine.ActiveScene().RootObjects()[0]->FindChild("Bar");
  auto rect = [&](SceneObject* o) { return o->GetComponent<RectTransform>()->GetRect(); };
  auto expect = [](RectTransform::Rect r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
  };
  expect(rect(bar), 10, 0, 1260, 80);
  SceneObject* right = bar->FindChild("Right");
  expect(rect(right), 1210, 20, 60, 40);
  EXPECT_FLOAT_EQ(right->GetComponent<RectTransform>()->Height(), 40);
  // An object without a rectangle passes its parent's through.
  expect(rect(bar->FindChild("Loose")->FindChild("Inner")), 10, 0, 630, 80);
  bar->SetLocalPosition({0, 15, 0});  // a bobbing animator moves the bar...
  expect(rect(bar), 10, 15, 1260, 80);
  expect(rect(right), 1210, 35, 60, 40);  // ...and what it holds
}

// The safe area moves only the rectangles that ask for it, by what the
// insets reach into the view (bars already keep the view clear of a notch).
TEST(RectTransform, SafeAreaInsetsMoveOnlyMarkedCornerElements) {
  AssetFolder assets;
  assets.Scene("Main", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Safe", "components": [{"type": "RectTransform", "safeArea": true, "anchorMin": [0, 0], "anchorMax": [0, 0],
                                     "offsetMin": [10, 10], "offsetMax": [110, 110]}],
     "children": [{"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                    "offsetMin": [0, 0], "offsetMax": [0, 0]}]}]},
    {"name": "TopRight", "components": [{"type": "RectTransform", "safeArea": true, "anchorMin": [1, 1],
                                         "anchorMax": [1, 1], "offsetMin": [-110, -110], "offsetMax": [-10, -10]}]},
    {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "offsetMin": [0, 0], "offsetMax": [0, 0]}]}]}]})");
  Engine engine({.assetsDir = assets.Root()});
  engine.GetScenes().LoadScene("Main");
  SceneObject* canvas = engine.ActiveScene().RootObjects()[0];
  auto rect = [&](const char* name) { return canvas->FindChild(name)->GetComponent<RectTransform>()->GetRect(); };
  struct Case {
    const char* what;
    Vec2 window;
    InputState::SafeInsets insets;
    float safeX, safeY, topRightX, topRightY;  // canvas pixels
  };
  // 2560x1440 is twice the reference (insets halve); 2000x720 is past 21:9,
  // with 160-pixel bars left and right that already clear a 47-pixel notch.
  const Case cases[] = {
      {"no insets", {1280, 720}, {}, 10, 10, 1170, 610},
      {"notched phone", {1280, 720}, {0, 47, 21, 47}, 57, 31, 1123, 610},
      {"at twice the scale", {2560, 1440}, {30, 94, 42, 94}, 57, 31, 1123, 595},
      {"inside the bars", {2000, 720}, {0, 47, 21, 47}, 10, 31, 1570, 610},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.GetInput().SetWindowSize(c.window);
    engine.GetInput().SetSafeArea(c.insets);
    EXPECT_FLOAT_EQ(rect("Safe").x, c.safeX);
    EXPECT_FLOAT_EQ(rect("Safe").y, c.safeY);
    EXPECT_FLOAT_EQ(rect("TopRight").x, c.topRightX);
    EXPECT_FLOAT_EQ(rect("TopRight").y, c.topRightY);
    // A child follows its parent; what does not ask still covers the screen.
    EXPECT_FLOAT_EQ(canvas->FindChild("Safe")->FindChild("Inner")->GetComponent<RectTransform>()->GetRect().x, c.safeX);
    EXPECT_FLOAT_EQ(rect("Backdrop").x, 0);
    EXPECT_FLOAT_EQ(rect("Backdrop").w, engine.FindModule<UiModule>()->CanvasSize().x);
  }
}
