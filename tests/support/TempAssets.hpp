#pragma once
// A throwaway assets folder (and data folder) for tests that load scenes.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class TempDir {
 public:
  // `base`: where it is made (the system's temporary folder when empty).
  explicit TempDir(const std::filesystem::path& base = {}) {
    std::string pattern =
        ((base.empty() ? std::filesystem::temp_directory_path() : base) / "warpling-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// An assets folder with a minimal project file.
class TempAssets : public TempDir {
 public:
  TempAssets() {
    Write("project.json", R"({"layers": ["Default", "Ground", "Player"],
      "tags": ["Player", "PlayerFooter", "Bullet", "Object", "MainCamera"]})");
  }
  void Scene(const std::string& name, const std::string& json) const { Write("scenes/" + name + ".json", json); }
  void Template(const std::string& name, const std::string& json) const { Write("templates/" + name + ".json", json); }
};

}  // namespace testing_support
