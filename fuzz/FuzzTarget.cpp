// One libFuzzer program per entry: FUZZ_ENTRY names the entry function.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzEntries.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nothing in a fuzz run opens a window or a sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    fuzzing::FUZZ_ENTRY(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz: %s\n", e.what());
    std::abort();
  }
  return 0;
}
