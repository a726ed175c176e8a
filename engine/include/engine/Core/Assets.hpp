#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/FieldCodecs.hpp"

namespace engine {

class TemplateAsset;

// A designer-made object description from which copies are spawned.
struct TemplateRef {
  const TemplateAsset* asset = nullptr;
  explicit operator bool() const { return asset != nullptr; }
  bool operator==(const TemplateRef&) const = default;
};
template <> struct FieldCodec<TemplateRef> { static void Read(const FieldReader& r, TemplateRef& v); };

// Project-wide settings from assets/project.json.
struct ProjectSettings {
  std::string startScene;
  std::vector<std::string> layers;  // index = layer number
  std::vector<std::string> tags;
  std::vector<std::pair<std::string, std::string>> ignoredLayerPairs;  // layers that never touch
  Vec2 gravity{0, -9.81f};
  int referenceWidth = 1280, referenceHeight = 720;
  // The "More games" page; empty (the default): the menu shows no such button.
  std::string moreGamesUrl;
  int LayerIndex(const std::string& name) const;  // -1 if unknown
};

// The game's text assets: project settings, the build's scene list, templates.
// Subsystems keep their own asset kinds (sprites, clips) in their modules.
class Assets {
 public:
  explicit Assets(std::filesystem::path root);
  ~Assets();
  const std::filesystem::path& Root() const { return root_; }
  const ProjectSettings& Project() const { return project_; }

  // The build's scene list: every file assets/scenes/NAME.json. A name not in
  // the list is refused; it never becomes a path.
  bool HasScene(const std::string& name) const;
  std::vector<std::string> SceneNames() const;
  std::filesystem::path ScenePath(const std::string& name) const;  // throws if unknown

  bool HasTemplate(const std::string& name) const;
  // Parsed on first use and kept; throws LoadError for a broken file.
  const TemplateAsset& GetTemplate(const std::string& name);
  // Forgets every parsed template, so that the next use reads its file
  // again (a file changed on disk: the fuzzer's next input). Only while
  // nothing built from a template is alive: their fields point into them.
  void ForgetTemplates();

 private:
  std::filesystem::path root_;
  ProjectSettings project_;
  std::map<std::string, std::filesystem::path> scenes_, templates_;
  std::map<std::string, std::unique_ptr<TemplateAsset>> loaded_;
};

}  // namespace engine
