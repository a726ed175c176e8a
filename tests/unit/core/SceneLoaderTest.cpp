/*
 * Writes scenes as JSON into a temporary asset folder, loads them through a real engine, and
 * checks what a good scene builds and how a bad one is refused. The two error tests feed tables of
 * scene and expected text to LoadError, which starts a new engine for each scene and hands back
 * what was thrown. Templates are written to the folder before any engine that uses them starts.
 * The last two tests keep one engine alive across several loads, to see that a failed load leaves
 * the running scene in place and that a name is matched against known scenes and not used as a
 * path.
 */
#include <gtest/gtest.h>

#include "Probe.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

using namespace engine;
using testing_support::FieldProbe;
using testing_support::Probe;
using testing_support::TempAssets;

namespace {

// Saves the text as scene "Broken", overwriting the one from the call before, while templates the
// caller wrote stay in the folder. Gives the message of the LoadError thrown, or an empty text if
// the scene loads; no expected message is found in an empty text, so a fault that goes unnoticed
// fails the caller's check.
std::string LoadError(const TempAssets& assets, const std::string& scene) {
  assets.Scene("Broken", scene);
  // The engine starts outside the try: an error at the start is not taken for the scene's own and
  // fails the test instead.
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  try {
    engine.GetScenes().LoadScene("Broken");
  } catch (const engine::LoadError& e) {
    return e.what();
  }
  return "";
}

TEST(SceneLoaderTest, LoadsFieldsReferencesAndTemplates) {
  TempAssets assets;
  // Tip has no component, so each Spike made from this template adds exactly one Probe, which the
  // count at the end of the test relies on.
  assets.Template("Spike", R"({"name": "Spike", "tag": "Object", "components": [{"type": "Probe", "label": "spike"}],
                              "children": [{"name": "Tip", "position": [0, 0.5]}]})");
  // Holder stands first but refers to SpikeA/Tip and SpikeB further down, so references can only
  // be resolved once the objects after it exist. The two spikes share a template, and only SpikeB
  // has overrides, one for a component field and one for a child.
  assets.Scene("Level", R"({"objects": [
    {"name": "Holder", "layer": "Ground", "position": [1, 2, 3], "rotation": 90, "scale": 2,
     "components": [{"type": "FieldProbe", "flag": true, "count": 3, "speed": 1.5, "text": "hi",
                     "offset": [1, 2], "color": "#ff000080", "numbers": [1, 2, 3],
                     "target": "SpikeA/Tip", "probe": "SpikeB", "spawn": "Spike", "mask": ["Ground", "Player"]}]},
    {"template": "Spike", "name": "SpikeA", "position": [5, 0]},
    {"template": "Spike", "name": "SpikeB", "overrides": {"Probe": {"label": "second"}, "Tip": {"position": [0, 2]}}}
  ]})");
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  engine.GetScenes().LoadScene("Level");
  auto* f = engine.FindObjectOfType<FieldProbe>();
  // The lines below go through this pointer, so the test has to stop here if nothing was found.
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->count, 3);
  EXPECT_FLOAT_EQ(f->speed, 1.5f);
  EXPECT_EQ(f->text, "hi");
  // The file gives two numbers; the missing z becomes 0.
  EXPECT_EQ(f->offset, Vec3(1, 2, 0));
  // The last two hex digits of #ff000080 are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(f->color.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(f->target);
  EXPECT_EQ(f->target->GetName(), "Tip");
  // Tip is at x 0 within its parent and SpikeA is at x 5, so the world position is 5. A reference
  // bound to SpikeB's Tip would not give this.
  EXPECT_FLOAT_EQ(f->target->GetPosition().x, 5);
  ASSERT_TRUE(f->probe);
  EXPECT_EQ(f->probe->label, "second");
  EXPECT_TRUE(f->spawn);
  // The layer names in the file become numbers: Ground is 1 and Player is 2. Layer 0 was not
  // listed and must stay out.
  EXPECT_TRUE(f->mask.Contains(1) && f->mask.Contains(2) && !f->mask.Contains(0));
  SceneObject& holder = f->GetSceneObject();
  EXPECT_EQ(holder.GetLayer(), 1);
  EXPECT_FLOAT_EQ(holder.GetRotation(), 90);
  // A single number scales x and y only; z keeps 1.
  EXPECT_EQ(holder.GetLocalScale(), Vec3(2, 2, 1));
  // The override replaces the template's 0.5 for SpikeB's own Tip.
  EXPECT_FLOAT_EQ(f->probe->GetSceneObject().FindChild("Tip")->GetLocalPosition().y, 2);

  // The template reference read from the scene can be spawned at run time. The copy keeps the
  // template's name and tag and takes the position given here.
  SceneObject* copy = engine.Spawn(f->spawn, {7, 8, 0});
  EXPECT_EQ(copy->GetName(), "Spike");
  EXPECT_EQ(copy->GetPosition(), Vec3(7, 8, 0));
  EXPECT_EQ(copy->GetTag(), "Object");
  // SpikeA, SpikeB and the spawned copy make three.
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 3u);
}

