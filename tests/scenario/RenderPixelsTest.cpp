// The frame as the software renderer paints it, checked pixel by pixel.
#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/ParticleSystem.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/Render/SpriteRenderer.hpp"
#include "engine/UI/Canvas.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"

using namespace engine;

namespace {

constexpr uint32_t BLACK = 0x000000ff, RED = 0xff0000ff, BLUE = 0x0000ffff, GREEN = 0x00ff00ff;

// 64 window pixels per world unit at 1280x720: the view is 20 by 11.25.
class RenderPixels : public ::testing::Test {
 protected:
  RenderPixels() {
    assets_.Sprite("square", "pixelsPerUnit = 4\npalette:\nw = #ffffff\npixels:\nwwww\nwwww\nwwww\nwwww\n");
    assets_.Sprite("pair", "pixelsPerUnit = 1\npalette:\nr = #ff0000\nb = #0000ff\npixels:\nrb\n");
    engine_ = std::make_unique<Engine>(EngineOptions{.assetsDir = assets_.Root()});
    SceneObject* cam = engine_->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetBackgroundColor({0, 0, 0, 1});
  }
  SpriteRenderer* Sprite(const char* sprite, Vec3 at, Color color, int order = 0) {
    SceneObject* o = engine_->CreateObject(sprite);
    o->SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite(SpriteLibrary::Of(*engine_).Find(sprite));
    s->SetColor(color);
    s->SetSortingOrder(order);
    return s;
  }
  FramePixels Frame() {
    engine_->RunFrame(1.0 / 60);
    FramePixels px;
    EXPECT_TRUE(engine_->GetModule<RenderModule>().RenderOffscreen(&px));
    return px;
  }
  AssetFolder assets_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(RenderPixels, ColourOpacityAndTheCameraView) {
  Sprite("square", {-5, 0}, {1, 0, 0, 1});
  Sprite("square", {5, 0}, {1, 1, 1, 0.5f});
  engine_->FindWithTag("MainCamera")->SetPosition({1, 0, -10});  // the view moves one unit right
  const FramePixels px = Frame();
  ASSERT_EQ(px.width, 1280);
  ASSERT_EQ(px.height, 720);
  EXPECT_EQ(px.At(640 - 6 * 64, 360), RED);
  EXPECT_EQ(px.At(640 - 6 * 64 - 31, 360 - 31), RED);  // the square is one unit: 64 pixels
  EXPECT_EQ(px.At(640 - 6 * 64 - 33, 360), BLACK);
  const uint32_t half = px.At(640 + 4 * 64, 360);
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2) << std::hex << half;  // white at half opacity over black
  EXPECT_EQ(px.At(640, 360), BLACK);
}

TEST_F(RenderPixels, MirroringTurnsThePictureAboutItsPivot) {
  Sprite("pair", {0, 3}, {});
  Sprite("pair", {0, -3}, {})->SetFlipX(true);
  const FramePixels px = Frame();
  // The pair is two units wide: red on the left, blue on the right.
  EXPECT_EQ(px.At(640 - 32, 360 - 3 * 64), RED);
  EXPECT_EQ(px.At(640 + 32, 360 - 3 * 64), BLUE);
  EXPECT_EQ(px.At(640 - 32, 360 + 3 * 64), BLUE);
  EXPECT_EQ(px.At(640 + 32, 360 + 3 * 64), RED);
}

TEST_F(RenderPixels, HigherSortingOrderDrawsOnTopThenLaterCreation) {
  Sprite("square", {3, 0}, {0, 1, 0, 1}, 1);
  Sprite("square", {3, 0}, {1, 0, 0, 1}, 0);  // created later, lower order: underneath
  Sprite("square", {-3, 0}, {1, 0, 0, 1}, 2);
  Sprite("square", {-3, 0}, {0, 0, 1, 1}, 2);  // same order, created later: on top
  const FramePixels px = Frame();
  EXPECT_EQ(px.At(640 + 3 * 64, 360), GREEN);
  EXPECT_EQ(px.At(640 - 3 * 64, 360), BLUE);
}

TEST_F(RenderPixels, HiddenWhenDisabledOrInactive) {
  Sprite("square", {3, 0}, {1, 0, 0, 1})->SetEnabled(false);
  Sprite("square", {-3, 0}, {1, 0, 0, 1})->GetSceneObject().SetActive(false);
  const FramePixels px = Frame();
  EXPECT_EQ(px.At(640 + 3 * 64, 360), BLACK);
  EXPECT_EQ(px.At(640 - 3 * 64, 360), BLACK);
}

// Between 4:3 and 21:9 the view fills the window; beyond, bars. The 16:9
// frame always fits, so the scale follows the shorter way. With fill off the
// view is that frame, with bars, whatever the window.
TEST_F(RenderPixels, TheViewFillsWindowsFromFourByThreeToTwentyOneByNineOrKeepsTheFrame) {
  Sprite("square", {-5, 0}, {1, 0, 0, 1});
  SceneObject* canvas = engine_->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* bar = engine_->CreateObject("Bar", canvas);
  auto* rect = bar->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 0});  // full width, 80 high, at the bottom
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 80});
  bar->AddComponent<Image>()->SetColor({0, 1, 0, 1});

  struct Case {
    int w, h;            // window
    int vx, vy, vw, vh;  // the view inside it
    float scale;         // window pixels per reference pixel
    bool fill = true;
  };
  for (const Case c : {Case{1280, 1000, 0, 20, 1280, 960, 1},              // squarer than 4:3: bars above and below
                       Case{2340, 1080, 0, 0, 2340, 1080, 1.5f},           // a 19.5:9 phone: filled
                       Case{1280, 960, 0, 0, 1280, 960, 1},                // 4:3: filled, taller view
                       Case{1000, 360, 80, 0, 840, 360, 0.5f},             // wider than 21:9: bars left and right
                       Case{2340, 1080, 210, 0, 1920, 1080, 1.5f, false},  // the phone with fill off
                       Case{1280, 960, 0, 120, 1280, 720, 1, false}}) {    // 4:3 with fill off
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.fill ? "" : ", fill off"));
    engine_->GetModule<RenderModule>().SetFillWindow(c.fill);
    engine_->GetInput().SetWindowSize({float(c.w), float(c.h)});
    const FramePixels px = Frame();
    ASSERT_EQ(px.width, c.w);
    const auto vp = engine_->GetModule<RenderModule>().GetViewport();
    EXPECT_EQ(vp.x, c.vx);
    EXPECT_EQ(vp.y, c.vy);
    EXPECT_EQ(vp.w, c.vw);
    EXPECT_EQ(vp.h, c.vh);
    const int cx = c.vx + c.vw / 2, cy = c.vy + c.vh / 2, unit = static_cast<int>(64 * c.scale);
    EXPECT_EQ(px.At(cx - 5 * unit, cy), RED);  // the world at 64 reference pixels a unit
    const int barTop = c.vy + c.vh - static_cast<int>(80 * c.scale);
    EXPECT_EQ(px.At(c.vx + 2, barTop + 2), GREEN);         // the bar, from the view's left edge
    EXPECT_EQ(px.At(c.vx + c.vw - 3, barTop + 2), GREEN);  // to its right edge
    EXPECT_EQ(px.At(c.vx + 2, barTop - 3), BLACK);
    if (c.vy > 0) {
      EXPECT_EQ(px.At(10, c.vy + c.vh + 2), BLACK);  // not in the bar below the view
    }
    if (c.vx > 0) {
      EXPECT_EQ(px.At(c.vx - 2, barTop + 2), BLACK);  // nor beside it
    }
  }
}

