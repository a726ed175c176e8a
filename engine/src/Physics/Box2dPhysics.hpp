#pragma once
// Engine-private: the physics world on Box2D 2.4.
//
// Box2D is never asked to call us back during a step: after each step the
// module reads the touching sensor contacts, compares them with the last
// step's, and delivers entered / stayed / left to game code from a queue.
// So game code never runs inside Box2D, and any change it makes (removal,
// teleport, enabling, spawning) happens while the world is unlocked.
#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "LayerContactFilter.hpp"
#include "SequenceTable.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Physics/PhysicsWorld.hpp"
#include "engine/Physics/Rigidbody.hpp"

namespace engine {

class Box2dPhysics : public PhysicsWorld {
 public:
  struct BodyRecord {
    Rigidbody* rigidbody = nullptr;  // none: the static body of a body-less collider
    SceneObject* object = nullptr;
    b2Body* body = nullptr;
    uint64_t stamp = 0;   // the object's transform stamp physics last saw
    bool warned = false;  // its place was out of range once
  };
  struct ColliderRecord {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    uint64_t sequence = 0;
    BodyRecord* body = nullptr;  // the body holding its fixtures
    std::unique_ptr<BodyRecord> ownBody;
    std::vector<b2Fixture*> fixtures;
    bool built = false;       // in the world (a tilemap may have no fixtures)
    uint64_t placeStamp = 0;  // where the fixtures were placed on the body
    int layer = 0;
    bool isTrigger = false;
  };

  explicit Box2dPhysics(Engine& engine);
  ~Box2dPhysics() override;

  // ---- PhysicsWorld ----
  bool OverlapCircle(Vec2 center, float radius, LayerMask mask) const override;
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const override;
  Vec2 GetGravity() const override;
  void SetGravity(Vec2 gravity) override;

  // ---- Module ----
  void PhysicsStep(float dt) override;
  std::optional<Vec2> BodyVelocity(SceneObject& object) override;

  // ---- from the components ----
  void AttachBody(Rigidbody& body);
  void DetachBody(Rigidbody& body);
  void BodyEnabled(Rigidbody& body, bool enabled);
  void BodyChanged(Rigidbody& body);  // type or mass
  void AttachCollider(Collider& collider);
  void DetachCollider(Collider& collider);
  void ColliderEnabled(Collider& collider, bool enabled);
  void ColliderShapeChanged(Collider& collider);

  static ColliderRecord* RecordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
  }
  b2World& World() { return world_; }
  // Box2D asserts on values out of range and its broad phase drowns in
  // bodies piled in one place: nothing beyond these reaches it.
  static constexpr int MAX_BODIES = 1000;
  static constexpr float MAX_EXTENT = 1e6f;
  static constexpr size_t BIG_VOLUME_FIXTURES = 1024;
  size_t TouchingPairCount() const { return pairs_.size(); }

 private:
  using PairKey = std::pair<uint64_t, uint64_t>;  // creation sequences, lower first
  struct PairState {
    bool active = true;
    bool enterDelivered = false;
  };
  struct Side {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<SceneObject> bodyObject;
  };
  struct Pair {
    Side a, b;
    std::shared_ptr<PairState> state;
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Side a, b;
    std::shared_ptr<PairState> state;
    bool removal = false;  // the volume is being removed: dying objects hear nothing
  };

  BodyRecord* BodyFor(Collider& collider);
  void CreateFixtures(ColliderRecord& rec);
  void DestroyFixtures(ColliderRecord& rec);
  void ApplyMass(BodyRecord& rec);
  void PlaceBody(BodyRecord& rec);
  void WakeTouching(b2Body& body);
  void WakeOverlapping(b2Body& body, const std::vector<b2Fixture*>* only);
  // Logs (once per run and kind) why something was kept out of the world.
  void Refuse(const SceneObject& object, const std::string& why);
  std::set<std::string> refusals_;
  void RefreshBodyMembers(SceneObject& root);
  uint64_t PlaceStamp(const ColliderRecord& rec) const;
  Side SideOf(ColliderRecord& rec) const;
  // Every pair the record is part of ends now; the dying side is told nothing.
  void EndPairsOf(ColliderRecord& rec, bool selfGone);
  void SyncBeforeStep();
  void WriteBackAfterStep();
  void CollectContacts();
  void Flush();
  void Deliver(const Event& e, const Side& self, const Side& other);

  struct Touch {
    PairKey key;
    ColliderRecord *a, *b;
  };
  // Reused every step, so a step allocates nothing once warm.
  std::vector<Touch> scratchTouches_;
  std::vector<Event> scratchEnters_, scratchStays_;
  std::vector<Component*> scratchOrder_;

  b2World world_;
  LayerContactFilter filter_;
  SequenceTable<BodyRecord> bodies_;         // by Rigidbody sequence
  SequenceTable<ColliderRecord> colliders_;  // by Collider sequence
  std::map<PairKey, Pair> pairs_;
  std::deque<Event> queue_;
  bool dispatching_ = false;
};

}  // namespace engine
