#include "Box2dPhysics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Core/Engine.hpp"
#include "engine/World/Tilemap.hpp"

namespace engine {

namespace {
// Also used as a divisor in WriteBackAfterStep, to turn Box2D's radians back into degrees.
constexpr float DEG_TO_RAD = 3.14159265358979323846f / 180.0f;
constexpr float MIN_EXTENT = 0.001f;  // Box2D asserts on shapes without area
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
// False for NaN and infinity as well as for far-off values, so one call guards both the range and
// the Box2D asserts on invalid numbers.
bool Sane(float v) { return std::isfinite(v) && std::fabs(v) <= Box2dPhysics::MAX_EXTENT; }
bool Sane(Vec2 v) { return Sane(v.x) && Sane(v.y); }
// Angles: finite is enough (Box2D keeps them as they come).
bool SaneAngle(float degrees) { return std::isfinite(degrees) && std::fabs(degrees) <= 1e9f; }
// For friction and bounciness: negative, NaN and infinite input gives 0, and a large finite value
// is cut to MAX_EXTENT. So -1 and infinity both become 0, while 0.4 stays 0.4.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? std::min(v, Box2dPhysics::MAX_EXTENT) : 0.0f; }
Vec2 Rotated(Vec2 v, float radians) {
  if (radians == 0) return v;
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Walks up the parents, because an object also goes when an ancestor is scheduled for destruction.
// A null start gives false.
bool Dying(const SceneObject* o) {
  for (; o; o = o->GetParent())
    if (o->IsDestroyScheduled()) return true;
  return false;
}
bool Dying(const Collider& c) { return c.IsDestroyScheduled() || Dying(&c.GetSceneObject()); }

// Execution order decides first and creation order breaks ties, so listeners on one object are
// called in a repeatable order.
bool RunsBefore(const Component* a, const Component* b) {
  const int oa = a->GetDescription().executionOrder, ob = b->GetDescription().executionOrder;
  if (oa != ob) return oa < ob;
  return a->CreationSequence() < b->CreationSequence();
}

// A value outside the named cases is treated as dynamic.
b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

// The starting gravity and the contact filter both come from the project settings; SetGravity can
// replace the gravity later.
Box2dPhysics::Box2dPhysics(Engine& engine)
    : PhysicsWorld(engine), world_(ToB2(engine.GetAssets().Project().gravity)), filter_(engine.GetAssets().Project()) {
  world_.SetContactFilter(&filter_);
  // Resting bodies sleep (a level's crates cost nothing then). Box2D does
  // not wake a body for a static volume moved onto it or away from under
  // it, nor for a new volume: PlaceBody and CreateFixtures wake them.
  world_.SetAllowSleeping(true);
}

Box2dPhysics::~Box2dPhysics() = default;

// Logs one error per distinct message. A refusal that repeats at every step, or objects sharing
// both name and reason, therefore fill one line of the log.
void Box2dPhysics::Refuse(const SceneObject& object, const std::string& why) {
  const std::string message = "physics: '" + object.GetName() + "' " + why;
  if (refusals_.insert(message).second) GetEngine().GetLog().Error(message);
}

// ---------------------------------------------------------------- queries

bool Box2dPhysics::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  return !OverlapCircleAll(center, radius, mask).empty();
}

// Finds the colliders under a circle in two passes: the box query picks candidates from the broad
// phase, whose boxes are larger than the shapes, and b2TestOverlap then decides exactly. The
// result is in creation order, without repeats.
std::vector<Collider*> Box2dPhysics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    LayerMask mask;
    std::vector<ColliderRecord*> found;
    bool ReportFixture(b2Fixture* f) override {
      // Returning true tells Box2D to go on with the query; false would end it at this fixture.
      if (f->IsSensor()) return true;  // triggers are not ground
      ColliderRecord* rec = RecordOf(f);
      // The layer is the one cached in the record. A layer changed by code therefore counts here
      // from the next SyncBeforeStep, or from a rebuild of the fixtures.
      if (!rec || !mask.Contains(rec->layer)) return true;
      if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) found.push_back(rec);
      return true;
    }
  } q;
  // Out-of-range input finds nothing instead of reaching Box2D with NaN or huge bounds.
  if (!Sane(center) || !Sane(radius)) return {};
  q.circle.m_radius = std::max(radius, 0.0f);
  q.at.SetIdentity();
  q.at.p = ToB2(center);
  q.mask = mask;
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  world_.QueryAABB(&q, box);
  // A tilemap has one fixture per merged rectangle and may be reported several times. Sorting by
  // sequence puts equal records side by side, which std::unique needs.
  std::sort(q.found.begin(), q.found.end(), [](auto* a, auto* b) { return a->sequence < b->sequence; });
  q.found.erase(std::unique(q.found.begin(), q.found.end()), q.found.end());
  std::vector<Collider*> out;
  for (auto* rec : q.found) out.push_back(rec->collider);
  return out;
}

