/*
 * Reads a click binding from scene data and runs it when asked. Reading checks the component type,
 * the operation and the argument's kind against the component registry, then leaves the target to
 * a callback that also checks the object carries that component. Invoking looks the component and
 * operation up again on the live object, so a target that has since gone is logged instead of
 * called.
 */
#include "engine/Core/Engine.hpp"
#include "engine/UI/Button.hpp"

namespace engine {

namespace {

const char* ArgName(ComponentDescription::ArgType t) {
  switch (t) {
    case ComponentDescription::ArgType::None:
      return "no argument";
    case ComponentDescription::ArgType::Bool:
      return "a true/false argument";
    case ComponentDescription::ArgType::Int:
      return "a whole-number argument";
    case ComponentDescription::ArgType::Float:
      return "a number argument";
    case ComponentDescription::ArgType::String:
      return "a text argument";
  }
  return "?";
}

// The first component of that type wins when an object has several; null means it has none.
Component* FindComponent(SceneObject& o, const std::string& type) {
  for (auto& c : o.GetAllComponents())
    if (c->GetDescription().name == type) return c.get();
  return nullptr;
}

}  // namespace

void FieldCodec<OperationBinding>::Read(const FieldReader& r, OperationBinding& v) {
  using Arg = ComponentDescription::ArgType;
  if (!r.IsObject()) r.Fail("expected {\"target\", \"component\", \"operation\", \"argument\"}");
  for (const auto& key : r.Keys())
    if (key != "target" && key != "component" && key != "operation" && key != "argument")
      r.Fail("unknown key '" + key + "' (known: target, component, operation, argument)");
  v = {};
  v.component = r.Member("component").String();
  v.operation = r.Member("operation").String();
  const ComponentDescription* type = ComponentRegistry::Instance().Find(v.component);
  if (!type) r.Member("component").Fail("unknown component type '" + v.component + "'");
  const ComponentDescription::Operation* op = type->FindOperation(v.operation);
  if (!op) r.Member("operation").Fail(v.component + " has no operation '" + v.operation + "'");
  // An argument must be present exactly when the operation takes one, and the operation's
  // declaration decides how it is read.
  if (!r.Has("argument")) {
    if (op->arg != Arg::None) r.Fail(v.component + "." + v.operation + " needs " + ArgName(op->arg));
  } else {
    const FieldReader a = r.Member("argument");
    v.argument.type = op->arg;
    switch (op->arg) {
      case Arg::None:
        // There is no break here, so Fail must not return, or control would run on into the Bool
        // case.
        a.Fail(v.component + "." + v.operation + " takes no argument");
      case Arg::Bool:
        v.argument.b = a.Bool();
        break;
      case Arg::Int:
        v.argument.i = a.Int();
        break;
      case Arg::Float:
        v.argument.f = a.Float();
        break;
      case Arg::String:
        v.argument.s = a.String();
        break;
    }
  }
  const FieldReader target = r.Member("target");
  const std::string component = v.component;
  // The callback writes through a reference to v, so v must stay at its address until the object
  // is resolved.
  target.ResolveObject([&v, target, component](SceneObject* o) {
    if (!FindComponent(*o, component)) target.Fail("object '" + o->GetName() + "' has no " + component);
    v.target = o;
  });
}

void OperationBinding::Invoke(Engine& engine) const {
  const std::string what = component + "." + operation;
  SceneObject* o = target.Get();
  if (!o) {
    engine.GetLog().Error("click binding " + what + ": its target is gone");
    return;
  }
  Component* c = FindComponent(*o, component);
  const ComponentDescription::Operation* op = c ? c->GetDescription().FindOperation(operation) : nullptr;
  // A missing component and a missing operation both end here.
  if (!op) {
    engine.GetLog().Error("click binding " + what + ": '" + o->GetName() + "' has no " + component);
    return;
  }
  engine.Invoke(*c, operation.c_str(), [&] { op->invoke(*c, argument); });
}

}  // namespace engine
