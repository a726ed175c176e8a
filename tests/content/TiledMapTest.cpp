// Every level as a Tiled map and back, through the converter, its command-line
// tool, the Tiled editor itself where it is installed, and the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RunBinary.hpp"
#include "TempAssets.hpp"
#include "World/TiledMap.hpp"
#include "engine/Core/FieldReader.hpp"

namespace fs = std::filesystem;
using engine::TiledMap;
using nlohmann::json;
using testing_support::Quote;
using testing_support::RunWarpling;
using testing_support::TempDir;

namespace {

// Converts level scenes to Tiled maps and back and compares the results with the original JSON.
// Levels loads the scenes from disk through ReadJson and feeds the tests that run on real levels,
// while two tests use tiny inline scenes so that an edit or an expected error can be followed by
// hand. The last two tests drive real programs, through Shell and RunWarpling, and pass them files
// in a temporary folder. Scenes are compared as parsed JSON, so key order and formatting do not
// count.
json ReadJson(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A missing or malformed file makes parse throw, which fails the calling test instead of
  // yielding an empty scene.
  return json::parse(in);
}

// The scenes of the build's list that draw their ground with a Tilemap.
std::vector<std::pair<std::string, json>> Levels() {
  std::vector<std::pair<std::string, json>> out;
  for (auto& e : fs::directory_iterator(fs::path(WARPLING_SOURCE_DIR) / "assets/scenes")) {
    if (e.path().extension() != ".json") continue;
    json scene = ReadJson(e.path());
    for (auto& o : scene["objects"])
      if (o.contains("components"))
        for (auto& c : o["components"])
          if (c.value("type", "") == "Tilemap") {
            // Leaving both inner loops at the first Tilemap lists a scene once, however many
            // Tilemaps it has.
            out.push_back({e.path().stem().string(), scene});
            goto next;
          }
  next:;
  }
  // Directory order is unspecified, so sorting makes runs repeatable. The order is by text:
  // Level10 comes before Level2.
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return out;
}

int Shell(const std::string& cmd) {
  const int raw = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code: a plain exit 1 arrives as 256 on Linux.
  // A command ended by a signal gives -1, so it cannot pass for success.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(TiledMap, EveryLevelRoundTripsToTheSameScene) {
  const auto levels = Levels();
  // Without this floor, an empty list would let the loop below pass having checked nothing.
  ASSERT_GE(levels.size(), 3u);
  for (auto& [name, scene] : levels) {
    const json map = TiledMap::FromScene(scene, name);
    EXPECT_EQ(TiledMap::ToScene(map, name), scene) << name;
    // And once more through text, as the files travel.
    EXPECT_EQ(TiledMap::ToScene(json::parse(map.dump()), name), scene) << name;
  }
}

TEST(TiledMap, GroundIsATileLayerAndTemplatesAreObjectsWithTheirFields) {
  json button;
  for (auto& [name, scene] : Levels())
    if (name == "ButtonSandbox") button = TiledMap::FromScene(scene, name);
  // Stays null when no scene is named ButtonSandbox; stopping here keeps the lookups below from
  // running on nothing.
  ASSERT_FALSE(button.is_null());
  EXPECT_EQ(button["layers"][0]["type"], "tilelayer");
  EXPECT_EQ(button["layers"][0]["name"], "Ground");
  // One entry for each cell, empty cells included, since a cell's position is known only from its
  // index.
  EXPECT_EQ(button["layers"][0]["data"].size(), button["width"].get<size_t>() * button["height"].get<size_t>());
  // Relies on the object layer being the last one, after the ground's tile layer.
  const json& objects = button["layers"].back()["objects"];
  std::map<std::string, json> byName;
  std::map<int, std::string> nameOfId;
  for (auto& o : objects) {
    byName[o["name"]] = o;
    nameOfId[o["id"]] = o["name"];
  }
  // Returns null when the object or the property is absent, so a lookup that misses fails the
  // comparison that uses it. Indexing byName with an unknown name also adds an empty entry.
  auto prop = [&](const std::string& object, const std::string& name) {
    for (auto& p : byName[object]["properties"])
      if (p["name"] == name) return p;
    return json();
  };
  // A template instance: its template is the object's type, overrides are fields.
  EXPECT_EQ(byName["StableB"]["type"], "SwitchBlockStable");
  EXPECT_EQ(prop("StableB", "SwitchBlockStable.isEnable"),
            (json{{"name", "SwitchBlockStable.isEnable"}, {"type", "bool"}, {"value", false}}));
  // Object references are links to the other object.
  const json door = prop("Level1Manager", "Level1Manager.leftDoor");
  // Must hold before the value is read as an id: get<int> would throw on a text value.
  ASSERT_EQ(door["type"], "object");
  EXPECT_EQ(nameOfId[door["value"].get<int>()], "LeftDoor");
  // Positions are map pixels, y down, 32 to a cell.
  const json& platform = byName["Platform"];
  // Map pixels count from the map's left edge, here cell -5: cell 23 is 28 cells to the right, and
  // 28 * 32 = 896.
  EXPECT_DOUBLE_EQ(platform["x"].get<double>(), (23 - (-5)) * 32.0);
}

// What a designer does in Tiled: move an object, erase a tile, link another object.
TEST(TiledMap, EditsMadeInTheEditorReachTheScene) {
  const json scene = json::parse(R"({"objects": [
    {"name": "Ground", "position": [-1, 2], "components": [{"type": "Tilemap", "rows": ["#..#", "####"]}]},
    {"template": "ExitDoor", "name": "Exit", "position": [1.5, 0.5]}]})");
  json map = TiledMap::FromScene(scene, "edit");
  // Tile data runs row by row: the rows are 4 wide, so index 4 is row 1, column 0, and 0 means no
  // tile.
  map["layers"][0]["data"][4] = 0;  // the first ground cell of row 1
  // The exit is object 0 here although it is object 1 in the scene, because the ground became a
  // tile layer. 16 pixels are half a cell, so x goes from 1.5 to 2.
  map["layers"].back()["objects"][0]["x"] = map["layers"].back()["objects"][0]["x"].get<double>() + 16;
  const json back = TiledMap::ToScene(map, "edit");
  EXPECT_EQ(back["objects"][0]["components"][0]["rows"], (json{"#..#", ".###"}));
  EXPECT_EQ(back["objects"][1]["position"], (json{2, 0.5}));
}