Vec2 Box2dPhysics::GetGravity() const {
  const b2Vec2 g = world_.GetGravity();
  return {g.x, g.y};
}
void Box2dPhysics::SetGravity(Vec2 gravity) {
  if (!Sane(gravity)) return;
  world_.SetGravity(ToB2(gravity));
  // Sleeping bodies are not integrated, so without this a resting crate would ignore the new
  // gravity until something touched it.
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// Looks at the object itself, not its parents; a child of a moving body gives nullopt.
std::optional<Vec2> Box2dPhysics::BodyVelocity(SceneObject& object) {
  if (auto* rb = object.GetComponent<Rigidbody>()) return rb->GetVelocity();
  return std::nullopt;
}

// ---------------------------------------------------------------- bodies

void Box2dPhysics::AttachBody(Rigidbody& rb) {
  SceneObject& object = rb.GetSceneObject();
  const Vec3 at = object.GetPosition();
  // All checks come before the record is made. A refused body has no entry in bodies_, so later
  // enable, change and detach calls find nothing and return.
  if (!Sane(at.XY()) || !SaneAngle(object.GetRotation()))
    return Refuse(object, "has no body: its place is out of range");
  // Written as !(x >= 0) so that a NaN damping is refused too, since comparisons with NaN are
  // false.
  if (!Sane(rb.GetVelocity()) || !std::isfinite(rb.GetGravityScale()) || !(rb.GetLinearDamping() >= 0) ||
      !std::isfinite(rb.GetLinearDamping()))
    return Refuse(object, "has no body: its velocity, gravity scale or damping is out of range");
  if (world_.GetBodyCount() >= MAX_BODIES)
    return Refuse(object, "has no body: the scene already holds " + std::to_string(MAX_BODIES));
  auto rec = std::make_unique<BodyRecord>();
  rec->rigidbody = &rb;
  rec->object = &rb.GetSceneObject();
  b2BodyDef def;
  def.type = ToB2(rb.GetBodyType());
  const Vec3 p = rec->object->GetPosition();
  def.position = {p.x, p.y};
  def.angle = rec->object->GetRotation() * DEG_TO_RAD;
  def.fixedRotation = rb.IsFixedRotation();
  def.gravityScale = rb.GetGravityScale();
  def.linearDamping = rb.GetLinearDamping();
  def.bullet = rb.IsContinuous();
  def.enabled = rb.IsActiveAndEnabled();
  def.linearVelocity = ToB2(rb.GetVelocity());
  // The record is on the heap, so this address stays valid when the unique_ptr moves into bodies_
  // below.
  def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = world_.CreateBody(&def);
  // Remembers the place the body was created at, so the next SyncBeforeStep does not take it for a
  // move.
  rec->stamp = rec->object->TransformStamp();
  rb.SetNative(rec->body);
  ApplyMass(*rec);
  SceneObject& root = *rec->object;
  bodies_.Insert(rb.CreationSequence(), std::move(rec));
  // Must follow the insert: BodyFor looks bodies up in bodies_, and volumes below this object
  // switch to the new body only once it is found there.
  RefreshBodyMembers(root);
}

// Taking the record out first makes BodyFor skip this body, while the local pointer keeps it
// alive. DestroyFixtures still needs both the record and the Box2D body, so the body is destroyed
// last. Pairs are not ended here; the next step decides whether they still touch.
void Box2dPhysics::DetachBody(Rigidbody& rb) {
  std::unique_ptr<BodyRecord> rec = bodies_.Take(rb.CreationSequence());
  if (!rec) return;
  // Its volumes move to the next body up, or stand alone.
  for (auto& [seq, c] : colliders_)
    if (c->body == rec.get()) {
      DestroyFixtures(*c);
      CreateFixtures(*c);
    }
  world_.DestroyBody(rec->body);
  rb.SetNative(nullptr);
}

void Box2dPhysics::BodyEnabled(Rigidbody& rb, bool enabled) {
  BodyRecord* found = bodies_.Find(rb.CreationSequence());
  if (!found) return;
  BodyRecord& rec = *found;
  if (enabled) {
    rec.body->SetEnabled(true);
    // SyncBeforeStep skips disabled bodies, so a move made meanwhile is caught up here.
    PlaceBody(rec);
    return;
  }
  rec.body->SetEnabled(false);
  // Tells a removal from a plain switch-off; on removal, Deliver leaves out receivers that are
  // dying themselves.
  const bool removal = rb.IsDestroyScheduled() || Dying(rec.object);
  // The exits are queued at once instead of waiting for the next step to notice that the contacts
  // are gone.
  for (auto& [seq, c] : colliders_)
    if (c->body == &rec) EndPairsOf(*c, removal);
  Flush();
}

void Box2dPhysics::BodyChanged(Rigidbody& rb) {
  BodyRecord* rec = bodies_.Find(rb.CreationSequence());
  if (!rec) return;
  // SetType makes Box2D recompute the mass from the shapes, whose density is 0, so ApplyMass has
  // to come after it.
  rec->body->SetType(ToB2(rb.GetBodyType()));
  ApplyMass(*rec);
  rec->body->SetAwake(true);
}

// Works out the mass distribution as if the solid shapes had density 1, then scales it to the mass
// field. A 2 by 1 box gives m0 = 2; with a mass of 5 its inertia is multiplied by 2.5. Sensors add
// nothing. It must run again whenever fixtures change, since Box2D resets the mass data when a
// fixture is destroyed.
void Box2dPhysics::ApplyMass(BodyRecord& rec) {
  if (!rec.rigidbody || rec.body->GetType() != b2_dynamicBody) return;
  // The designer gives the mass; the shapes give only where it sits.
  float m0 = 0, i0 = 0;
  b2Vec2 c0(0, 0);
  for (b2Fixture* f = rec.body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    m0 += md.mass;
    c0 += md.mass * md.center;
    i0 += md.I;
  }
  b2MassData out;
  const float mass = rec.rigidbody->GetMass();
  // NaN or infinity becomes 1, and other values are held between 1e-4 and 1e9, so a dynamic body
  // does not end up with zero or negative mass.
  out.mass = std::isfinite(mass) ? std::clamp(mass, 1e-4f, 1e9f) : 1.0f;
  // Without solid shapes there is nothing to average: the centre is the body's origin and the
  // inertia 0, which also avoids dividing by zero.
  out.center = m0 > 0 ? (1.0f / m0) * c0 : b2Vec2(0, 0);
  out.I = m0 > 0 ? i0 * (out.mass / m0) : 0;
  // Box2D asserts that the inertia about the centre, worked out as below, is
  // positive: far-off or huge volumes can round it to nothing. Such a body
  // does not turn.
  if (!out.center.IsValid()) out.center.SetZero();
  // Both inertias are about the body's origin; subtracting mass times squared distance gives the
  // one about the centre. The negated test also catches NaN.
  if (!(out.I - out.mass * b2Dot(out.center, out.center) > 0.0f) || !std::isfinite(out.I)) out.I = 0;
  rec.body->SetMassData(&out);
}

// Teleports the body to its object's place. It serves rigidbodies as well as the private static
// bodies of lone colliders.
void Box2dPhysics::PlaceBody(BodyRecord& rec) {
  const Vec3 p = rec.object->GetPosition();
  if (!Sane(p.XY()) || !SaneAngle(rec.object->GetRotation())) {
    // Left where it was; moved back into range, it follows again.
    if (!rec.warned) Refuse(*rec.object, "was moved out of range; its body stays behind");
    rec.warned = true;
    // The stamp is taken even on refusal, so SyncBeforeStep does not try again until the object
    // moves once more.
    rec.stamp = rec.object->TransformStamp();
    return;
  }
  const bool moving = rec.body->GetType() == b2_dynamicBody;
  // Has to come before SetTransform, while the contact list still names the bodies at the old
  // place; WakeOverlapping then covers those at the new one.
  if (!moving) WakeTouching(*rec.body);  // what rested on it may fall now
  rec.body->SetTransform({p.x, p.y}, rec.object->GetRotation() * DEG_TO_RAD);
  rec.body->SetAwake(true);
  if (!moving) WakeOverlapping(*rec.body, nullptr);
  rec.stamp = rec.object->TransformStamp();
}

void Box2dPhysics::WakeTouching(b2Body& body) {
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// Wakes sleeping dynamic bodies whose broad-phase boxes meet this body's. A null list means all of
// its fixtures; otherwise only the listed ones are asked about. Boxes may meet where shapes do
// not, which costs no more than an early wake-up.
void Box2dPhysics::WakeOverlapping(b2Body& body, const std::vector<b2Fixture*>* only) {
  struct Waker : b2QueryCallback {
    b2Body* self;
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b != self && b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      return true;
    }
  } waker;
  // A disabled body's volumes are not in the broad phase (and Box2D asserts on asking).
  if (!body.IsEnabled()) return;
  waker.self = &body;
  auto query = [&](b2Fixture* f) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world_.QueryAABB(&waker, f->GetAABB(i));
  };
  if (only) {
    for (b2Fixture* f : *only) query(f);
  } else {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) query(f);
  }
}

