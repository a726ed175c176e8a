#include "engine/Core/SettingsStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Core/Log.hpp"

namespace engine {

namespace {
using Json = nlohmann::json;

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) return false;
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
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) {
  if (!file_.empty()) Load();
}

void SettingsStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string problem;
  try {
    std::ifstream in(file_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const Json j = Json::parse(buffer.str());
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    std::map<std::string, std::variant<int32_t, std::string>> values;
    for (auto& [key, value] : j.items()) {
      if (value.is_number_integer()) {
        // A huge unsigned number read as signed would wrap into range.
        const bool tooBig = value.is_number_unsigned() && value.get<uint64_t>() > INT32_MAX;
        const auto n = value.get<int64_t>();
        if (tooBig || n < INT32_MIN || n > INT32_MAX) throw std::runtime_error("'" + key + "' is out of range");
        values[key] = static_cast<int32_t>(n);
      } else if (value.is_string()) {
        values[key] = value.get<std::string>();
      } else {
        throw std::runtime_error("'" + key + "' is neither a whole number nor a text");
      }
    }
    values_ = std::move(values);
    return;
  } catch (const std::exception& e) {
    problem = e.what();
  }
  // Keep the broken file for a human to look at, and start from defaults.
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  auto aside = file_;
  aside += ".broken-" + std::to_string(stamp);
  std::filesystem::rename(file_, aside, ec);
  if (log_)
    log_->Warning("settings file " + file_.string() + " is unreadable (" + problem + "); " +
                  (ec ? "it could not be moved aside" : "set aside as " + aside.filename().string()) +
                  "; starting from defaults");
}

void SettingsStore::Save() {
  if (file_.empty()) return;
  Json j = Json::object();
  for (auto& [key, value] : values_) {
    if (auto* i = std::get_if<int32_t>(&value)) j[key] = *i;
    else j[key] = std::get<std::string>(value);
  }
  const std::string data = j.dump(2) + "\n";
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto temp = file_;
  temp += ".tmp";
  bool ok = false;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), file_.c_str()) == 0;
    if (ok) {
      // The rename itself reaches the disk with the folder.
      const int dir = ::open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
    } else {
      ::unlink(temp.c_str());
    }
  }
  if (!ok && !warnedWrite_ && log_) {
    warnedWrite_ = true;
    log_->Warning("settings could not be written to " + file_.string() + "; changes are kept for this run only");
  }
  if (ok) warnedWrite_ = false;
}

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
  return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  RequireText("key '" + key + "'", key);
  values_[key] = value;
  Save();
  if (listener_) listener_(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  RequireText("key '" + key + "'", key);
  RequireText("value for '" + key + "'", value);
  values_[key] = value;
  Save();
  if (listener_) listener_(key, value);
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) Save();
}

}  // namespace engine
