// Fingers and the mouse over interface elements: hit tests, enter and exit.
#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/UI/Canvas.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/UiModule.hpp"

using namespace engine;

namespace {

std::string g_events;

class PointerProbe : public Component {
  WARPLING_COMPONENT(PointerProbe)
 public:
  void OnPointerEnter(const PointerEvent& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("exit", e); }

 private:
  void Note(const char* what, const PointerEvent& e) {
    if (!g_events.empty()) g_events += ", ";
    g_events += std::string(what) + " " + GetSceneObject().GetName() + " " + std::to_string(e.pointerId);
  }
};
WARPLING_REGISTER(PointerProbe) {}

struct Step {
  enum Kind { DOWN, MOVE, UP, MOUSE_DOWN, MOUSE_MOVE, MOUSE_UP } kind;
  int finger;
  float x, y;  // window pixels
};

// Canvas pixels (y up) = window pixels with y flipped, at 1280x720.
//   A: x 0..200      B: x 200..400 with C on top of its upper half
//   D: over A but not a raycast target      E: on a higher canvas, x 600..800
class UiPointer : public ::testing::Test {
 protected:
  UiPointer() : engine_({.assetsDir = assets_.Root()}) {
    g_events.clear();
    SceneObject* canvas = engine_.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Element("A", canvas, 0, 0, 200, 720);
    SceneObject* b = Element("B", canvas, 200, 0, 400, 720);
    Element("C", b, 0, 360, 200, 720);  // inside B's rectangle
    Element("D", canvas, 0, 0, 200, 720, false);
    SceneObject* top = engine_.CreateObject("TopCanvas");
    top->AddComponent<Canvas>()->SetSortingOrder(1);
    Element("E", top, 600, 0, 800, 720);
    Element("F", canvas, 600, 0, 800, 720);  // later in its canvas, but that canvas is lower
    engine_.RunFrame(1.0 / 60);
  }
  SceneObject* Element(const char* name, SceneObject* parent, float x0, float y0, float x1, float y1,
                       bool target = true) {
    SceneObject* o = engine_.CreateObject(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors({0, 0}, {0, 0});
    r->SetOffsetMin({x0, y0});
    r->SetOffsetMax({x1, y1});
    auto* image = o->AddComponent<Image>();
    image->SetRaycastTarget(target);
    o->AddComponent<PointerProbe>();
    return o;
  }
  std::vector<std::string> Hits(float x, float y) {
    std::vector<std::string> names;
    for (SceneObject* o : engine_.GetModule<UiModule>().RaycastAll({x, y})) names.push_back(o->GetName());
    return names;
  }
  void Feed(const Step& s) {
    InputState& in = engine_.GetInput();
    switch (s.kind) {
      case Step::DOWN:
        in.TouchDown(s.finger, {s.x, s.y});
        break;
      case Step::MOVE:
        in.TouchMove(s.finger, {s.x, s.y});
        break;
      case Step::UP:
        in.TouchUp(s.finger, {s.x, s.y});
        break;
      case Step::MOUSE_DOWN:
        in.MouseDown({s.x, s.y});
        break;
      case Step::MOUSE_MOVE:
        in.MouseMove({s.x, s.y});
        break;
      case Step::MOUSE_UP:
        in.MouseUp({s.x, s.y});
        break;
    }
  }
  void LetEverythingGo() {
    InputState& in = engine_.GetInput();
    in.ReleaseAll();
    engine_.RunFrame(1.0 / 60);
  }
  AssetFolder assets_;
  Engine engine_;
};

}  // namespace

TEST_F(UiPointer, EnterAndExitFollowEachPointer) {
  using S = Step;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    const char* events;
  };
  const Case cases[] = {
      {"tap", {{S::DOWN, 0, 100, 100}, {S::UP, 0, 100, 100}}, "enter A 0, exit A 0"},
      {"slide from one onto the next",
       {{S::DOWN, 0, 100, 600}, {S::MOVE, 0, 300, 600}, {S::UP, 0, 300, 600}},
       "enter A 0, exit A 0, enter B 0, exit B 0"},
      {"moving inside stays quiet", {{S::DOWN, 0, 100, 600}, {S::MOVE, 0, 150, 500}}, "enter A 0"},
      {"two fingers on one element, one lifted",
       {{S::DOWN, 0, 100, 100}, {S::DOWN, 1, 150, 100}, {S::UP, 0, 100, 100}},
       "enter A 0, enter A 1, exit A 0"},
      {"a child on top of its parent",
       {{S::DOWN, 0, 300, 100}, {S::MOVE, 0, 300, 600}},
       "enter C 0, exit C 0, enter B 0"},
      {"not a raycast target: the one below is hit", {{S::DOWN, 0, 50, 50}}, "enter A 0"},
      {"a higher canvas wins", {{S::DOWN, 0, 700, 300}}, "enter E 0"},
      {"down on nothing, then slide on", {{S::DOWN, 0, 500, 300}, {S::MOVE, 0, 100, 300}}, "enter A 0"},
      {"slide off onto nothing",
       {{S::DOWN, 0, 100, 300}, {S::MOVE, 0, 500, 300}, {S::UP, 0, 500, 300}},
       "enter A 0, exit A 0"},
      {"hovering mouse does nothing", {{S::MOUSE_MOVE, 0, 100, 300}, {S::MOUSE_MOVE, 0, 300, 300}}, ""},
      {"mouse held acts as a finger",
       {{S::MOUSE_DOWN, 0, 300, 600}, {S::MOUSE_MOVE, 0, 100, 600}, {S::MOUSE_UP, 0, 100, 600}},
       "enter B -1, exit B -1, enter A -1, exit A -1"},
      {"mouse and finger together",
       {{S::MOUSE_DOWN, 0, 100, 300}, {S::DOWN, 3, 300, 600}, {S::MOUSE_UP, 0, 100, 300}},
       "enter A -1, enter B 3, exit A -1"},
  };
  for (const Case& c : cases) {
    g_events.clear();
    for (const Step& s : c.steps) {
      Feed(s);
      engine_.RunFrame(1.0 / 60);
    }
    EXPECT_EQ(g_events, c.events) << c.name;
    LetEverythingGo();
  }
}

