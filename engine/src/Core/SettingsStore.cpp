#include "engine/Core/SettingsStore.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Core/JsonReader.hpp"
#include "engine/Core/Log.hpp"

namespace engine {

namespace {
using Json = nlohmann::json;
using Values = std::map<std::string, SettingsStore::Value>;

// The file is flat: a few levels leave room for a hand-edited mistake to be
// named and dropped rather than refused whole.
constexpr int MAX_DEPTH = 16;

#ifdef __EMSCRIPTEN__
// In a page the file's text lives in the page's storage
// (Module.warplingStorage, web/shell/page.js), which every tab of the site
// reads and writes at once, so a write merges what another tab saved a
// moment ago. Without it (the node runner) the file is a real one.
bool InPage() {
  return EM_ASM_INT({ return Module.warplingStorage ? 1 : 0; }) != 0;
}

std::optional<std::string> PageRead(const std::filesystem::path& file) {
  const int length = EM_ASM_INT(
      {
        var text = Module.warplingStorage.read(UTF8ToString($0));
        Module.warplingStorageText = text;
        return text == null ? -1 : lengthBytesUTF8(text);
      },
      file.c_str());
  if (length < 0) return std::nullopt;
  std::string text(static_cast<size_t>(length), '\0');
  EM_ASM(
      {
        stringToUTF8(Module.warplingStorageText, $0, $1 + 1);
        Module.warplingStorageText = null;
      },
      text.data(), length);
  return text;
}

// Empty when stored; otherwise why the page's storage refused (full, or
// switched off). No text: the key is removed.
std::string PageWrite(const std::filesystem::path& file, const std::string* text) {
  char problem[256] = {};
  EM_ASM(
      {
        var why = Module.warplingStorage.write(UTF8ToString($0), $1 ? UTF8ToString($1, $2) : null);
        stringToUTF8(why || "", $3, 256);
      },
      file.c_str(), text ? text->c_str() : nullptr, text ? text->size() : 0, problem);
  return problem;
}
#else
constexpr bool InPage() { return false; }
std::optional<std::string> PageRead(const std::filesystem::path&) { return std::nullopt; }
std::string PageWrite(const std::filesystem::path&, const std::string*) { return {}; }
#endif

std::map<std::string, SettingsStore::MergeRule>& MergeRules() {
  static std::map<std::string, SettingsStore::MergeRule> rules;
  return rules;
}

std::optional<int64_t> WholeNumber(const SettingsStore::Value& value) {
  if (auto* i = std::get_if<int32_t>(&value)) return *i;
  const std::string& text = std::get<std::string>(value);
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file is JSON, which holds UTF-8 text only: anything else would make
// every later save fail.
void RequireText(const std::string& what, const std::string& text) {
  try {
    (void)Json(text).dump();
  } catch (const Json::type_error&) {
    throw std::invalid_argument("settings " + what + " is not UTF-8 text; nothing was changed");
  }
}

std::string ErrnoText() { return std::strerror(errno); }

// The file's values. Throws std::runtime_error when the file as a whole
// cannot be read; a key of the wrong kind is converted or left out, with a
// note for the log.
Values Decode(const std::string& text, std::vector<std::string>& notes) {
  if (text.size() > SettingsStore::MAX_FILE_BYTES)
    throw std::runtime_error("it is larger than " + std::to_string(SettingsStore::MAX_FILE_BYTES) + " bytes");
  if (text.find('\0') != std::string::npos) throw std::runtime_error("it holds NUL bytes");
  const Json j = ParseJsonText(text, SettingsStore::MAX_FILE_BYTES, MAX_DEPTH);
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  Values values;
  for (auto& [key, value] : j.items()) {
    auto note = [&, &key = key](const std::string& what) { notes.push_back("'" + key + "' " + what); };
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number_integer() || value.is_number_float()) {
      // A huge unsigned number read as signed would wrap into range.
      const double d = value.get<double>();
      const bool whole = value.is_number_integer() || std::floor(d) == d;
      if (!whole || !(d >= INT32_MIN && d <= INT32_MAX)) {
        note("holds " + JsonBrief(value) + ", not a whole number that fits; it is dropped");
        continue;
      }
      const auto n = value.is_number_unsigned()  ? static_cast<int64_t>(value.get<uint64_t>())
                     : value.is_number_integer() ? value.get<int64_t>()
                                                 : static_cast<int64_t>(d);
      if (n < INT32_MIN || n > INT32_MAX) {
        note("holds " + JsonBrief(value) + ", out of range; it is dropped");
        continue;
      }
      values[key] = static_cast<int32_t>(n);
      if (!value.is_number_integer()) note("holds " + JsonBrief(value) + "; it is read as " + std::to_string(n));
    } else if (value.is_boolean()) {
      values[key] = value.get<bool>() ? 1 : 0;
      note(std::string("holds ") + (value.get<bool>() ? "true; it is read as 1" : "false; it is read as 0"));
    } else {
      note("holds " + JsonBrief(value) + ", neither a whole number nor a text; it is dropped");
    }
  }
  return values;
}

// The stored text, or nothing when there is none yet. Throws when there is
// something that cannot be read.
std::optional<std::string> ReadStored(const std::filesystem::path& file) {
  if (InPage())
    if (auto text = PageRead(file)) return text;
  // (In a page: the file that builds before kept in IndexedDB, read once.)
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) return std::nullopt;
  // Not following a link, nor blocking on a FIFO, nor reading a device.
  return ReadFileBytes(file, {SettingsStore::MAX_FILE_BYTES, false});
}

// A name beside `file` that nothing has yet: two files set aside within one
// tick of the clock both stay.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::string stem = file.string() + ".broken-" + std::to_string(std::time(nullptr));
  for (int n = 1;; ++n) {
    std::filesystem::path name = n == 1 ? stem : stem + "-" + std::to_string(n);
    struct stat st {};
    const bool taken = InPage() ? PageRead(name).has_value() : ::lstat(name.c_str(), &st) == 0 || errno != ENOENT;
    if (!taken || n > 1000) return name;
  }
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
  if (!file_.empty()) Load();
}

