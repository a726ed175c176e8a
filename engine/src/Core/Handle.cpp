/*
 * Demangles C++ names; a failed call returns the input, and the malloc'd buffer is freed after
 * copying.
 */
#include "engine/Core/Handle.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string DemangledName(const char* mangled) {
  int status = 0;
  char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : mangled;
  std::free(name);
  return out;
}

}  // namespace engine
