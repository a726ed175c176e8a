#pragma once
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A scene, template or asset file that cannot be loaded; the message names
// the file, object, component and field.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The scene already holds as many objects as it may.
class SceneFullError : public LoadError {
 public:
  using LoadError::LoadError;
};

class SceneObject;
class Assets;
class Engine;
class LoadContext;

// Reads one designer-set value from a scene or template file. Any mismatch
// raises LoadError naming the file, object, component and field.
class FieldReader {
 public:
  // `where` names the field for messages: "file: object 'X', component 'Y', field 'z'".
  FieldReader(const void* value, LoadContext& context, std::string where)
      : value_(value), context_(&context), where_(std::move(where)) {}

  bool IsNull() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool IsBool() const;
  bool IsInteger() const;
  bool IsObject() const;
  // Objects only: the keys in file order, and one member by key.
  std::vector<std::string> Keys() const;
  bool Has(const std::string& key) const;
  FieldReader Member(const std::string& key) const;  // Fail()s when missing
  size_t Size() const;                               // arrays only
  FieldReader At(size_t index) const;                // arrays only

  bool Bool() const;
  int Int() const;
  float Float() const;
  std::string String() const;

  // Object references are written by name (or "Parent/Child" path) and
  // resolved once every object of the file exists.
  void ResolveObject(std::function<void(SceneObject*)> assign) const;
  Assets& GetAssets() const;
  Engine& GetEngine() const;
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const void* value_;
  LoadContext* context_;
  std::string where_;
};

}  // namespace engine
