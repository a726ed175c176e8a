#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the system does to the application: the window loses focus, the phone
// sends the app to the background and back.
enum class AppEvent {
  FocusLost,
  FocusGained,
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground
};
const char* AppEventName(AppEvent event);

// The application's life as game code sees it. Backends post events (SDL's
// window and app events, the input script's "app" lines); the engine hands
// them out at the start of the next frame, after input, so a listener may
// pause a level, show a panel or change the time scale like any frame code.
// Before the listeners run, everything held is let go: a key or finger down
// when focus went never stays down.
class Lifecycle {
 public:
  using Listener = std::function<void(AppEvent)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);
  // Losing focus and going to the background pause a level.
  static bool Pauses(AppEvent event);

  bool HasFocus() const { return focused_; }
  bool InBackground() const { return background_; }

  // ---- engine side ----
  void Post(AppEvent event);
  bool HasPending() const { return !pending_.empty(); }
  bool PendingPause() const;
  // Calls the listeners for every posted event; a listener that throws is
  // reported through `onError` and the others still run.
  void Deliver(const std::function<void(const std::string&)>& onError);

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  std::vector<AppEvent> pending_;
  int nextId_ = 1;
  bool focused_ = true, background_ = false;
};

}  // namespace engine
