#pragma once
// Test component: writes every trigger report it receives to a shared list
// as "receiver kind other", and can run a hook to act inside the callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/ComponentDescription.hpp"

class TriggerLog : public engine::Component {
  WARPLING_COMPONENT(TriggerLog)
 public:
  static std::vector<std::string>& Lines();
  static int Count(const std::string& line);
  std::function<void(TriggerLog&, const std::string& kind, const engine::TriggerContact&)> hook;
  std::vector<engine::TriggerContact> contacts;

  void OnTriggerEnter(const engine::TriggerContact& c) override { Record("enter", c); }
  void OnTriggerStay(const engine::TriggerContact& c) override { Record("stay", c); }
  void OnTriggerExit(const engine::TriggerContact& c) override { Record("exit", c); }

 private:
  void Record(const std::string& kind, const engine::TriggerContact& c);
};
