#pragma once
#include <string>

namespace engine {

class Engine;

// What the game asks of the device itself.
class Platform {
 public:
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || \
    (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
  static constexpr bool BUILD_CAN_QUIT = false;
#else
  static constexpr bool BUILD_CAN_QUIT = true;
#endif
  // Whether this run may offer to quit (EngineOptions::canQuit).
  static bool CanQuit(const Engine& engine);
  // An http or https link with a host and nothing that a shell or an opener
  // could read as more than one argument (no spaces, no control characters).
  static bool IsWebLink(const std::string& url);
  // Hands a web link to the system's own opener (browser or store app),
  // never through a shell. Anything but a web link is refused with a
  // warning; headless runs only log the request. True when it was handed on.
  static bool OpenURL(Engine& engine, const std::string& url);
  // A short buzz where the device offers one (a phone's browser,
  // navigator.vibrate); elsewhere, and headless, nothing.
  static void Vibrate(Engine& engine, int milliseconds);
  // Whether the browser offers to install the game as an app right now (a
  // page's beforeinstallprompt; never on a desktop or in an installed app).
  static bool CanInstall(const Engine& engine);
  // Shows the browser's install dialog; an offer is good for one dialog.
  // False when there was no offer.
  static bool Install(Engine& engine);
};

}  // namespace engine
