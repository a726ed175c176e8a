/*
 * Checks two ways a level's services come into being: provider components that run in priority
 * order, and a ServiceLocator that spawns template objects on demand. The scenes are built as JSON
 * text, started in the engine of LevelWorld and then inspected through their live objects. For
 * providers the evidence is the creation sequence number of each service; for locators it is
 * pointers, parents and object counts. A scene must be registered in assets before it is started
 * or loaded.
 */
#include <algorithm>

#include "LevelWorld.hpp"
#include "Services/CameraService.hpp"
#include "Services/DataService.hpp"
#include "Services/EffectService.hpp"
#include "Services/MusicService.hpp"
#include "Services/PlayerService.hpp"
#include "Services/ServiceLocator.hpp"
#include "Services/SfxService.hpp"
#include "Services/TransitionSceneService.hpp"

using namespace level_testing;

namespace {

class ServiceWiringTest : public LevelWorld {
 protected:
  // A missing service fails the expectation but returns 0 instead of stopping, so the remaining
  // services are still looked up and reported in the same run.
  template <class S> uint64_t CreatedAt() {
    S* s = engine->FindObjectOfType<S>();
    EXPECT_NE(s, nullptr) << typeid(S).name();
    return s ? s->CreationSequence() : 0;
  }
};

TEST_F(ServiceWiringTest, ProvidersRunByPriorityWhateverTheirPlaceInTheScene) {
  // One provider per object, in an order that is not theirs.
  std::string objects;
  for (const char* p : {"TransitionSceneProvider", "SfxProvider", "EventDispatcherProvider", "PlayerProvider",
                        "MusicProvider", "DataProvider", "EffectProvider", "CameraProvider"}) {
    // The separator depends on objects being empty, so the first provider gets no leading comma.
    objects += std::string(objects.empty() ? "" : ", ") + R"({"name": ")" + p + R"(", "components": [{"type": ")" + p +
               "\"" +
               (std::string(p) == "TransitionSceneProvider"
                    ? R"(, "fadeInTransitionTemplate": "FadeIn", "fadeOutTransitionTemplate": "FadeOut")"
                    : "") +
               "}]}";
  }
  assets.Scene("Shuffled", R"({"objects": [)" + objects + R"(, {"name": "C", "components": [{"type": "Injector"}]},
      )" + CameraAt(0, 0) + "]}");
  Start("Shuffled");
  // Equal priorities keep the scene's order.
  const std::vector<uint64_t> order = {
      CreatedAt<EventDispatcherService>(), CreatedAt<MusicService>(),          CreatedAt<SfxService>(),
      CreatedAt<PlayerService>(),          CreatedAt<DataService>(),           CreatedAt<EffectService>(),
      CreatedAt<CameraService>(),          CreatedAt<TransitionSceneService>()};
  // The list is written in the expected creation order, so its numbers must not fall: 3, 5, 9
  // would pass and 3, 9, 5 would fail.
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  // The transition service got the bus and the camera of this scene.
  engine->FindObjectOfType<TransitionSceneService>()->InstantiateFadeOutTransition();
  EXPECT_EQ(Named("FadeOut")->GetParent(), Named("Main Camera"));
}

class ServiceLocatorTest : public LevelWorld {
 protected:
  ServiceLocatorTest() {
    assets.Template("PlayerHolder", R"({"name": "PlayerHolder", "components": [{"type": "PlayerService"}]})");
    assets.Template("CameraHolder", R"({"name": "CameraHolder", "components": [{"type": "CameraService"}]})");
    assets.Template("Empty", R"({"name": "Empty"})");
    // The locators differ in their camera template: First names an object with no service, Second
    // one that has it. First also names the camera holder for the event dispatcher, which gives a
    // copy whose service has the wrong type.
    const char* locators = R"({"name": "First", "components": [{"type": "ServiceLocator",
          "playerServiceTemplate": "PlayerHolder", "cameraServiceTemplate": "Empty",
          "eventDispatcherServiceTemplate": "CameraHolder"}]},
        {"name": "Second", "components": [{"type": "ServiceLocator", "playerServiceTemplate": "PlayerHolder",
          "cameraServiceTemplate": "CameraHolder"}]})";
    assets.Scene("Locators", WiredScene(locators));
    assets.Scene("Again", WiredScene(locators));
  }
  ServiceLocator* Locator(const char* object) { return Named(object)->GetComponent<ServiceLocator>(); }
};

TEST_F(ServiceLocatorTest, EachNameIsSpawnedOnceUnderTheFirstLocator) {
  Start("Locators");
  EXPECT_EQ(ServiceLocator::GetInstance(*engine), Locator("First"));
  PlayerService* player = Locator("First")->GetPlayerService();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(Locator("First")->GetPlayerService(), player);
  EXPECT_EQ(Locator("Second")->GetPlayerService(), player) << "a later locator reads the first one's map";
  EXPECT_EQ(CountNamed("PlayerHolder"), 1);
  EXPECT_EQ(player->GetSceneObject().GetParent(), Named("First"));

  // A copy without a service answers nothing from then on, without spawning again.
  EXPECT_EQ(Locator("First")->GetCameraService(), nullptr);
  EXPECT_EQ(Locator("Second")->GetCameraService(), nullptr);
  EXPECT_EQ(CountNamed("Empty"), 1);
  // Second's own template would have given a camera service; a count of 0 shows it was not used
  // after First's empty answer.
  EXPECT_EQ(CountNamed("CameraHolder"), 0);

  EXPECT_THROW(Locator("First")->GetEventDispatcherService(), std::logic_error) << "a service of the wrong type";
}

TEST_F(ServiceLocatorTest, TheNextScenesFirstLocatorTakesOver) {
  Start("Locators");
  Locator("First")->GetPlayerService();
  engine->GetScenes().LoadScene("Again");
  // The load is completed by running a frame; until then Locator would still find the old scene's
  // objects.
  Frames(1);
  EXPECT_EQ(ServiceLocator::GetInstance(*engine), Locator("First"));
  ASSERT_NE(Locator("First")->GetPlayerService(), nullptr);
  // One holder, not two: the old scene's copy is gone and the new locator has spawned its own.
  EXPECT_EQ(CountNamed("PlayerHolder"), 1);
}

}  // namespace
