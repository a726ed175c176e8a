/*
 * Lays down a minimal project on disk, with settings and an empty start scene, and deletes it when
 * the object goes. Tests then add or overwrite files by relative path; the sprite and scene
 * helpers only build that path and share one writer.
 */
#pragma once
// A throw-away assets folder for tests: project settings, sprites, scenes.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

class AssetFolder {
 public:
  AssetFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, and the counter separates
    // folders within one program.
    root_ = std::filesystem::temp_directory_path() /
            ("warpling-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so files left under the same name must not mix with the new ones.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "sprites");
    std::filesystem::create_directories(root_ / "scenes");
    Write("project.json", R"({"startScene": "Main", "layers": ["Default", "UI"],
      "tags": ["Player", "MainCamera"], "referenceResolution": [1280, 720]})");
    Scene("Main", R"({"objects": []})");
  }
  ~AssetFolder() {
    // With an error code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  void Write(const std::string& relative, const std::string& text) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  void Sprite(const std::string& name, const std::string& text) const { Write("sprites/" + name + ".txt", text); }
  void Scene(const std::string& name, const std::string& json) const { Write("scenes/" + name + ".json", json); }
  // The game's own font, for tests that look at drawn text.
  void GameFont() const {
    const std::filesystem::path game = std::filesystem::path(WARPLING_SOURCE_DIR) / "assets";
    // copy_file throws if the target exists, so call this at most once per folder.
    std::filesystem::copy_file(game / "font.json", root_ / "font.json");
    std::filesystem::copy_file(game / "sprites" / "font.txt", root_ / "sprites" / "font.txt");
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};
