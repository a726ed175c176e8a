/*
 * Gives loaders typed, checked access to the fields of one parsed JSON object. Getters fetch
 * through Required or Optional, which record the key in used_, and then check its type and range.
 * Finish belongs after the last getter, since it compares the object's keys with that record.
 * Failures leave as a LoadError that starts with where_. The JSON is held by reference, so it must
 * outlive the reader.
 */
#pragma once
// Engine-private: reads one JSON object of an asset file strictly. Every key
// must be read (Finish() refuses the rest), every value must have the right
// type, and every error names the file, the object and the field.
#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <set>
#include <string>

#include "engine/Core/FieldReader.hpp"

namespace engine {

class StrictObject {
 public:
  using Json = nlohmann::json;

  StrictObject(const Json& value, std::string where) : value_(value), where_(std::move(where)) {
    if (!value_.is_object()) throw LoadError(where_ + ": expected a JSON object");
  }
  const std::string& Where() const { return where_; }
  // Only looks and does not mark the key as read: a key tested here but never fetched is still
  // refused by Finish.
  bool Has(const std::string& key) const { return value_.contains(key); }

  [[noreturn]] void Fail(const std::string& key, const std::string& message) const {
    throw LoadError(where_ + ": field '" + key + "': " + message);
  }
  [[noreturn]] void Fail(const std::string& message) const { throw LoadError(where_ + ": " + message); }

  const Json& Required(const std::string& key) {
    if (!value_.contains(key)) Fail(key, "missing");
    used_.insert(key);
    return value_.at(key);
  }
  // Null means the key is absent. A key present with a JSON null gives a pointer to that value, so
  // the typed getters reject it instead of taking the fallback.
  const Json* Optional(const std::string& key) {
    if (!value_.contains(key)) return nullptr;
    used_.insert(key);
    return &value_.at(key);
  }

  double Number(const std::string& key) { return AsNumber(key, Required(key)); }
  double Number(const std::string& key, double fallback) {
    const Json* v = Optional(key);
    return v ? AsNumber(key, *v) : fallback;
  }
  // A number within [lo, hi].
  double Number(const std::string& key, double fallback, double lo, double hi) {
    // The fallback passes through the same range test as a value from the file, and both bounds
    // are allowed values.
    const double n = Number(key, fallback);
    if (n < lo || n > hi) Fail(key, "must be between " + Text(lo) + " and " + Text(hi) + ", got " + Text(n));
    return n;
  }
  double RequiredNumber(const std::string& key, double lo, double hi) {
    const double n = Number(key);
    if (n < lo || n > hi) Fail(key, "must be between " + Text(lo) + " and " + Text(hi) + ", got " + Text(n));
    return n;
  }
  // A number that fits a float.
  float Float(const std::string& key) { return FitFloat(key, Number(key)); }
  float Float(const std::string& key, float fallback) { return FitFloat(key, Number(key, fallback)); }
  float FitFloat(const std::string& key, double n) const {
    // Tested before the cast, because converting a double outside float's range is undefined
    // behaviour.
    if (std::fabs(n) > FLT_MAX) Fail(key, "too large for a number of the game, got " + Text(n));
    return static_cast<float>(n);
  }
  bool Bool(const std::string& key, bool fallback) {
    const Json* v = Optional(key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "expected true or false");
    return v->get<bool>();
  }
  std::string String(const std::string& key) {
    const Json& v = Required(key);
    if (!v.is_string()) Fail(key, "expected a text");
    return v.get<std::string>();
  }
  std::string String(const std::string& key, const std::string& fallback) {
    const Json* v = Optional(key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(key, "expected a text");
    return v->get<std::string>();
  }
  const Json& Array(const std::string& key) {
    const Json& v = Required(key);
    if (!v.is_array()) Fail(key, "expected a list");
    return v;
  }
  const Json& Object(const std::string& key) {
    const Json& v = Required(key);
    if (!v.is_object()) Fail(key, "expected an object");
    return v;
  }

  // Refuses keys nobody read: a misspelt field is an error, not a default.
  void Finish() const {
    // Covers this object's own keys only; nested objects and list entries need a reader of their
    // own.
    for (auto& [key, v] : value_.items())
      if (!used_.count(key)) Fail(key, "unknown field");
  }

 private:
  double AsNumber(const std::string& key, const Json& v) const {
    if (!v.is_number()) Fail(key, "expected a number");
    const double d = v.get<double>();
    // NaN has to stop here: it compares false with both bounds, so the range checks would let it
    // through.
    if (!std::isfinite(d)) Fail(key, "expected a finite number");
    return d;
  }
  // std::to_string writes six decimals, which are trimmed for messages: 0.5 goes from "0.500000"
  // to "0.5", and 10 from "10.000000" to "10." to "10". The point stops the loop before it eats
  // zeros of the whole part.
  static std::string Text(double d) {
    std::string s = std::to_string(d);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const Json& value_;
  std::string where_;
  std::set<std::string> used_;
};

}  // namespace engine