// Called when a body appears on root. Volumes at or below it are rebuilt only if their nearest
// body has changed; those with a closer body of their own keep their fixtures.
void Box2dPhysics::RefreshBodyMembers(SceneObject& root) {
  for (auto& [seq, c] : colliders_) {
    if (!c->built) continue;
    if (c->object != &root && !c->object->IsDescendantOf(&root)) continue;
    if (BodyFor(*c->collider) == c->body) continue;
    DestroyFixtures(*c);
    CreateFixtures(*c);
  }
}

// ---------------------------------------------------------------- colliders

Box2dPhysics::BodyRecord* Box2dPhysics::BodyFor(Collider& collider) {
  // The nearest body up the parents that the world knows (one being removed
  // is already forgotten, so its volumes go to the next one up).
  for (const SceneObject* o = &collider.GetSceneObject(); o; o = o->GetParent())
    for (auto& c : o->GetAllComponents())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get())) {
        // A Rigidbody without a record, such as a refused one, is passed over and the search goes
        // on upward.
        if (BodyRecord* rec = bodies_.Find(rb->CreationSequence())) return rec;
      }
  // With no body above, the answer is the collider's own static body, or null while that has not
  // been created.
  auto* rec = static_cast<ColliderRecord*>(collider.Native());
  return rec ? rec->ownBody.get() : nullptr;
}

