#pragma once
#include <cstdint>

namespace DependencyInjection {

// A component that supplies services to the scene's container. Its provide
// methods are the `Provide` entries of its component description.
class IDependencyProvider {
 public:
  virtual ~IDependencyProvider() = default;
  // Lower values are registered first.
  virtual int32_t GetPriority() const = 0;
};

}  // namespace DependencyInjection