// Down, move and up all between two frames, as a phone's quick tap or a
// trackpad's tap-to-click arrive: the interface still sees each, in order.
TEST_F(UiPointer, ActionsWithinOneFrameArriveInOrder) {
  using S = Step;
  struct Case {
    const char* name;
    std::vector<Step> held;   // fed a frame before
    std::vector<Step> steps;  // all fed before one frame
    const char* events;
  };
  const Case cases[] = {
      {"tap", {}, {{S::DOWN, 0, 100, 100}, {S::UP, 0, 100, 100}}, "enter A 0, exit A 0"},
      {"double tap",
       {},
       {{S::DOWN, 0, 100, 100}, {S::UP, 0, 100, 100}, {S::DOWN, 0, 100, 100}, {S::UP, 0, 100, 100}},
       "enter A 0, exit A 0, enter A 0, exit A 0"},
      {"slide",
       {},
       {{S::DOWN, 0, 100, 600}, {S::MOVE, 0, 300, 600}, {S::UP, 0, 300, 600}},
       "enter A 0, exit A 0, enter B 0, exit B 0"},
      {"second finger taps while the first holds",
       {{S::DOWN, 0, 100, 100}},
       {{S::DOWN, 1, 150, 100}, {S::UP, 1, 150, 100}},
       "enter A 1, exit A 1"},
      {"lifted where it was not: it slid there first",
       {{S::DOWN, 0, 100, 600}},
       {{S::UP, 0, 300, 600}},
       "exit A 0, enter B 0, exit B 0"},
      {"mouse click", {}, {{S::MOUSE_DOWN, 0, 300, 600}, {S::MOUSE_UP, 0, 300, 600}}, "enter B -1, exit B -1"},
  };
  for (const Case& c : cases) {
    for (const Step& s : c.held) Feed(s);
    engine_.RunFrame(1.0 / 60);
    g_events.clear();
    for (const Step& s : c.steps) Feed(s);
    engine_.RunFrame(1.0 / 60);
    EXPECT_EQ(g_events, c.events) << c.name;
    LetEverythingGo();
  }
}