void Box2dPhysics::AttachCollider(Collider& collider) {
  auto rec = std::make_unique<ColliderRecord>();
  rec->collider = &collider;
  rec->object = &collider.GetSceneObject();
  rec->sequence = collider.CreationSequence();
  // BodyFor reads the record through Native, so it is set before any fixtures are made.
  collider.SetNative(rec.get());
  ColliderRecord& r = *rec;
  colliders_.Insert(r.sequence, std::move(rec));
  // A disabled collider is recorded but has no fixtures until ColliderEnabled builds them.
  if (collider.IsActiveAndEnabled()) CreateFixtures(r);
}

void Box2dPhysics::DetachCollider(Collider& collider) {
  auto* rec = static_cast<ColliderRecord*>(collider.Native());
  if (!rec) return;
  // The exits are queued before the record goes, since pairs are matched by its sequence. The
  // flush waits until the collider is fully detached, so callbacks find the world already without
  // it.
  EndPairsOf(*rec, true);
  DestroyFixtures(*rec);
  collider.SetNative(nullptr);
  colliders_.Take(rec->sequence);
  Flush();
}

void Box2dPhysics::ColliderEnabled(Collider& collider, bool enabled) {
  auto* rec = static_cast<ColliderRecord*>(collider.Native());
  if (!rec) return;
  if (enabled) {
    CreateFixtures(*rec);
    return;
  }
  // Ends the pairs now, so listeners hear the exit during this call and not after the next step.
  // Inside a running flush the events wait for that flush instead.
  EndPairsOf(*rec, Dying(collider));
  DestroyFixtures(*rec);
  Flush();
}

