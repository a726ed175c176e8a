// Fuzzes the headless runner's input script: parse, then apply it.
#include <algorithm>

#include "FuzzEntries.hpp"
#include "engine/App/InputScript.hpp"
#include "engine/Core/InputState.hpp"

namespace fuzzing {

namespace {
// rfind with position 0 can only match at the very start, so a message that merely contains the
// prefix further on counts as unclear.
bool Clear(const std::string& message) { return message.rfind("input script line ", 0) == 0; }
}  // namespace

std::string InputScriptInput(const std::string& input) {
  engine::InputScript script;
  try {
    script = engine::InputScript::Parse(input);
  } catch (const engine::InputScriptError& e) {
    // A BrokenInvariant thrown in this handler is not caught by the std::exception handler below,
    // which belongs to the same try.
    if (!Clear(e.what())) throw BrokenInvariant(std::string("unclear input script error: ") + e.what());
    return e.what();
  } catch (const std::exception& e) {
    throw BrokenInvariant(std::string("the input script parser threw ") + e.what());
  }
  const auto& commands = script.Commands();
  // Equal frames pass this test, so several commands may share a frame.
  if (!std::is_sorted(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.frame < b.frame; }))
    throw BrokenInvariant("commands out of frame order");
  for (auto& c : commands) {
    if (c.frame < 0) throw BrokenInvariant("a command before frame 0");
    if (c.position.x < 0 || c.position.x > 1 || c.position.y < 0 || c.position.y > 1)
      throw BrokenInvariant("a position outside the window");
  }
  // Apply frame by frame; frames without commands cost nothing, so jump over them.
  engine::InputState state;
  std::string error;
  try {
    // The loop steps by command, not by frame: two commands on frame 5 give two rounds of
    // BeginFrame, Apply and UpdateAxes for frame 5.
    for (auto& c : commands) {
      state.BeginFrame(1.0f / 60);
      script.Apply(c.frame, state, nullptr);
      state.UpdateAxes(1.0f / 60);
      const float axis = state.GetAxis("Horizontal");
      // Written as a negated range test so that a NaN axis fails too.
      if (!(axis >= -1 && axis <= 1)) throw BrokenInvariant("the axis left [-1, 1]");
    }
    state.BeginFrame(1.0f / 60);
    // An empty script skips the loop but still gets this one Apply.
    script.Apply(script.LastFrame() + 3, state, nullptr);
  } catch (const engine::InputScriptError& e) {
    // Only a "press" can fail here: no interface to press.
    if (!Clear(e.what())) throw BrokenInvariant(std::string("unclear input script error: ") + e.what());
    error = e.what();
  }
  return error;
}

}  // namespace fuzzing
