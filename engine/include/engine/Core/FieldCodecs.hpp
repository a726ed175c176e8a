#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/FieldReader.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/Math.hpp"
#include "engine/Core/SceneObject.hpp"

namespace engine {

// How a designer-set field of type T is read from a scene file. Subsystems
// add specialisations for their own asset types (sprites, clips, ...).
template <class T, class Enable = void> struct FieldCodec {
  static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

template <> struct FieldCodec<bool> {
  static void Read(const FieldReader& r, bool& v) { v = r.Bool(); }
};
template <> struct FieldCodec<int> {
  static void Read(const FieldReader& r, int& v) { v = r.Int(); }
};
template <> struct FieldCodec<float> {
  static void Read(const FieldReader& r, float& v) { v = r.Float(); }
};
template <> struct FieldCodec<std::string> {
  static void Read(const FieldReader& r, std::string& v) { v = r.String(); }
};

template <> struct FieldCodec<Vec2> {
  static void Read(const FieldReader& r, Vec2& v) {
    if (!r.IsArray() || r.Size() != 2) r.Fail("expected [x, y]");
    v = {r.At(0).Float(), r.At(1).Float()};
  }
};
template <> struct FieldCodec<Vec3> {
  static void Read(const FieldReader& r, Vec3& v) {
    if (!r.IsArray() || r.Size() < 2 || r.Size() > 3) r.Fail("expected [x, y] or [x, y, z]");
    v = {r.At(0).Float(), r.At(1).Float(), r.Size() == 3 ? r.At(2).Float() : 0.0f};
  }
};
// "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
template <> struct FieldCodec<Color> { static void Read(const FieldReader& r, Color& v); };

template <class T> struct FieldCodec<std::vector<T>> {
  static void Read(const FieldReader& r, std::vector<T>& v) {
    if (!r.IsArray()) r.Fail("expected an array");
    v.assign(r.Size(), T{});
    for (size_t i = 0; i < r.Size(); ++i) FieldCodec<T>::Read(r.At(i), v[i]);
  }
};

// A reference to a scene object, by name or "Parent/Child" path; null for none.
template <> struct FieldCodec<Ref<SceneObject>> {
  static void Read(const FieldReader& r, Ref<SceneObject>& v) {
    if (r.IsNull()) {
      v = nullptr;
      return;
    }
    r.ResolveObject([&v](SceneObject* o) { v = o; });
  }
};

// A reference to a component: the named object's first component of that type.
template <class C> struct FieldCodec<Ref<C>, std::enable_if_t<!std::is_same_v<C, SceneObject>>> {
  static void Read(const FieldReader& r, Ref<C>& v) {
    if (r.IsNull()) {
      v = nullptr;
      return;
    }
    r.ResolveObject([&v, r](SceneObject* o) {
      C* c = o->GetComponent<C>();
      if (!c) r.Fail("object '" + o->GetName() + "' has no " + DemangledName(typeid(C)));
      v = c;
    });
  }
};

// A set of physics layers, written as a list of layer names.
struct LayerMask {
  uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};
template <> struct FieldCodec<LayerMask> { static void Read(const FieldReader& r, LayerMask& v); };

}  // namespace engine
