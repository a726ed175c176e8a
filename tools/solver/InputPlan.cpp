/*
 * Stores play as a list of segments and turns it into timed key commands. With extends a copy, so
 * one prefix can be shared by many longer plans. ToScript walks the segments with a running start
 * frame.
 */
#include "InputPlan.hpp"

#include <algorithm>
#include <sstream>

namespace solver {

InputPlan InputPlan::With(const Segment& next) const {
  InputPlan plan = *this;
  plan.segments_.push_back(next);
  return plan;
}

long InputPlan::Frames() const {
  long total = 0;
  for (const Segment& s : segments_) total += s.frames;
  return total;
}

std::string InputPlan::ToScript(bool releaseAtEnd) const {
  std::ostringstream out;
  auto line = [&](long frame, const char* key, bool down) {
    out << '@' << frame << " key " << key << (down ? " down" : " up") << '\n';
  };
  auto keyOf = [](int direction) { return direction < 0 ? "Left" : "Right"; };
  long frame = 0;
  int held = 0;
  for (const Segment& s : segments_) {
    // A direction that carries on writes nothing, so the key stays down across the boundary.
    if (s.direction != held) {
      if (held != 0) line(frame, keyOf(held), false);
      if (s.direction != 0) line(frame, keyOf(s.direction), true);
      held = s.direction;
    }
    if (s.jumpFrames > 0) {
      line(frame, "Space", true);
      // With frames 10 and jumpFrames 12, a jump starting at 20 is released at 29, ahead of a
      // press at 30.
      line(frame + std::clamp(s.jumpFrames, 1, std::max(1, s.frames - 1)), "Space", false);
    }
    if (s.teleporter) {
      line(frame, "C", true);
      line(frame + 1, "C", false);
    }
    frame += s.frames;
  }
  if (releaseAtEnd && held != 0) line(frame, keyOf(held), false);
  // Lines of one segment were written in press order; the script wants them by frame.
  std::istringstream in(out.str());
  std::vector<std::pair<long, std::string>> lines;
  for (std::string l; std::getline(in, l);) lines.emplace_back(std::stol(l.substr(1)), l);
  // Stable, so on a shared frame the old direction's release stays before the new one's press.
  std::stable_sort(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::string script;
  for (auto& [f, l] : lines) script += l + '\n';
  return script;
}

}  // namespace solver
