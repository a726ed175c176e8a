#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "EventSystem/IEvent.hpp"
#include "Services/IService.hpp"
#include "engine/Core/ComponentDescription.hpp"

// The scene's typed bus: a record reaches, at once and in registration order,
// the listeners of exactly its type.
class EventDispatcherService : public engine::Component, public IService {
  WARPLING_COMPONENT(EventDispatcherService)
 public:
  static inline const std::string NAME = "EventDispatcherService";

  // A listener is a receiver with one of its operations; that pair is what
  // RemoveEventListener looks for.
  template <class T, class R> void AddEventListener(R* receiver, void (R::*listener)(const T&)) {
    // A removed component hears nothing more: nobody takes listeners out, so
    // without this a record sent after a removal would reach freed memory.
    std::shared_ptr<engine::LifeBlock> life;
    if constexpr (std::is_base_of_v<engine::Trackable, R>) life = receiver->Life();
    Append(typeid(T), Adapter{Identity(receiver, listener),
                              [receiver, listener, life](const IEvent& e) {
                                if (life && !life->alive) return;
                                (receiver->*listener)(static_cast<const T&>(e));
                              },
                              life});
  }
  // A plain callable; it cannot be removed again.
  template <class T> void AddEventListener(std::function<void(const T&)> listener) {
    Append(typeid(T),
           Adapter{{}, [listener = std::move(listener)](const IEvent& e) { listener(static_cast<const T&>(e)); }});
  }

  // Takes out the most recent registration of that listener for T.
  template <class T, class R> void RemoveEventListener(R* receiver, void (R::*listener)(const T&)) {
    Remove(typeid(T), Identity(receiver, listener));
  }

  void DispatchEvent(const IEvent& iEvent);

  std::string GetName() const override { return NAME; }

 private:
  struct ListenerIdentity {
    const void* receiver = nullptr;
    std::vector<unsigned char> operation;  // the member pointer's bytes
    bool operator==(const ListenerIdentity&) const = default;
  };
  struct Adapter {
    ListenerIdentity identity;
    std::function<void(const IEvent&)> call;
    // The receiver's liveness; none for plain callables, which stay for good.
    std::shared_ptr<engine::LifeBlock> life;
    bool Dead() const { return life && !life->alive; }
  };
  // Never changed once built: a dispatch keeps the list it started with.
  using CombinedListener = std::shared_ptr<const std::vector<Adapter>>;

  template <class R, class M> static ListenerIdentity Identity(R* receiver, M member) {
    ListenerIdentity id;
    id.receiver = receiver;
    id.operation.resize(sizeof(M));
    std::memcpy(id.operation.data(), &member, sizeof(M));
    return id;
  }
  void Append(std::type_index type, Adapter adapter);
  void Remove(std::type_index type, const ListenerIdentity& identity);

  std::unordered_map<std::type_index, CombinedListener> _eventDispatchers;
};
