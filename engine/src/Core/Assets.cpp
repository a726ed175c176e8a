/*
 * Indexes the scene and template files under an asset root, reads project.json into the project
 * settings and hands out parsed templates by name. The constructor fills both indexes before it
 * reads project.json, because the start scene is checked against the scene index. Scenes are given
 * out as paths, while a template is parsed on its first request and kept in a cache until
 * ForgetTemplates empties it.
 */
#include "engine/Core/Assets.hpp"

#include <algorithm>
#include <cmath>
#include <regex>

#include "LoadContext.hpp"

namespace engine {

namespace {
const std::regex NAME_PATTERN("[A-Za-z0-9_]+");

// Subfolders are searched but leave no trace in the name: "enemies/bat.json" is known as "bat".
// Two files with one stem therefore clash even in different folders, and the load is refused. A
// stem with other characters, such as "bat-old", is passed over without a message.
void Collect(const std::filesystem::path& dir, std::map<std::string, std::filesystem::path>& out, const char* kind) {
  for (const auto& file : ListAssetFolder(dir, dir.filename().string(), ".json", true)) {
    const std::string name = file.stem().string();
    if (!std::regex_match(name, NAME_PATTERN)) continue;
    if (out.count(name))
      throw LoadError(std::string("two ") + kind + " files are named '" + name + "': " + out[name].string() + " and " +
                      file.string());
    out[name] = file;
  }
}
}  // namespace

// The position in the project's layer list, the first one if a name is listed twice, or -1 for an
// unknown name.
int ProjectSettings::LayerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {
  // Stands when project.json is absent or has no "layers"; a list given there replaces it whole,
  // "Default" included.
  project_.layers = {"Default"};
  Collect(root_ / "scenes", scenes_, "scene");
  Collect(root_ / "templates", templates_, "template");
  const auto projectFile = root_ / "project.json";
  std::error_code ec;
  if (!std::filesystem::exists(projectFile, ec)) return;
  const std::string label = projectFile.string();
  const Json j = ParseJsonFile(projectFile, label);
  if (!j.is_object()) throw LoadError(label + ": expected a JSON object");
  auto fail = [&](const std::string& key, const std::string& what) {
    throw LoadError(label + ": '" + key + "': " + what);
  };
  auto names = [&](const std::string& key) {
    std::vector<std::string> out;
    if (!j[key].is_array()) fail(key, "expected a list of names");
    for (auto& v : j[key]) {
      if (!v.is_string()) fail(key, "expected a list of names");
      out.push_back(v.get<std::string>());
    }
    return out;
  };
  for (auto& [key, value] : j.items()) {
    if (key == "startScene") {
      if (!value.is_string()) fail(key, "expected a scene name");
      project_.startScene = value.get<std::string>();
    } else if (key == "layers") {
      project_.layers = names(key);
      if (project_.layers.size() > 32) fail(key, "at most 32 layers");
    } else if (key == "tags") {
      project_.tags = names(key);
    } else if (key == "ignoreLayerCollisions") {
      if (!value.is_array()) fail(key, "expected a list of [layer, layer] pairs");
      for (auto& pair : value) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
          fail(key, "expected a list of [layer, layer] pairs");
        project_.ignoredLayerPairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
      }
    } else if (key == "gravity") {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        fail(key, "expected [x, y]");
      // Written as a negated "within range" so that a NaN would be refused as well.
      for (auto& v : value)
        if (!(std::fabs(v.get<double>()) <= 10000)) fail(key, "must be between -10000 and 10000");
      project_.gravity = {value[0].get<float>(), value[1].get<float>()};
    } else if (key == "referenceResolution") {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
        fail(key, "expected [width, height]");
      // Each number is compared in the type it was parsed as, before the narrowing to int below:
      // 4294967297 is refused here rather than becoming 1.
      for (auto& v : value)
        if (v.is_number_unsigned() ? v.get<uint64_t>() < 1 || v.get<uint64_t>() > 16384
                                   : v.get<int64_t>() < 1 || v.get<int64_t>() > 16384)
          fail(key, "width and height must be between 1 and 16384");
      project_.referenceWidth = value[0].get<int>();
      project_.referenceHeight = value[1].get<int>();
    } else if (key == "moreGamesUrl") {
      if (!value.is_string()) fail(key, "expected a web link, or \"\" for none");
      project_.moreGamesUrl = value.get<std::string>();
    } else {
      fail(key, "unknown key");
    }
  }
  // Checked after the loop, since the pairs may be read before the layers they name.
  for (auto& [a, b] : project_.ignoredLayerPairs)
    for (auto& l : {a, b})
      if (project_.LayerIndex(l) < 0) fail("ignoreLayerCollisions", "unknown layer '" + l + "'");
  if (!project_.startScene.empty() && !HasScene(project_.startScene))
    fail("startScene", "no scene named '" + project_.startScene + "'");
}

Assets::~Assets() = default;

void Assets::ForgetTemplates() { loaded_.clear(); }

bool Assets::HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

// Comes out sorted by name, the order of the map, whatever folders the files lie in.
std::vector<std::string> Assets::SceneNames() const {
  std::vector<std::string> out;
  for (auto& [name, path] : scenes_) out.push_back(name);
  return out;
}

std::filesystem::path Assets::ScenePath(const std::string& name) const {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) throw LoadError("unknown scene '" + name + "': it is not in the build's scene list");
  return it->second;
}

bool Assets::HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }

// The cache holds each template by pointer, so the reference stays good while others are loaded,
// but not past ForgetTemplates. A file that fails to parse is not cached, and the next request
// reads it again.
const TemplateAsset& Assets::GetTemplate(const std::string& name) {
  auto loaded = loaded_.find(name);
  if (loaded != loaded_.end()) return *loaded->second;
  auto it = templates_.find(name);
  if (it == templates_.end()) throw LoadError("unknown template '" + name + "'");
  auto t = std::make_unique<TemplateAsset>();
  t->name = name;
  // Relative to the asset root, as in "templates/enemies/bat.json", so messages don't depend on
  // where the root lies.
  t->file = (std::filesystem::path("templates") / it->second.lexically_relative(root_ / "templates")).string();
  t->root = ParseJsonFile(it->second, t->file);
  if (!t->root.is_object()) throw LoadError(t->file + ": a template file holds one JSON object");
  return *loaded_.emplace(name, std::move(t)).first->second;
}

}  // namespace engine
