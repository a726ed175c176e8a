#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  Log();
  void Info(const std::string& message) { Write(LogLevel::Info, message); }
  void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
  void Error(const std::string& message) { Write(LogLevel::Error, message); }
  void Write(LogLevel level, const std::string& message);

  // The first sink also hears what was written before it (start-up warnings).
  int AddSink(Sink sink);
  void RemoveSink(int id);
  // Off by default in tests and the headless runner, which read the trace.
  void SetEchoToStderr(bool on) { echo_ = on; }

  // A warning or error written again within a second of its last showing is
  // counted instead (a fault hit every frame would fill the trace); once a
  // second the count follows as a line of its own. Seconds of `clock`, the
  // engine's own, so a headless run logs the same lines every time.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
  // Writes the counts of repeats whose second is over (every frame), or all
  // of them and forgets every line (at the end of a run).
  void FlushRepeats(bool all = false);
  static constexpr double REPEAT_WINDOW = 1;  // seconds
  static constexpr size_t MAX_REPEATS = 256;  // distinct lines counted at once

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  struct Repeat {
    double since = 0;  // when the line last showed
    long count = 0;    // held back since
  };
  void Emit(LogLevel level, const std::string& message);
  void EmitCount(LogLevel level, const std::string& message, long count, double seconds);
  std::function<double()> clock_;
  std::map<std::pair<LogLevel, std::string>, Repeat> repeats_;
  std::vector<Entry> sinks_;
  std::vector<std::pair<LogLevel, std::string>> early_;
  bool hadSink_ = false;
  int nextId_ = 1;
  bool echo_ = true;
};

}  // namespace engine
