/*
 * Gathers, for each component class, a table of what can be done to it by name: load a field,
 * inject a dependency, ask for a provided object, invoke an operation. Describer takes typed
 * member pointers and wraps them in lambdas on a plain Component&, so callers need not know the
 * concrete class. BuildDescription makes the table on first use, fills it through the class's
 * Describe and adds it to ComponentRegistry. WARPLING_COMPONENT declares the hooks and
 * WARPLING_REGISTER defines them and triggers the build during static initialisation. The lambdas
 * downcast with static_cast, so a description must only be used on components of its own type.
 */
#pragma once
#include <sstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Core/FieldCodecs.hpp"
#include "engine/Core/FieldReader.hpp"
#include "engine/Core/Handle.hpp"
#include "engine/Core/SceneObject.hpp"

namespace engine {

// One description per component type: its designer-set fields (for loading),
// its injected members and provider methods (for the game's container), and
// its named operations (for interface-button and animation-event bindings).
class ComponentDescription {
 public:
  // What a field's text means to tools that edit scenes (the Tiled map
  // converter shows object references as object links).
  enum class FieldKind { Value, ObjectRef, ObjectRefList };
  struct Field {
    std::string name;
    std::function<void(Component&, const FieldReader&)> load;
    FieldKind kind = FieldKind::Value;
  };
  enum class InjectKind { Field, Method, Property };
  // Which of the three functions is set depends on kind: Field sets hasValue and write, Property
  // only write, Method only call. The rest stay empty, and calling an empty std::function throws,
  // so look at kind first.
  struct InjectMember {
    InjectKind kind;
    std::string name;
    std::vector<std::type_index> types;                                    // one per parameter for a method
    std::function<bool(const Component&)> hasValue;                        // fields
    std::function<void(Component&, Component*)> write;                     // fields, properties
    std::function<void(Component&, const std::vector<Component*>&)> call;  // methods
  };
  struct ProvideMethod {
    std::string name;
    // type_index has no default constructor, so void stands in until Provide stores the declared
    // return type.
    std::type_index resultType = typeid(void);
    std::function<Component*(Component&)> call;
  };
  enum class ArgType { None, Bool, Int, Float, String };
  // Only the member that matches type carries the value. An operation's lambda reads the member
  // for its own parameter type without looking at type, so the caller must fill the one that
  // Operation::arg names: for a Bool operation, setting i to 1 still passes b, which is false.
  struct Argument {
    ArgType type = ArgType::None;
    bool b = false;
    int i = 0;
    float f = 0;
    std::string s;
  };
  struct Operation {
    std::string name;
    ArgType arg = ArgType::None;
    std::function<void(Component&, const Argument&)> invoke;
  };

  std::string name;
  std::type_index type = typeid(void);
  int executionOrder = 0;
  // Worked out from the class itself in BuildDescription, not set in Describe. An override
  // inherited from a class between Component and this one counts too.
  bool hasUpdate = false, hasPhysicsStep = false, hasLateUpdate = false;
  bool hasTriggerCallbacks = false;  // overrides OnTriggerEnter, Stay or Exit
  // Left empty for an abstract class, which can be described but not created.
  std::function<std::unique_ptr<Component>()> create;
  std::vector<Field> fields;
  std::vector<InjectMember> injects;
  std::vector<ProvideMethod> provides;
  std::vector<Operation> operations;

  const Field* FindField(const std::string& n) const;
  const Operation* FindOperation(const std::string& n) const;
};

// Every registered description, by name and by type.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();
  void Add(const ComponentDescription* description);
  const ComponentDescription* Find(const std::string& name) const;
  const ComponentDescription* Find(std::type_index type) const;
  // The registered name of a type, or its C++ name.
  std::string NameOf(std::type_index type) const;
  std::vector<const ComponentDescription*> All() const;

 private:
  // Plain pointers: BuildDescription allocates the descriptions and never frees them, so they stay
  // valid until the program ends.
  std::vector<const ComponentDescription*> all_;
};

// A class derived from Component converts at compile time. Any other class, such as an interface
// that a component also implements, is cross-cast at run time; it must be polymorphic, and the
// result is null when the object is no Component.
template <class S> inline Component* AsComponent(S* s) {
  if constexpr (std::is_base_of_v<Component, S>) return s;
  else return dynamic_cast<Component*>(s);
}

