/*
 * Runs the Injector against small scenes built in code. Providers sit on one object and create
 * their services there when the container, added after them, collects them in order of priority. A
 * CustomBehaviour added later has its declared members filled from that registry during its
 * creation, so tests that expect filled members must add providers, container and consumers in
 * that order. Failures arrive as log lines, not as exceptions from AddComponent, which is why so
 * many tests compare the captured log line by line.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Helpers/CustomBehaviour.hpp"
#include "Injector/IDependencyProvider.hpp"
#include "Injector/Injector.hpp"
#include "LogCapture.hpp"
#include "engine/Engine.hpp"

using DependencyInjection::Injector;
using engine::Engine;
using engine::EngineOptions;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using testing_support::LogCapture;
using testing_support::LogLine;

namespace {

// Services carry no data; tests tell them apart by type and address alone.
class TestServiceA : public engine::Component {
  WARPLING_COMPONENT(TestServiceA)
};
class TestServiceB : public engine::Component {
  WARPLING_COMPONENT(TestServiceB)
};

class TestProviderA : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(TestProviderA)
 public:
  // Lower numbers run first, so this provider comes after TestNullProvider (0) and before
  // TestProviderB (2), whatever order they were added in.
  int32_t GetPriority() const override { return 1; }
  // The service is created on the provider's own object at the moment of the call. It does not
  // exist until a container asks, and the number of services in the scene tells how often the
  // providers ran.
  TestServiceA* ProvideTestServiceA() { return GetSceneObject().AddComponent<TestServiceA>(); }
};
class TestProviderB : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(TestProviderB)
 public:
  int32_t GetPriority() const override { return 2; }
  TestServiceB* ProvideTestServiceB() { return GetSceneObject().AddComponent<TestServiceB>(); }
};
// Registered before everyone, hands out nothing.
class TestNullProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(TestNullProvider)
 public:
  int32_t GetPriority() const override { return 0; }
  // The declared return type still matters: it is the type that the error message names as not
  // provided.
  TestServiceB* ProvideNothing() { return nullptr; }
};

// A field, a method and a property, declared in that order.
class TestConsumer : public CustomBehaviour {
  WARPLING_COMPONENT(TestConsumer)
 public:
  Ref<TestServiceA> testServiceA;
  // The plain pointers start as null, so a member that injection never reached can be told from
  // one it filled.
  TestServiceA* methodA = nullptr;
  TestServiceB* methodB = nullptr;
  int methodCalls = 0;
  TestServiceB* property = nullptr;
  // The counter separates a method that was not called from one called with null arguments.
  void Configure(TestServiceA* a, TestServiceB* b) {
    methodA = a;
    methodB = b;
    ++methodCalls;
  }
  void SetTestServiceB(TestServiceB* b) { property = b; }
};

// The field of type TestServiceA comes first. With only TestProviderA in the scene, one field is
// filled and the next one fails, which shows a partly injected component.
class TestFieldsConsumer : public CustomBehaviour {
  WARPLING_COMPONENT(TestFieldsConsumer)
 public:
  Ref<TestServiceA> testServiceA;
  Ref<TestServiceB> testServiceB;
};

// Its property is the only injected member, so no field or method can fail ahead of it and hide
// the property's own error message.
class TestPropertyConsumer : public CustomBehaviour {
  WARPLING_COMPONENT(TestPropertyConsumer)
 public:
  TestServiceA* property = nullptr;
  void SetTestServiceA(TestServiceA* a) { property = a; }
};

// Not a CustomBehaviour: never injected, still seen by validation.
class TestPlainHolder : public engine::Component {
  WARPLING_COMPONENT(TestPlainHolder)
 public:
  // Declared as injectable below, yet it stays empty, which gives validation a field to judge.
  Ref<TestServiceB> testServiceB;
};

class TestNothing : public CustomBehaviour {
  WARPLING_COMPONENT(TestNothing)
};

// A component with nothing to provide or inject still gets a registration, with an empty body.
WARPLING_REGISTER(TestServiceA) {}
WARPLING_REGISTER(TestServiceB) {}
// The text given here is the name that turns up in log messages. Tests compare those in full, so
// renaming it means changing the expected lines too.
WARPLING_REGISTER(TestProviderA) { d.Provide("ProvideTestServiceA", &TestProviderA::ProvideTestServiceA); }
WARPLING_REGISTER(TestProviderB) { d.Provide("ProvideTestServiceB", &TestProviderB::ProvideTestServiceB); }
WARPLING_REGISTER(TestNullProvider) { d.Provide("ProvideNothing", &TestNullProvider::ProvideNothing); }
// The test for a missing service relies on the field, the method and the property being taken in
// this order.
WARPLING_REGISTER(TestConsumer) {
  d.Inject("testServiceA", &TestConsumer::testServiceA);
  d.InjectMethod("Configure", &TestConsumer::Configure);
  d.InjectProperty("TestServiceB", &TestConsumer::SetTestServiceB);
}
WARPLING_REGISTER(TestFieldsConsumer) {
  d.Inject("testServiceA", &TestFieldsConsumer::testServiceA);
  d.Inject("testServiceB", &TestFieldsConsumer::testServiceB);
}
WARPLING_REGISTER(TestPropertyConsumer) { d.InjectProperty("TestServiceA", &TestPropertyConsumer::SetTestServiceA); }
WARPLING_REGISTER(TestPlainHolder) { d.Inject("testServiceB", &TestPlainHolder::testServiceB); }
WARPLING_REGISTER(TestNothing) {}

// A scene built in code: providers first, then the container, which
// registers them in its creation step.
class InjectorTest : public ::testing::Test {
 protected:
  // Providers are added from left to right, and an empty list gives a container with nothing to
  // hand out. The container has to come last, because it collects providers as soon as it is added
  // and would miss later ones.
  template <class... Providers> void StartScene() {
    SceneObject* services = engine.CreateObject("services");
    (services->AddComponent<Providers>(), ...);
    container = engine.CreateObject("container")->AddComponent<Injector>();
  }
  // The object name matters to callers that compare messages, since errors end with it, as in "on
  // 'consumer'".
  template <class T> T* Add(const std::string& objectName) {
    return engine.CreateObject(objectName)->AddComponent<T>();
  }
  static LogLine Err(const std::string& m) { return {LogLevel::Error, m}; }

  // Declared ahead of the log capture, which is built from this engine's log.
  Engine engine{EngineOptions{.assetsDir = "no-assets"}};
  LogCapture log{engine.GetLog()};
  // Null until StartScene has run.
  Injector* container = nullptr;
};

TEST_F(InjectorTest, FillsFieldsMethodsAndPropertiesFromTheRegistry) {
  StartScene<TestProviderA, TestProviderB>();
  auto* services = engine.FindObjectOfType<TestServiceA>();
  auto* serviceB = engine.FindObjectOfType<TestServiceB>();
  // Both services exist before any consumer is added: the container creates them through the
  // providers while it registers, not on first demand.
  ASSERT_TRUE(services && serviceB);
  EXPECT_EQ(Injector::instance(engine), container);

  auto* consumer = Add<TestConsumer>("consumer");
  EXPECT_EQ(consumer->testServiceA.Get(), services);
  EXPECT_EQ(consumer->methodA, services);
  EXPECT_EQ(consumer->methodB, serviceB);
  EXPECT_EQ(consumer->methodCalls, 1);
  EXPECT_EQ(consumer->property, serviceB);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(InjectorTest, AClassWithoutInjectMembersIsLeftAloneSilently) {
  StartScene<>();
  auto* nothing = Add<TestNothing>("nothing");
  // The answer depends on declared members, not on the base class. TestNothing is a
  // CustomBehaviour without any, while TestPlainHolder has one without being a CustomBehaviour.
  EXPECT_FALSE(Injector::IsInjectable(*nothing));
  EXPECT_TRUE(Injector::IsInjectable(*Add<TestPlainHolder>("holder")));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(InjectorTest, AMissingServiceStopsInjectionAtTheFailingMember) {
  StartScene<TestProviderA>();  // nobody provides TestServiceB
  auto* fields = Add<TestFieldsConsumer>("fields");
  auto* consumer = Add<TestConsumer>("consumer");
  EXPECT_TRUE(fields->testServiceA) << "members before the failing one keep their values";
  EXPECT_TRUE(consumer->testServiceA);
  EXPECT_EQ(consumer->methodCalls, 0) << "a method with a missing parameter is not called at all";
  EXPECT_EQ(consumer->property, nullptr) << "members after the failing one stay empty";
  // Two components give two errors. The consumer's property needs TestServiceB as well, but
  // injection has already stopped at Configure, so it gets no line of its own.
  EXPECT_EQ(log.lines, (std::vector<LogLine>{
                           Err("Failed to inject dependency into field 'testServiceB' of class 'TestFieldsConsumer'. "
                               "[TestFieldsConsumer.OnCreate on 'fields']"),
                           Err("Failed to inject dependencies into method 'Configure' of class 'TestConsumer'. "
                               "[TestConsumer.OnCreate on 'consumer']"),
                       }));
  EXPECT_NE(fields->GetSceneObject().GetComponent<TestFieldsConsumer>(), nullptr) << "the component stays";
}

TEST_F(InjectorTest, AMissingPropertyServiceNamesTheProperty) {
  // Only TestServiceB is provided here, while the property needs TestServiceA.
  StartScene<TestProviderB>();
  auto* consumer = Add<TestPropertyConsumer>("property");
  EXPECT_EQ(consumer->property, nullptr);
  EXPECT_EQ(log.lines,
            (std::vector<LogLine>{Err("Failed to inject dependency into property 'TestServiceA' of class "
                                      "'TestPropertyConsumer'. [TestPropertyConsumer.OnCreate on 'property']")}));
}

TEST_F(InjectorTest, InjectingTwiceWarnsOncePerFilledFieldAndKeepsTheValues) {
  StartScene<TestProviderA, TestProviderB>();
  auto* fields = Add<TestFieldsConsumer>("fields");
  const auto* a = fields->testServiceA.Get();
  const auto* b = fields->testServiceB.Get();
  // The first injection took place when the component was created, so this one finds both fields
  // set. It warns for each and goes on, where a missing service would have stopped it.
  container->Inject(*fields);
  EXPECT_EQ(fields->testServiceA.Get(), a);
  EXPECT_EQ(fields->testServiceB.Get(), b);
  EXPECT_EQ(log.lines,
            (std::vector<LogLine>{
                {LogLevel::Warning, "[Injector] Field 'testServiceA' of class 'TestFieldsConsumer' is already set."},
                {LogLevel::Warning, "[Injector] Field 'testServiceB' of class 'TestFieldsConsumer' is already set."},
            }));
}

TEST_F(InjectorTest, AProviderReturningNothingEndsRegistration) {
  // The null provider has the lowest priority, so nothing after it registers.
  StartScene<TestProviderA, TestNullProvider>();
  // Priority 0 runs before 1 although TestProviderA was added first. Its method is never called,
  // so the service is not even created.
  EXPECT_EQ(engine.FindObjectOfType<TestServiceA>(), nullptr);
  EXPECT_EQ(log.lines,
            (std::vector<LogLine>{Err("Provider method 'ProvideNothing' in class 'TestNullProvider' returned "
                                      "null when providing type 'TestServiceB'. [Injector.OnCreate on 'container']")}));
}

TEST_F(InjectorTest, ADuplicateProvidedTypeFailsButThePublicRegisterReplaces) {
  // The registry is keyed by type. The first provider registers its TestServiceA; the second
  // creates another one, and adding it under the same key fails.
  StartScene<TestProviderA, TestProviderA>();
  ASSERT_EQ(log.lines, (std::vector<LogLine>{Err("An item with the same key has already been added. Key: TestServiceA "
                                                 "[Injector.OnCreate on 'container']")}));
  auto services = engine.FindObjectsOfType<TestServiceA>();
  ASSERT_EQ(services.size(), 2u) << "both providers ran; the second's service was refused";
  // The refused service stays in the scene, but consumers keep getting the one registered first.
  EXPECT_EQ(Add<TestFieldsConsumer>("first")->testServiceA.Get(), services[0]);

  auto* replacement = engine.CreateObject("replacement")->AddComponent<TestServiceA>();
  // Registering by hand overwrites the entry for the type without an error, and components created
  // from now on receive the new service.
  container->Register<TestServiceA>(replacement);
  EXPECT_EQ(Add<TestPropertyConsumer>("second")->property, replacement);
}

TEST_F(InjectorTest, ASecondContainerRemovesItselfAndLeavesTheFirstInCharge) {
  StartScene<TestProviderA>();
  auto* second = engine.CreateObject("second container");
  second->AddComponent<Injector>();
  EXPECT_EQ(Injector::instance(engine), container);
  // The removal is checked after a frame has run, whereas the first container has to be in charge
  // at once, before the frame.
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(second->GetComponent<Injector>(), nullptr);
  EXPECT_FALSE(second->IsDestroyScheduled()) << "its object stays";
  EXPECT_EQ(Injector::instance(engine), container);
  // Running the provider again would have added another TestServiceA to the scene, so a count of
  // one proves it ran once.
  EXPECT_EQ(engine.FindObjectsOfType<TestServiceA>().size(), 1u) << "the second one registered nothing";
}

// Each engine's scene holds its own container: a second engine alive at the
// same time (or one that outlives the first) fills its components from its own.
TEST(InjectorEnginesTest, EveryEngineFillsItsComponentsFromItsOwnScene) {
  // Builds the same scene in whichever engine it is given, so the two can differ only in their own
  // objects.
  auto startScene = [](Engine& e) {
    e.CreateObject("services")->AddComponent<TestProviderA>();
    return e.CreateObject("container")->AddComponent<Injector>();
  };
  // Held by pointer so that it can be destroyed in the middle of the test while the second engine
  // lives on.
  auto first = std::make_unique<Engine>(EngineOptions{.assetsDir = "no-assets"});
  Engine second{EngineOptions{.assetsDir = "no-assets"}};
  Injector* firstContainer = startScene(*first);
  Injector* secondContainer = startScene(second);
  EXPECT_EQ(Injector::instance(*first), firstContainer);
  EXPECT_EQ(Injector::instance(second), secondContainer) << "not pushed aside by the other engine's";
  auto* inFirst = first->CreateObject("a")->AddComponent<TestFieldsConsumer>();
  EXPECT_EQ(inFirst->testServiceA.Get(), first->FindObjectOfType<TestServiceA>());
  // From here on firstContainer and inFirst point to destroyed components and must not be used.
  first.reset();  // the older engine goes first
  auto* inSecond = second.CreateObject("b")->AddComponent<TestPropertyConsumer>();
  EXPECT_EQ(inSecond->property, second.FindObjectOfType<TestServiceA>());
}

TEST(InjectorEnginesTest, AComponentInASceneWithoutContainerFailsNamingItself) {
  Engine e{EngineOptions{.assetsDir = "no-assets"}};
  LogCapture log{e.GetLog()};
  e.CreateObject("lonely")->AddComponent<TestPropertyConsumer>();
  // Creating the component does not throw; the failure is one log line. The checks below look for
  // parts of the message, so its other wording may change freely.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].message.find("no Injector in scene"), std::string::npos) << log.lines[0].message;
  EXPECT_NE(log.lines[0].message.find("TestPropertyConsumer"), std::string::npos) << log.lines[0].message;
}

TEST_F(InjectorTest, ValidationReportsEmptyFieldsOfUnprovidedTypes) {
  StartScene<TestProviderA>();
  Add<TestFieldsConsumer>("unfilled");  // fails on testServiceB
  Add<TestPlainHolder>("holder");       // never injected
  auto* spare = engine.CreateObject("spare")->AddComponent<TestServiceB>();
  container->Register<TestServiceB>(spare);  // registered, but no provider declares it
  Add<TestFieldsConsumer>("filled");
  // Drops the error that injecting "unfilled" has just logged, leaving only what validation
  // writes.
  log.lines.clear();

  container->ValidateDependencies();
  // A field is reported when it is empty and no provider declares its type. That holds for
  // testServiceB on "unfilled" and "holder". On "filled" it was set from the spare, so it passes
  // although the type has no provider. The heading counts the two entries that follow.
  EXPECT_EQ(log.lines,
            (std::vector<LogLine>{
                Err("[Validation] 2 dependencies are invalid:"),
                Err("[Validation] TestFieldsConsumer is missing dependency TestServiceB on SceneObject unfilled"),
                Err("[Validation] TestPlainHolder is missing dependency TestServiceB on SceneObject holder"),
            }));
}

TEST_F(InjectorTest, ValidationWithNothingMissingWritesOneLine) {
  StartScene<TestProviderA, TestProviderB>();
  Add<TestConsumer>("consumer");
  Add<TestPlainHolder>("holder");  // empty, but its type is provided
  // The holder's empty field passes because TestProviderB declares its type; validation does not
  // ask whether the component was ever injected.
  container->ValidateDependencies();
  EXPECT_EQ(log.lines, (std::vector<LogLine>{{LogLevel::Info, "[Validation] All dependencies are valid."}}));
}

TEST_F(InjectorTest, ClearingEmptiesEveryInjectedFieldThenValidationSeesThem) {
  StartScene<TestProviderA>();
  auto* spare = engine.CreateObject("spare")->AddComponent<TestServiceB>();
  // Makes TestServiceB available without a provider. Both consumers can then be filled without an
  // error, yet the type still counts as unprovided once the fields are empty.
  container->Register<TestServiceB>(spare);
  auto* fields = Add<TestFieldsConsumer>("fields");
  auto* consumer = Add<TestConsumer>("consumer");
  ASSERT_TRUE(log.lines.empty());

  container->ClearDependencies();
  EXPECT_FALSE(fields->testServiceA);
  EXPECT_FALSE(fields->testServiceB);
  EXPECT_FALSE(consumer->testServiceA);
  EXPECT_EQ(consumer->property, spare) << "only fields are cleared";
  container->ValidateDependencies();
  // Three fields are empty by now, but only one is reported. The two of type TestServiceA pass
  // because TestProviderA declares that type, and the consumer takes TestServiceB through its
  // method and property, not through a field. That leaves testServiceB on "fields".
  EXPECT_EQ(log.lines,
            (std::vector<LogLine>{
                {LogLevel::Info, "[Injector] All injectable fields cleared."},
                Err("[Validation] 1 dependencies are invalid:"),
                Err("[Validation] TestFieldsConsumer is missing dependency TestServiceB on SceneObject fields"),
            }));
}

}  // namespace