void Box2dPhysics::ColliderShapeChanged(Collider& collider) {
  auto* rec = static_cast<ColliderRecord*>(collider.Native());
  if (!rec || !rec->built) return;
  // Contacts are rebuilt in the next step; the pairs carry on without a blip.
  DestroyFixtures(*rec);
  CreateFixtures(*rec);
}

uint64_t Box2dPhysics::PlaceStamp(const ColliderRecord& rec) const {
  // Transform stamps add up along the parents, so the difference changes
  // exactly when something between the volume and its body moves.
  return rec.object->TransformStamp() - rec.body->object->TransformStamp();
}

// Turns a collider into fixtures on its nearest body, or on a static body of its own if there is
// none. Shapes are placed in the body's frame, then mass and sleeping neighbours are brought up to
// date. A second call while built does nothing.
void Box2dPhysics::CreateFixtures(ColliderRecord& rec) {
  if (rec.built) return;
  BodyRecord* body = BodyFor(*rec.collider);
  // The limit matters only when a body must be created; volumes on an existing body still fit in a
  // full scene.
  if (!body && world_.GetBodyCount() >= MAX_BODIES) {
    Refuse(*rec.object, "has no collider: the scene already holds " + std::to_string(MAX_BODIES) + " bodies");
    return;
  }
  // Stays set even if every shape is refused below, so SyncBeforeStep keeps watching a volume on a
  // shared body and rebuilds it once it moves there.
  rec.built = true;
  if (!body) {
    rec.ownBody = std::make_unique<BodyRecord>();
    body = rec.ownBody.get();
    body->object = rec.object;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(body);
    body->body = world_.CreateBody(&def);
    PlaceBody(*body);
  }
  rec.body = body;
  rec.layer = rec.object->GetLayer();
  rec.isTrigger = rec.collider->IsTrigger();

  // The volume's place in its body's frame (Box2D has no scale: sizes are scaled here).
  Vec2 at{0, 0};
  float angle = 0;
  if (body->object != rec.object) {
    const float bodyAngle = body->object->GetRotation() * DEG_TO_RAD;
    // The world offset is turned back by the body's angle. With the body at (10, 0) turned 90
    // degrees and the volume at (10, 2), the offset (0, 2) becomes (2, 0) in the body's frame.
    at = Rotated((rec.object->GetPosition() - body->object->GetPosition()).XY(), -bodyAngle);
    angle = rec.object->GetRotation() * DEG_TO_RAD - bodyAngle;
  }
  const Vec3 ls = rec.object->GetLossyScale();
  // Mirrored objects have negative scale; the sign is dropped because Box2D sizes must be
  // positive.
  const Vec2 scale{std::fabs(ls.x), std::fabs(ls.y)};
  // Scale first, then rotate, then shift: the local point is in the volume's unscaled axes, so
  // another order would skew or misplace it.
  auto place = [&](Vec2 local) { return at + Rotated({local.x * scale.x, local.y * scale.y}, angle); };

  b2FixtureDef def;
  def.friction = NonNegative(rec.collider->GetFriction());
  def.restitution = NonNegative(rec.collider->GetBounciness());
  def.density = 0;  // mass comes from the body's field
  def.isSensor = rec.isTrigger;
  // Lets contacts and queries find their way from a fixture to this record, which must therefore
  // outlive its fixtures.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
  bool refused = false;
  auto addBox = [&](Vec2 localCenter, Vec2 size) {
    const Vec2 half{size.x * scale.x * 0.5f, size.y * scale.y * 0.5f};
    const Vec2 center = place(localCenter);
    if (!Sane(half) || !Sane(center) || !Sane(at + half) || !Sane(center + half) || !std::isfinite(angle)) {
      refused = true;
      return;
    }
    // Far from its body's origin a thin box's corners round onto each other
    // in floats, and Box2D asserts on a box without area.
    const float reach = std::max(std::fabs(center.x), std::fabs(center.y));
    // Adding and subtracting reach shows how much of the thin side survives float rounding. At a
    // reach of 40000 floats lie about 0.004 apart, so a half size of 0.001 is lost, kept is 0 and
    // the box is refused. The test below asks for more than 0.0005.
    const float kept = (reach + std::max(std::min(half.x, half.y), MIN_EXTENT)) - reach;
    if (!(kept * kept > 2.5e-7f)) {
      refused = true;
      return;
    }
    b2PolygonShape box;
    box.SetAsBox(std::max(half.x, MIN_EXTENT), std::max(half.y, MIN_EXTENT), ToB2(center), angle);
    def.shape = &box;
    rec.fixtures.push_back(body->body->CreateFixture(&def));
  };
  const Vec2 offset = rec.collider->GetOffset();
  if (auto* tiles = dynamic_cast<Tilemap*>(rec.collider)) {
    const float cs = tiles->CellSize();
    // Rows count downward, hence the minus sign. With cells of size 1, a rectangle at column 2,
    // row 3, 4 wide and 1 high is centred on (4, -3.5) before the offset.
    for (const auto& r : tiles->MergedSolids())
      addBox(offset + Vec2{(r.column + r.width * 0.5f) * cs, -(r.row + r.height * 0.5f) * cs},
             {r.width * cs, r.height * cs});
  } else if (auto* box = dynamic_cast<BoxCollider*>(rec.collider)) {
    addBox(offset, box->GetSize());
  } else if (auto* circle = dynamic_cast<CircleCollider*>(rec.collider)) {
    b2CircleShape shape;
    const Vec2 center = place(offset);
    // A Box2D circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2,
    // 1) gives 1.
    const float radius = circle->GetRadius() * std::max(scale.x, scale.y);
    if (Sane(center) && Sane(radius) && Sane(center + Vec2{radius, radius})) {
      shape.m_p = ToB2(center);
      shape.m_radius = std::max(radius, MIN_EXTENT);
      def.shape = &shape;
      rec.fixtures.push_back(body->body->CreateFixture(&def));
    } else {
      refused = true;
    }
  }
  if (refused) Refuse(*rec.object, "has a collider out of range; it is left out");
  // A lone volume needs no such stamp: SyncBeforeStep compares its own body's stamp instead.
  if (body != rec.ownBody.get()) rec.placeStamp = PlaceStamp(rec);
  ApplyMass(*body);
  body->body->SetAwake(true);
  WakeOverlapping(*body->body, &rec.fixtures);
}