TEST_F(RenderPixels, ParticlesShowAndFreezeAtTimeScaleZero) {
  SceneObject* o = engine_->CreateObject("Sparks");
  o->SetPosition({0, 0, 0});
  auto* ps = o->AddComponent<ParticleSystem>();
  engine_->RunFrame(1.0 / 60);  // first enabled: plays its burst
  ASSERT_EQ(ps->ParticleCount(), 10);
  engine_->GetTime().SetTimeScale(0);
  const FramePixels a = Frame();
  const FramePixels b = Frame();
  EXPECT_EQ(ps->ParticleCount(), 10);
  EXPECT_EQ(a.rgba, b.rgba);  // nothing moved
  int lit = 0;
  for (uint32_t p : a.rgba) lit += p != BLACK;
  EXPECT_GT(lit, 0);
  engine_->GetTime().SetTimeScale(1);
  for (int i = 0; i < 60; ++i) engine_->RunFrame(1.0 / 60);
  EXPECT_EQ(ps->ParticleCount(), 0);  // lifetimes of 0.4 to 0.8 s are over
  EXPECT_FALSE(ps->IsAlive());
}

TEST(RenderScene, TilesJoinUpFromTheirNeighboursAndBackgroundsFollowTheCamera) {
  AssetFolder assets;
  const char* ONE = "pixelsPerUnit = 1\npalette:\nx = #ffffff\npixels:\nx\n";
  assets.Sprite("tile", ONE);    // any cell without its own variant
  assets.Sprite("tile_2", ONE);  // solid only to its right
  assets.Sprite("far", "pixelsPerUnit = 1\npalette:\nx = #00ff00\npixels:\nx\n");
  assets.Scene("Main", R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
    {"name": "Far", "position": [0, 4], "components": [{"type": "ParallaxLayer", "sprite": "far", "factor": 1,
                                                          "color": "#ffffff"}]},
    {"name": "Tiles", "position": [-2, 0], "components": [{"type": "Tilemap", "tileSet": "tile", "rows": ["##"]}]},
    {"name": "Plain", "position": [3, 0], "components": [{"type": "Tilemap", "tileSet": "nothing", "rows": ["#"]}]},
    {"name": "Tinted", "position": [-2, 0], "components": [{"type": "SpriteRenderer", "sprite": "tile",
                                                             "color": "#ff000000"}]}]})");
  Engine engine({.assetsDir = assets.Root()});
  engine.GetScenes().LoadScene("Main");
  engine.RunFrame(1.0 / 60);
  FramePixels px;
  ASSERT_TRUE(engine.GetModule<RenderModule>().RenderOffscreen(&px));
  // Cells sit below-right of the map's corner: (-1.5, -0.5) and (-0.5, -0.5).
  EXPECT_EQ(px.At(640 - 96, 360 + 32), 0xffffffffu);
  EXPECT_EQ(px.At(640 - 32, 360 + 32), 0xffffffffu);
  const uint32_t plain = px.At(640 + 3 * 64 + 32, 360 + 32);
  EXPECT_NE(plain, 0x000000ffu);  // no sprites at all: a plain square
  EXPECT_NE(plain, 0xffffffffu);
  // The background repeats across the whole width.
  EXPECT_EQ(px.At(5, 360 - 4 * 64), 0x00ff00ffu);
  EXPECT_EQ(px.At(1275, 360 - 4 * 64), 0x00ff00ffu);
  // Far away (factor 1) it stays put on the screen while the camera moves.
  engine.FindWithTag("MainCamera")->SetPosition({0.25f, 0, 0});
  engine.RunFrame(1.0 / 60);
  ASSERT_TRUE(engine.GetModule<RenderModule>().RenderOffscreen(&px));
  EXPECT_EQ(px.At(640, 360 - 4 * 64), 0x00ff00ffu);
  EXPECT_EQ(px.At(640 - 96 - 16, 360 + 32), 0xffffffffu);  // the ground moved 16 pixels left
  EXPECT_EQ(px.At(640 - 128 - 17, 360 + 32), 0x000000ffu);
}