TEST(SceneLoaderTest, ErrorsNameTheFileObjectComponentAndField) {
  TempAssets assets;
  assets.Template("Spike", R"({"name": "Spike", "components": [{"type": "Probe"}]})");
  // This template contains itself. The engine still starts with it in the folder, as every case
  // here shows; the fault appears only when a scene uses it.
  assets.Template("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  struct Case {
    const char* scene;
    const char* message;
  };
  // Messages are matched as a part of the text, so some cases give only the piece that matters,
  // and the JSON syntax case stops before the parser's own words. The number cases sit just past
  // their limits: 2147483648 is one more than the largest 32-bit int, 18446744073709551615 is 2^64
  // - 1 and would wrap to -1, and 1e39 is above the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/Broken.json: object 'A': unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "labl": "x"}]}]})",
       "scenes/Broken.json: object 'A', component 'Probe': unknown field 'labl' (fields: label, throwOnCreate)"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "count": 1.5}]}]})",
       "scenes/Broken.json: object 'A', component 'FieldProbe', field 'count': expected a whole number, got 1.5"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "offset": [1]}]}]})",
       "scenes/Broken.json: object 'A', component 'FieldProbe', field 'offset': expected [x, y] or [x, y, z]"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "target": "Ghost"}]}]})",
       "scenes/Broken.json: object 'A', component 'FieldProbe', field 'target': no object named 'Ghost'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "probe": "A"}]}]})",
       "scenes/Broken.json: object 'A', component 'FieldProbe', field 'probe': object 'A' has no "
       "testing_support::Probe"},
      {R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"type": "FieldProbe", "target": "B"}]}]})",
       "scenes/Broken.json: object 'A', component 'FieldProbe', field 'target': reference 'B' is ambiguous: 2 objects "
       "are named 'B'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "spawn": "Nothing"}]}]})",
       "scenes/Broken.json: object 'A', component 'FieldProbe', field 'spawn': unknown template 'Nothing'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "mask": ["Water"]}]}]})",
       "scenes/Broken.json: object 'A', component 'FieldProbe', field 'mask'[0]: unknown layer 'Water'"},
      {R"({"objects": [{"name": "A", "tag": "Enemy"}]})",
       "scenes/Broken.json: object 'A', 'tag': unknown tag 'Enemy' (the project's tags are in project.json)"},
      {R"({"objects": [{"name": "A", "positon": [0, 0]}]})", "scenes/Broken.json: object 'A': unknown key 'positon'"},
      {R"({"objects": [{"template": "Spike", "name": "S", "overrides": {"Probe": {"nope": 1}}}]})",
       "scenes/Broken.json: object 'S' (template 'Spike'), component 'Probe': unknown field 'nope' (fields: label, "
       "throwOnCreate)"},
      {R"({"objects": [{"template": "Spike", "name": "S", "overrides": {"Tip": {"position": [0, 0]}}}]})",
       "scenes/Broken.json: object 'S' (template 'Spike'): override 'Tip': no child 'Tip'"},
      {R"({"objects": [{"template": "Loop"}]})", "templates nest too deep"},
      {R"({"objects": [{"name": "A",]})", "scenes/Broken.json: not valid JSON: "},
      {R"({"things": []})", "scenes/Broken.json: unknown key 'things'"},
      // A key given twice would keep its last value: a second "objects" empties the scene.
      {R"({"objects": [{"name": "A"}], "objects": []})",
       "scenes/Broken.json: the key \"objects\" is given twice in one object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "count": 1, "count": 2}]}]})",
       "the key \"count\" is given twice"},
      // Numbers that fit JSON but not the field: never read as a wrapped or infinite value.
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "count": 18446744073709551615}]}]})",
       "field 'count': number out of range: 18446744073709551615"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "count": 2147483648}]}]})",
       "field 'count': number out of range: 2147483648"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FieldProbe", "speed": 1e39}]}]})",
       "field 'speed': number out of range: 1e+39"},
      {R"({"objects": [{"name": "A", "position": [0, -1e39]}]})", "object 'A', 'position'[1]: number out of range"},
      // A tile row typed a cell short would load as a hole in the wall.
      {R"({"objects": [{"name": "Map", "components": [{"type": "Tilemap", "rows": ["###", "#.", "###"]}]}]})",
       "object 'Map', component 'Tilemap', field 'rows': row 1 has 2 cells, row 0 has 3; every row must be as long"},
  };
  for (const auto& c : cases) {
    const std::string message = LoadError(assets, c.scene);
    // EXPECT lets the remaining cases run after a mismatch, and the output shows which scene it
    // was.
    EXPECT_NE(message.find(c.message), std::string::npos) << "scene: " << c.scene << "\ngot: " << message;
  }
}

