#include "TraceWriter.hpp"

#include <cmath>

namespace engine {

namespace {
// Traces are compared across runs: round floats so they read well and stay
// stable in their last digits.
double Round(double v) { return std::round(v * 1e5) / 1e5; }
}  // namespace

void TraceWriter::Write(nlohmann::json line) {
  nlohmann::ordered_json out;
  out["type"] = line["type"];
  // The frame a line belongs to, counted from 0 as the input script counts
  // them: lines written during a frame and those written right after it
  // (player, ui) carry the same number; start-up counts as frame 0.
  out["frame"] = std::max<long>(0, engine_.GetTime().FrameCount() - 1);
  out["time"] = Round(engine_.GetTime().TimeSinceStart());
  for (auto& [key, value] : line.items())
    if (key != "type") out[key] = value;
  const std::string text = out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::fputs(text.c_str(), out_);
  std::fputc('\n', out_);
}

void TraceWriter::Sfx(const std::string& name, float volume) {
  Write({{"type", "sfx"}, {"name", name}, {"volume", Round(volume)}});
}

void TraceWriter::Music(const std::optional<std::string>& clip, float volume) {
  Write(
      {{"type", "music"}, {"clip", clip ? nlohmann::json(*clip) : nlohmann::json(nullptr)}, {"volume", Round(volume)}});
}

void TraceWriter::GameEvent(const std::string& name) {
  if (events_) Write({{"type", "event"}, {"name", name}});
}

void TraceWriter::UiIfChanged(bool force) {
  UiQuery* ui = engine_.GetUiQuery();
  if (!ui) return;
  auto elements = ui->Elements();
  auto same = [](const UiElementInfo& a, const UiElementInfo& b) {
    return a.name == b.name && a.text == b.text && a.interactable == b.interactable && a.focused == b.focused &&
           std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.w - b.w) < 0.5f &&
           std::fabs(a.h - b.h) < 0.5f;
  };
  bool changed = force || !wroteUi_ || elements.size() != lastUi_.size();
  for (size_t i = 0; !changed && i < elements.size(); ++i) changed = !same(elements[i], lastUi_[i]);
  if (!changed) return;
  nlohmann::json list = nlohmann::json::array();
  for (auto& e : elements) {
    nlohmann::json j = {{"name", e.name},
                        {"rect", {std::round(e.x), std::round(e.y), std::round(e.w), std::round(e.h)}},
                        {"interactable", e.interactable}};
    if (e.text) j["text"] = *e.text;
    if (e.focused) j["focused"] = true;
    list.push_back(j);
  }
  Write({{"type", "ui"}, {"elements", list}});
  lastUi_ = std::move(elements);
  wroteUi_ = true;
}

}  // namespace engine
