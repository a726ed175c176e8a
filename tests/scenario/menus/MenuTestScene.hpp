/*
 * Writes a small assets folder of JSON scenes and templates built by string concatenation, then
 * runs a real engine over it one fixed frame at a time. MenuAssets puts everything on disk in its
 * constructor, and a test may add further files before it builds a MenuRun from that folder and a
 * separate data folder. The scenes are wired by name: onClick targets, panels, markers and sprites
 * are all references to names written elsewhere in the same text, so renaming one side breaks the
 * link. Tests then load a scene, step frames and look objects up by name.
 */
#pragma once
// A compact level-select scene and its neighbours in a throwaway assets
// folder: the real components with small sprites and stand-in overlays.
#include <memory>
#include <optional>
#include <string>

#include "LogCapture.hpp"
#include "TempAssets.hpp"
#include "engine/Engine.hpp"

namespace menus_test {

// Looks are told apart by their sprite names.
inline const char* SPRITE = "pixelsPerUnit = 16\npalette:\na = #ffffff\npixels:\naa\naa\n";

// The scene's wiring: bus, saved data, camera and transitions, the container.
inline std::string Services() {
  // The text ends in a comma, so at least one more object has to follow it inside the "objects"
  // array or the JSON does not parse.
  return R"({"name": "Services", "components": [
      {"type": "EventDispatcherProvider"}, {"type": "DataProvider"}, {"type": "CameraProvider"},
      {"type": "TransitionSceneProvider", "fadeInTransitionTemplate": "FadeIn", "fadeOutTransitionTemplate": "FadeOut"}]},
    {"name": "Injector", "components": [{"type": "Injector"}]},)";
}

