/*
 * Turns a file or a text into a JSON value, with refusals thrown as JsonReadError. ReadJsonFile
 * passes the bytes from ReadFileBytes to ParseJsonText, which checks size first, then nesting with
 * a plain scan, and only then runs the parser. No state outlives a call, so the functions can be
 * used in any order.
 */
#include "Core/JsonReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace engine {

using Json = nlohmann::json;

namespace {
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The deepest nesting of lists and objects, counted over the text itself
// (brackets inside strings do not count), stopping as soon as it is too deep.
bool NestsDeeperThan(const std::string& text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With maxDepth 2, [[1]] passes and [[[1]]] stops at its third bracket.
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      // Kinds and balance of brackets are not checked here; the parser refuses a mismatch
      // afterwards.
      --depth;
    }
  }
  return false;
}
}  // namespace

std::string ReadFileBytes(const std::filesystem::path& path, const FileLimits& limits) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could refuse it.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (limits.followLinks ? 0 : O_NOFOLLOW);
  Fd f{::open(path.c_str(), flags)};
  if (f.fd < 0) {
    if (errno == ELOOP && !limits.followLinks) throw JsonReadError("is a symbolic link");
    throw JsonReadError(std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  struct stat st {};
  // Asked of the open descriptor, not the path, so the checks concern the very file that is read.
  if (::fstat(f.fd, &st) != 0) throw JsonReadError("cannot be read");
  if (!S_ISREG(st.st_mode)) throw JsonReadError("is not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > limits.maxBytes)
    throw JsonReadError("is larger than " + std::to_string(limits.maxBytes) + " bytes");
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw JsonReadError(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // The file may grow while it is read.
    if (bytes.size() > limits.maxBytes)
      throw JsonReadError("is larger than " + std::to_string(limits.maxBytes) + " bytes");
  }
  return bytes;
}

Json ParseJsonText(const std::string& text, size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes) throw JsonReadError("is larger than " + std::to_string(maxBytes) + " bytes");
  if (NestsDeeperThan(text, maxDepth))
    throw JsonReadError("nests lists and objects more than " + std::to_string(maxDepth) + " deep");
  // A key given twice would silently keep only its last value (a second
  // "objects" empties a scene), so it is refused with the key named.
  std::vector<std::unordered_set<std::string>> keys;
  // One set of keys per open object: {"a":{"a":1}} passes, while {"a":1,"a":2} throws at the
  // second key. That JsonReadError is no Json::exception, so the catch below lets it through
  // unchanged.
  auto parsed = [&](int, Json::parse_event_t event, Json& value) {
    if (event == Json::parse_event_t::object_start) {
      keys.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      keys.pop_back();
    } else if (event == Json::parse_event_t::key && !keys.back().insert(value.get<std::string>()).second) {
      throw JsonReadError("the key " + JsonBrief(value) + " is given twice in one object");
    }
    // Returning false would drop the value from the result.
    return true;
  };
  try {
    return Json::parse(text, parsed);
  } catch (const Json::exception& e) {  // also numbers too large for a double
    throw JsonReadError(std::string("not valid JSON: ") + e.what());
  }
}

Json ReadJsonFile(const std::filesystem::path& path, const FileLimits& limits) {
  return ParseJsonText(ReadFileBytes(path, limits), limits.maxBytes);
}

// A list or object of up to eight scalars is still printed, so [1,2] shows as written but [[1]]
// becomes "a list of 1".
std::string JsonBrief(const Json& value) {
  if (value.is_structured()) {
    bool flat = value.size() <= 8;
    for (const Json& v : value) flat = flat && !v.is_structured();
    if (!flat) return (value.is_array() ? "a list of " : "an object of ") + std::to_string(value.size());
  }
  // The replace handler keeps invalid UTF-8 from throwing while an error message is being built.
  std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

}  // namespace engine
