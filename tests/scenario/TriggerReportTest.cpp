// Trigger reports: entered / stayed / left, who hears them, and what game
// code may do inside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "PhysicsTestWorld.hpp"
#include "TriggerLog.hpp"

using namespace engine;
using testsupport::PhysicsTestWorld;

namespace {

// Returns a copy without the per-step stay lines, so a test can compare the exact order of entries
// and exits without knowing how many steps the overlap lasted. The spaces around the word keep the
// match to the kind field of a line.
std::vector<std::string> WithoutStays() {
  std::vector<std::string> out;
  for (auto& l : TriggerLog::Lines())
    if (l.find(" stay ") == std::string::npos) out.push_back(l);
  return out;
}

// A static 2x2 trigger "Zone" at the origin and a weightless dynamic "Mover"
// (0.5 box) placed inside it, both logging.
struct ZoneAndMover {
  PhysicsTestWorld w;
  SceneObject* zone;
  SceneObject* mover;
  Rigidbody* body;
  BoxCollider* moverBox;
  BoxCollider* zoneBox;
  // The list of lines is static and outlives each world, so it is cleared here before anything can
  // report. Tests that build one fixture per case in a loop depend on this to start each case from
  // nothing.
  explicit ZoneAndMover(Vec2 moverAt = {0, 0}, bool moverIsTrigger = false) {
    TriggerLog::Lines().clear();
    zone = w.Object("Zone", {0, 0});
    zoneBox = w.Box(zone, {2, 2}, true);
    zone->AddComponent<TriggerLog>();
    mover = w.Object("Mover", moverAt);
    body = w.Body(mover, BodyType::Dynamic, 0);
    moverBox = w.Box(mover, {0.5f, 0.5f}, moverIsTrigger);
    mover->AddComponent<TriggerLog>();
  }
};

}  // namespace

TEST(TriggerReport, EnterOnceStayEveryLaterStepExitOnce) {
  ZoneAndMover s({-3, 0});
  s.body->SetVelocity({5, 0});
  int enterStep = -1, firstStay = -1, exitStep = -1, stays = 0;
  for (int step = 0; step < 80; ++step) {
    // Only lines added after this index belong to the current step, which is how each report gets
    // its step number.
    const size_t before = TriggerLog::Lines().size();
    s.w.Step();
    for (size_t i = before; i < TriggerLog::Lines().size(); ++i) {
      const std::string& l = TriggerLog::Lines()[i];
      if (l == "Zone enter Mover") enterStep = step;
      if (l == "Zone stay Mover") {
        ++stays;
        if (firstStay < 0) firstStay = step;
      }
      if (l == "Zone exit Mover") exitStep = step;
    }
  }
  EXPECT_EQ(WithoutStays(),
            (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}));
  // The entry step reports Enter only; Stay follows every step until the exit.
  ASSERT_GE(enterStep, 0);
  EXPECT_EQ(firstStay, enterStep + 1);
  // Neither the entry step nor the exit step has a stay: entering in step 20 and leaving in step
  // 50 gives stays in steps 21 to 49, which is 50 - 20 - 1 = 29.
  EXPECT_EQ(stays, exitStep - enterStep - 1);
  EXPECT_EQ(TriggerLog::Count("Mover stay Zone"), stays);
}

// Both sides are checked because each receiver must get the contact from its own point of view:
// the zone is told of the mover's box, the mover of the zone's box.
TEST(TriggerReport, ContactNamesTheOtherVolumeAndItsObject) {
  ZoneAndMover s;
  s.w.Step(2);
  auto* zoneLog = s.zone->GetComponent<TriggerLog>();
  ASSERT_FALSE(zoneLog->contacts.empty());
  EXPECT_EQ(zoneLog->contacts[0].other, s.mover);
  EXPECT_EQ(zoneLog->contacts[0].otherCollider, s.moverBox);
  EXPECT_EQ(s.mover->GetComponent<TriggerLog>()->contacts[0].otherCollider, s.zoneBox);
}

