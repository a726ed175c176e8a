/*
 * Checks when and how often an engine calls its components back, and what becomes of objects that
 * are destroyed, switched off, moved under another parent or searched for. The probe components
 * append "label.callback" lines to one shared log; a test builds a few objects, runs frames by
 * hand and reads the log back through Take. That log outlives the single test, so the fixture
 * empties it before each one, and some tests empty it again after a first frame to leave the
 * start-up calls out.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"
#include "engine/Engine.hpp"

using namespace engine;
using testing_support::CallLog;
using testing_support::EarlyProbe;
using testing_support::MiddleProbe;
using testing_support::Probe;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { CallLog().clear(); }
  // The label is set once AddComponent has returned, too late for callbacks that run during the
  // call. Tests that look at OnCreate therefore add to an inactive object.
  template <class T> T* Add(SceneObject* o, const std::string& label) {
    auto* p = o->AddComponent<T>();
    p->label = label;
    return p;
  }
  // Returns the labels, in log order, of the entries ending in the callback's name: "a.OnStart"
  // gives "a" for "OnStart". The strict size test leaves room for the dot, so the substr length
  // cannot wrap below zero.
  std::vector<std::string> Take(const std::string& callback) {
    std::vector<std::string> out;
    for (auto& e : CallLog())
      if (e.size() > callback.size() && e.compare(e.size() - callback.size(), callback.size(), callback) == 0)
        out.push_back(e.substr(0, e.size() - callback.size() - 1));
    return out;
  }
  Engine engine;
};

TEST_F(LifecycleTest, CallbacksRunInExecutionOrderThenCreationOrder) {
  // Components of one scene, created in the order a, b, c, d, e.
  std::vector<SceneObject*> objects;
  auto* o1 = engine.CreateObject("one");
  auto* o2 = engine.CreateObject("two");
  o1->SetActive(false);  // built inactive so creation waits for Activate below
  o2->SetActive(false);
  Add<Probe>(o1, "a");
  Add<MiddleProbe>(o1, "b");
  Add<Probe>(o2, "c");
  Add<EarlyProbe>(o2, "d");
  Add<MiddleProbe>(o2, "e");
  o1->SetActive(true);
  o2->SetActive(true);
  engine.RunFrame(0.02);

  struct Row {
    const char* callback;
    std::vector<std::string> order;
  };
  // d is an EarlyProbe, b and e are MiddleProbes, a and c are Probes. Sorted within each object
  // that gives b, a and then d, e, c; sorted over the scene it gives d, then b and e, then a and
  // c.
  const Row table[] = {
      // Creation runs at activation, object by object, each in execution order.
      {"OnCreate", {"b", "a", "d", "e", "c"}},
      // Later kinds run across the scene in execution order, ties in creation order.
      {"OnStart", {"d", "b", "e", "a", "c"}},
      {"OnPhysicsStep", {"d", "b", "e", "a", "c"}},
      {"OnUpdate", {"d", "b", "e", "a", "c"}},
      {"OnLateUpdate", {"d", "b", "e", "a", "c"}},
  };
  for (auto& row : table) EXPECT_EQ(Take(row.callback), row.order) << row.callback;
}

TEST_F(LifecycleTest, FirstEnabledRunsOnceBeforeTheFirstFrameAndOnlyWhileEnabled) {
  auto* o = engine.CreateObject("o");
  auto* p = Add<Probe>(o, "p");
  p->SetEnabled(false);
  engine.RunFrame(0.02);
  EXPECT_TRUE(Take("OnStart").empty());
  EXPECT_TRUE(Take("OnUpdate").empty());
  p->SetEnabled(true);
  engine.RunFrame(0.02);
  engine.RunFrame(0.02);
  // Three frames ran, the first with the probe disabled, which leaves two updates and a single
  // OnStart.
  EXPECT_EQ(Take("OnStart").size(), 1u);
  EXPECT_EQ(Take("OnUpdate").size(), 2u);
  // OnStart came before the first physics step and frame.
  EXPECT_EQ(CallLog()[std::find(CallLog().begin(), CallLog().end(), "p.OnStart") - CallLog().begin() + 1],
            "p.OnPhysicsStep");
}

TEST_F(LifecycleTest, RemovalTakesEffectAtTheEndOfTheFrame) {
  auto* parent = engine.CreateObject("parent");
  auto* child = engine.CreateObject("child", parent);
  Add<Probe>(parent, "parent");
  Add<Probe>(child, "child");
  // The references can still be asked after the frame that removes the objects, when the raw
  // pointers must not be used.
  Ref<SceneObject> parentRef(parent), childRef(child);
  engine.RunFrame(0.02);
  CallLog().clear();

  // The rest of the frame still sees both objects.
  engine.Destroy(parent);
  engine.Destroy(parent);  // twice is harmless
  EXPECT_TRUE(parentRef);
  EXPECT_EQ(parentRef->GetName(), "parent");
  engine.RunFrame(0.02);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Take("OnUpdate").size(), 2u);  // the last frame still ran them
  // One call for the parent and one for the child, which goes with it though only the parent was
  // passed to Destroy. The second Destroy adds none.
  EXPECT_EQ(Take("OnDestroy").size(), 2u);
  EXPECT_EQ(Take("OnDisable").size(), 2u);
  engine.RunFrame(0.02);
  EXPECT_EQ(Take("OnUpdate").size(), 2u);  // and nothing since
}

TEST_F(LifecycleTest, EmptyReferencesRaiseAClearError) {
  auto* o = engine.CreateObject("gone");
  Ref<SceneObject> ref(o);
  Ref<Probe> probe(Add<Probe>(o, "p"));
  engine.Destroy(o);
  engine.RunFrame(0.02);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(ref == nullptr);
  try {
    (void)ref->GetName();
    FAIL() << "expected EmptyRefError";
  } catch (const EmptyRefError& e) {
    EXPECT_STREQ(e.what(), "use of an empty reference to engine::SceneObject");
  }
  // The component went with its object, so its reference throws in the same way.
  EXPECT_THROW((void)probe->label, EmptyRefError);
  EXPECT_FALSE(Ref<SceneObject>());
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndTheLoopGoesOn) {
  std::vector<std::string> errors;
  engine.GetLog().SetEchoToStderr(false);
  engine.GetLog().AddSink([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  auto* o = engine.CreateObject("Thrower");
  o->SetActive(false);
  auto* bad = Add<Probe>(o, "bad");
  bad->throwOnCreate = true;
  Add<Probe>(o, "good");
  o->SetActive(true);
  engine.RunFrame(0.02);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "probe refused to start [Probe.OnCreate on 'Thrower']");
  // A probe whose OnCreate threw stays in place and still gets its updates.
  EXPECT_EQ(Take("OnUpdate"), (std::vector<std::string>{"bad", "good"}));
}

TEST_F(LifecycleTest, DeactivationDisablesAndStopsTheSubtree) {
  auto* parent = engine.CreateObject("parent");
  auto* child = engine.CreateObject("child", parent);
  Add<Probe>(child, "child");
  engine.RunFrame(0.02);
  CallLog().clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->IsActiveInHierarchy());
  engine.RunFrame(0.02);
  EXPECT_EQ(Take("OnDisable"), std::vector<std::string>{"child"});
  EXPECT_TRUE(Take("OnUpdate").empty());
  parent->SetActive(true);
  engine.RunFrame(0.02);
  EXPECT_EQ(Take("OnEnable"), std::vector<std::string>{"child"});
  EXPECT_EQ(Take("OnStart").size(), 0u);  // first-enabled happens once only
  EXPECT_EQ(Take("OnUpdate"), std::vector<std::string>{"child"});
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPosition) {
  auto* a = engine.CreateObject("a");
  auto* b = engine.CreateObject("b");
  a->SetPosition({2, 3, 0});
  a->SetLocalScale({2, 2, 1});
  b->SetPosition({5, 5, 0});
  b->SetParent(a);
  EXPECT_FLOAT_EQ(b->GetPosition().x, 5);
  EXPECT_FLOAT_EQ(b->GetPosition().y, 5);
  // World x 5 under a parent at 2 with scale 2 is local (5 - 2) / 2 = 1.5.
  EXPECT_FLOAT_EQ(b->GetLocalPosition().x, 1.5f);
  a->Translate({1, 0, 0});
  EXPECT_FLOAT_EQ(b->GetPosition().x, 6);  // moves with its parent
  b->SetParent(nullptr);
  EXPECT_FLOAT_EQ(b->GetPosition().x, 6);
  EXPECT_EQ(b->GetParent(), nullptr);
}

TEST_F(LifecycleTest, FindsByTagAndType) {
  auto* a = engine.CreateObject("a");
  a->SetTag("Player");
  auto* b = engine.CreateObject("b", a);
  Add<Probe>(b, "inChild");
  auto* hidden = engine.CreateObject("hidden");
  hidden->SetTag("Player");
  hidden->SetActive(false);
  Add<Probe>(hidden, "hidden");
  // The hidden object has the same tag but is inactive, so the tag searches pass over it.
  EXPECT_EQ(engine.FindWithTag("Player"), a);
  EXPECT_EQ(engine.FindAllWithTag("Player").size(), 1u);
  EXPECT_EQ(a->GetComponentInChildren<Probe>()->label, "inChild");
  // The upward search starts at b itself, where the probe sits.
  EXPECT_EQ(b->GetComponentInParent<Probe>()->label, "inChild");
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 2u);
}

}  // namespace
