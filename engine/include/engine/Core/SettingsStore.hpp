#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Log;

// Integers and texts under text keys, in one JSON file. Every change reaches
// the disk by write-to-temporary, flush and rename, so a crash leaves either
// the old file or the new one. An unreadable file is set aside with a warning.
class SettingsStore {
 public:
  // Empty path: memory only (tests).
  explicit SettingsStore(std::filesystem::path file = {}, Log* log = nullptr);

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  // Keys and texts are UTF-8: anything else throws std::invalid_argument and
  // changes nothing, in memory or on disk.
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  // Called for every write (the trace's prefs lines).
  void SetWriteListener(std::function<void(const std::string&, const std::variant<int32_t, std::string>&)> l) {
    listener_ = std::move(l);
  }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void Save();
  std::filesystem::path file_;
  Log* log_;
  std::map<std::string, std::variant<int32_t, std::string>> values_;
  std::function<void(const std::string&, const std::variant<int32_t, std::string>&)> listener_;
  bool warnedWrite_ = false;
};

}  // namespace engine