// Values Box2D asserts on, and files that would build more than memory or the
// stack holds, are refused while loading, with the place named.
TEST(SceneLoaderTest, PhysicsValuesOutOfRangeAndScenesTooLargeAreRefused) {
  TempAssets assets;
  // Each level of this template holds ten of the one below: 10^6 objects.
  for (int level = 0; level < 6; ++level) {
    std::string children;
    // Fan0 holds ten leaves and each later level holds ten of the level before, so Fan5 reaches
    // 10^6 leaves from six small files. The comma goes before every child but the first, as JSON
    // allows none after the last.
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? ", " : "") +
                  (level == 0 ? R"({"name": "Leaf"})" : R"({"template": "Fan)" + std::to_string(level - 1) + R"("})");
    assets.Template("Fan" + std::to_string(level),
                    R"({"name": "Fan)" + std::to_string(level) + R"(", "children": [)" + children + "]}");
  }
  // Builds a chain of nested objects by plain loops. Each level opens an object and a list, so
  // 30000 levels nest about 60000 deep, far past the limit of 100.
  auto deep = [](int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
      open += R"({"name": "D", "children": [)";
      close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "Bottom"})" + close + "]}";
  };
  std::string pile = R"({"objects": [)";
  // 1200 colliders pass the limit of 1000 physics parts but stay well under 20000 objects, so the
  // physics limit is the one that must answer.
  for (int i = 0; i < 1200; ++i)
    pile += std::string(i ? ", " : "") + R"({"name": "Crate", "components": [{"type": "BoxCollider"}]})";
  pile += "]}";
  // Left open on purpose: each case adds the last field and then closes the component, its list,
  // the object, the object list and the scene.
  const std::string body = R"({"name": "A", "components": [{"type": "Rigidbody", )";
  struct Case {
    // Owned strings, since many scenes are joined from pieces; a pointer into such a temporary
    // would dangle once the table is built.
    std::string scene;
    std::string message;
  };
  // In the parent and child cases the message names P/C, so P's own value has passed. The child's
  // is what goes too far: 6e5 + 6e5 = 1.2e6 for the position, 1e3 * 1e4 = 1e7 for the scaled
  // position, 1e4 * 1e4 = 1e8 for the scale and 6e8 + 6e8 = 1.2e9 for the rotation. Collider
  // sizes, offsets and radii are multiplied by the object's scale in the same way.
  const Case cases[] = {
      {R"({"objects": [)" + body + R"("linearDamping": -1}]}]})",
       "scenes/Broken.json: object 'A', component 'Rigidbody', field 'linearDamping': must be between 0 and"},
      {R"({"objects": [)" + body + R"("mass": -2}]}]})", "field 'mass': must be between 0 and"},
      {R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider", "radius": -1}]}]})",
       "component 'CircleCollider', field 'radius': must be between"},
      {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "friction": -1}]}]})",
       "field 'friction': must be between"},
      // Finite in the file, out of range once added up or multiplied through the parents.
      {R"({"objects": [{"name": "P", "position": [6e5, 0], "children": [{"name": "C", "position": [6e5, 0]}]}]})",
       "scenes/Broken.json: object 'P/C', 'position': out of range in the world"},
      {R"({"objects": [{"name": "P", "scale": 1e3, "children": [{"name": "C", "position": [1e4, 0]}]}]})",
       "object 'P/C', 'position': out of range"},
      {R"({"objects": [{"name": "P", "scale": 1e4, "children": [{"name": "C", "scale": 1e4}]}]})",
       "object 'P/C', 'scale': out of range"},
      {R"({"objects": [{"name": "P", "rotation": 6e8, "children": [{"name": "C", "rotation": 6e8}]}]})",
       "object 'P/C', 'rotation': out of range"},
      {R"({"objects": [{"name": "A", "scale": 1e4, "components": [{"type": "BoxCollider", "size": [1e4, 1]}]}]})",
       "object 'A', component 'BoxCollider', field 'size': out of range"},
      {R"({"objects": [{"name": "A", "scale": 1e4, "components": [{"type": "BoxCollider", "offset": [0, 1e4]}]}]})",
       "component 'BoxCollider', field 'offset': out of range"},
      {R"({"objects": [{"name": "A", "scale": 1e4, "components": [{"type": "CircleCollider", "radius": 1e4}]}]})",
       "component 'CircleCollider', field 'radius': out of range"},
      // Too deep or too many.
      {deep(30000), "scenes/Broken.json: nests lists and objects more than 100 deep"},
      {R"({"objects": [{"template": "Fan5"}]})", "more than 20000 objects"},
      {pile, "the scene would hold 1200 physics bodies and colliders, more than the 1000"},
  };
  for (const auto& c : cases) {
    const std::string message = LoadError(assets, c.scene);
    // Only the first 200 characters are shown, because the generated scenes are very long.
    EXPECT_NE(message.find(c.message), std::string::npos)
        << "scene: " << c.scene.substr(0, 200) << "\ngot: " << message;
  }
}

