/*
 * Checks how EventDispatcherService keeps its listeners and runs them. Tests register member
 * functions or lambdas under an event type, dispatch a record, and compare the names appended to
 * one shared call list, so order, repeats and omissions show up in a single comparison. A trace
 * sink covers what the bus reports to the engine, and a component listener covers the release of
 * registrations whose owner was destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "EventSystem/Event/Audios/PlaySfxEvent.hpp"
#include "EventSystem/Event/Level/DoorOpenLevelEndEvent.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "Services/EventDispatcherService.hpp"
#include "engine/Engine.hpp"

using engine::Engine;
using engine::EngineOptions;

namespace {

using Calls = std::vector<std::string>;

// Listeners append to one list through the calls pointer, so that list must outlive them. The
// suffix tells which handler ran.
struct Listener {
  std::string name;
  Calls* calls;
  void OnLevelEnd(const LevelEndEvent&) { calls->push_back(name); }
  void OnDeath(const PlayerDeathEvent&) { calls->push_back(name + ".death"); }
  void OnSfx(const PlaySfxEvent& e) { calls->push_back(name + "." + e.GetSfxName()); }
};

// A record of another type that derives from a listened one.
class LouderSfxEvent : public PlaySfxEvent {
 public:
  // If delivery went by base type, this record would show up in the call list as "a.loud".
  LouderSfxEvent() : PlaySfxEvent("loud", 1) {}
};

class RecordingTrace : public engine::TraceSink {
 public:
  explicit RecordingTrace(bool wants) : wants(wants) {}
  // Records without looking at wants, so an empty list means the caller asked WantsGameEvents
  // first.
  void GameEvent(const std::string& name) override { events.push_back(name); }
  bool WantsGameEvents() const override { return wants; }
  bool wants;
  Calls events;
};

class EventDispatcherServiceTest : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{.assetsDir = "no-assets"}};
  EventDispatcherService& bus = *engine.CreateObject("bus")->AddComponent<EventDispatcherService>();
  Calls calls;
  Listener a{"a", &calls}, b{"b", &calls};
};

TEST_F(EventDispatcherServiceTest, DeliversToListenersOfExactlyTheRecordTypeInRegistrationOrder) {
  bus.AddEventListener<LevelEndEvent>(&b, &Listener::OnLevelEnd);
  bus.AddEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
  bus.AddEventListener<LevelEndEvent>(&b, &Listener::OnLevelEnd);  // twice: runs twice
  bus.AddEventListener<PlayerDeathEvent>(&a, &Listener::OnDeath);
  bus.AddEventListener<PlaySfxEvent>(&a, &Listener::OnSfx);

  bus.DispatchEvent(LevelEndEvent());
  EXPECT_EQ(calls, (Calls{"b", "a", "b"}));
  calls.clear();
  bus.DispatchEvent(PlaySfxEvent("jump", 0.5f));
  bus.DispatchEvent(LouderSfxEvent());         // no lookup by base type
  bus.DispatchEvent(DoorOpenLevelEndEvent());  // nobody listens: nothing happens
  EXPECT_EQ(calls, (Calls{"a.jump"}));
  EXPECT_EQ(bus.GetName(), "EventDispatcherService");
}

TEST_F(EventDispatcherServiceTest, RemovalTakesOutTheMostRecentRegistrationOfThatListener) {
  bus.AddEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
  bus.AddEventListener<LevelEndEvent>(&b, &Listener::OnLevelEnd);
  bus.AddEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
  // The registrations are a, b, a. Taking out the last one leaves a, b; taking out the first would
  // have left b, a.
  bus.RemoveEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
  // Never added, or for a type without an entry: no change.
  bus.RemoveEventListener<PlayerDeathEvent>(&a, &Listener::OnDeath);
  // It shares its method with a and b but is another object, so its removal must match nothing:
  // the object counts as well as the method.
  Listener stranger{"stranger", &calls};
  bus.RemoveEventListener<LevelEndEvent>(&stranger, &Listener::OnLevelEnd);
  bus.DispatchEvent(LevelEndEvent());
  EXPECT_EQ(calls, (Calls{"a", "b"}));

  bus.RemoveEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
  bus.RemoveEventListener<LevelEndEvent>(&b, &Listener::OnLevelEnd);
  calls.clear();
  bus.DispatchEvent(LevelEndEvent());  // only the do-nothing listener is left
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherServiceTest, ADispatchKeepsTheListItStartedWithAndNestedDispatchesFinishFirst) {
  int added = 0;
  // The first dispatch runs over the adder and b only; a, added meanwhile, waits for the next one.
  // The death event sent from inside is finished before b gets its turn, which puts "b.death"
  // ahead of "b".
  bus.AddEventListener<LevelEndEvent>([&](const LevelEndEvent&) {
    calls.push_back("adder");
    // The counter lets a be registered on the first call only, so the second dispatch runs it
    // exactly once.
    if (added++ == 0) bus.AddEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
    bus.DispatchEvent(PlayerDeathEvent());
  });
  bus.AddEventListener<PlayerDeathEvent>(&b, &Listener::OnDeath);
  bus.AddEventListener<LevelEndEvent>(&b, &Listener::OnLevelEnd);

  bus.DispatchEvent(LevelEndEvent());
  EXPECT_EQ(calls, (Calls{"adder", "b.death", "b"}));
  calls.clear();
  bus.DispatchEvent(LevelEndEvent());
  EXPECT_EQ(calls, (Calls{"adder", "b.death", "b", "a"}));
}

TEST_F(EventDispatcherServiceTest, AFailingListenerStopsTheDispatchAndReachesTheCaller) {
  bus.AddEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
  bus.AddEventListener<LevelEndEvent>([](const LevelEndEvent&) { throw std::runtime_error("boom"); });
  bus.AddEventListener<LevelEndEvent>(&b, &Listener::OnLevelEnd);
  // The exception passes through DispatchEvent to the caller: a has already run, and b is not
  // reached.
  EXPECT_THROW(bus.DispatchEvent(LevelEndEvent()), std::runtime_error);
  EXPECT_EQ(calls, (Calls{"a"}));
}

TEST_F(EventDispatcherServiceTest, EveryDispatchIsTracedByRecordNameOnlyWhenAsked) {
  for (bool wants : {true, false}) {
    RecordingTrace trace(wants);
    engine.SetTrace(&trace);
    // The second pass registers a once more, which does not matter here: the trace names
    // dispatches, not deliveries.
    bus.AddEventListener<LevelEndEvent>(&a, &Listener::OnLevelEnd);
    bus.DispatchEvent(LevelEndEvent());
    bus.DispatchEvent(PlaySfxEvent("jump", 0.5f));  // traced even with nobody listening
    // The sink lives for one pass of the loop, so the engine must drop its pointer before the sink
    // goes out of scope.
    engine.SetTrace(nullptr);
    EXPECT_EQ(trace.events, (wants ? Calls{"LevelEndEvent", "PlaySfxEvent"} : Calls{}));
  }
}

}  // namespace

// Spawned hazards register a listener each and nobody removes listeners: the
// bus lets go of removed components, so an hour of bullets does not pile up.
class ShieldListener : public engine::Component {
  WARPLING_COMPONENT(ShieldListener)
 public:
  void OnDeath(const PlayerDeathEvent&) { ++heard; }
  int heard = 0;
};
WARPLING_REGISTER(ShieldListener) {}

TEST(EventDispatcherServicePruneTest, ListenersOfRemovedComponentsAreLetGo) {
  Engine engine{EngineOptions{.assetsDir = "no-assets"}};
  auto& bus = *engine.CreateObject("bus")->AddComponent<EventDispatcherService>();
  auto* survivor = engine.CreateObject("survivor")->AddComponent<ShieldListener>();
  bus.AddEventListener<PlayerDeathEvent>(survivor, &ShieldListener::OnDeath);
  // A weak pointer does not keep the block alive, so it expires once the last shared owner has let
  // go, the bus included.
  std::weak_ptr<engine::LifeBlock> gone;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* bullet = engine.CreateObject("bullet");
    auto* listener = bullet->AddComponent<ShieldListener>();
    if (i == 0) gone = listener->Life();
    bus.AddEventListener<PlayerDeathEvent>(listener, &ShieldListener::OnDeath);
    engine.Destroy(bullet);
    // The frame lets the destruction take effect before the next bullet registers.
    engine.RunFrame(1.0 / 60);
  }
  // Checked before anything is dispatched, so the release cannot depend on an event being sent.
  // Two more registrations have followed the watched one by now.
  EXPECT_TRUE(gone.expired());
  bus.DispatchEvent(PlayerDeathEvent());
  // Letting go of the dead listeners must not take the living one with them, nor run it twice.
  EXPECT_EQ(survivor->heard, 1);
}