// Fills a description from a class's static Describe(Describer<T>&).
template <class T> class Describer {
  // Stream formatting keeps error messages short: 0.5 gives "0.5", where std::to_string would give
  // "0.500000".
  static std::string FormatBound(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
  // The KindOf overloads choose by type alone; the argument is a null pointer, so no M is
  // constructed. This general one loses to the two more specialised ones below whenever they
  // match.
  template <class M> static ComponentDescription::FieldKind KindOf(M*) {
    return ComponentDescription::FieldKind::Value;
  }
  template <class C> static ComponentDescription::FieldKind KindOf(Ref<C>*) {
    return ComponentDescription::FieldKind::ObjectRef;
  }
  template <class C> static ComponentDescription::FieldKind KindOf(std::vector<Ref<C>>*) {
    return ComponentDescription::FieldKind::ObjectRefList;
  }

 public:
  explicit Describer(ComponentDescription& d) : d_(d) {}

  Describer& ExecutionOrder(int order) {
    d_.executionOrder = order;
    return *this;
  }

  // B may be a base of T, because a pointer to an inherited member has the base's type.
  // FieldCodec<M> does the reading, so each field type needs a codec.
  template <class M, class B> Describer& Field(const char* name, M B::*member) {
    static_assert(std::is_base_of_v<B, T>, "a field of this class or of a base");
    d_.fields.push_back(
        {name, [member](Component& c, const FieldReader& r) { FieldCodec<M>::Read(r, static_cast<T&>(c).*member); },
         KindOf(static_cast<M*>(nullptr))});
    return *this;
  }

  // A number field refused outside [lo, hi] with the field named (values
  // the physics or the drawing would choke on).
  struct Range {
    double lo, hi;
  };
  template <class M, class B> Describer& Field(const char* name, M B::*member, Range range) {
    static_assert(std::is_arithmetic_v<M>, "a range is for number fields");
    // The plain overload appends the entry, and its loader is then taken back out and wrapped.
    // This relies on the new field being the last in the list.
    Field(name, member);
    auto read = std::move(d_.fields.back().load);
    d_.fields.back().load = [read = std::move(read), member, range](Component& c, const FieldReader& r) {
      read(c, r);
      const double v = static_cast<double>(static_cast<T&>(c).*member);
      // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
      // as well. The value is already stored in the member by now. With a range of 0 to 1, reading
      // 1.5 fails with "must be between 0 and 1".
      if (!(v >= range.lo && v <= range.hi))
        r.Fail("must be between " + FormatBound(range.lo) + " and " + FormatBound(range.hi));
    };
    return *this;
  }

  // A field refused, with the field named, when `problem` finds fault with the
  // value it read (it returns what is wrong, or nothing).
  template <class M, class B> Describer& Field(const char* name, M B::*member, std::string (*problem)(const M&)) {
    // Same wrapping as for a range. `problem` must be a real function pointer for M to be deduced;
    // a lambda without captures needs a + in front. An empty string from it means the value is
    // accepted.
    Field(name, member);
    auto read = std::move(d_.fields.back().load);
    d_.fields.back().load = [read = std::move(read), member, problem](Component& c, const FieldReader& r) {
      read(c, r);
      if (const std::string what = problem(static_cast<T&>(c).*member); !what.empty()) r.Fail(what);
    };
    return *this;
  }

  template <class S, class B> Describer& Inject(const char* name, Ref<S> B::*member) {
    static_assert(std::is_base_of_v<B, T>, "a member of this class or of a base");
    ComponentDescription::InjectMember m;
    m.kind = ComponentDescription::InjectKind::Field;
    m.name = name;
    m.types = {typeid(S)};
    m.hasValue = [member](const Component& c) { return static_cast<bool>(static_cast<const T&>(c).*member); };
    // S may be an interface unrelated to Component, hence the dynamic_cast. A null component, or
    // one that is not an S, clears the reference.
    m.write = [member](Component& c, Component* s) { static_cast<T&>(c).*member = s ? dynamic_cast<S*>(s) : nullptr; };
    d_.injects.push_back(std::move(m));
    return *this;
  }

  template <class... S> Describer& InjectMethod(const char* name, void (T::*method)(S*...)) {
    ComponentDescription::InjectMember m;
    m.kind = ComponentDescription::InjectKind::Method;
    m.name = name;
    // One type per parameter, in declaration order. The caller must pass its arguments in that
    // same order and number.
    m.types = {std::type_index(typeid(S))...};
    m.call = [method](Component& c, const std::vector<Component*>& args) {
      CallWith<S...>(static_cast<T&>(c), method, args, std::index_sequence_for<S...>{});
    };
    d_.injects.push_back(std::move(m));
    return *this;
  }

  template <class S> Describer& InjectProperty(const char* name, void (T::*setter)(S*)) {
    // There is no hasValue here: a setter alone cannot tell whether the property has been set
    // already.
    ComponentDescription::InjectMember m;
    m.kind = ComponentDescription::InjectKind::Property;
    m.name = name;
    m.types = {typeid(S)};
    m.write = [setter](Component& c, Component* s) { (static_cast<T&>(c).*setter)(s ? dynamic_cast<S*>(s) : nullptr); };
    d_.injects.push_back(std::move(m));
    return *this;
  }

  template <class R> Describer& Provide(const char* name, R* (T::*method)()) {
    // The type recorded is the declared R, not the dynamic type of the object returned. A null
    // from the method is passed on as null.
    d_.provides.push_back({name, typeid(R), [method](Component& c) -> Component* {
                             R* r = (static_cast<T&>(c).*method)();
                             return r ? AsComponent(r) : nullptr;
                           }});
    return *this;
  }

  Describer& Operation(const char* name, void (T::*method)()) {
    d_.operations.push_back(
        {name, ComponentDescription::ArgType::None,
         [method](Component& c, const ComponentDescription::Argument&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <class A> Describer& Operation(const char* name, void (T::*method)(A)) {
    using Arg = std::decay_t<A>;
    ComponentDescription::ArgType type;
    // bool has to be tested first because it also counts as an integral type. Decaying A
    // beforehand makes const std::string& and std::string both count as String.
    if constexpr (std::is_same_v<Arg, bool>) type = ComponentDescription::ArgType::Bool;
    else if constexpr (std::is_integral_v<Arg>) type = ComponentDescription::ArgType::Int;
    else if constexpr (std::is_floating_point_v<Arg>) type = ComponentDescription::ArgType::Float;
    else {
      static_assert(std::is_same_v<Arg, std::string>, "operation arguments are bool, int, float or string");
      type = ComponentDescription::ArgType::String;
    }
    d_.operations.push_back({name, type, [method](Component& c, const ComponentDescription::Argument& a) {
                               // The type tests repeat those above, so the member read agrees with
                               // the type recorded. Other integer types arrive through an int and
                               // double through a float, so they get no more range or precision
                               // than those.
                               if constexpr (std::is_same_v<Arg, bool>) (static_cast<T&>(c).*method)(a.b);
                               else if constexpr (std::is_integral_v<Arg>)
                                 (static_cast<T&>(c).*method)(static_cast<Arg>(a.i));
                               else if constexpr (std::is_floating_point_v<Arg>)
                                 (static_cast<T&>(c).*method)(static_cast<Arg>(a.f));
                               else (static_cast<T&>(c).*method)(a.s);
                             }});
    return *this;
  }

 private:
  // The index sequence pairs each S with its slot: for two parameters, S0 takes args[0] and S1
  // takes args[1]. The size of args is not checked, so it must hold at least one entry per
  // parameter. An entry of the wrong type becomes null.
  template <class... S, size_t... I>
  static void CallWith(T& t, void (T::*method)(S*...), const std::vector<Component*>& args, std::index_sequence<I...>) {
    (t.*method)(dynamic_cast<S*>(args[I])...);
  }
  // Needed only while Describe runs. The stored lambdas capture member and method pointers, not
  // the describer, which is a local of BuildDescription.
  ComponentDescription& d_;
};

template <class T> const ComponentDescription& BuildDescription(const char* name) {
  // The static local makes this run once per class, and later calls return the same object
  // whatever name they pass. Describe must not call the class's own Description(), since that
  // would re-enter this initialiser before it has finished.
  static const ComponentDescription* built = [name] {
    auto* d = new ComponentDescription();
    d->name = name;
    d->type = typeid(T);
    if constexpr (!std::is_abstract_v<T>) d->create = [] { return std::unique_ptr<Component>(new T()); };
    // A pointer to a member has the type of the class that declares it. If T only inherits
    // OnUpdate, the type is void (Component::*)() and the flag is false; an override changes the
    // class in that type and makes it true. The same test serves the other callbacks. Overrides
    // may be private because WARPLING_COMPONENT makes this function a friend.
    d->hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    d->hasPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
    d->hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
    using TriggerCallback = void (Component::*)(const TriggerContact&);
    d->hasTriggerCallbacks = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCallback> ||
                             !std::is_same_v<decltype(&T::OnTriggerStay), TriggerCallback> ||
                             !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCallback>;
    Describer<T> describer(*d);
    T::Describe(describer);
    // Added only after Describe has filled it, so the registry never receives a half-built
    // description.
    ComponentRegistry::Instance().Add(d);
    return d;
  }();
  return *built;
}

// Defined here rather than in the class because it needs the description machinery above. The
// static_cast relies on the untyped overload returning a component made from T's own description.
template <class T> T* SceneObject::AddComponent() { return static_cast<T*>(AddComponent(T::Description())); }

}  // namespace engine

// In the class body (any access section; leaves the section private):
//   WARPLING_COMPONENT(PlayerMovement)
#define WARPLING_COMPONENT(Type)                                                                  \
 public:                                                                                          \
  static const ::engine::ComponentDescription& Description();                                     \
  const ::engine::ComponentDescription& GetDescription() const override { return Description(); } \
                                                                                                  \
 private:                                                                                         \
  friend class ::engine::Describer<Type>;                                                         \
  friend const ::engine::ComponentDescription& ::engine::BuildDescription<Type>(const char*);     \
  static void Describe(::engine::Describer<Type>& d);

// In the class's .cpp, followed by the body of Describe:
//   WARPLING_REGISTER(PlayerMovement) { d.Field("moveSpeed", &PlayerMovement::moveSpeed); }
#define WARPLING_REGISTER(Type)                                                                                 \
  const ::engine::ComponentDescription& Type::Description() { return ::engine::BuildDescription<Type>(#Type); } \
  namespace {                                                                                                   \
  [[maybe_unused]] const ::engine::ComponentDescription& warpling_registered_##Type = Type::Description();      \
  }                                                                                                             \
  void Type::Describe([[maybe_unused]] ::engine::Describer<Type>& d)