// A child's collider without a body of its own attaches to the body of its parent. An overlap of
// that collider is then told to the child and to the object that owns the body, while the zone
// hears a single entry naming the child.
TEST(TriggerReport, ChildVolumeReachesItsObjectAndTheBodyObjectOnce) {
  PhysicsTestWorld w;
  TriggerLog::Lines().clear();
  auto* zone = w.Object("Zone", {0, 0});
  w.Box(zone, {2, 2}, true);
  zone->AddComponent<TriggerLog>();
  auto* player = w.Object("Player", {0, 3});
  w.Body(player, BodyType::Dynamic, 0);
  w.Box(player, {0.5f, 0.5f});  // solid, far above the zone
  player->AddComponent<TriggerLog>();
  auto* feet = w.Object("Feet", {0, 0.5f}, player);
  // This replaces the position given at creation. The feet end up at world y = 3 - 2.5 = 0.5 and
  // their box covers 0.4 to 0.6, inside the zone, whose top is at 1. The player's own box starts
  // at 2.75 and cannot touch it, so the player's line can come only from the feet.
  feet->SetLocalPosition({0, -2.5f, 0});  // the feet reach into the zone
  auto* feetBox = w.Box(feet, {0.4f, 0.2f}, true);
  feet->AddComponent<TriggerLog>();
  EXPECT_EQ(feetBox->GetAttachedBody(), player->GetComponent<Rigidbody>());
  w.Step(2);
  EXPECT_EQ(WithoutStays(), (std::vector<std::string>{"Zone enter Feet", "Feet enter Zone", "Player enter Zone"}));
}