void Box2dPhysics::DestroyFixtures(ColliderRecord& rec) {
  // Box2D finds a fixture by walking its body's list, newest first: taken out
  // oldest first, a tile map's thousands of fixtures cost the square of their
  // number. A volume's own body goes at once with all of them instead.
  // Each proxy taken out also walks the broad phase's list of those added
  // since the last step: a big map built and removed before any step (a
  // scene left at once) is matched first. No shipped map comes near.
  if (rec.fixtures.size() > BIG_VOLUME_FIXTURES)
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
  if (rec.body && rec.body != rec.ownBody.get()) {
    for (auto f = rec.fixtures.rbegin(); f != rec.fixtures.rend(); ++f) rec.body->body->DestroyFixture(*f);
    ApplyMass(*rec.body);
  }
  rec.fixtures.clear();
  rec.built = false;
  rec.body = nullptr;
  if (rec.ownBody) {
    world_.DestroyBody(rec.ownBody->body);
    rec.ownBody.reset();
  }
}

// ---------------------------------------------------------------- the step

void Box2dPhysics::SyncBeforeStep() {
  // Volumes are handled before bodies. Moving a body together with its children leaves their
  // PlaceStamp difference unchanged, so the fixtures are kept and only the body is placed below.
  for (auto& [seq, rec] : colliders_) {
    if (!rec->built) continue;
    if (rec->object->GetLayer() != rec->layer) {
      rec->layer = rec->object->GetLayer();
      // Makes Box2D judge existing contacts again, which it would otherwise keep under the old
      // layer.
      for (b2Fixture* f : rec->fixtures) f->Refilter();
    }
    // A volume moved on its body, or taken out from under it, is placed
    // again; a lone volume moved by code follows, unless it was re-parented
    // under a body, which then takes it.
    if (rec->body != rec->ownBody.get()) {
      SceneObject* bodyObject = rec->body->object;
      const bool under = rec->object == bodyObject || rec->object->IsDescendantOf(bodyObject);
      if (!under || PlaceStamp(*rec) != rec->placeStamp) {
        DestroyFixtures(*rec);
        CreateFixtures(*rec);
      }
    } else if (rec->object->TransformStamp() != rec->ownBody->stamp) {
      if (BodyFor(*rec->collider) != rec->body) {
        DestroyFixtures(*rec);
        CreateFixtures(*rec);
      } else {
        PlaceBody(*rec->ownBody);
      }
    }
  }
  for (auto& [seq, rec] : bodies_)
    if (rec->body->IsEnabled() && rec->object->TransformStamp() != rec->stamp) PlaceBody(*rec);
}