bool SettingsStore::DeclareMerge(const std::string& key, MergeRule rule) {
  MergeRules()[key] = std::move(rule);
  return true;
}

SettingsStore::Value SettingsStore::Highest(const Value& stored, const Value& mine) {
  const auto a = WholeNumber(stored), b = WholeNumber(mine);
  if (!a || !b) return b ? mine : stored;
  return *a >= *b ? stored : mine;
}

void SettingsStore::Load() {
  std::string problem;
  bool fromPage = false;
  try {
    fromPage = InPage() && PageRead(file_).has_value();
    const auto text = ReadStored(file_);
    if (!text) return;
    std::vector<std::string> notes;
    values_ = Decode(*text, notes);
    for (const auto& n : notes)
      if (log_) log_->Warning("settings file " + file_.string() + ": " + n + "; the other keys are kept");
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Keep the broken file for a human to look at, and start from defaults.
  // (A link is moved aside itself; what it points to is never touched.)
  const auto aside = AsideName(file_);
  bool moved = false;
  if (fromPage) {
    const auto text = PageRead(file_);
    moved = text && PageWrite(aside, &*text).empty() && PageWrite(file_, nullptr).empty();
  } else {
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    moved = !ec;
  }
  if (log_)
    log_->Warning("settings file " + file_.string() + " is unreadable (" + problem + "); " +
                  (moved ? "set aside as " + aside.filename().string() : "it could not be moved aside") +
                  "; starting from defaults");
}

void SettingsStore::Change(const std::string& key, std::optional<Value> value) {
  if (value) values_[key] = *value;
  else values_.erase(key);
  pending_[key] = value;
  if (batchDepth_ == 0) Save();
  if (value && listener_) listener_(key, *value);
}

void SettingsStore::RetryFailedSave(double now) {
  if (!SaveFailing() || now < nextTry_) return;
  nextTry_ = now + RETRY_SECONDS;
  Save();
}

void SettingsStore::Save() {
  if (file_.empty()) pending_.clear();
  if (pending_.empty()) return;
  std::string problem;
  // What failed to reach the disk goes again with the next change.
  if (WriteFile(pending_, problem)) pending_.clear();
  if (pending_.empty() || warnedWrite_) return;
  // Once a run: a full disk would otherwise say so at every toggle.
  warnedWrite_ = true;
  if (log_)
    log_->Warning("settings could not be written to " + file_.string() + " (" + problem +
                  "); changes are kept in memory and tried again");
}

bool SettingsStore::WriteFile(const std::map<std::string, std::optional<Value>>& changes, std::string& problem) {
  const bool page = InPage();
  const std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
  std::error_code ec;
  if (!page) std::filesystem::create_directories(folder, ec);
  // Another copy of the game may be saving into the same folder: one writer
  // at a time. The lock file stays (removing it would let two lock apart).
  // (A page runs alone in its tab, and its storage writes whole.)
  auto lockPath = file_;
  lockPath += ".lock";
  Step("lock");
  Fd lock{page ? -1 : ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644)};
  if (!page && lock.fd < 0) {
    problem = "cannot open the lock file: " + ErrnoText();
    return false;
  }
  while (!page && ::flock(lock.fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // A file system without locks (some network ones): better an unlocked
    // write than none.
    if (errno == ENOSYS || errno == EOPNOTSUPP || errno == ENOLCK) break;
    problem = "cannot lock: " + ErrnoText();
    return false;
  }
  Step("locked");
  // Start from what is stored now, which may hold the other copy's changes,
  // and lay each change over it by its key's rule.
  Values values = values_;
  try {
    std::vector<std::string> ignored;
    const auto text = ReadStored(file_);
    if (!text) throw std::runtime_error("none yet");
    Values stored = Decode(*text, ignored);
    for (auto& [key, value] : changes) {
      auto it = stored.find(key);
      if (!value) {
        if (it != stored.end()) stored.erase(it);
        continue;
      }
      auto rule = MergeRules().find(key);
      if (it == stored.end() || rule == MergeRules().end()) {
        stored[key] = *value;
        continue;
      }
      try {
        it->second = rule->second(it->second, *value);
      } catch (const std::exception&) {
        it->second = *value;
      }
    }
    values = std::move(stored);
  } catch (const std::exception&) {
    // Missing or unreadable: this copy's values replace it.
  }
  values_ = values;
  Step("read");

  Json j = Json::object();
  for (auto& [key, value] : values) {
    if (auto* i = std::get_if<int32_t>(&value)) j[key] = *i;
    else j[key] = std::get<std::string>(value);
  }
  const std::string data = j.dump(2) + "\n";

  if (page) {
    problem = PageWrite(file_, &data);
    if (!problem.empty()) problem = "the browser's storage refused it: " + problem;
    return problem.empty();
  }

  // Temporary files of writers that were killed: no one else writes now.
  const std::string prefix = file_.filename().string() + ".tmp";
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) ::unlink(it->path().c_str());

  // A name of our own, created afresh: never an existing file, never a link.
  auto temp = file_;
  temp += ".tmp-" + std::to_string(::getpid()) + "-" +
          std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  Fd out{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
  if (out.fd < 0) {
    problem = "cannot create " + temp.filename().string() + ": " + ErrnoText();
    return false;
  }
  Step("temp");
  struct stat st {};
  bool ok = WriteAll(out.fd, data);
  if (!ok) problem = "cannot write: " + ErrnoText();
  // Never put a short file in place of a good one.
  if (ok && (::fstat(out.fd, &st) != 0 || static_cast<size_t>(st.st_size) != data.size())) {
    ok = false;
    problem = "the written file is short";
  }
  if (ok) Step("written");
  if (ok && ::fsync(out.fd) != 0) {
    ok = false;
    problem = "cannot flush: " + ErrnoText();
  }
  const int closed = ::close(out.fd);
  out.fd = -1;
  if (ok && closed != 0) {
    ok = false;
    problem = "cannot close: " + ErrnoText();
  }
  if (ok) Step("flushed");
  if (ok && std::rename(temp.c_str(), file_.c_str()) != 0) {
    ok = false;
    problem = "cannot rename: " + ErrnoText();
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  Step("renamed");
  // The rename itself reaches the disk with the folder.
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
  Step("done");
  return true;
}

void SettingsStore::WarnKey(const std::string& key, const std::string& message) const {
  if (!warnedKeys_.insert(key).second || !log_) return;
  log_->Warning("setting '" + key + "' " + message);
}

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  const std::string& text = std::get<std::string>(it->second);
  char* end = nullptr;
  errno = 0;
  const long long n = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
  if (!text.empty() && end == text.c_str() + text.size() && errno == 0 && n >= INT32_MIN && n <= INT32_MAX &&
      !std::isspace(static_cast<unsigned char>(text[0]))) {
    WarnKey(key, "is the text \"" + text + "\" where a whole number is read; it is read as " + std::to_string(n));
    return static_cast<int32_t>(n);
  }
  WarnKey(key, "is a text where a whole number is read; the default " + std::to_string(defaultValue) + " is used");
  return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  const std::string text = std::to_string(std::get<int32_t>(it->second));
  WarnKey(key, "is a number where a text is read; it is read as \"" + text + "\"");
  return text;
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  RequireText("key '" + key + "'", key);
  Change(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  RequireText("key '" + key + "'", key);
  RequireText("value for '" + key + "'", value);
  Change(key, value);
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.count(key)) Change(key, std::nullopt);
}

}  // namespace engine
