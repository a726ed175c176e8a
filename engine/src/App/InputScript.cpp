/*
 * Turns lines of timed input into commands sorted by frame, then plays them into InputState as the
 * frames go by. Parse checks each line up front and throws InputScriptError with its number, so a
 * syntax mistake shows before anything is played; Load does the same for a file. Apply expects
 * rising frame numbers: it moves a cursor through the sorted commands, keeps a list of touches
 * still to be lifted, and never goes back. What depends on the running game, such as whether a
 * named element is on screen, can fail only in Apply.
 */
#include "engine/App/InputScript.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Core/JsonReader.hpp"
#include "engine/App/Lifecycle.hpp"
#include "engine/Core/InputState.hpp"
#include "engine/Core/TraceSink.hpp"

namespace engine {

namespace {
// No real line comes near these; a longer one is a broken file.
constexpr size_t MAX_LINE = 1000;
// Checked before the characters are, so an overlong name is refused whatever it is made of.
constexpr size_t MAX_KEY_NAME = 32;

bool KeyName(const std::string& s) {
  if (s.empty() || s.size() > MAX_KEY_NAME) return false;
  // The parameter is unsigned char because isalnum is undefined for negative values, which a plain
  // char holding a UTF-8 byte can have.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A token for an error message, cut short.
std::string Quoted(const std::string& token) {
  // Up to 40 characters are shown whole; a 41-character token becomes its first 37 plus three
  // dots, 40 again.
  return "'" + (token.size() > 40 ? token.substr(0, 37) + "..." : token) + "'";
}

// Used for touch and mouse coordinates, which scripts give as shares of the window so that they do
// not depend on its size. Both ends count: 0 and 1 are accepted.
float Fraction(const std::string& token, int line) {
  try {
    size_t used = 0;
    const float f = std::stof(token, &used);
    // stof stops at the first character it cannot use, so "0.5x" would pass as 0.5 without the
    // length check. The throw lands in the catch below, which gives text that is no number,
    // overflow and range errors the same message.
    if (used != token.size() || !std::isfinite(f) || f < 0 || f > 1) throw std::invalid_argument("range");
    return f;
  } catch (const std::exception&) {
    throw InputScriptError("input script line " + std::to_string(line) + ": " + Quoted(token) +
                           " is not a fraction between 0 and 1");
  }
}
}  // namespace

InputScript InputScript::Parse(const std::string& text) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Measured before the comment is cut off, so a long comment counts towards the limit too.
    if (raw.size() > MAX_LINE)
      throw InputScriptError("input script line " + std::to_string(lineNo) + ": longer than " +
                             std::to_string(MAX_LINE) + " characters");
    // A # starts a comment anywhere in the line, even inside a word, so no name in a script can
    // contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    // Blank and comment-only lines are skipped but already counted, which keeps the line numbers
    // in errors equal to those in the file.
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) -> void {
      throw InputScriptError("input script line " + std::to_string(lineNo) + ": " + why);
    };
    Command c;
    c.line = lineNo;
    if (w[0].size() < 2 || w[0][0] != '@' || w[0].find_first_not_of("0123456789", 1) != std::string::npos)
      fail("a command starts with @FRAME, got " + Quoted(w[0]));
    // Ten characters are the @ and nine digits, so the largest frame is 999999999. That fits a
    // 32-bit long, and stol below cannot overflow.
    if (w[0].size() > 10) fail("frame number too large");
    c.frame = std::stol(w[0].substr(1));
    if (w.size() < 2) fail("missing command after " + w[0]);
    // The return after fail is never reached, as fail throws; it is there because the compiler
    // cannot tell. Keys and pad buttons pass allowMove as false, since they have no position to
    // move.
    auto action = [&](const std::string& a, bool allowMove) {
      if (a == "down") return Command::Action::Down;
      if (a == "up") return Command::Action::Up;
      if (allowMove && a == "move") return Command::Action::Move;
      fail("unknown action " + Quoted(a));
      return Command::Action::Down;
    };
    const std::string& verb = w[1];
    if (verb == "key") {
      if (w.size() != 4) fail("usage: @N key NAME down|up");
      if (!KeyName(w[2])) fail("bad key name " + Quoted(w[2]));
      c.kind = Command::Kind::Key;
      c.name = w[2];
      c.action = action(w[3], false);
    } else if (verb == "touch") {
      if (w.size() != 6) fail("usage: @N touch FINGER down|move|up X Y");
      // Six digits at most keep stoi in range; a minus sign is refused as a non-digit.
      if (w[2].empty() || w[2].size() > 6 || w[2].find_first_not_of("0123456789") != std::string::npos)
        fail("bad finger id " + Quoted(w[2]));
      c.kind = Command::Kind::Touch;
      c.finger = std::stoi(w[2]);
      c.action = action(w[3], true);
      c.position = {Fraction(w[4], lineNo), Fraction(w[5], lineNo)};
    } else if (verb == "mouse") {
      if (w.size() != 5) fail("usage: @N mouse down|move|up X Y");
      c.kind = Command::Kind::Mouse;
      c.action = action(w[2], true);
      c.position = {Fraction(w[3], lineNo), Fraction(w[4], lineNo)};
    } else if (verb == "pad") {
      if (w.size() != 4) fail("usage: @N pad BUTTON down|up, or @N pad axis|axisY VALUE");
      if (w[2] == "axis" || w[2] == "axisY") {
        c.kind = Command::Kind::PadAxis;
        c.name = w[2];
        try {
          size_t used = 0;
          c.position.x = std::stof(w[3], &used);
          // Written as a negated range test so that NaN, which fails both comparisons, is refused
          // as well. The value travels in position.x for either axis, and the name tells Apply
          // which one to set.
          if (used != w[3].size() || !(c.position.x >= -1 && c.position.x <= 1)) throw std::invalid_argument(w[3]);
        } catch (const std::exception&) {
          fail("a stick position is a number from -1 to 1, got " + Quoted(w[3]));
        }
      } else {
        const auto& places = InputState::GAMEPAD_BUTTONS;
        if (std::find(std::begin(places), std::end(places), w[2]) == std::end(places))
          fail("unknown gamepad button " + Quoted(w[2]));
        c.kind = Command::Kind::Pad;
        c.name = w[2];
        c.action = action(w[3], false);
      }
    } else if (verb == "app") {
      if (w.size() != 3) fail("usage: @N app focus-lost|focus-gained|background|foreground");
      if (w[2] != "focus-lost" && w[2] != "focus-gained" && w[2] != "background" && w[2] != "foreground")
        fail("unknown app event " + Quoted(w[2]));
      c.kind = Command::Kind::App;
      c.name = w[2];
    } else if (verb == "window") {
      // The window resized (a phone turned): WIDTHxHEIGHT in pixels.
      const auto x = w.size() == 3 ? w[2].find('x') : std::string::npos;
      // Returns 0 for anything that is not one to four digits, and the minimum of 16 below then
      // refuses it. "1280x720" gives 1280 and 720; "1280x720x2" splits at the first x, leaving
      // "720x2", which counts as 0.
      auto side = [&](const std::string& t) {
        if (t.empty() || t.size() > 4 || t.find_first_not_of("0123456789") != std::string::npos) return 0;
        return std::stoi(t);
      };
      const int width = x == std::string::npos ? 0 : side(w[2].substr(0, x));
      const int height = x == std::string::npos ? 0 : side(w[2].substr(x + 1));
      if (width < 16 || height < 16 || width > 8192 || height > 8192)
        fail("usage: @N window WIDTHxHEIGHT, each from 16 to 8192 pixels");
      c.kind = Command::Kind::Window;
      // Whole pixels here, unlike the fractions touch and mouse store in the same field, so Apply
      // must not scale them.
      c.position = {static_cast<float>(width), static_cast<float>(height)};
    } else if (verb == "press" || verb == "tap" || verb == "click") {
      if (w.size() != 3) fail("usage: @N " + verb + " ELEMENT");
      c.kind = verb == "press" ? Command::Kind::Press : verb == "tap" ? Command::Kind::Tap : Command::Kind::Click;
      // The element is not looked up here: it may belong to a scene that loads later, so Apply
      // finds it when the command is due.
      c.name = w[2];
    } else {
      fail("unknown command " + Quoted(verb));
    }
    script.commands_.push_back(c);
  }
  // Lines may stand in any order in the file. The sort must be stable, so that commands of one
  // frame keep their file order and a down written before an up stays before it.
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const Command& a, const Command& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  // A regular file only, never waiting on a FIFO nor reading a device forever.
  std::string text;
  try {
    text = ReadFileBytes(path, {.maxBytes = MAX_FILE_BYTES});
  } catch (const JsonReadError& e) {
    // Rethrown as InputScriptError so that callers have one type to catch for unreadable files and
    // bad lines alike.
    throw InputScriptError("input script " + path + " " + e.what());
  }
  return Parse(text);
}

