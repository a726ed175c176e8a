// Every item that reacts to the character reacts to it once: on its first
// volume entering and its last leaving. The character walks across each item
// and straight back, a little each frame, so that its solid box and its
// trigger box arrive and leave in different steps, as they do in play.
#include <functional>
#include <map>
#include <sstream>

#include "EventSystem/Event/Collectible/CollectiblePickedUp.hpp"
#include "EventSystem/Event/DiamondItemCatch.hpp"
#include "EventSystem/Event/Level/LevelEndEvent.hpp"
#include "EventSystem/Event/NoTpEvents/EnterTpZoneEvent.hpp"
#include "EventSystem/Event/NoTpEvents/LeaveTpZoneEvent.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerDeath.hpp"
#include "EventSystem/Event/PlayerEvent/PlayerPickUpShieldEvent.hpp"
#include "Handlers/SwitchBlockStable.hpp"
#include "Helpers/KillOnCollide.hpp"
#include "MechanicsFixture.hpp"
#include "engine/Animation/Animator.hpp"
#include "engine/Physics/Rigidbody.hpp"

using namespace mechanics_test;

namespace {

// Everything an item did, as "name=count" in name order: sounds, bus records,
// log lines, and what the per-frame looks below saw.
using Tally = std::map<std::string, int>;

std::string Show(const Tally& tally) {
  std::ostringstream out;
  for (const auto& [name, count] : tally)
    if (count) out << (out.tellp() ? " " : "") << name << "=" << count;
  return out.str();
}

class OneContactTest : public MechanicsTest {
 protected:
  void Listen() {
    auto* bus = engine->FindObjectOfType<EventDispatcherService>();
    bus->AddEventListener<PlaySfxEvent>([this](const PlaySfxEvent& e) {
      if (e.GetSfxName() != "landing") ++tally["sound:" + e.GetSfxName()];  // the character's own, after a throw
    });
    bus->AddEventListener<InterruptorEnableEvent>([this](const InterruptorEnableEvent&) { ++tally["press"]; });
    bus->AddEventListener<InterruptorDisableEvent>([this](const InterruptorDisableEvent&) { ++tally["release"]; });
    bus->AddEventListener<EnterTpZoneEvent>([this](const EnterTpZoneEvent&) { ++tally["zoneEnter"]; });
    bus->AddEventListener<LeaveTpZoneEvent>([this](const LeaveTpZoneEvent&) { ++tally["zoneLeave"]; });
    bus->AddEventListener<DiamondItemCatch>([this](const DiamondItemCatch&) { ++tally["diamondCatch"]; });
    bus->AddEventListener<CollectiblePickedUp>([this](const CollectiblePickedUp&) { ++tally["collectible"]; });
    bus->AddEventListener<PlayerPickUpShieldEvent>([this](const PlayerPickUpShieldEvent&) {
      if (!givingShield) ++tally["shield"];
    });
    bus->AddEventListener<LevelEndEvent>([this](const LevelEndEvent&) { ++tally["levelEnd"]; });
    bus->AddEventListener<PlayerDeathEvent>([this](const PlayerDeathEvent&) { ++tally["death"]; });
    engine->GetLog().AddSink([this](engine::LogLevel, const std::string& m) {
      if (m == "Level done") ++tally["log:Level done"];
    });
  }

  // What the bus does not say, looked at every frame.
  void Look() {
    for (auto* hazard : engine->FindObjectsOfType<KillOnCollide>()) {
      bool& was = hazardInside[hazard];
      if (hazard->IsPlayerColliding() != was) ++tally[was ? "hazardLeave" : "hazardEnter"];
      was = hazard->IsPlayerColliding();
    }
    for (auto* animator : engine->FindObjectsOfType<engine::Animator>()) {
      if (animator->GetSceneObject().GetName() != "Spear") continue;
      const bool arming = animator->IsInState("Arming");
      if (arming && !spearArming) ++tally["spring"];
      spearArming = arming;
    }
    for (auto* block : engine->FindObjectsOfType<SwitchBlockStable>()) {
      bool& was = blockSolid.try_emplace(block, block->IsEnable()).first->second;
      if (block->IsEnable() != was) ++tally["blockFlip"];
      was = block->IsEnable();
    }
    // A chain's nudge is one step of force on each link: 0.6 units a second
    // on a link at rest, more if it were pushed again before it slowed down.
    for (auto* body : engine->FindObjectsOfType<engine::Rigidbody>()) {
      if (body->GetSceneObject().GetName() != "Link0") continue;
      const float speed = std::abs(body->GetVelocity().x);
      if (speed > 0.8f) ++tally["chainDoubleNudge"];
      if (speed > 0.3f && !chainMoving) ++tally["chainNudge"];
      chainMoving = speed > 0.3f;
    }
    // Held in place with no speed of its own, so a frame's vertical speed is
    // what the orb pushed in its physics step (a frame holds at most one).
    const float pushed = -Player().GetComponent<engine::Rigidbody>()->GetVelocity().y;
    if (pushed > 0.6f) ++tally["orbDoublePush"];
    else if (pushed > 0.2f) tally["orbPushed"] = 1;
  }

  // Walks the character from `from` to `to` at 3 units a second.
  void Walk(float from, float to, float y) {
    const int steps = static_cast<int>(std::abs(to - from) / STRIDE + 0.5f);
    for (int i = 0; i <= steps; ++i) {
      Place({from + (to - from) * static_cast<float>(i) / static_cast<float>(steps), y, 0});
      Frames(1);
      Look();
    }
  }

