#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {

// Whole numbers that outlive scene loads but not the run: what one visit of
// a level counts across its reloads (deaths before the finish), without a
// settings write for each.
class RunCounters {
 public:
  int32_t Get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void Set(const std::string& key, int32_t value) { values_[key] = value; }
  void Add(const std::string& key, int32_t by) { values_[key] += by; }

 private:
  std::map<std::string, int32_t> values_;
};

}  // namespace engine
