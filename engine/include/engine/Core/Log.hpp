#pragma once
#include <functional>
#include <string>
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

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  std::vector<Entry> sinks_;
  std::vector<std::pair<LogLevel, std::string>> early_;
  bool hadSink_ = false;
  int nextId_ = 1;
  bool echo_ = true;
};

}  // namespace engine
