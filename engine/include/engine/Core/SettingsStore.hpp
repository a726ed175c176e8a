#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace engine {

class Log;

// Integers and texts under text keys, in one JSON file. Every change reaches
// the disk at once through a fresh temporary file, flushed and renamed over
// the old one, under a lock on the data folder: a crash leaves the old file
// or the new one, and two copies of the game sharing the folder each keep
// the other's changes. Each write starts from the file as it is then and lays
// this copy's changes over it, key by key, through the key's merge rule (the
// highest progress, every relic either copy found); the values read here are
// refreshed from the result. A file that cannot be read at all is set aside
// with a warning; a single key of the wrong kind is converted or dropped,
// named in a warning, and the rest is kept.
class SettingsStore {
 public:
  using Value = std::variant<int32_t, std::string>;
  // Far above any real file (a few hundred bytes).
  static constexpr size_t MAX_FILE_BYTES = 1u << 20;

  // How a change of this copy meets the value stored meanwhile (by another
  // copy of the game): the value to keep. A key without a rule keeps the last
  // writer's; a deletion always wins.
  using MergeRule = std::function<Value(const Value& stored, const Value& mine)>;
  // Declared once for the whole program by the code that owns the key, as a
  // static: `const bool merged = SettingsStore::DeclareMerge("key", rule);`.
  static bool DeclareMerge(const std::string& key, MergeRule rule);
  // The higher of two whole numbers (a text holding one counts as it);
  // progress that only grows.
  static Value Highest(const Value& stored, const Value& mine);

  // Empty path: memory only (tests).
  explicit SettingsStore(std::filesystem::path file = {}, Log* log = nullptr);

  // A text that holds a whole number reads as that number (and the other way
  // round), with a warning naming the key the first time.
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  // Keys and texts are UTF-8: anything else throws std::invalid_argument and
  // changes nothing, in memory or on disk.
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  // The changes made while a Batch lives reach the disk together, in one
  // write, when the outermost Batch ends.
  class Batch {
   public:
    explicit Batch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch() {
      if (--store_.batchDepth_ == 0) store_.Save();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  // Called for every write (the trace's prefs lines).
  void SetWriteListener(std::function<void(const std::string&, const Value&)> l) { listener_ = std::move(l); }
  // Called at each step of a write to the disk ("lock", "locked", "read",
  // "temp", "written", "flushed", "renamed", "done"): a test stops a copy there.
  void SetStepHook(std::function<void(const char* step)> hook) { stepHook_ = std::move(hook); }

  // Changes that could not reach the disk (full, read-only, the browser's
  // storage refused): they are kept here and tried again with the next change
  // and by RetryFailedSave.
  bool SaveFailing() const { return batchDepth_ == 0 && !pending_.empty(); }
  // Another try for changes that failed, at most once every RETRY_SECONDS of
  // the given clock; called every frame.
  static constexpr double RETRY_SECONDS = 5;
  void RetryFailedSave(double now);
  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void Change(const std::string& key, std::optional<Value> value);
  // The one way changes reach the disk.
  void Save();
  bool WriteFile(const std::map<std::string, std::optional<Value>>& changes, std::string& problem);
  void Step(const char* name) const {
    if (stepHook_) stepHook_(name);
  }
  void WarnKey(const std::string& key, const std::string& message) const;
  std::filesystem::path file_;
  Log* log_;
  std::map<std::string, Value> values_;
  std::map<std::string, std::optional<Value>> pending_;  // not yet on disk; nullopt = deleted
  int batchDepth_ = 0;
  std::function<void(const std::string&, const Value&)> listener_;
  std::function<void(const char*)> stepHook_;
  bool warnedWrite_ = false;
  double nextTry_ = 0;
  mutable std::set<std::string> warnedKeys_;
};

}  // namespace engine
