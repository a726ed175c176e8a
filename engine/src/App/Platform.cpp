/*
 * Answers what the platform lets a game do and passes requests on to SDL or the browser page.
 * Headless runs never reach the system: links are only logged, and vibration and installing do
 * nothing. Vibration and installing have an effect in Emscripten builds alone.
 */
#include "engine/App/Platform.hpp"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>

#include "engine/Core/Engine.hpp"

namespace engine {

bool Platform::CanQuit(const Engine& engine) { return engine.Options().canQuit; }

namespace {
// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool Platform::IsWebLink(const std::string& url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses spaces, control characters and DEL; bytes above 0x7f, as in UTF-8 text, pass.
    return u > 0x20 && u != 0x7f;
  });
  // A host must follow the scheme.
  return plain && rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool Platform::OpenURL(Engine& engine, const std::string& url) {
  if (!IsWebLink(url)) {
    engine.GetLog().Warning("refused to open '" + url + "': only http and https links are opened");
    return false;
  }
  if (engine.Options().headless) {
    // Counts as opened, so game code takes the same path as with a real browser.
    engine.GetLog().Info("open link " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine.GetLog().Warning("could not open '" + url + "': " + SDL_GetError());
    return false;
  }
  return true;
}

void Platform::Vibrate(Engine& engine, int milliseconds) {
  if (engine.Options().headless || milliseconds <= 0) return;
#ifdef __EMSCRIPTEN__
  // Browsers without a vibrator (and iPhones) lack the call or refuse it.
  EM_ASM(
      {
        if (navigator.vibrate) try {
            navigator.vibrate($0);
          } catch (e) {
          }
      },
      milliseconds);
#endif
}

bool Platform::CanInstall(const Engine& engine) {
  if (engine.Options().headless) return false;
#ifdef __EMSCRIPTEN__
  // A page that does not define the function counts as unable to install.
  return EM_ASM_INT({ return Module.warplingCanInstall && Module.warplingCanInstall() ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

bool Platform::Install(Engine& engine) {
  // Asked again here, so a caller that skipped CanInstall gets false rather than a call into the
  // page.
  if (!CanInstall(engine)) return false;
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return Module.warplingInstall() ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

}  // namespace engine