// Relies on Parse having sorted the commands. An empty script gives 0, the same as one whose
// commands are all at frame 0.
long InputScript::LastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

// Plays whatever is due at this frame or was due earlier, so a skipped frame delays commands
// rather than losing them. Both pointers may be null, as long as no command that needs them comes
// up.
void InputScript::Apply(long frame, InputState& input, UiQuery* ui, Lifecycle* lifecycle) {
  // Read once per call: fractions are scaled by the window size as it stood on entry.
  const Vec2 window = input.WindowSize();
  auto pixels = [&](Vec2 f) { return Vec2{f.x * window.x, f.y * window.y}; };
  // Lifts that are due go out before new commands, so an earlier press has ended by the time this
  // frame's input arrives.
  for (auto it = pendingUps_.begin(); it != pendingUps_.end();) {
    if (it->frame <= frame) {
      input.TouchUp(it->finger, it->pixels);
      it = pendingUps_.erase(it);
    } else {
      ++it;
    }
  }
  while (next_ < commands_.size() && commands_[next_].frame <= frame) {
    // The cursor moves on before the command runs, so one that throws is not played again by a
    // later call.
    const Command& c = commands_[next_++];
    switch (c.kind) {
      case Command::Kind::Key:
        input.SetKey(c.name, c.action == Command::Action::Down);
        break;
      case Command::Kind::Touch:
        if (c.action == Command::Action::Down) input.TouchDown(c.finger, pixels(c.position));
        else if (c.action == Command::Action::Move) input.TouchMove(c.finger, pixels(c.position));
        else input.TouchUp(c.finger, pixels(c.position));
        break;
      case Command::Kind::Mouse:
        if (c.action == Command::Action::Down) input.MouseDown(pixels(c.position));
        else if (c.action == Command::Action::Move) input.MouseMove(pixels(c.position));
        else input.MouseUp(pixels(c.position));
        break;
      case Command::Kind::Pad:
        input.SetGamepadButton(c.name, c.action == Command::Action::Down);
        break;
      case Command::Kind::PadAxis:
        if (c.name == "axisY") input.SetGamepadAxisY(c.position.x);
        else input.SetGamepadAxis(c.position.x);
        break;
      case Command::Kind::Window:
        input.SetWindowSize(c.position);
        break;
      case Command::Kind::App:
        if (!lifecycle)
          throw InputScriptError("input script line " + std::to_string(c.line) + ": app events need a running game");
        // As the phones send them: "will" then "did".
        if (c.name == "focus-lost") lifecycle->Post(AppEvent::FocusLost);
        else if (c.name == "focus-gained") lifecycle->Post(AppEvent::FocusGained);
        else if (c.name == "background") {
          lifecycle->Post(AppEvent::WillEnterBackground);
          lifecycle->Post(AppEvent::DidEnterBackground);
        } else {
          lifecycle->Post(AppEvent::WillEnterForeground);
          lifecycle->Post(AppEvent::DidEnterForeground);
        }
        break;
      case Command::Kind::Press:
      case Command::Kind::Tap:
      case Command::Kind::Click: {
        std::optional<Vec2> at = ui ? ui->ElementCenter(c.name) : std::nullopt;
        // Without a UiQuery each element counts as missing, so these commands fail with an error
        // instead of doing nothing.
        if (!at)
          throw InputScriptError("input script line " + std::to_string(c.line) + ": no interface element named '" +
                                 c.name + "' at frame " + std::to_string(frame));
        if (c.kind == Command::Kind::Click) {
          input.MouseDown(*at);
          input.MouseUp(*at);
          break;
        }
        // Each press or tap takes a fresh finger number, so presses that overlap are lifted
        // separately.
        const int finger = nextPressFinger_++;
        input.TouchDown(finger, *at);
        if (c.kind == Command::Kind::Tap) input.TouchUp(finger, *at);
        else pendingUps_.push_back({frame + 2, finger, *at});
        break;
      }
    }
  }
}

}  // namespace engine
