#pragma once
#include <string>

namespace engine {

class Engine;

// What the game asks of the device itself.
class Platform {
 public:
  // An http or https link with a host and nothing that a shell or an opener
  // could read as more than one argument (no spaces, no control characters).
  static bool IsWebLink(const std::string& url);
  // Hands a web link to the system's own opener (browser or store app),
  // never through a shell. Anything but a web link is refused with a
  // warning; headless runs only log the request. True when it was handed on.
  static bool OpenURL(Engine& engine, const std::string& url);
};

}  // namespace engine
