#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core/Math.hpp"

namespace engine {

class InputState;
class Lifecycle;
class UiQuery;

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The headless runner's input: one command per line, "@FRAME verb ...".
//   @0  key Right down        @41 touch 0 down 0.10 0.85
//   @60 mouse down 0.5 0.5    @62 press leave     @64 tap jump
//   @70 pad Start down        @71 pad axis -0.8   @72 pad axisY 1   (the left stick,
//                             up positive; buttons by place: South East West North
//                             Start Back DpadUp DpadDown DpadLeft DpadRight
//                             LeftShoulder RightShoulder)
//   @80 app focus-lost        (focus-gained, background, foreground)
// '#' starts a comment; blank lines are ignored. Positions are fractions of
// the window, origin top-left.
class InputScript {
 public:
  struct Command {
    long frame = 0;
    int line = 0;
    enum class Kind { Key, Touch, Mouse, Press, Tap, Click, Pad, PadAxis, App, Window } kind = Kind::Key;
    std::string name;  // key name, or element name for press
    enum class Action { Down, Up, Move } action = Action::Down;
    int finger = 0;
    Vec2 position;  // fractions; position.x is the stick for pad axis/axisY
  };

  // Far above any script a replay or a soak writes (a few kB).
  static constexpr size_t MAX_FILE_BYTES = 16u << 20;

  static InputScript Parse(const std::string& text);  // throws InputScriptError
  // A regular file of at most MAX_FILE_BYTES; never blocks on a FIFO.
  static InputScript Load(const std::string& path);

  // Applies the commands of one frame (0-based). A "press" looks its element
  // up through `ui` and becomes a finger down now and up two frames later; a
  // "tap" goes down and up at once, within the frame.
  // "app" lines post to `lifecycle` (a script with them needs one).
  void Apply(long frame, InputState& input, UiQuery* ui, Lifecycle* lifecycle = nullptr);
  const std::vector<Command>& Commands() const { return commands_; }
  long LastFrame() const;

 private:
  std::vector<Command> commands_;
  struct PendingUp {
    long frame;
    int finger;
    Vec2 pixels;
  };
  std::vector<PendingUp> pendingUps_;
  size_t next_ = 0;
  int nextPressFinger_ = 1000;
};

}  // namespace engine
