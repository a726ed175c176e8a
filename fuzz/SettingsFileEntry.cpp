// Fuzzes the settings file as the game finds it on start-up.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "FuzzEntries.hpp"
#include "engine/Core/Log.hpp"
#include "engine/Core/SettingsStore.hpp"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged, so results can be compared with the input exactly; a file that cannot
// be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts nested containers: a plain value is 0, {} is 1 and {"a": [1]} is 2.
int Depth(const nlohmann::json& j) {
  int deepest = 0;
  if (j.is_structured())
    for (const auto& v : j) deepest = std::max(deepest, Depth(v));
  return j.is_structured() ? deepest + 1 : 0;
}

struct Readable {
  nlohmann::json values;  // what the store must hold
  size_t notes = 0;       // keys converted or dropped, one warning each
};

// What the store must hold for the file, or nothing when the file is not
// one the game can read (then it must be set aside whole).
std::optional<Readable> Expected(const std::string& text) {
  if (text.find('\0') != std::string::npos || text.size() > engine::SettingsStore::MAX_FILE_BYTES) return std::nullopt;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // The outer object counts as one level, so 15 arrays nested inside it are still accepted and 16
  // are not.
  if (j.is_discarded() || !j.is_object() || Depth(j) > 16) return std::nullopt;
  Readable r;
  r.values = nlohmann::json::object();
  for (auto& [key, value] : j.items()) {
    if (value.is_string()) {
      r.values[key] = value;
    } else if (value.is_number_unsigned()) {
      // Unsigned has to be tested before is_number_integer(), which is true for unsigned numbers
      // as well: 18446744073709551615 read as int64_t would become -1 and pass the range test.
      if (value.get<uint64_t>() <= INT32_MAX) r.values[key] = value;
      else ++r.notes;
    } else if (value.is_number_integer()) {
      if (value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX) r.values[key] = value;
      else ++r.notes;
    } else if (value.is_number_float()) {
      const double d = value.get<double>();
      // 3.0 is kept as the integer 3 and 2.5 is dropped, but both cost one note, so the count
      // below stands outside the condition.
      if (std::floor(d) == d && d >= INT32_MIN && d <= INT32_MAX) r.values[key] = static_cast<int64_t>(d);
      ++r.notes;
    } else if (value.is_boolean()) {
      r.values[key] = value.get<bool>() ? 1 : 0;
      ++r.notes;
    } else {
      // Null, arrays and nested objects are dropped.
      ++r.notes;
    }
  }
  return r;
}

// Integers are read with two different defaults: a store that fell back to the default could match
// one of them by chance, but not both. Only expected keys are checked, so dropped ones are not
// looked for here.
void CheckHolds(const engine::SettingsStore& store, const nlohmann::json& values, const char* when) {
  for (auto& [key, value] : values.items()) {
    const bool same = value.is_string() ? store.GetString(key, "\x01none") == value.get<std::string>()
                                        : store.HasKey(key) && store.GetInt(key, 0) == value.get<int64_t>() &&
                                              store.GetInt(key, 1) == value.get<int64_t>();
    if (!same) throw BrokenInvariant(std::string("the value of '") + key + "' was lost " + when);
  }
}

}  // namespace

std::string SettingsFileInput(const std::string& input) {
  const fs::path dir = ScratchRoot() / ("warpling-fuzz-settings-" + std::to_string(::getpid()));
  // An input that throws leaves its folder behind, and the next one in this process uses the same
  // path, so it is cleared first.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "settings.json";
  // The temporary stream is closed at the end of this statement, so the whole input is in the file
  // before a store opens it.
  std::ofstream(file, std::ios::binary) << input;

  engine::Log log;
  log.SetEchoToStderr(false);
  std::vector<std::string> warnings;
  // Both stores below log here, so the warnings add up over the first load, the save and the
  // reload.
  log.AddSink([&](engine::LogLevel level, const std::string& m) {
    if (level != engine::LogLevel::Info) warnings.push_back(m);
  });
  const auto expected = Expected(input);
  std::string error;
  {
    engine::SettingsStore store(file, &log);
    if (expected) {
      if (warnings.size() != expected->notes)
        throw BrokenInvariant("a readable file gave " + std::to_string(warnings.size()) + " warnings for " +
                              std::to_string(expected->notes) + " keys of the wrong kind");
      for (const auto& w : warnings)
        if (w.find("the other keys are kept") == std::string::npos) throw BrokenInvariant("unclear warning: " + w);
      // This has to come before the SetInt below, which changes the file.
      if (ReadFile(file) != input) throw BrokenInvariant("a readable file was changed by reading it");
      CheckHolds(store, expected->values, "on reading");
    } else {
      if (warnings.size() != 1)
        throw BrokenInvariant("an unreadable file gave " + std::to_string(warnings.size()) + " warnings");
      error = warnings[0];
      if (error.find("is unreadable") == std::string::npos) throw BrokenInvariant("unclear warning: " + error);
      // Set aside whole, for a human to look at: nothing is lost.
      int asides = 0;
      // The scan counts the copies as well as comparing them, since exactly one must exist and the
      // original name must be free.
      for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0) {
          ++asides;
          if (ReadFile(e.path()) != input) throw BrokenInvariant("the file set aside differs from the one found");
        }
      if (asides != 1 || fs::exists(file)) throw BrokenInvariant("the unreadable file was not set aside");
    }
    store.SetInt("fuzzProbe", 7);
  }
  engine::SettingsStore again(file, &log);
  // The total must still be what the first load gave, so neither the save nor the reload may add a
  // warning. After an unreadable file that is the single warning about setting it aside.
  if (warnings.size() != (expected ? expected->notes : 1u))
    throw BrokenInvariant("the store wrote a file it cannot read back");
  if (again.GetInt("fuzzProbe") != 7) throw BrokenInvariant("a saved value was lost");
  if (expected) {
    // The input may hold its own "fuzzProbe", say 5, which the save replaced with 7, so that key
    // is left out of the comparison.
    auto rest = expected->values;
    rest.erase("fuzzProbe");
    CheckHolds(again, rest, "by a save");
  }
  fs::remove_all(dir);
  return error;
}

}  // namespace fuzzing
