#pragma once
#include <string>

// A service that answers to a name.
class IService {
 public:
  virtual ~IService() = default;
  virtual std::string GetName() const = 0;
};
