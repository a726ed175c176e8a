/*
 * Turns a command-line waypoint into a point or an object name, and back into text for messages.
 */
#include "Waypoint.hpp"

#include <cstdio>
#include <stdexcept>

namespace solver {

namespace {
bool ParseFloat(const std::string& text, float& out) {
  try {
    size_t used = 0;
    out = std::stof(text, &used);
    // Trailing characters make it no number, so "3a" is refused.
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

Waypoint Waypoint::Parse(const std::string& text, float radius) {
  if (text.empty()) throw std::invalid_argument("an empty waypoint");
  Waypoint w;
  w.radius = radius;
  const size_t comma = text.find(',');
  float x = 0, y = 0;
  // Both halves must be numbers: "1,2,3" leaves "2,3" for y and so becomes an object name.
  if (comma != std::string::npos && ParseFloat(text.substr(0, comma), x) && ParseFloat(text.substr(comma + 1), y)) {
    w.point = {x, y};
    return w;
  }
  w.object = text;
  return w;
}

std::string Waypoint::Describe() const {
  if (!object.empty()) return object;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g,%g", point.x, point.y);
  return buf;
}

}  // namespace solver