  static constexpr float STRIDE = 0.05f;
  Tally tally;
  bool givingShield = false, spearArming = false, chainMoving = false;
  std::map<KillOnCollide*, bool> hazardInside;
  std::map<SwitchBlockStable*, bool> blockSolid;
};

struct Crossing {
  const char* item;
  std::string objects;  // the item at x = 0, and what it needs
  float reach;          // the walk runs from -reach to reach and back
  float y;              // the character's height on the walk
  bool shielded;        // crossing a hazard, the character holds a shield
  std::string there;    // the tally after walking across
  std::string back;     // after walking back and waiting for the item to settle
};

const Crossing CROSSINGS[] = {
    {"spikes", R"({"template": "Spikes", "name": "Item", "position": [0, -2.5]})", 2, -2.5f, true,
     "hazardEnter=1 hazardLeave=1", "hazardEnter=2 hazardLeave=2"},
    // The raised spear touches the shielded character on its way; it is down
    // again when the character comes back. A second spring held from the way
    // there would raise it again with nobody on the trap.
    {"spear trap", R"({"template": "SpearTrap", "name": "Item", "position": [0, -3]})", 2, -2.5f, true,
     "hazardEnter=1 hazardLeave=1 spring=1", "hazardEnter=2 hazardLeave=2 spring=2"},
    // The level is done once, even if the character is back in the doorway.
    {"exit door", R"({"template": "ExitDoor", "name": "Item", "position": [0, -2.2]})", 2, -2.5f, false,
     "levelEnd=1 log:Level done=1", "levelEnd=1 log:Level done=1"},
    {"no-teleporter zone", R"({"template": "NoTeleporterZone", "name": "Item", "position": [0, -2.5]})", 3.5f, -2.5f,
     false, "zoneEnter=1 zoneLeave=1", "zoneEnter=2 zoneLeave=2"},
    {"button", R"({"template": "ButtonInterruptor", "name": "Item", "position": [0, -2.9]})", 2, -2.5f, false,
     "press=1 release=1", "press=2 release=2"},
    {"button V2", R"({"template": "ButtonInterruptorV2", "name": "Item", "position": [0, -2.9]})", 2, -2.5f, false,
     "press=1 release=1", "press=2 release=2"},
    {"simple button", R"({"template": "SimpleButton", "name": "Item", "position": [0, -2.9]})", 2, -2.5f, false,
     "press=1 release=1 sound:buttonPressed=1 sound:buttonReleased=1",
     "press=2 release=2 sound:buttonPressed=2 sound:buttonReleased=2"},
    {"switch-block button",
     R"({"template": "SwitchBlockButton", "name": "Item", "position": [0, -2.9]},
        {"template": "SwitchBlockStable", "name": "Block", "position": [6, 0]})",
     2, -2.5f, false, "blockFlip=1", "blockFlip=2"},
    {"trampoline", R"({"template": "Trampoline", "name": "Item", "position": [0, -2.9]})", 2, -2.5f, false,
     "sound:trampoline=1", "sound:trampoline=2"},
    {"placed teleporter", R"({"template": "Teleporter", "name": "Item", "position": [0, -2.5]})", 2, -2.5f, false,
     "sound:teleporterTransition=1", "sound:teleporterTransition=2"},
    {"diamond", R"({"template": "Diamond", "name": "Item", "position": [0, -2.5]})", 2, -2.5f, false,
     "diamondCatch=1 sound:diamondDoor=1", "diamondCatch=1 sound:diamondDoor=1"},
    {"collectible", R"({"template": "Collectible", "name": "Item", "position": [0, -2.5]})", 2, -2.5f, false,
     "collectible=1 sound:diamond=1", "collectible=1 sound:diamond=1"},
    {"shield", R"({"template": "Shield", "name": "Item", "position": [0, -2.5]})", 2, -2.5f, false, "shield=1",
     "shield=1"},
    {"chain", R"({"template": "Chain", "name": "Item", "position": [0, 0.5]})", 2, -2.5f, false, "chainNudge=1",
     "chainNudge=2"},
    {"repulsor orb", R"({"template": "RepulsorOrb", "name": "Item", "position": [0, -1]})", 3.5f, -2.5f, false,
     "orbPushed=1", "orbPushed=1"},
};

TEST_F(OneContactTest, EveryItemCountsTheCharacterOnceEachWay) {
  for (const Crossing& c : CROSSINGS) {
    SCOPED_TRACE(c.item);
    tally.clear();
    hazardInside.clear();
    blockSolid.clear();
    spearArming = chainMoving = false;
    Load(c.objects, "[" + std::to_string(-c.reach) + ", " + std::to_string(c.y) + "]");
    Listen();
    Player().GetComponent<engine::Rigidbody>()->SetGravityScale(0);
    if (c.shielded) {
      givingShield = true;
      engine->FindObjectOfType<EventDispatcherService>()->DispatchEvent(PlayerPickUpShieldEvent());
      givingShield = false;
    }
    Frames(15);  // a placed teleporter arms
    Look();
    Walk(-c.reach, c.reach, c.y);
    EXPECT_EQ(Show(tally), c.there) << "walking across";
    Walk(c.reach, -c.reach, c.y);
    for (int i = 0; i < 150; ++i) {
      Place({-c.reach, c.y, 0});
      Frames(1);
      Look();
    }
    EXPECT_EQ(Show(tally), c.back) << "walking back";
  }
}

}  // namespace