class MenuAssets : public testing_support::TempAssets {
 public:
  MenuAssets() {
    Write("project.json", R"({"layers": ["Default", "Ground", "Player"],
      "tags": ["Player", "Object", "SfxSubscriber", "BackgroundMusic", "MainCamera"]})");
    for (const char* s : {"normal", "pressed", "lock", "marker", "on", "onPressed", "off", "offPressed", "hover"})
      Write(std::string("sprites/") + s + ".txt", SPRITE);
    // Only the fade-in carries a handler component; the fade-out is an empty object that merely
    // lets its template name resolve.
    Template("FadeIn", R"({"name": "FadeIn", "components": [{"type": "FadeInTransitionHandler"}]})");
    Template("FadeOut", R"({"name": "FadeOut"})");
    // Level1 to Level50 exist as empty scenes, so a button that opens a level by number has
    // something to load.
    for (int level = 1; level <= 50; ++level) Scene("Level" + std::to_string(level), R"({"objects": []})");
    Scene("Menu", R"({"objects": []})");
    Scene("LevelMenu", LevelMenu());
    // The two shortcuts span x 100 to 300 and 400 to 600, so a click on the centre of one cannot
    // hit the other.
    Scene("Shortcuts", R"({"objects": [)" + Services() +
                           R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                           Shortcut("Second", 2, 100) + "," + Shortcut("Third", 3, 400) + "]}]}");
  }

  // A fixed-level button at x..x+200.
  static std::string Shortcut(const std::string& name, int level, int x) {
    // With both anchors at 0, 0 the offsets are plain distances from one corner of the parent,
    // which makes the button 200 by 200.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [)" +
           std::to_string(x) + R"(, 100], "offsetMax": [)" + std::to_string(x + 200) + R"(, 300]},
        {"type": "Image", "sprite": "normal"},
        {"type": "ButtonClickLevel", "level": )" +
           std::to_string(level) + R"(, "pressedImage": "pressed", "lockImage": "lock"}]})";
  }

  // Ten buttons listed out of order (their positions order them), two arrows
  // and the counter. Button i sits in column i % 5, row i / 5.
  static std::string LevelMenu() {
    const int order[10] = {3, 0, 9, 1, 4, 8, 2, 7, 5, 6};
    std::string buttons;
    // The loop value is both the button's "position" and the suffix of its names, so the shuffled
    // list changes only the order in which the buttons appear in the scene.
    for (int i : order) {
      // For i = 7 the column is 2 and the row 1: x runs from 500 to 660 and y from 300 to 460.
      const std::string n = std::to_string(i), x = std::to_string(100 + (i % 5) * 200),
                        y = std::to_string(i < 5 ? 500 : 300);
      // The panel and label stretch over the whole button, while the marker is a 30 by 30 square
      // pinned to its anchor corner. Each button ends in a comma, which the arrows after them rely
      // on.
      buttons += R"({"name": "LevelButton)" + n + R"(", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [)" +
                 x + ", " + y + R"(], "offsetMax": [)" + std::to_string(100 + (i % 5) * 200 + 160) + ", " +
                 std::to_string((i < 5 ? 500 : 300) + 160) + R"(]},
          {"type": "Image", "sprite": "normal"},
          {"type": "LevelButton", "position": )" +
                 n + R"(, "buttonPanel": "Panel)" + n +
                 R"(", "pressedImage": "pressed", "lockImage": "lock", "collectibleObject": "Marker)" + n + R"("}],
        "children": [
          {"name": "Panel)" +
                 n + R"(", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}],
           "children": [{"name": "Label)" +
                 n + R"(", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
             {"type": "TextLabel", "text": "?"}]}]},
          {"name": "Marker)" +
                 n + R"(", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "offsetMin": [-30, -30], "offsetMax": [0, 0]},
            {"type": "Image", "sprite": "marker"}]}]},)";
    }
    // The button's onClick targets its own object, where the SwitchLevelMenuHandler sits, and
    // passes the direction as the argument: -1 for Previous, 1 for Next.
    auto arrow = [](const char* name, int direction, bool left, int x) {
      return std::string(R"({"name": ")") + name + R"(", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [)" +
             std::to_string(x) + R"(, 50], "offsetMax": [)" + std::to_string(x + 100) + R"(, 150]},
          {"type": "Image", "sprite": "normal"},
          {"type": "Button", "onClick": [{"target": ")" +
             name +
             R"(", "component": "SwitchLevelMenuHandler", "operation": "DispatchSwitchLevelDirection", "argument": )" +
             std::to_string(direction) + R"(}]},
          {"type": "SwitchLevelMenuHandler", "isLeftSwitch": )" +
             (left ? "true" : "false") + "}]},";
    };
    // The counter comes last because it is the one child without a trailing comma; its handler
    // names its own object as the text to fill.
    return R"({"objects": [)" + Services() +
           R"({"name": "Manager", "components": [{"type": "LevelMenuManager"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           buttons + arrow("Previous", -1, true, 100) + arrow("Next", 1, false, 1000) +
           R"({"name": "Counter", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [500, 50], "offsetMax": [700, 150]},
          {"type": "TextLabel", "text": ""},
          {"type": "CollectibleInformationsHandler", "collectibleTextInfos": "Counter"}]}]}]})";
  }
};

// An engine over the folder, with a data folder, driven frame by frame.
class MenuRun {
 public:
  explicit MenuRun(const MenuAssets& assets, const testing_support::TempDir& data)
      : engine(engine::EngineOptions{.assetsDir = assets.Path(), .dataDir = data.Path()}), log(engine.GetLog()) {}

  // The frame after the request lets callers inspect a scene that has already run once.
  void Load(const std::string& scene) {
    engine.GetScenes().LoadScene(scene);
    Frame();
  }
  // Every frame lasts a sixtieth of a second whatever the real time, so Frame(60) is one second of
  // engine time.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60);
  }
  // A missing element throws, so a misspelt name ends the test there instead of yielding a point
  // to click.
  engine::Vec2 Center(const std::string& element) {
    const std::optional<engine::Vec2> at = engine.GetUiQuery()->ElementCenter(element);
    if (!at) throw std::runtime_error("no element " + element);
    return *at;
  }
  // The first object visited with the name wins and later duplicates are ignored; null when there
  // is none.
  engine::SceneObject* Find(const std::string& name) {
    engine::SceneObject* found = nullptr;
    engine.ForEachObject([&](engine::SceneObject& o) {
      if (!found && o.GetName() == name) found = &o;
    });
    return found;
  }
  template <class T> T* Get(const std::string& name) {
    engine::SceneObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  // Declared before the log because members are built in this order and the log needs the
  // engine's.
  engine::Engine engine;
  testing_support::LogCapture log;
};

}  // namespace menus_test
