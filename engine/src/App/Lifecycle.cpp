/*
 * Tracks whether the app has focus and is in the background, and passes such changes on to
 * listeners in two steps. Post updates the state at once and queues the event; Deliver later hands
 * the queue to the listeners in order. Between the two, PendingPause tells whether a pausing event
 * is waiting.
 */
#include "engine/App/Lifecycle.hpp"

#include <algorithm>
#include <exception>

namespace engine {

const char* AppEventName(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost:
      return "focus-lost";
    case AppEvent::FocusGained:
      return "focus-gained";
    case AppEvent::WillEnterBackground:
      return "will-enter-background";
    case AppEvent::DidEnterBackground:
      return "did-enter-background";
    case AppEvent::WillEnterForeground:
      return "will-enter-foreground";
    case AppEvent::DidEnterForeground:
      return "did-enter-foreground";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

int Lifecycle::AddListener(Listener listener) {
  listeners_.push_back({nextId_, std::move(listener)});
  return nextId_++;
}

void Lifecycle::RemoveListener(int id) {
  // An unknown id removes nothing.
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool Lifecycle::Pauses(AppEvent event) {
  return event == AppEvent::FocusLost || event == AppEvent::WillEnterBackground ||
         event == AppEvent::DidEnterBackground;
}

void Lifecycle::Post(AppEvent event) {
  switch (event) {
    case AppEvent::FocusLost:
      focused_ = false;
      break;
    case AppEvent::FocusGained:
      focused_ = true;
      break;
    case AppEvent::WillEnterBackground:
    case AppEvent::DidEnterBackground:
      background_ = true;
      break;
    case AppEvent::WillEnterForeground:
    case AppEvent::DidEnterForeground:
      background_ = false;
      break;
  }
  pending_.push_back(event);
}

bool Lifecycle::PendingPause() const { return std::any_of(pending_.begin(), pending_.end(), Pauses); }

// The queue is emptied before any listener runs, so an event posted by a listener waits for the
// next Deliver. A listener that throws is reported through onError and the rest still run.
void Lifecycle::Deliver(const std::function<void(const std::string&)>& onError) {
  auto events = std::move(pending_);
  pending_.clear();
  for (AppEvent e : events) {
    // Copied anew for each event: a listener removed meanwhile still gets the current event, and
    // one added gets the next.
    auto listeners = listeners_;  // a listener may add or remove listeners
    for (auto& l : listeners) {
      try {
        l.fn(e);
      } catch (const std::exception& ex) {
        onError(std::string(ex.what()) + " [app listener, " + AppEventName(e) + "]");
      } catch (...) {
        onError(std::string("unknown error [app listener, ") + AppEventName(e) + "]");
      }
    }
  }
}

}  // namespace engine
