/*
 * Collects log lines through a sink for as long as the object lives, so that tests can compare
 * them by level and text.
 */
#pragma once
// Records every line an engine's log writes.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Log.hpp"

namespace testing_support {

struct LogLine {
  engine::LogLevel level;
  std::string message;
  bool operator==(const LogLine&) const = default;
};

class LogCapture {
 public:
  explicit LogCapture(engine::Log& log) : log_(log) {
    log_.SetEchoToStderr(false);
    // The sink holds this object's address, so copying is ruled out and the destructor removes it;
    // the log must outlive the capture.
    id_ = log_.AddSink([this](engine::LogLevel level, const std::string& m) { lines.push_back({level, m}); });
  }
  ~LogCapture() { log_.RemoveSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines;

 private:
  engine::Log& log_;
  int id_ = 0;
};

// Lets a failed comparison print the line readably.
inline std::ostream& operator<<(std::ostream& out, const LogLine& l) {
  return out << engine::LogLevelName(l.level) << ": " << l.message;
}

}  // namespace testing_support
