#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/UI/RectTransform.hpp"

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
