#include "Services/EventDispatcherService.hpp"

#include "engine/Core/Engine.hpp"

WARPLING_REGISTER(EventDispatcherService) {}

void EventDispatcherService::Append(std::type_index type, Adapter adapter) {
  auto& entry = _eventDispatchers[type];
  // Every entry starts with a listener that does nothing, so it is never empty.
  auto next = std::make_shared<std::vector<Adapter>>();
  if (entry) {
    // Listeners of removed components are dropped here: spawned objects that
    // listen (hazards on bullets) would otherwise pile up for the scene's life.
    next->reserve(entry->size() + 1);
    for (const Adapter& a : *entry)
      if (!a.Dead()) next->push_back(a);
  } else {
    next->push_back(Adapter{{}, [](const IEvent&) {}, nullptr});
  }
  next->push_back(std::move(adapter));
  entry = std::move(next);
}

void EventDispatcherService::Remove(std::type_index type, const ListenerIdentity& identity) {
  auto it = _eventDispatchers.find(type);
  if (it == _eventDispatchers.end()) return;
  const auto& list = *it->second;
  // Index 0 is the do-nothing listener, which is never taken out.
  for (size_t i = list.size(); i-- > 1;) {
    if (!(list[i].identity == identity)) continue;
    auto next = std::make_shared<std::vector<Adapter>>(list);
    next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
    it->second = std::move(next);
    return;
  }
}

void EventDispatcherService::DispatchEvent(const IEvent& iEvent) {
  auto& trace = GetEngine().GetTrace();
  if (trace.WantsGameEvents()) trace.GameEvent(engine::DemangledName(typeid(iEvent)));
  auto it = _eventDispatchers.find(typeid(iEvent));
  if (it == _eventDispatchers.end()) return;
  const CombinedListener listeners = it->second;
  for (const Adapter& a : *listeners) a.call(iEvent);
}