TEST(TiledMap, MapsTheGameCannotReadAreRefusedWithTheReason) {
  const json scene =
      json::parse(R"({"objects": [{"name": "Ground", "components": [{"type": "Tilemap", "rows": ["##"]}]}]})");
  const json good = TiledMap::FromScene(scene, "m");
  // Each case spoils one aspect of a good map; message is a part of the error text, not the whole
  // of it.
  struct Case {
    std::function<void(json&)> edit;
    const char* message;
  };
  const Case cases[] = {
      {[](json& m) { m["infinite"] = true; }, "infinite map"},
      {[](json& m) { m["orientation"] = "isometric"; }, "orthogonal"},
      {[](json& m) { m["tilesets"][0]["source"] = "ground.tsj"; }, "external tilesets"},
      {[](json& m) { m["layers"][0]["data"] = "AAAA"; }, "CSV"},
      {[](json& m) { m["layers"][0]["data"][0] = 99; }, "tile 99 is not a ground tile"},
      {[](json& m) {
         m["layers"].push_back({{"type", "imagelayer"}, {"name", "sky"}});
       },
       "imagelayer layer"},
      {[](json& m) { m["type"] = "tileset"; }, "not a Tiled map"},
      {[](json& m) {
         m["width"] = "wide";
         // Both widths are spoiled, and the expected error names the layer's.
         m["layers"][0]["width"] = "wide";
       },
       "layer 'Ground': 'width' must be a whole number"},
      {[](json& m) {
         m["layers"].back()["objects"] = {{{"name", "x"}, {"x", "left"}}};
       },
       "object 'x': 'x' must be a number"},
      {[](json& m) { m["type"] = 5; }, "the map: 'type' must be a text"},
      {[](json& m) { m["infinite"] = "no"; }, "the map: 'infinite' must be true or false"},
      {[](json& m) { m["tilewidth"] = 1e300; }, "the map: 'tilewidth' must be a whole number"},
      {[](json& m) { m["layers"].push_back(5); }, "every layer is a JSON object"},
      {[](json& m) { m["layers"][0]["name"] = 5; }, "a layer: 'name' must be a text"},
      {[](json& m) { m["layers"][0]["data"][0] = -1; }, "layer 'Ground': tile data holds tile numbers"},
      {[](json& m) { m["layers"][0]["data"][0] = 4294967297ull; }, "layer 'Ground': tile data holds tile numbers"},
      {[](json& m) {
         // 4294967298 is 2^32 + 2. Cut to 32 bits it would become 2, the true width of the row
         // "##", so the range has to be checked before narrowing.
         m["layers"][0]["width"] = 4294967298ull;
         m["layers"][0]["height"] = 1;
       },
       "'width' must be a whole number"},
      {[](json& m) { m["tilesets"][0]["firstgid"] = 2147483647; }, "a tileset: 'firstgid' must be a whole number"},
      {[](json& m) { m["tilesets"][0]["tiles"][0]["id"] = -5; }, "a tile: 'id' must be a whole number"},
      {[](json& m) { m["tilesets"][0]["tiles"] = 3; }, "'tiles' must be a list"},
      {[](json& m) { m["layers"].back()["objects"] = 5; }, "'objects' must be a list"},
      {[](json& m) { m["layers"].back()["objects"] = {5}; }, "every map object is a JSON object"},
      {[](json& m) {
         // A finite, valid JSON number, yet far out of range, so being a number is not enough.
         m["layers"].back()["objects"] = {{{"name", "x"}, {"x", 1e300}}};
       },
       "object 'x': 'x' must be a number"},
      {[](json& m) {
         // A fractional id is refused, not rounded to 1.
         m["layers"].back()["objects"] = {{{"name", "x"}, {"id", 1.5}}};
       },
       "'id' must be a whole number"},
      {[](json& m) {
         m["layers"].back()["objects"] = {{{"name", "x"}, {"type", 7}}};
       },
       "object 'x': 'type' must be a text"},
      {[](json& m) {
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "p"}, {"type", "object"}, {"value", 1000000000000ll}}}}}};
       },
       "object 'x': property 'p' links to no object"},
      {[](json& m) {
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "p"}, {"type", 3}, {"value", 1}}}}}};
       },
       "property 'p': 'type' must be a text"},
      {[](json& m) {
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "unplaced"}, {"type", "int"}, {"value", 1}}}}}};
       },
       "object 'x': property: 'unplaced' must be true or false"},
      {[](json& m) {
         m["layers"][0]["properties"].push_back({{"name", "rowCount"}, {"type", "int"}, {"value", -1}});
       },
       "property: 'rowCount' must be a whole number"},
      // Found by fuzzing: a template that is not a text made a scene that could not be written back.
      {[](json& m) {
         // The " (json)" ending marks a value to be parsed as JSON. This one parses well, but to a
         // list, so the check must look at the parsed value.
         m["layers"][0]["properties"].push_back({{"name", "template (json)"}, {"type", "string"}, {"value", "[-5,9]"}});
       },
       "layer 'Ground': property 'template' must be a text"},
      {[](json& m) {
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "name"}, {"type", "int"}, {"value", 3}}}}}};
       },
       "object 'x': property 'name' must be a text"},
      {[](json& m) {
         // The value is a comma-separated list, so the leading comma makes an empty first name.
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "components"}, {"type", "string"}, {"value", ",Image"}}}}}};
       },
       "object 'x': property 'components' has an empty name in its list"},
      {[](json& m) {
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "Door.list (json)"}, {"type", "object"}, {"value", 0}}}}}};
       },
       "object 'x': property 'Door.list (json)' holds JSON text, so its type is string"},
      {[](json& m) {
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "position"}, {"type", "bool"}, {"value", true}}}}}};
       },
       "object 'x': property 'position' must be [x, y] or [x, y, z]"},
      {[](json& m) {
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "z"}, {"type", "string"}, {"value", "up"}}}}}};
       },
       "object 'x': property 'z' must be a number"},
      // Whatever else the map writer would refuse, reading refuses too.
      {[](json& m) {
         // "[1]" is valid JSON, so parsing succeeds and the refusal comes from the kind of value.
         m["layers"].back()["objects"] = {
             {{"name", "x"}, {"properties", {{{"name", "overrides (json)"}, {"type", "string"}, {"value", "[1]"}}}}}};
       },
       "'overrides' must be an object"},
      {[](json& m) {
         m["properties"].push_back({{"name", "cellSize"}, {"type", "float"}, {"value", 1e300}});
       },
       "map property 'cellSize' must be a number"},
  };
  for (auto& c : cases) {
    // A fresh copy for each case keeps one edit from leaking into the next.
    json m = good;
    c.edit(m);
    try {
      TiledMap::ToScene(m, "levels/bad.tmj");
      // Reached only when nothing was thrown. It records the failure and lets the remaining cases
      // run. An exception other than LoadError is not caught here and ends the test as failed.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const engine::LoadError& e) {
      // The name given to ToScene must lead the message, so that the reader knows which file is at
      // fault.
      EXPECT_NE(std::string(e.what()).find("levels/bad.tmj: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// The tool, then Tiled itself opening and re-exporting each map, then back.
TEST(TiledMap, ToolAndTiledEditorReExportEveryLevel) {
  TempDir dir;
  const bool haveTiled = Shell("command -v tiled >/dev/null 2>&1") == 0;
  for (auto& [name, scene] : Levels()) {
    const auto src = fs::path(WARPLING_SOURCE_DIR) / "assets/scenes" / (name + ".json");
    const auto tmj = dir.Path() / (name + ".tmj");
    const auto back = dir.Path() / (name + ".json");
    ASSERT_EQ(Shell(Quote(WARPLING_TILED_TOOL) + " to-tmj " + Quote(src.string()) + " " + Quote(tmj.string())), 0);
    // The file that to-scene will read: the tool's own output, or Tiled's re-export of it when
    // Tiled is installed.
    fs::path map = tmj;
    if (haveTiled) {
      map = dir.Path() / (name + ".tiled.tmj");
      // The offscreen platform lets Tiled run without a display, and a temporary HOME keeps the
      // user's own settings out of the test.
      const std::string env = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + Quote(dir.Path().string()) +
                              " HOME=" + Quote(dir.Path().string()) + " ";
      ASSERT_EQ(Shell(env + "tiled --export-map json " + Quote(tmj.string()) + " " + Quote(map.string()) +
                      " >/dev/null 2>&1"),
                0)
          << name;
      EXPECT_EQ(ReadJson(map)["tiledversion"].is_string(), true) << "written by Tiled: " << name;
    }
    ASSERT_EQ(Shell(Quote(WARPLING_TILED_TOOL) + " to-scene " + Quote(map.string()) + " " + Quote(back.string())), 0);
    EXPECT_EQ(ReadJson(back), scene) << name;
  }
  // Comes after the loop so that the tool's round trip is checked either way. A failure already
  // recorded still counts as a failure, not as a skip.
  if (!haveTiled) GTEST_SKIP() << "the tool round trip passed; Tiled is not installed, so it did not re-export";
}

// The game plays a map as it plays the level it came from.
TEST(TiledMap, TheGamePlaysATmjLevelDirectly) {
  TempDir dir;
  for (auto& [name, scene] : Levels()) {
    if (name.rfind("Level", 0) != 0) continue;
    // The unnamed stream closes at the end of this statement, so the whole map is on disk before
    // the game opens it.
    std::ofstream(dir.Path() / (name + ".tmj")) << TiledMap::FromScene(scene, name).dump();
    std::vector<std::string> common{"--headless", "--frames", "120", "--trace", "-", "--data-dir", dir.Path().string()};
    const auto replay = fs::path(WARPLING_SOURCE_DIR) / "assets/replays" / (name + ".txt");
    // A level without a replay is still compared, just with no scripted input.
    if (fs::exists(replay)) {
      common.push_back("--input");
      common.push_back(replay.string());
    }
    auto fromMap = common, fromScene = common;
    fromMap.insert(fromMap.end(), {"--scene-file", (dir.Path() / (name + ".tmj")).string()});
    fromScene.insert(fromScene.end(), {"--scene", name});
    const auto a = RunWarpling(fromMap), b = RunWarpling(fromScene);
    // Both exits are checked first, because two runs that failed early could print the same output
    // and compare as equal.
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.out, b.out) << name << ": the same run, line for line";
  }
}

}  // namespace
