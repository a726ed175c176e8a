#pragma once
// Engine-private: the state of one scene or template build.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/FieldReader.hpp"
#include "engine/Core/Math.hpp"

namespace engine {

class Assets;
class Component;
class Engine;
class Scene;
class SceneObject;

using Json = nlohmann::json;

struct SceneDocument {
  std::string name;  // the scene's name once active
  std::string file;  // for messages
  Json root;
};

class TemplateAsset {
 public:
  std::string name;
  std::string file;
  Json root;
};

// Objects whose names references resolve against: one per file being built
// (the scene, each template instance), nested.
struct Scope {
  Scope* outer = nullptr;
  std::vector<SceneObject*> members;
};

class LoadContext {
 public:
  LoadContext(Engine& engine, Assets& assets) : engine(engine), assets(assets) {}
  Engine& engine;
  Assets& assets;
  Scope* scope = nullptr;
  std::vector<std::function<void()>> fixups;
  int depth = 0;
};

// Reads and parses a JSON file within the reader's limits (Core/JsonReader);
// any refusal becomes a LoadError naming the file.
Json ParseJsonFile(const std::filesystem::path& path, const std::string& label);
// The same for JSON text already in memory.
Json ParseJsonString(const std::string& text, const std::string& label);
// The bytes of a text asset (a regular file, within the size limit).
std::string ReadAssetFile(const std::filesystem::path& path, const std::string& label);
// The regular files in an asset folder (with `recursive`, in its subfolders
// too) whose names end in `extension`, sorted. An absent folder holds none;
// one that cannot be read, or an entry that cannot, is a LoadError that
// names it from `label` (the folder's name for messages, "sprites").
std::vector<std::filesystem::path> ListAssetFolder(const std::filesystem::path& dir, const std::string& label,
                                                   const std::string& extension, bool recursive = false);

// Limits no real level comes near (the largest holds about 120 objects and
// 60 physics volumes), so that a file that fans out through templates, or
// piles volumes into one place, is refused instead of exhausting memory.
constexpr size_t MAX_SCENE_OBJECTS = 20000;
constexpr size_t MAX_SCENE_VOLUMES = 1000;  // bodies and colliders
constexpr int MAX_OBJECT_DEPTH = 200;       // parents above an object
// Positions, sizes and scales in the world, once combined through the
// parents; levels span a few hundred units.
constexpr float MAX_WORLD_EXTENT = 1e6f;

// Builds objects (not yet alive) from scene or template files.
class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, Scene& scene);
  // The objects of a scene document; throws LoadError.
  std::vector<SceneObject*> BuildScene(const SceneDocument& document);
  // One template copy at a position, under `parent` or at the top level.
  SceneObject* BuildTemplate(const TemplateAsset& templ, Vec3 position, SceneObject* parent);
  const std::vector<SceneObject*>& Built() const { return built_; }
  // Removes what was built after a failure (no callbacks ever ran on it).
  void Discard();

 private:
  SceneObject* BuildObject(const Json& node, SceneObject* parent, const std::string& file, Scope& scope);
  void ApplyObjectProperties(SceneObject& o, const Json& node, const std::string& where, bool allowStructure);
  void AddComponents(SceneObject& o, const Json& list, const std::string& file, const std::string& where);
  void LoadFields(Component& c, const Json& node, const std::string& where, bool skipType);
  void ApplyOverrides(SceneObject& root, const Json& overrides, const std::string& file, const std::string& where);
  void ResolveFixups();
  // Refuses what was built if a combined position, scale, rotation or volume
  // is out of range, or if the scene would hold too much.
  void CheckBuilt();
  Engine& engine_;
  Scene& scene_;
  LoadContext context_;
  std::vector<SceneObject*> built_;
  std::vector<std::string> builtWhere_;  // the file and object of each, for messages
  std::vector<std::unique_ptr<Scope>> scopes_;
};

}  // namespace engine