// Copies simulated places to the objects, leaving z as it was. Static bodies are skipped because
// the step does not move them.
void Box2dPhysics::WriteBackAfterStep() {
  for (auto& [seq, rec] : bodies_) {
    b2Body* b = rec->body;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    SceneObject& o = *rec->object;
    const b2Vec2 p = b->GetPosition();
    const Vec3 cur = o.GetPosition();
    // Equal values are not written, so a resting body does not cause needless transform changes.
    if (cur.x != p.x || cur.y != p.y) o.SetPosition({p.x, p.y, cur.z});
    if (!b->IsFixedRotation()) {
      const float deg = b->GetAngle() / DEG_TO_RAD;
      if (deg != o.GetRotation()) o.SetRotation(deg);
    }
    // Marks the place just written as known. Without it the next SyncBeforeStep would take the
    // simulation's own movement for a teleport and wake the body at every step.
    rec->stamp = o.TransformStamp();
  }
}

void Box2dPhysics::PhysicsStep(float dt) {
  SyncBeforeStep();
  world_.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  WriteBackAfterStep();
  CollectContacts();
  Flush();
}

Box2dPhysics::Side Box2dPhysics::SideOf(ColliderRecord& rec) const {
  Side s;
  s.collider = rec.collider;
  s.object = rec.object;
  // For a lone volume this is the volume's own object, a duplicate that Deliver removes.
  s.bodyObject = rec.body ? rec.body->object : rec.object;
  return s;
}

// Compares the sensor pairs touching now with pairs_, both sorted by key, in one merge pass. With
// (1,2) and (3,4) known and (1,2) and (2,5) touching, it finds a stay, an enter and an exit,
// queued as exit (3,4), enter (2,5), stay (1,2).
void Box2dPhysics::CollectContacts() {
  std::vector<Touch>& now = scratchTouches_;
  now.clear();
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    b2Fixture *fa = c->GetFixtureA(), *fb = c->GetFixtureB();
    // Solid contacts have no callbacks here; at least one side must be a trigger.
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    ColliderRecord *ra = RecordOf(fa), *rb = RecordOf(fb);
    if (!ra || !rb || ra == rb) continue;
    // The lower sequence goes first, so a pair has the same key whichever way round Box2D lists
    // its fixtures.
    if (ra->sequence > rb->sequence) std::swap(ra, rb);
    now.push_back({{ra->sequence, rb->sequence}, ra, rb});
  }
  std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  // Volumes made of several fixtures can touch through several contacts; they count as one pair
  // and give one event.
  now.erase(std::unique(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
            now.end());

  // Left first (leaving one zone for another ends inside the new one), then
  // entered, then stayed; each in pair order, so the order is stable.
  std::vector<Event>& enters = scratchEnters_;
  std::vector<Event>& stays = scratchStays_;
  enters.clear();
  stays.clear();
  auto it = pairs_.begin();
  size_t i = 0;
  while (it != pairs_.end() || i < now.size()) {
    if (i >= now.size() || (it != pairs_.end() && it->first < now[i].key)) {
      it->second.state->active = false;
      // Exits go straight into the queue, while enters and stays wait in scratch lists; that alone
      // puts the exits first.
      if (it->second.state->enterDelivered) queue_.push_back({EventKind::Exit, it->second.a, it->second.b, nullptr});
      it = pairs_.erase(it);
    } else if (it == pairs_.end() || now[i].key < it->first) {
      // The state is shared between the pair and its queued events, so ending the pair later also
      // cancels an enter or stay still waiting.
      Pair p{SideOf(*now[i].a), SideOf(*now[i].b), std::make_shared<PairState>()};
      enters.push_back({EventKind::Enter, p.a, p.b, p.state});
      // Inserts just before it and leaves the iterator valid, so the merge goes on from the same
      // old pair.
      pairs_.emplace_hint(it, now[i].key, std::move(p));
      ++i;
    } else {
      stays.push_back({EventKind::Stay, it->second.a, it->second.b, it->second.state});
      ++it;
      ++i;
    }
  }
  for (auto& e : enters) queue_.push_back(std::move(e));
  for (auto& e : stays) queue_.push_back(std::move(e));
  enters.clear();
  stays.clear();
}