TEST(SceneLoaderTest, ABrokenSceneLeavesTheCurrentOneRunning) {
  TempAssets assets;
  assets.Scene("Good", R"({"objects": [{"name": "Keeper", "components": [{"type": "Probe"}]}]})");
  assets.Scene("Bad", R"({"objects": [{"name": "X", "components": [{"type": "Probe", "label": 3}]}]})");
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  engine.GetLog().SetEchoToStderr(false);
  std::vector<std::string> errors;
  // Only errors are collected, so other log lines cannot upset the count below.
  engine.GetLog().AddSink([&](LogLevel l, const std::string& m) {
    if (l == LogLevel::Error) errors.push_back(m);
  });
  engine.GetScenes().LoadScene("Good");
  // Unlike LoadScene, the asynchronous load throws nothing at the caller: its fault arrives as one
  // error line in the log, by the end of the next frame.
  engine.GetScenes().LoadSceneAsync("Bad")->AllowActivation();
  engine.RunFrame(0.02);
  EXPECT_EQ(engine.GetScenes().ActiveSceneName(), "Good");
  // Has to stop the test on a wrong count, since errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "scenes/Bad.json: object 'X', component 'Probe', field 'label': expected a text, got 3");
  EXPECT_NE(engine.FindObjectOfType<Probe>(), nullptr);
}

TEST(SceneLoaderTest, NamesOutsideTheSceneListNeverBecomePaths) {
  TempAssets assets;
  assets.Scene("Good", R"({"objects": []})");
  // A valid scene one folder above the scenes: if names were joined into paths, "../secret" would
  // find it and load, so a refusal cannot be put down to its content.
  assets.Write("secret.json", R"({"objects": []})");
  Engine engine(EngineOptions{.assetsDir = assets.Path()});
  // "good" differs from the real scene only in case, and "Good/../Good" would lead back to it if
  // tidied as a path; both must be refused like the rest.
  for (const char* name : {"../secret", "Good/../Good", "/etc/passwd", "", "good"}) {
    EXPECT_FALSE(engine.GetScenes().HasScene(name)) << name;
    // HasScene answers false without throwing, while LoadScene must throw for the same name, so
    // the two have to agree.
    EXPECT_THROW(engine.GetScenes().LoadScene(name), engine::LoadError) << name;
  }
}

}  // namespace