TEST(TriggerReport, TriggerAgainstTriggerReports) {
  ZoneAndMover s({0, 0}, true);
  s.w.Step(2);
  EXPECT_EQ(WithoutStays(), (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone"}));
}

TEST(TriggerReport, SolidAgainstSolidReportsNothing) {
  ZoneAndMover s;
  // Switched before the first step, so the two solid boxes overlap from the start without ever
  // having been a trigger pair. The whole list is checked, stays included.
  s.zoneBox->SetTrigger(false);
  s.w.Step(3);
  EXPECT_TRUE(TriggerLog::Lines().empty());
}

// Running both creation orders shows that the reports follow creation and not position. With one
// order alone, sorting by x could give the same result by chance.
TEST(TriggerReport, SameStepEntriesComeInCreationOrder) {
  for (bool leftFirst : {true, false}) {
    PhysicsTestWorld w;
    TriggerLog::Lines().clear();
    auto* zone = w.Object("Zone", {0, 0});
    w.Box(zone, {2, 2}, true);
    zone->AddComponent<TriggerLog>();
    // The boxes cover -0.75 to -0.25 and 0.25 to 0.75, so both are inside the zone in the first
    // step and do not touch each other. They carry no log, which leaves the zone as the only
    // writer.
    auto make = [&](const char* name, float x) {
      auto* o = w.Object(name, {x, 0});
      w.Body(o, BodyType::Dynamic, 0);
      w.Box(o, {0.5f, 0.5f});
    };
    if (leftFirst) {
      make("Left", -0.5f);
      make("Right", 0.5f);
    } else {
      make("Right", 0.5f);
      make("Left", -0.5f);
    }
    w.Step(2);
    const std::vector<std::string> expected = leftFirst
                                                  ? std::vector<std::string>{"Zone enter Left", "Zone enter Right"}
                                                  : std::vector<std::string>{"Zone enter Right", "Zone enter Left"};
    EXPECT_EQ(WithoutStays(), expected) << (leftFirst ? "left made first" : "right made first");
  }
}

// Player and UI are the pair that ignore each other. The other two rows are controls: they show
// that the zone still reports when its layer does collide with Player, so a silent UI row is down
// to the layers.
TEST(TriggerReport, LayersThatIgnoreEachOtherNeverReport) {
  struct Case {
    const char* zoneLayer;
    bool reports;
  };
  for (Case c : {Case{"UI", false}, Case{"Trigger", true}, Case{"Player", true}}) {
    ZoneAndMover s;
    s.mover->SetLayer(s.w.Layer("Player"));
    s.zone->SetLayer(s.w.Layer(c.zoneLayer));
    s.w.Step(3);
    EXPECT_EQ(TriggerLog::Count("Zone enter Mover"), c.reports ? 1 : 0) << c.zoneLayer;
  }
}

// The first two steps must open the pair before the layer changes, or there would be nothing to
// end. Both objects live on with their volumes enabled, so both hear the exit.
TEST(TriggerReport, LayerChangedAtRunTimeEndsThePair) {
  ZoneAndMover s;
  s.mover->SetLayer(s.w.Layer("Player"));
  s.w.Step(2);
  s.zone->SetLayer(s.w.Layer("UI"));
  s.w.Step(2);
  EXPECT_EQ(WithoutStays(),
            (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}));
}

// However a volume stops overlapping, its partner hears "left" exactly
// once; the volume's own object hears it too while it still lives.
TEST(TriggerReport, VolumeThatGoesAwayReportsLeftOnce) {
  struct Case {
    const char* name;
    std::function<void(ZoneAndMover&)> end;
    // False where the mover itself is inactive or destroyed and can no longer receive callbacks.
    // When only its collider or body goes, its log component is still there to hear the exit.
    bool moverHears;
  };
  const Case cases[] = {
      {"collider disabled", [](ZoneAndMover& s) { s.moverBox->SetEnabled(false); }, true},
      {"body disabled", [](ZoneAndMover& s) { s.body->SetEnabled(false); }, true},
      {"object deactivated", [](ZoneAndMover& s) { s.mover->SetActive(false); }, false},
      {"object destroyed", [](ZoneAndMover& s) { s.w.E().Destroy(s.mover); }, false},
      {"collider destroyed", [](ZoneAndMover& s) { s.w.E().Destroy(s.moverBox); }, true},
  };
  for (const Case& c : cases) {
    ZoneAndMover s;
    s.w.Step(3);
    c.end(s);
    // More steps than the exit needs, so a repeated exit or a late stay would show up in the
    // checks below.
    s.w.Step(5);
    EXPECT_EQ(TriggerLog::Count("Zone exit Mover"), 1) << c.name;
    EXPECT_EQ(TriggerLog::Count("Mover exit Zone"), c.moverHears ? 1 : 0) << c.name;
    // Nothing more after the exit.
    EXPECT_EQ(TriggerLog::Lines().back().find("exit") != std::string::npos, true) << c.name;
  }
}

// Disabling ends the pair for both sides, and enabling starts a new one although nothing has
// moved. The second entry must therefore be an enter again and not a resumed stay.
TEST(TriggerReport, ZoneDisabledAndEnabledAgainReportsAFreshEntry) {
  ZoneAndMover s;
  s.w.Step(2);
  s.zoneBox->SetEnabled(false);
  s.w.Step(2);
  s.zoneBox->SetEnabled(true);
  s.w.Step(2);
  EXPECT_EQ(WithoutStays(), (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone", "Zone exit Mover",
                                                      "Mover exit Zone", "Zone enter Mover", "Mover enter Zone"}));
}