// Ends the pairs of one volume outside the step. The sides are copied into the event, so the exit
// can be delivered after the pair is erased.
void Box2dPhysics::EndPairsOf(ColliderRecord& rec, bool removal) {
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first != rec.sequence && it->first.second != rec.sequence) {
      ++it;
      continue;
    }
    it->second.state->active = false;
    // A pair whose entry nobody heard of yet ends silently.
    if (it->second.state->enterDelivered) {
      Event e{EventKind::Exit, it->second.a, it->second.b, nullptr};
      e.removal = removal;
      queue_.push_back(std::move(e));
    }
    it = pairs_.erase(it);
  }
}

// Delivers queued events until none are left, including those that callbacks add. Calls made from
// within a callback return at once, which keeps the order and prevents nested delivery.
void Box2dPhysics::Flush() {
  if (dispatching_) return;  // the running flush picks the new events up
  dispatching_ = true;
  while (!queue_.empty()) {
    Event e = std::move(queue_.front());
    queue_.pop_front();
    if (e.kind != EventKind::Exit) {
      // The pair ended while this event waited. A dropped enter also leaves enterDelivered false,
      // so no exit follows it.
      if (!e.state->active) continue;
      // Set before the callbacks run: if one of them ends the pair, EndPairsOf must see the entry
      // as heard and queue an exit.
      e.state->enterDelivered = true;
    }
    // Both sides hear it even when the first one ends the pair: its exit
    // is already queued behind this event.
    Deliver(e, e.a, e.b);
    Deliver(e, e.b, e.a);
  }
  dispatching_ = false;
}

// Tells one side about the other. Listeners sit on the volume's object and on its body's object,
// in that order. Nothing is sent once the other object is gone, while a missing other collider is
// passed on as null.
void Box2dPhysics::Deliver(const Event& e, const Side& self, const Side& other) {
  SceneObject* otherObject = other.object.Get();
  if (!otherObject) return;
  TriggerContact contact;
  contact.other = otherObject;
  contact.otherCollider = other.collider.Get();
  SceneObject* receivers[2] = {self.object.Get(), self.bodyObject.Get()};
  // When volume and body share an object, its listeners must hear the event once, not twice.
  if (receivers[1] == receivers[0]) receivers[1] = nullptr;
  Engine& engine = GetEngine();
  for (SceneObject* o : receivers) {
    if (!o || !o->IsActiveInHierarchy()) continue;
    // Removal tells only the living; a dying object hears nothing more.
    if (e.removal && Dying(o)) continue;
    // Only components that listen; held by Ref, since a callback may remove any of them.
    std::vector<Component*>& order = scratchOrder_;
    order.clear();
    for (auto& c : o->GetAllComponents())
      if (c->GetDescription().hasTriggerCallbacks) order.push_back(c.get());
    if (order.empty()) continue;
    std::stable_sort(order.begin(), order.end(), RunsBefore);
    // Copied out of the shared scratch list before the first callback, because a raw pointer could
    // dangle after one.
    std::vector<Ref<Component>> refs(order.begin(), order.end());
    for (auto& r : refs) {
      Component* c = r.Get();
      // Checked again before each call, since an earlier listener may have removed or disabled
      // this one or deactivated the object.
      if (!c || !c->IsEnabled() || !o->IsActiveInHierarchy()) continue;
      switch (e.kind) {
        case EventKind::Enter:
          engine.Invoke(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(contact); });
          break;
        case EventKind::Stay:
          engine.Invoke(*c, "OnTriggerStay", [&] { c->OnTriggerStay(contact); });
          break;
        case EventKind::Exit:
          engine.Invoke(*c, "OnTriggerExit", [&] { c->OnTriggerExit(contact); });
          break;
      }
    }
  }
}

WARPLING_MODULE(Box2dPhysics, 100)

}  // namespace engine
