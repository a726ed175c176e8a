#pragma once
#include <string>

// Booleans in the settings store, as the integers 1 and 0. Anything above 0
// reads as true.
class PrefsCustom {
 public:
  static bool GetBool(const std::string& key, bool defaultValue);
  static bool GetBool(const std::string& key);
  static void SetBool(const std::string& key, bool value);
};
