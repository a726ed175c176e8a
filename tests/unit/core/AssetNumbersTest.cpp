// Numbers in asset files that are too large, negative, of the wrong kind or
// beyond what a double holds are load errors naming the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "Animation/AnimatorControllerAsset.hpp"
#include "TempAssets.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/Engine.hpp"

namespace {

using engine::LoadError;
using testing_support::TempDir;

struct Case {
  std::string text;
  std::vector<const char*> mentions;
};

// Passes when load throws a LoadError whose message starts with label and contains each wanted
// piece. Taking the load as a function lets one check serve both text parsed directly and a folder
// read from disk.
void ExpectRefused(const Case& c, const std::string& label, const std::function<void()>& load) {
  SCOPED_TRACE(c.text);
  try {
    load();
    // Records the failure without leaving the function, so the remaining cases still run.
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    const std::string m = e.what();
    // A backward search from position 0 can match only at the very start, so this asks whether the
    // message begins with label.
    EXPECT_EQ(m.rfind(label, 0), 0u) << m;
    for (const char* w : c.mentions) EXPECT_NE(m.find(w), std::string::npos) << m << "\nwanted: " << w;
  }
}

// Wraps one state, named A, in a controller. The text in rest goes in before the states, so it
// must end with a comma unless it is empty. The state {"length": 1} alone gives {"defaultState":
// "A", "states": {"A": {"length": 1}}}.
std::string Controller(const std::string& state, const std::string& rest = "") {
  return R"({"defaultState": "A", )" + rest + R"("states": {"A": )" + state + "}}";
}

TEST(AssetNumbers, AnimationControllerRefusesNumbersOutOfRange) {
  TempDir dir;
  engine::Engine engine({.assetsDir = dir.Path(), .dataDir = dir.Path()});
  // The start of a state, left open after a comma; the case that uses it adds the loop field and
  // the closing brace.
  const std::string opacity = R"({"length": 1, "tracks": [{"property": "opacity", "keys": [[0, 1]]}],)";
  // 1e300 is a finite double and so reaches the check of its field, while 1e400 is beyond the
  // largest double, about 1.8e308, and fails as JSON. For the argument, 10000000000 is whole but
  // too big for 32 bits, and 18446744073709551615 is 2^64 - 1, which no signed 64-bit integer can
  // hold.
  const Case cases[] = {
      {Controller(R"({"length": 1, "tracks": [{"property": "opacity", "keys": [[1e300, 1]]}]})"),
       {"track 0", "'keys'", "outside the clip"}},
      {Controller(R"({"length": 1, "tracks": [{"property": "opacity", "keys": [[-1e300, 1]]}]})"),
       {"'keys'", "outside the clip"}},
      {Controller(R"({"length": 1, "tracks": [{"property": "opacity", "keys": [[0, 1e300]]}]})"),
       {"'keys'", "opacity from 0 to 1"}},
      {Controller(R"({"length": 1, "tracks": [{"property": "position", "keys": [[0, [1e300, 0]]]}]})"),
       {"'keys'", "key 0", "1000000"}},
      {Controller(R"({"length": 1, "tracks": [{"property": "scale", "keys": [[0, [1, 1, -1e7]]]}]})"),
       {"'keys'", "1000000"}},
      {Controller(R"({"length": 1, "events": [{"time": 1e300, "operation": "X"}]})"), {"event 0", "'time'", "outside"}},
      {Controller(R"({"length": 1, "events": [{"time": 0, "operation": "X", "argument": 10000000000}]})"),
       {"event 0", "'argument'", "whole number"}},
      {Controller(R"({"length": 1, "events": [{"time": 0, "operation": "X", "argument": -10000000000}]})"),
       {"'argument'", "whole number"}},
      {Controller(R"({"length": 1, "events": [{"time": 0, "operation": "X", "argument": 18446744073709551615}]})"),
       {"'argument'"}},
      {Controller(R"({"length": 1, "events": [{"time": 0, "operation": "X", "argument": 1e300}]})"),
       {"'argument'", "too large"}},
      {Controller(R"({"length": 1e300})"), {"state 'A'", "'length'", "between"}},
      {Controller(R"({"length": 1, "speed": -1})"), {"'speed'", "between"}},
      {Controller(R"({"length": 1e400})"), {"not valid JSON"}},
      {Controller(R"({"length": 1})", R"("parameters": {"p": {"type": "float", "default": 1e300}}, )"),
       {"parameter 'p'", "'default'", "too large"}},
      {Controller(
           opacity + R"("loop": true})",
           R"("parameters": {"p": {"type": "float"}}, "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "greater": 1e300}]}], )"),
       {"transition 0: condition 0", "'greater'", "too large"}},
      {Controller(R"({"length": 1})", R"("transitions": [{"from": "A", "to": "A", "exitTime": 1e300}], )"),
       {"transition 0", "'exitTime'", "between"}},
      {Controller(R"({"length": 1})", R"("transitions": [{"from": "A", "to": "A", "exitTime": "1"}], )"),
       {"'exitTime'", "expected a number"}},
  };
  // Parse takes the text and the path to name in its errors, so no file is written and one engine
  // serves all the cases.
  for (const Case& c : cases)
    ExpectRefused(c, "animations/Bad.json: ", [&] {
      engine::AnimatorControllerAsset::Parse(engine, c.text, "Bad", "animations/Bad.json");
    });
}

TEST(AssetNumbers, ProjectSettingsRefuseNumbersOutOfRange) {
  // 4294968016 is 2^32 + 720: cut to 32 bits before the check, it would pass as a height of 720.
  // 1280.5 is refused for its kind and not its range, so its message shows the expected form
  // instead.
  const Case cases[] = {
      {R"({"gravity": [1e300, 0]})", {"'gravity'", "between"}},
      {R"({"gravity": [0, "down"]})", {"'gravity'", "[x, y]"}},
      {R"({"gravity": [0, -1e400]})", {"not valid JSON"}},
      {R"({"referenceResolution": [0, 720]})", {"'referenceResolution'", "between 1 and 16384"}},
      {R"({"referenceResolution": [-1280, 720]})", {"'referenceResolution'", "between 1 and 16384"}},
      {R"({"referenceResolution": [1280, 4294968016]})", {"'referenceResolution'", "between 1 and 16384"}},
      {R"({"referenceResolution": [1280.5, 720]})", {"'referenceResolution'", "[width, height]"}},
  };
  for (const Case& c : cases) {
    // Each case gets a folder of its own, and project.json has to be in it before Assets is built,
    // because the constructor does the reading. The label is the whole path here, not one relative
    // to the assets folder.
    TempDir dir;
    dir.Write("project.json", c.text);
    ExpectRefused(c, (dir.Path() / "project.json").string() + ": ", [&] { engine::Assets assets(dir.Path()); });
  }
}

}  // namespace