TEST_F(UiPointer, RaycastListsEveryElementTopmostFirst) {
  EXPECT_EQ(Hits(300, 100), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(Hits(300, 600), (std::vector<std::string>{"B"}));
  EXPECT_EQ(Hits(100, 100), (std::vector<std::string>{"A"}));  // D is no raycast target
  EXPECT_EQ(Hits(700, 100), (std::vector<std::string>{"E", "F"}));
  EXPECT_TRUE(Hits(500, 100).empty());
  // Inactive elements are not hit.
  for (SceneObject* o : engine_.GetModule<UiModule>().RaycastAll({700, 100})) o->SetActive(false);
  EXPECT_TRUE(Hits(700, 100).empty());
}

TEST_F(UiPointer, HitTestScalesWithTheLetterboxedWindow) {
  engine_.GetInput().SetWindowSize({640, 560});  // squarer than 4:3: view 640x480 at y 40, half scale
  UiModule& ui = engine_.GetModule<UiModule>();
  EXPECT_EQ(ui.WindowToCanvas({320, 280}), Vec2(640, 480));  // the canvas is 1280x960
  EXPECT_EQ(ui.CanvasToWindow({0, 960}), Vec2(0, 40));
  EXPECT_EQ(Hits(50, 290), (std::vector<std::string>{"A"}));  // canvas (100, 460)
  EXPECT_EQ(Hits(150, 290), (std::vector<std::string>{"C", "B"}));
  EXPECT_TRUE(Hits(50, 100).empty());             // canvas (100, 840): above every element
  EXPECT_TRUE(Hits(50, 30).empty());              // in the bar above the view
  engine_.GetInput().SetWindowSize({1560, 720});  // 19.5:9 fills: canvas 1560x720 at full scale
  EXPECT_EQ(ui.WindowToCanvas({0, 720}), Vec2(0, 0));
  EXPECT_EQ(ui.CanvasToWindow({1560, 720}), Vec2(1560, 0));
}

// With fill off the canvas is the 16:9 frame, centred with bars: a finger is
// read against the frame, and one in a bar presses nothing (on a filled
// screen the same points are on A).
TEST_F(UiPointer, WithFillOffTheFrameIsCentredAndItsBarsTakeNoTouch) {
  UiModule& ui = engine_.GetModule<UiModule>();
  RenderModule& render = engine_.GetModule<RenderModule>();
  struct Case {
    Vec2 window, frameTopLeft;  // the frame's corner in window pixels; both at 0.75 scale
    Vec2 inBar;                 // a point in a bar, over A when the screen is filled
  };
  for (const Case& c : {Case{{1170, 540}, {105, 0}, {50, 270}}, Case{{960, 720}, {0, 90}, {50, 700}}}) {
    SCOPED_TRACE(std::to_string(int(c.window.x)) + "x" + std::to_string(int(c.window.y)));
    engine_.GetInput().SetWindowSize(c.window);
    render.SetFillWindow(true);
    EXPECT_EQ(Hits(c.inBar.x, c.inBar.y), (std::vector<std::string>{"A"}));
    render.SetFillWindow(false);
    EXPECT_EQ(ui.CanvasSize(), Vec2(1280, 720));
    EXPECT_EQ(ui.CanvasToWindow({0, 720}), c.frameTopLeft);
    EXPECT_EQ(ui.WindowToCanvas(c.frameTopLeft + Vec2(300, 405)), Vec2(400, 180));
    EXPECT_TRUE(Hits(c.inBar.x, c.inBar.y).empty());
    const Vec2 a = c.frameTopLeft + Vec2(75, 270), onC = c.frameTopLeft + Vec2(225, 100);
    EXPECT_EQ(Hits(a.x, a.y), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Hits(onC.x, onC.y), (std::vector<std::string>{"C", "B"}));
  }
  render.SetFillWindow(true);
  EXPECT_EQ(ui.CanvasSize(), Vec2(1280, 960)) << "filled again at once";
}
