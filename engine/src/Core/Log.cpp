/*
 * Sends messages to stderr and to registered sinks, folding repeated warnings and errors into a
 * count. Write decides whether a message is shown or counted, and Emit delivers it. Counts come
 * out when the message recurs after its window, or through FlushRepeats.
 */
#include "engine/Core/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>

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
  if (level == LogLevel::Info || !clock_) return Emit(level, message);
  const double now = clock_();
  auto it = repeats_.find({level, message});
  if (it != repeats_.end()) {
    if (now - it->second.since < REPEAT_WINDOW) {
      ++it->second.count;
      return;
    }
    if (it->second.count > 0) EmitCount(level, message, it->second.count, now - it->second.since);
    // Shown at 10.0, repeated twice within the window, then written again at 12.5 after it: "(and
    // 2 more times in 2.5 s)" goes out, then the message itself.
    it->second = {now, 0};
  } else if (repeats_.size() < MAX_REPEATS) {
    // Once the table is full, a new message is shown each time, uncounted.
    repeats_.emplace(std::pair{level, message}, Repeat{now, 0});
  }
  Emit(level, message);
}

void Log::EmitCount(LogLevel level, const std::string& message, long count, double seconds) {
  char within[32];
  std::snprintf(within, sizeof within, "%.1f", seconds);
  Emit(level, message + " (and " + std::to_string(count) + " more " + (count == 1 ? "time" : "times") + " in " +
                  within + " s)");
}

void Log::FlushRepeats(bool all) {
  const double now = clock_ ? clock_() : 0;
  for (auto it = repeats_.begin(); it != repeats_.end();) {
    auto& [key, r] = *it;
    if (!all && now - r.since < REPEAT_WINDOW) {
      ++it;
      continue;
    }
    if (r.count == 0) {
      it = repeats_.erase(it);
      continue;
    }
    // Still repeating: the count shows, and the next second is counted again.
    const Repeat held = r;
    // Reset before emitting, so a repeat written by a sink during EmitCount lands in the new
    // window instead of being overwritten.
    r = {now, 0};
    EmitCount(key.first, key.second, held.count, now - held.since);
    it = all ? repeats_.erase(it) : std::next(it);
  }
}

void Log::Emit(LogLevel level, const std::string& message) {
  if (echo_) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
  // A sink may add or remove sinks; walk a copy.
  if (!hadSink_ && early_.size() < 64) early_.emplace_back(level, message);
  auto sinks = sinks_;
  for (auto& e : sinks) e.sink(level, message);
}

int Log::AddSink(Sink sink) {
  if (!hadSink_) {
    // Set before the replay: a sink that logs would otherwise grow early_ while it is being
    // walked. Only the first sink ever added gets the replay.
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
