#pragma once
// Engine-private: the headless runner's trace, one JSON object per line.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Core/Engine.hpp"

namespace engine {

class TraceWriter : public TraceSink {
 public:
  TraceWriter(Engine& engine, std::FILE* out, bool events) : engine_(engine), out_(out), events_(events) {}
  void Write(nlohmann::json line);
  void Sfx(const std::string& name, float volume) override;
  void Music(const std::optional<std::string>& clip, float volume) override;
  void GameEvent(const std::string& name) override;
  bool WantsGameEvents() const override { return events_; }
  // A "ui" line when the interface differs from the last one written.
  void UiIfChanged(bool force);

 private:
  Engine& engine_;
  std::FILE* out_;
  bool events_;
  std::vector<UiElementInfo> lastUi_;
  bool wroteUi_ = false;
};

}  // namespace engine
