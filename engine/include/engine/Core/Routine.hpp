#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A timed routine: a C++20 coroutine owned by a component.
//   Routine Blink() { while (on) { Toggle(); co_await WaitSeconds(0.5f); } }
//   StartRoutine(Blink());
// It runs until its first wait at once, then resumes in later frames, and
// ends with its owner.
class Routine {
 public:
  enum class WaitKind { None, Frame, Seconds };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  // Runs to the next wait; rethrows what the body threw.
  void Resume() {
    if (Done()) return;
    h_.promise().wait = WaitKind::None;
    h_.resume();
    if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
  }
  WaitKind Waiting() const { return h_ ? h_.promise().wait : WaitKind::None; }
  float WaitSecondsValue() const { return h_ ? h_.promise().seconds : 0; }

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Waits that many seconds of game time (never runs out at time scale 0);
// always lasts until a later frame.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Resumes in the next frame, whatever the time scale.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::WaitKind::Frame; }
  void await_resume() const noexcept {}
};

}  // namespace engine
