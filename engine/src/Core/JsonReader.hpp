#pragma once
// Engine-private: the one way every file and text of JSON is read. Limits on
// size and nesting keep a hostile or broken file from exhausting memory or
// the stack (in parsing, or later in copying, printing or building from it).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Far above any file the game ships (the largest scene nests 12 deep and is
// under 30 kB).
constexpr size_t JSON_MAX_BYTES = 16u << 20;
constexpr int JSON_MAX_DEPTH = 100;

struct FileLimits {
  size_t maxBytes = JSON_MAX_BYTES;
  bool followLinks = true;
};

// Thrown with a short reason, without the file's name (callers add it).
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of a regular file, at most `maxBytes`. A FIFO, a device or a
// folder is refused without blocking; with followLinks false, so is a link.
std::string ReadFileBytes(const std::filesystem::path& path, const FileLimits& limits = {});

// JSON text, refused past `maxBytes` or nested deeper than `maxDepth`.
nlohmann::json ParseJsonText(const std::string& text, size_t maxBytes = JSON_MAX_BYTES, int maxDepth = JSON_MAX_DEPTH);

// ReadFileBytes then ParseJsonText.
nlohmann::json ReadJsonFile(const std::filesystem::path& path, const FileLimits& limits = {});

// A value for an error message: scalars as written (cut short), lists and
// objects by their size only, so a huge or deep value is never printed whole.
std::string JsonBrief(const nlohmann::json& value);

}  // namespace engine