TEST(RenderScene, InterfaceImagesPressedLooksAndAlignedText) {
  AssetFolder assets;
  assets.Sprite("up", "palette:\nx = #0000ff\npixels:\nx\n");
  assets.Sprite("down", "palette:\nx = #ff0000\npixels:\nx\n");
  assets.GameFont();
  assets.Scene("Main", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Ok", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [200, 100]},
        {"type": "Image", "sprite": "up"}, {"type": "Button", "pressedSprite": "down"}]},
      {"name": "Left", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [0, -100], "offsetMax": [0, 0]},
        {"type": "TextLabel", "text": "WWW", "align": "Left", "fontSize": 60, "color": "#00ff00"}]},
      {"name": "Right", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "offsetMin": [0, -200], "offsetMax": [0, -100]},
        {"type": "TextLabel", "text": "WWW", "align": "Right", "fontSize": 60, "color": "#00ff00"}]}]}]})");
  Engine engine({.assetsDir = assets.Root()});
  engine.GetScenes().LoadScene("Main");
  engine.RunFrame(1.0 / 60);
  auto shot = [&] {
    FramePixels px;
    EXPECT_TRUE(engine.GetModule<RenderModule>().RenderOffscreen(&px));
    return px;
  };
  auto greenIn = [](const FramePixels& px, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (px.At(x, y) >> 16 & 0xff) > 200 && (px.At(x, y) >> 24) < 60;
    return n;
  };
  FramePixels px = shot();
  EXPECT_EQ(px.At(100, 670), 0x0000ffffu);
  EXPECT_GT(greenIn(px, 0, 300, 0, 100), 200);  // left-aligned text sits at the left
  EXPECT_EQ(greenIn(px, 980, 1280, 0, 100), 0);
  EXPECT_GT(greenIn(px, 980, 1280, 100, 200), 200);  // and the right-aligned one at the right
  EXPECT_EQ(greenIn(px, 0, 300, 100, 200), 0);
  engine.GetInput().TouchDown(0, {100, 670});
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(shot().At(100, 670), 0xff0000ffu);  // pressed look while held
  engine.GetInput().TouchUp(0, {100, 670});
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(shot().At(100, 670), 0x0000ffffu);
}