// What a trigger callback may ask for: every change is applied safely and
// the reports stay balanced.
TEST(TriggerReport, ChangesAskedForInsideACallbackAreSafe) {
  // Each action runs inside the zone's enter callback, before the mover has been told. The mover's
  // enter line is expected in every row, even when the zone has just destroyed it, so a change
  // must not cut short the reports already due in that step.
  struct Case {
    const char* name;
    std::function<void(ZoneAndMover&, const TriggerContact&)> onEnter;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"destroy the other",
       [](ZoneAndMover& s, const TriggerContact& c) { s.w.E().Destroy(c.other); },
       {"Zone enter Mover", "Mover enter Zone", "Zone exit Mover"}},
      {"disable the other's volume",
       [](ZoneAndMover&, const TriggerContact& c) { static_cast<Collider*>(c.otherCollider)->SetEnabled(false); },
       {"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}},
      {"disable its own volume",
       [](ZoneAndMover& s, const TriggerContact&) { s.zoneBox->SetEnabled(false); },
       {"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}},
      {"teleport the other away",
       [](ZoneAndMover&, const TriggerContact& c) {
         // Puts the mover's left edge at x = 19.75, far beyond the zone's edge at 1, so the pair
         // ends through position alone with both volumes still enabled.
         c.other->SetPosition({20, 0, 0});
       },
       {"Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"}},
      {"throw",
       [](ZoneAndMover&, const TriggerContact&) { throw std::runtime_error("boom"); },
       {"Zone enter Mover", "Mover enter Zone"}},
  };
  for (const Case& c : cases) {
    ZoneAndMover s;
    int errors = 0;
    // Adds one for each message at error level, as the comparison converts to 0 or 1.
    s.w.E().GetLog().AddSink([&](LogLevel level, const std::string&) { errors += level == LogLevel::Error; });
    // Only the zone's log gets the hook, and only entries trigger the action. Without the check on
    // the kind, the throwing row would throw again on every stay and log more than one error.
    s.zone->GetComponent<TriggerLog>()->hook = [&](TriggerLog&, const std::string& kind, const TriggerContact& t) {
      if (kind == "enter") c.onEnter(s, t);
    };
    s.w.Step(6);
    EXPECT_EQ(WithoutStays(), c.expected) << c.name;
    // An exception from a callback is caught and logged once, and the mover still gets its own
    // report. The other rows must log no error at all.
    EXPECT_EQ(errors, std::string(c.name) == "throw" ? 1 : 0) << c.name;
  }
}

TEST(TriggerReport, VolumeSpawnedInsideACallbackReportsLater) {
  ZoneAndMover s;
  s.zone->GetComponent<TriggerLog>()->hook = [&](TriggerLog&, const std::string& kind, const TriggerContact&) {
    // The spawned volume enters the zone too and calls this hook again. The tag lookup stops that
    // second call from spawning another volume, and so on without end.
    if (kind != "enter" || s.w.E().FindWithTag("Bullet")) return;
    // Its box covers 0.4 to 0.6 on both axes while the mover reaches only 0.25, so it meets the
    // zone but not the mover and adds just one pair.
    auto* b = s.w.Object("Spawned", {0.5f, 0.5f});
    b->SetTag("Bullet");
    s.w.Body(b, BodyType::Dynamic, 0);
    s.w.Box(b, {0.2f, 0.2f}, true);
    b->AddComponent<TriggerLog>();
  };
  s.w.Step(4);
  EXPECT_EQ(WithoutStays(), (std::vector<std::string>{"Zone enter Mover", "Mover enter Zone", "Zone enter Spawned",
                                                      "Spawned enter Zone"}));
}

TEST(TriggerReport, SceneReplacedTellsOnlyObjectsKeptAcrossLoads) {
  PhysicsTestWorld w;
  TriggerLog::Lines().clear();
  auto* kept = w.Object("Kept", {0, 0});
  w.Body(kept, BodyType::Dynamic, 0);
  w.Box(kept, {0.5f, 0.5f});
  kept->AddComponent<TriggerLog>();
  // Must come before the load below, which tears down the other two objects.
  w.E().KeepAcrossLoads(kept);
  auto* zone = w.Object("Zone", {0, 0});
  w.Box(zone, {2, 2}, true);
  zone->AddComponent<TriggerLog>();
  // Covers x from 0.2 to 0.4 and so overlaps the kept box, which reaches 0.25, as well as the
  // zone. The kept object is then in two pairs when the scene goes, and the pair of Other and Zone
  // has no survivor to tell.
  auto* other = w.Object("Other", {0.3f, 0});
  w.Body(other, BodyType::Dynamic, 0);
  w.Box(other, {0.2f, 0.2f}, true);
  other->AddComponent<TriggerLog>();
  w.Step(2);
  // Drops the entries and stays of the old scene, leaving only what the load itself causes.
  TriggerLog::Lines().clear();
  testsupport::TempAssets files("{}");
  files.Write("Empty.json", R"({"objects": []})");
  w.E().GetScenes().LoadSceneFile((files.Path() / "Empty.json").string());
  w.Step(2);
  auto lines = TriggerLog::Lines();
  std::sort(lines.begin(), lines.end());  // in the order the old scene is torn down
  EXPECT_EQ(lines, (std::vector<std::string>{"Kept exit Other", "Kept exit Zone"}));
}
