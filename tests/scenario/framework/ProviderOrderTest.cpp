// A scene's providers register in priority order, ties in scene order, and a
// service injected at its creation sees only what was registered before it.
#include <gtest/gtest.h>

#include "Helpers/CustomBehaviour.hpp"
#include "Injector/IDependencyProvider.hpp"
#include "Injector/Injector.hpp"
#include "LogCapture.hpp"
#include "Services/DataService.hpp"
#include "Services/EventDispatcherService.hpp"
#include "Services/SfxService.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

using engine::Engine;
using engine::EngineOptions;
using engine::Ref;

namespace {

// Stand-ins for the camera and transition services, which come later.
class OrderCameraService : public engine::Component {
  WARPLING_COMPONENT(OrderCameraService)
};
class OrderTransitionService : public CustomBehaviour {
  WARPLING_COMPONENT(OrderTransitionService)
 public:
  // Both references are filled by the injector when the component is created. A service that
  // registers later than that could not be found, which makes them a probe for the order.
  Ref<EventDispatcherService> eventDispatcherService;
  Ref<OrderCameraService> orderCameraService;
};
class OrderCameraProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(OrderCameraProvider)
 public:
  int32_t GetPriority() const override { return 5; }
  // The service is created only when the injector calls this method, so its instance id marks the
  // moment the provider ran.
  OrderCameraService* ProvideCameraService() { return GetSceneObject().AddComponent<OrderCameraService>(); }
};
class OrderTransitionProvider : public engine::Component, public DependencyInjection::IDependencyProvider {
  WARPLING_COMPONENT(OrderTransitionProvider)
 public:
  // One above the camera provider: lower numbers run first, and the transition service needs the
  // camera service to be registered already.
  int32_t GetPriority() const override { return 6; }
  OrderTransitionService* ProvideTransitionSceneService() {
    return GetSceneObject().AddComponent<OrderTransitionService>();
  }
};

WARPLING_REGISTER(OrderCameraService) {}
WARPLING_REGISTER(OrderTransitionService) {
  d.Inject("eventDispatcherService", &OrderTransitionService::eventDispatcherService);
  d.Inject("orderCameraService", &OrderTransitionService::orderCameraService);
}
WARPLING_REGISTER(OrderCameraProvider) {
  d.Provide("ProvideCameraService", &OrderCameraProvider::ProvideCameraService);
}
WARPLING_REGISTER(OrderTransitionProvider) {
  d.Provide("ProvideTransitionSceneService", &OrderTransitionProvider::ProvideTransitionSceneService);
}

// Makes one object per provider, named after its component type, in the order given. The comma
// after each is valid JSON because the injector's object always follows, even when the list is
// empty.
std::string SceneWith(const std::vector<std::string>& providers) {
  std::string objects;
  for (const auto& p : providers) objects += R"({"name": ")" + p + R"(", "components": [{"type": ")" + p + R"("}]},)";
  return R"({"objects": [)" + objects + R"({"name": "Injector", "components": [{"type": "Injector"}]}]})";
}

// Gives 0 when the scene has no such component.
template <class T> uint64_t IdOf(Engine& engine) {
  auto* c = engine.FindObjectOfType<T>();
  return c ? c->GetInstanceId() : 0;
}

TEST(ProviderOrderTest, ProvidersRegisterByPriorityKeepingSceneOrderAmongEquals) {
  testing_support::TempAssets assets;
  // Lists the transition provider first and the event dispatcher last, the reverse of the order
  // they must run in, so scene order alone could not pass. The camera provider stands before the
  // data provider here, and the second scene swaps these two.
  assets.Scene("Backwards", SceneWith({"OrderTransitionProvider", "OrderCameraProvider", "SfxProvider", "DataProvider",
                                       "EventDispatcherProvider"}));
  assets.Scene("DataFirst", SceneWith({"OrderTransitionProvider", "DataProvider", "SfxProvider", "OrderCameraProvider",
                                       "EventDispatcherProvider"}));
  Engine engine{EngineOptions{.assetsDir = assets.Path()}};
  testing_support::LogCapture log(engine.GetLog());

  for (const bool dataFirst : {false, true}) {
    SCOPED_TRACE(dataFirst ? "DataFirst" : "Backwards");
    // The ids are read without running a frame, so the providers must have run by the time this
    // returns. The second load replaces the scene, and its services are new ones with their own
    // ids.
    engine.GetScenes().LoadScene(dataFirst ? "DataFirst" : "Backwards");
    // A service's instance id tells when its provider ran.
    const uint64_t bus = IdOf<EventDispatcherService>(engine), sfx = IdOf<SfxService>(engine),
                   camera = IdOf<OrderCameraService>(engine), data = IdOf<DataService>(engine),
                   transition = IdOf<OrderTransitionService>(engine);
    EXPECT_LT(bus, sfx);
    // Together the three checks demand bus, then sfx, then camera and data in either order, then
    // transition. The larger id of the middle pair must be below the transition's, and the smaller
    // one above that of sfx.
    EXPECT_LT(std::max(camera, data), transition);
    EXPECT_LT(sfx, std::min(camera, data));
    // Compares two truths, so it checks both scenes: data must have the lower id in DataFirst and
    // the higher one in Backwards.
    EXPECT_EQ(dataFirst, data < camera) << "equal priorities keep the order in which they were gathered";

    // Injected at creation, from the same scene's registry.
    auto* t = engine.FindObjectOfType<OrderTransitionService>();
    // Stops the test here if the service is absent, as the next lines read through the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->eventDispatcherService.Get(), engine.FindObjectOfType<EventDispatcherService>());
    EXPECT_EQ(t->orderCameraService.Get(), engine.FindObjectOfType<OrderCameraService>());
    engine.RunFrame(1.0 / 60);
  }
  // Covers both loads and their frames: a provider or injection that logged a complaint would fail
  // here even if the order came out right.
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
