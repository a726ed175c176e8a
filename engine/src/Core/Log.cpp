/*
 * Sends each message to stderr when echo_ is set and to the registered sinks. Up to 64 messages
 * written before the first sink are kept, then replayed to it in order.
 */
#include "engine/Core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

Log::Log() = default;

void Log::Write(LogLevel level, const std::string& message) {
  if (echo_) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
  // A sink may add or remove sinks; walk a copy.
  if (!hadSink_ && early_.size() < 64) early_.emplace_back(level, message);
  auto sinks = sinks_;
  for (auto& e : sinks) e.sink(level, message);
}

int Log::AddSink(Sink sink) {
  if (!hadSink_) {
    // Set before the replay, so a message the sink itself writes is not appended to early_ during
    // this loop.
    hadSink_ = true;
    for (auto& [level, message] : early_) sink(level, message);
    early_.clear();
  }
  sinks_.push_back({nextId_, std::move(sink)});
  return nextId_++;
}

void Log::RemoveSink(int id) {
  sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](const Entry& e) { return e.id == id; }), sinks_.end());
}

}  // namespace engine
