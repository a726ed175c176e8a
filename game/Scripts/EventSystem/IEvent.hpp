#pragma once

// Marker of every record sent on the event bus. Records are delivered by
// their exact run-time type, hence the virtual destructor.
class IEvent {
 public:
  virtual ~IEvent() = default;
};
