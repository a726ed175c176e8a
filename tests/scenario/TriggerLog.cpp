/*
 * Turns trigger callbacks into text lines in one list shared by the whole process, so a test must
 * clear it before it starts. The line and the contact are both stored before the hook runs, so
 * they remain even if the hook throws.
 */
#include "TriggerLog.hpp"

#include <algorithm>

#include "engine/Core/SceneObject.hpp"

WARPLING_REGISTER(TriggerLog) {}

std::vector<std::string>& TriggerLog::Lines() {
  static std::vector<std::string> lines;
  return lines;
}

int TriggerLog::Count(const std::string& line) {
  return static_cast<int>(std::count(Lines().begin(), Lines().end(), line));
}

void TriggerLog::Record(const std::string& kind, const engine::TriggerContact& c) {
  Lines().push_back(GetSceneObject().GetName() + " " + kind + " " + c.other->GetName());
  contacts.push_back(c);
  if (hook) hook(*this, kind, c);
}
