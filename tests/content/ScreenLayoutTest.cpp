// Every level's replay, played in-process frame by frame on screens from 4:3 to 21:9:
// the view never shows outside the level, and no control a thumb presses and
// no title covers the character, a hazard, the collectible, a diamond, the exit or a
// no-teleporter zone. The camera goes unnoticed: never faster than the character but
// for a small margin, still while it stands, steady through a run of trampoline
// bounces, and showing where a fall comes down before the character gets there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Camera/CameraFollow.hpp"
#include "Player/PlayerMovement.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Engine.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/Render/Camera.hpp"
#include "engine/Render/RenderModule.hpp"
#include "engine/Render/SpriteRenderer.hpp"
#include "engine/UI/Image.hpp"
#include "engine/UI/RectTransform.hpp"
#include "engine/UI/TextLabel.hpp"
#include "engine/UI/UiModule.hpp"

namespace fs = std::filesystem;
using namespace engine;

namespace {

const fs::path ASSETS = fs::path(WARPLING_SOURCE_DIR) / "assets";
constexpr int LEVELS = 50;
// How far from the character a hazard is in play: a run and a jump away.
constexpr Vec2 REACH{4, 3};
// World units a frame. A step longer than CUT is a teleport's cut. Otherwise the
// step may change by STEP_CHANGE from one frame to the next (the camera eases at
// 0.4; a bounds stop adds a little) and may not turn back where both are over TURN.
constexpr float CUT = 3, STEP_CHANGE = 0.8f, TURN = 0.3f;
constexpr float FRAME = 1.0f / 60;
// Over a run of trampoline bounces the view's height keeps within this (units).
constexpr float BOUNCE_SWAY = 1;
// A fall longer than this (units) shows where it comes down this long (seconds) before.
constexpr float LONG_FALL = 3, LANDING_LEAD = 0.3f;

struct Box {
  float x0, y0, x1, y1;  // window pixels, y down
  // By more than a pixel: two boxes that meet at an edge do not cover each other.
  bool Overlaps(const Box& o) const { return x0 < o.x1 - 1 && o.x0 < x1 - 1 && y0 < o.y1 - 1 && o.y0 < y1 - 1; }
};

std::string Describe(const Box& b) {
  std::ostringstream s;
  s << "[" << int(b.x0) << "," << int(b.y0) << " - " << int(b.x1) << "," << int(b.y1) << "]";
  return s.str();
}

// What the player sees of an object: its pictures and those of its children.
std::optional<Box> ScreenBox(const Camera& camera, SceneObject& o) {
  std::optional<Box> out;
  auto add = [&](SceneObject& s) {
    auto* r = s.GetComponent<SpriteRenderer>();
    if (!r || !r->IsActiveAndEnabled() || !r->GetSprite() || r->GetColor().a <= 0.01f) return;
    const SpriteAsset& a = *r->GetSprite().asset;
    const Vec3 p = s.GetPosition(), k = s.GetLossyScale();
    const float w = a.WorldWidth() * std::fabs(k.x), h = a.WorldHeight() * std::fabs(k.y);
    const Vec2 tl = camera.WorldToScreen({p.x - a.pivot.x * w, p.y + (1 - a.pivot.y) * h, 0});
    const Vec2 br = camera.WorldToScreen({p.x + (1 - a.pivot.x) * w, p.y - a.pivot.y * h, 0});
    const Box b{std::min(tl.x, br.x), std::min(tl.y, br.y), std::max(tl.x, br.x), std::max(tl.y, br.y)};
    if (!out) out = b;
    else out = Box{std::min(out->x0, b.x0), std::min(out->y0, b.y0), std::max(out->x1, b.x1), std::max(out->y1, b.y1)};
  };
  std::vector<SceneObject*> todo{&o};
  while (!todo.empty()) {
    SceneObject* s = todo.back();
    todo.pop_back();
    if (!s->IsActiveInHierarchy()) continue;
    add(*s);
    for (SceneObject* c : s->GetChildren()) todo.push_back(c);
  }
  return out;
}

bool HasComponent(SceneObject& o, const std::string& type) {
  for (auto& c : o.GetAllComponents())
    if (c->GetTypeName() == type && c->IsEnabled()) return true;
  return false;
}

// The interface rectangles that must keep clear of play: every control a
// thumb presses (shown on a phone even when a replay types on keys) and the
// level's title while it can be seen.
std::vector<std::pair<std::string, Box>> GuardedRects(Engine& engine) {
  std::vector<std::pair<std::string, Box>> out;
  UiModule& ui = engine.GetModule<UiModule>();
  engine.ForEachObject([&](SceneObject& o) {
    const std::string& n = o.GetName();
    const bool control =
        n == "left" || n == "right" || n == "jump" || n == "teleporter" || n == "leave" || n == "pause";
    const bool title = n == "LevelInfo";
    if (!control && !title) return;
    if (o.GetParent() && !o.GetParent()->IsActiveInHierarchy()) return;
    auto* r = o.GetComponent<RectTransform>();
    if (!r) return;
    if (title) {
      auto* label = o.GetComponent<TextLabel>();
      if (!o.IsActiveInHierarchy() || !label || label->GetText().empty() || label->GetColor().a <= 0.01f) return;
    }
    auto add = [&](const RectTransform& t) {
      const auto q = t.GetRect();
      const Vec2 a = ui.CanvasToWindow({q.x, q.y + q.h}), b = ui.CanvasToWindow({q.x + q.w, q.y});
      out.push_back({n, Box{a.x, a.y, b.x, b.y}});
    };
    // A control's touch zone is unseen and reaches over play on purpose: what
    // it draws is what must keep clear.
    const auto drawn = [](SceneObject& s) {
      auto* image = s.GetComponent<Image>();
      return image && image->GetSprite() && image->GetColor().a > 0.01f;
    };
    if (!control || drawn(o)) add(*r);
    if (control)
      for (SceneObject* c : o.GetChildren())
        if (auto* cr = c->GetComponent<RectTransform>(); cr && drawn(*c)) add(*cr);
  });
  return out;
}

// What the camera cannot yet keep clear, level by level: an exit or a relic
// that stands at a band's height when it comes into view (too far above or
// below the character's way, or by a level's wall) and so passes under a
// corner control for a frame as the view scrolls to it; docs/LEVEL-RECIPE.md
// has the distances that avoid it. Every level keeps clear now, so the list is
// empty; a pair not on it fails, and so does an entry that no longer happens.
const std::map<int, std::set<std::string>> KNOWN = {};

struct Shape {
  const char* name;
  int w, h;
};
// The designer's frame, a phone's, and both ends of the range the view fills
// without bars: 4:3 shows the most upwards, 21:9 the most sideways.
constexpr Shape SHAPES[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}, {"21:9", 1680, 720}};

class ScreenLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(ScreenLayoutTest, ReplayKeepsPlayClearOfTheInterfaceAndTheViewInsideTheLevel) {
  const std::string scene = "Level" + std::to_string(GetParam());
  const auto listed = KNOWN.count(GetParam()) ? KNOWN.at(GetParam()) : std::set<std::string>{};
  std::set<std::string> seen;
  const fs::path replay = ASSETS / "replays" / (scene + ".txt");
  if (!fs::exists(replay)) GTEST_SKIP() << "no replay for " << scene;
  for (const Shape& shape : SHAPES) {
    SCOPED_TRACE(std::string(scene) + " at " + shape.name);
    Engine engine(EngineOptions{.assetsDir = ASSETS,
                                .dataDir = {},
                                .seed = 1,
                                .headless = true,
                                .windowWidth = shape.w,
                                .windowHeight = shape.h});
    InputScript script = InputScript::Load(replay.string());
    engine.SetInputSource([&](InputState& input) {
      script.Apply(engine.GetTime().FrameCount() - 1, input, engine.GetUiQuery(), &engine.GetLifecycle());
    });
    engine.GetScenes().LoadScene(scene);
    // One report for each pair that meets: how often, and the first time.
    std::map<std::string, std::pair<int, std::string>> met;
    auto note = [&](const std::string& pair, const std::string& first) {
      auto& [count, text] = met[pair];
      if (count++ == 0) text = first;
    };
    // A replay often ends on a held key, so play on until the level is left,
    // not just past the last input.
    const long last = script.LastFrame() + 30 * 60;
    // The camera's step from frame to frame, to check that it eases.
    Vec2 lastCentre{}, lastStep{};
    bool hasCentre = false, hasStep = false;
    // The character as drawn last frame; the view of each recent frame; the fall
    // under way (its top) and the run of bounces under way (the view's heights).
    Vec3 lastHero{};
    Camera* lastCamera = nullptr;
    std::vector<std::pair<Vec2, Vec2>> views;
    float fallTop = 0;
    bool falling = false;
    float lastRise = 0;
    int bounces = 0;
    float bounceLow = 0, bounceHigh = 0, bounceLowAtLast = 0, bounceHighAtLast = 0;
    for (long frame = 0; frame < last; ++frame) {
      engine.RunFrame(1.0 / 60);
      if (engine.GetScenes().ActiveSceneName() != scene) break;  // on to the next level
      Camera* camera = Camera::Main(engine);
      ASSERT_NE(camera, nullptr);
      auto* follow = camera->GetSceneObject().GetComponent<CameraFollow>();
      ASSERT_NE(follow, nullptr);
      ASSERT_TRUE(follow->GetBounds().has_value()) << "a level has bounds";
      const CameraBounds& bounds = *follow->GetBounds();
      const Vec2 c = camera->GetSceneObject().GetPosition().XY(), half = camera->ViewHalfExtents();
      if (camera != lastCamera) hasCentre = hasStep = false, views.clear(), falling = false, bounces = 0;
      lastCamera = camera;
      views.push_back({c, half});
      SceneObject* hero = engine.FindWithTag("Player");
      if (hero && hero->IsDestroyScheduled()) hero = nullptr;
      auto* movement = hero ? hero->GetComponent<PlayerMovement>() : nullptr;
      const Vec3 drawn = hero ? engine.GetModule<RenderModule>().DrawnPosition(*hero) : Vec3{};
      const bool playing = movement && !movement->IsLocked() && hasCentre;
      const Vec2 ran = (drawn - lastHero).XY();
      const bool warped = ran.Length() > RenderModule::JUMP_DISTANCE;
      // Steady: outside a teleport (a cut, or a short hop that takes the view along)
      // the camera's step changes little from one frame to the next and never turns
      // back at speed, so a still character never sees the view shake.
      if (hasCentre) {
        const Vec2 step = c - lastCentre;
        if (step.Length() > CUT || warped) {
          hasStep = false;
        } else {
          if (hasStep) {
            std::ostringstream m;
            m << "frame " << frame << ": the camera's step goes from (" << lastStep.x << ", " << lastStep.y << ") to ("
              << step.x << ", " << step.y << ")";
            if ((step - lastStep).Length() > STEP_CHANGE) note("the camera lurching", m.str());
            const bool turned =
                (step.x * lastStep.x < 0 && std::min(std::fabs(step.x), std::fabs(lastStep.x)) > TURN) ||
                (step.y * lastStep.y < 0 && std::min(std::fabs(step.y), std::fabs(lastStep.y)) > TURN);
            if (turned) note("the camera turning back at speed", m.str());
          }
          lastStep = step, hasStep = true;
        }
      }
      if (playing && !follow->IsGliding() && !warped && (c - lastCentre).Length() <= CUT) {
        // Never faster than the character but for the margin, and still while it stands.
        const float moved = (c - lastCentre).Length(), allowed = ran.Length() + CameraFollow::SPEED_MARGIN * FRAME;
        std::ostringstream m;
        m << "frame " << frame << ": the camera moves " << moved << " while the character moves " << ran.Length();
        if (moved > allowed + 1e-4f) note("the camera outrunning the character", m.str());
        if (ran.Length() < 1e-6f && moved > 1e-5f) note("the camera moving while the character stands", m.str());
      }
      if (playing) {
        // A run of trampoline bounces: the character thrown up again before it
        // stands anywhere. The view's height over the run keeps within the sway.
        const float rise = hero->GetComponent<Rigidbody>()->GetVelocity().y;
        bool bounced = false;
        if (rise - lastRise > 5)
          engine.ForEachObject([&](SceneObject& o) {
            if (HasComponent(o, "Trampoline") && (o.GetPosition() - drawn).Length() < 2) bounced = true;
          });
        lastRise = rise;
        if (movement->IsGrounded()) bounces = 0;
        if (bounced) {
          if (bounces++ == 0) bounceLow = bounceHigh = c.y;
          bounceLowAtLast = bounceLow, bounceHighAtLast = bounceHigh;
          if (bounces >= 2 && bounceHighAtLast - bounceLowAtLast > BOUNCE_SWAY) {
            std::ostringstream m;
            m << "frame " << frame << ": over " << bounces << " bounces the view's height spans "
              << bounceHighAtLast - bounceLowAtLast;
            note("the view swaying through trampoline bounces", m.str());
          }
        }
        if (bounces > 0) bounceLow = std::min(bounceLow, c.y), bounceHigh = std::max(bounceHigh, c.y);
        // A long fall: where it comes down (the character's box at touchdown) was
        // in view over the lead before it, every frame.
        if (warped) falling = false;
        if (!movement->IsGrounded()) {
          fallTop = falling ? std::max(fallTop, drawn.y) : drawn.y;
          falling = true;
        } else if (falling) {
          const size_t lead = size_t(std::lround(LANDING_LEAD / FRAME));
          if (fallTop - drawn.y > LONG_FALL && views.size() > lead) {
            for (size_t k = views.size() - 1 - lead; k < views.size(); ++k) {
              const auto& [vc, vh] = views[k];
              if (drawn.x - 0.4f < vc.x - vh.x || drawn.x + 0.4f > vc.x + vh.x || drawn.y - 0.5f < vc.y - vh.y ||
                  drawn.y + 0.5f > vc.y + vh.y) {
                std::ostringstream m;
                m << "frame " << frame << ": a fall of " << fallTop - drawn.y << " lands at (" << drawn.x << ", "
                  << drawn.y << "), out of view " << views.size() - 1 - k << " frames before";
                note("a landing out of view before touchdown", m.str());
                break;
              }
            }
          }
          falling = false;
        }
      }
      lastHero = drawn;
      lastCentre = c, hasCentre = true;
      constexpr float SLACK = 1e-3f;
      // Written as "not inside", so a view gone to NaN fails too.
      if (!(c.x - half.x >= bounds.min.x - SLACK && c.x + half.x <= bounds.max.x + SLACK &&
            c.y - half.y >= bounds.min.y - SLACK && c.y + half.y <= bounds.max.y + SLACK)) {
        std::ostringstream m;
        m << "frame " << frame << ": the view [" << c.x - half.x << ", " << c.y - half.y << " - " << c.x + half.x
          << ", " << c.y + half.y << "] leaves the bounds [" << bounds.min.x << ", " << bounds.min.y << " - "
          << bounds.max.x << ", " << bounds.max.y << "]";
        note("the view outside the level", m.str());
      }
      // What matters: the character; the collectible and the exit once wholly on
      // screen (one sliding in at an edge is on its way in); the hazards within
      // the character's reach.
      std::vector<std::pair<std::string, Box>> play;
      std::vector<Box> zones;
      const Vec2 heroAt = hero ? hero->GetPosition().XY() : Vec2{1e9f, 1e9f};
      const Vec2 window = engine.GetInput().WindowSize();
      engine.ForEachObject([&](SceneObject& o) {
        if (o.IsDestroyScheduled()) return;
        std::string what;
        const Vec2 at = o.GetPosition().XY();
        const bool inReach = std::fabs(at.x - heroAt.x) < REACH.x && std::fabs(at.y - heroAt.y) < REACH.y;
        if (o.GetTag() == "Player") what = "the character";
        else if (HasComponent(o, "KillOnCollide") || HasComponent(o, "TopBulletTowerHandler") ||
                 HasComponent(o, "LeftBulletTowerHandler"))
          what = inReach ? "the hazard " + o.GetName() : "";
        else if (HasComponent(o, "CollectCollectibleHandler")) what = "the collectible";
        else if (HasComponent(o, "DoorInnerHandler")) what = "the exit";
        else if (HasComponent(o, "DiamondItem")) what = "a diamond";
        else if (HasComponent(o, "NoTeleporterZone")) what = "a no-teleporter zone";
        if (what.empty()) return;
        auto b = ScreenBox(*camera, o);
        if (!b) return;
        // A zone is a wide field the player reads at a glance: the title may not
        // hide any of it, but the corner controls stand over zones everywhere.
        if (what == "a no-teleporter zone") return zones.push_back(*b);
        const bool wholly = b->x0 >= 0 && b->y0 >= 0 && b->x1 <= window.x && b->y1 <= window.y;
        if (what == "the character" || what.starts_with("the hazard") || wholly) play.push_back({what, *b});
      });
      for (const auto& [name, rect] : GuardedRects(engine)) {
        for (const auto& [what, box] : play)
          if (rect.Overlaps(box))
            note(name + " over " + what,
                 "frame " + std::to_string(frame) + ": " + Describe(rect) + " covers " + Describe(box));
        if (name == "LevelInfo")
          for (const Box& zone : zones)
            if (rect.Overlaps(zone))
              note(name + " over a no-teleporter zone",
                   "frame " + std::to_string(frame) + ": " + Describe(rect) + " covers " + Describe(zone));
      }
    }
    for (const auto& [pair, found] : met) {
      seen.insert(pair);
      if (!listed.count(pair)) ADD_FAILURE() << pair << ", in " << found.first << " frames; first " << found.second;
    }
  }
  for (const std::string& pair : listed)
    EXPECT_TRUE(seen.count(pair)) << "'" << pair << "' no longer happens: take it off the list";
}

INSTANTIATE_TEST_SUITE_P(Levels, ScreenLayoutTest, ::testing::Range(1, LEVELS + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
