// Spawning stays bounded: a template that would spawn itself (directly or
// through others) is refused, and a scene at its object cap leaves effects
// out without breaking the play they decorate.
#include "Core/LoadContext.hpp"
#include "MechanicsFixture.hpp"

using namespace mechanics_test;

namespace {

std::string Generator(const std::string& spawns) {
  return R"({"type": "WaterBubbleGenerator", "bubbleInstantiace": ")" + spawns +
         R"(", "instantiationTimeGap": 0, "instantiationZone": [0, 0]})";
}

// Every frame each copy's generator fires: unrefused, the copies would
// double every frame. The scene's own copy spawns once a frame; a copy may
// not spawn its own template again, nor one that leads back to it.
TEST(SpawnLoopTest, ATemplateSpawningItselfAgainIsRefusedWithTheChainNamed) {
  constexpr size_t FRAMES = 50;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> templates;  // name, what its generator spawns
    size_t objects;                                              // at most, after FRAMES
    const char* message;
  };
  const Case cases[] = {
      {"itself",
       {{"Bubble", "Bubble"}},
       1 + FRAMES,
       "templates/Bubble.json: a copy of template 'Bubble' would spawn another (Bubble -> Bubble); refused "
       "[WaterBubbleGenerator.OnUpdate on 'Bubble']"},
      // The source spawns a Foam a frame, and each Foam a Bubble a frame;
      // a Bubble spawned so may not spawn Foam again.
      {"through another",
       {{"Bubble", "Foam"}, {"Foam", "Bubble"}},
       1 + FRAMES + FRAMES * (FRAMES + 1) / 2,
       "templates/Foam.json: a copy of template 'Foam' would spawn another (Foam -> Bubble -> Foam); refused "
       "[WaterBubbleGenerator.OnUpdate on 'Bubble']"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempAssets assets;
    for (auto& [name, spawns] : c.templates)
      assets.Template(name, R"({"name": ")" + name + R"(", "components": [)" + Generator(spawns) + "]}");
    assets.Scene("Main", R"({"objects": [{"template": "Bubble", "name": "Source"}]})");
    engine::Engine e(engine::EngineOptions{.assetsDir = assets.Path()});
    std::vector<std::string> errors;
    e.GetLog().SetEchoToStderr(false);
    e.GetLog().AddSink([&](engine::LogLevel level, const std::string& m) {
      if (level == engine::LogLevel::Error) errors.push_back(m);
    });
    e.GetScenes().LoadScene("Main");
    for (size_t i = 0; i < FRAMES; ++i) e.RunFrame(0.02);
    size_t objects = 0;
    e.ForEachObject([&](engine::SceneObject&) { ++objects; });
    EXPECT_LE(objects, c.objects);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), c.message);
    EXPECT_LE(errors.size(), 3u) << "repeats are counted, once a second";
  }
}

// A level filled to just under the object cap: the landing dust has no room
// and is left out with a warning; the landing itself (its sound after the
// dust) goes on, and nothing is reported as an error.
TEST_F(MechanicsTest, AFullSceneLeavesTheDustOutAndTheLandingGoesOn) {
  Load("");
  size_t own = 0;
  engine->ForEachObject([&](engine::SceneObject& o) { own += &o.GetScene() == &engine->GetScenes().ActiveScene(); });
  std::string filler;
  for (size_t i = 0; i + own + 2 < engine::MAX_SCENE_OBJECTS; ++i)
    filler += std::string(i ? "," : "") + R"({"name": "F"})";
  std::vector<std::string> warnings;
  Load(filler, "[-8, 0]");
  engine->GetLog().AddSink([&](engine::LogLevel level, const std::string& m) {
    if (level == engine::LogLevel::Warning) warnings.push_back(m);
  });
  sounds.clear();
  Seconds(1.5);
  EXPECT_EQ(sounds["landing"], 1);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.front(),
            "No room for the effect 'DustEffect': the scene holds the 20000 objects it may; the effect is left out");
}

}  // namespace
