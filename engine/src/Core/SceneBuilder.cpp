/*
 * Turns parsed scene and template JSON into objects inside a Scene, and refuses bad input with a
 * LoadError that says where it stands. A build walks the nodes recursively, makes the objects,
 * reads their properties and component fields through FieldReader and the codecs, and queues
 * references to other objects as fixups. Once the tree stands the fixups run, then world ranges
 * and the physics count are checked. Reader, builder and fixups share one LoadContext, whose
 * current scope decides which names a reference can see. If a step fails, the objects of the build
 * leave the scene before the error goes on.
 */
#include "ObjectPath.hpp"
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "Core/JsonReader.hpp"
#include "LoadContext.hpp"
#include "engine/Core/Assets.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Core/Scene.hpp"
#include "engine/Core/SceneObject.hpp"
#include "engine/Physics/Collider.hpp"
#include "engine/Physics/Rigidbody.hpp"
#include "engine/World/Tilemap.hpp"

namespace engine {

namespace {
// The reader carries its JSON as an untyped pointer, so it may only be made over a Json. It owns
// nothing: the document has to outlive the reader and the fixups that copied it.
const Json& J(const void* p) { return *static_cast<const Json*>(p); }

std::string Brief(const Json& v) { return JsonBrief(v); }

const std::set<std::string> OBJECT_KEYS = {"name",     "template", "tag",        "layer",    "active",   "position",
                                           "rotation", "scale",    "components", "children", "overrides"};
// What an override may set on an object. Structure such as 'children' or 'components' is left out,
// so an override cannot reshape the tree.
const std::set<std::string> PROPERTY_KEYS = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

}  // namespace

// ---------------------------------------------------------------- FieldReader

bool FieldReader::IsNull() const { return J(value_).is_null(); }
bool FieldReader::IsArray() const { return J(value_).is_array(); }
bool FieldReader::IsString() const { return J(value_).is_string(); }
bool FieldReader::IsNumber() const { return J(value_).is_number(); }
bool FieldReader::IsBool() const { return J(value_).is_boolean(); }
bool FieldReader::IsInteger() const { return J(value_).is_number_integer(); }
bool FieldReader::IsObject() const { return J(value_).is_object(); }
// A value that is not an object gives an empty list, not an error.
std::vector<std::string> FieldReader::Keys() const {
  std::vector<std::string> keys;
  if (J(value_).is_object())
    for (auto& [k, v] : J(value_).items()) keys.push_back(k);
  return keys;
}
bool FieldReader::Has(const std::string& key) const { return J(value_).is_object() && J(value_).contains(key); }
// Member and At lengthen where_ at each step, so an error deep in a value names its whole way
// down, such as "field 'path'.points[2]".
FieldReader FieldReader::Member(const std::string& key) const {
  if (!Has(key)) Fail("missing '" + key + "'");
  return FieldReader(&J(value_).at(key), *context_, where_ + "." + key);
}
// Json counts null as 0 and a single text or number as 1, so ask IsArray before using this as a
// list length.
size_t FieldReader::Size() const { return J(value_).size(); }
// The index must be below Size(): past the end Json throws its own exception, without the place
// that Fail adds.
FieldReader FieldReader::At(size_t index) const {
  return FieldReader(&J(value_).at(index), *context_, where_ + "[" + std::to_string(index) + "]");
}
// Never returns. The codecs and ResolvePath count on that and go on after a check as if it had
// passed.
void FieldReader::Fail(const std::string& message) const { throw LoadError(where_ + ": " + message); }

bool FieldReader::Bool() const {
  if (!J(value_).is_boolean()) Fail("expected true or false, got " + Brief(J(value_)));
  return J(value_).get<bool>();
}
int FieldReader::Int() const {
  const Json& v = J(value_);
  // 2.0 is stored as a float and refused here, though its value is whole.
  if (!v.is_number_integer()) Fail("expected a whole number, got " + Brief(v));
  // Above INT64_MAX the number is unsigned and would wrap when read as signed.
  if (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) Fail("number out of range: " + Brief(v));
  const auto n = v.get<int64_t>();
  // Catches the negative side too: -3000000000 is signed, so it passes the unsigned check above
  // and fails here.
  if (n < INT32_MIN || n > INT32_MAX) Fail("number out of range: " + Brief(v));
  return static_cast<int>(n);
}
float FieldReader::Float() const {
  const Json& v = J(value_);
  if (!v.is_number()) Fail("expected a number, got " + Brief(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) Fail("expected a finite number");
  // 1e39 is a finite double but no float: it would become infinity.
  if (!std::isfinite(static_cast<float>(d))) Fail("number out of range: " + Brief(v));
  return static_cast<float>(d);
}
std::string FieldReader::String() const {
  if (!J(value_).is_string()) Fail("expected a text, got " + Brief(J(value_)));
  return J(value_).get<std::string>();
}
Assets& FieldReader::GetAssets() const { return context_->assets; }
Engine& FieldReader::GetEngine() const { return context_->engine; }

// The first part is looked up by name among the members of a scope, innermost scope first, and the
// other parts by FindChild from there. "Door/Panel" finds the one member named Door, then its
// child Panel.
SceneObject* ResolvePath(const std::string& path, Scope* scope, const FieldReader& r) {
  const auto parts = SplitPath(path);
  // "/Panel" splits into an empty part and "Panel", so a leading slash is refused like an empty
  // text.
  if (parts.empty() || parts[0].empty()) r.Fail("empty object reference");
  for (Scope* s = scope; s; s = s->outer) {
    std::vector<SceneObject*> found;
    for (auto* o : s->members)
      if (o->GetName() == parts[0]) found.push_back(o);
    if (found.empty()) continue;
    // The innermost scope that knows the name decides. Two matches there are an error even if a
    // scope further out has exactly one.
    if (found.size() > 1)
      r.Fail("reference '" + path + "' is ambiguous: " + std::to_string(found.size()) + " objects are named '" +
             parts[0] + "'");
    SceneObject* o = found[0];
    for (size_t i = 1; i < parts.size(); ++i) {
      o = o->FindChild(parts[i]);
      // A missing child fails at once; outer scopes are not tried with the same path.
      if (!o) r.Fail("no object at '" + path + "'");
    }
    return o;
  }
  r.Fail("no object named '" + path + "'");
}

// Only the text is read now. The lookup waits for ResolveFixups, because the target may stand
// later in the file and not exist yet.
void FieldReader::ResolveObject(std::function<void(SceneObject*)> assign) const {
  const std::string path = String();
  // Captured now, since context_.scope changes as templates are entered and left, and the fixup
  // must search the scope the field was read in.
  Scope* scope = context_->scope;
  FieldReader self = *this;
  context_->fixups.push_back(
      [path, scope, self, assign = std::move(assign)] { assign(ResolvePath(path, scope, self)); });
}

// ---------------------------------------------------------------- codecs

void FieldCodec<Color>::Read(const FieldReader& r, Color& v) {
  if (r.IsString()) {
    const std::string s = r.String();
    // Reads the two digits at i, so the length check below has to come before the first call.
    // "#ff8000" gives 255/255 = 1, 128/255 = about 0.5, and 0, with alpha 1. The digit check is
    // needed because stoi would accept "+f" and stop quietly at a bad second digit.
    auto hex = [&](size_t i) {
      const std::string h = s.substr(i, 2);
      if (h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) r.Fail("bad colour '" + s + "'");
      return static_cast<float>(std::stoi(h, nullptr, 16)) / 255.0f;
    };
    if (s.size() != 7 && s.size() != 9) r.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got '" + s + "'");
    if (s[0] != '#') r.Fail("a colour starts with '#'");
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  if (!r.IsArray() || r.Size() < 3 || r.Size() > 4) r.Fail("expected a colour \"#rrggbb\" or [r, g, b, a]");
  v = {r.At(0).Float(), r.At(1).Float(), r.At(2).Float(), r.Size() == 4 ? r.At(3).Float() : 1.0f};
}

void FieldCodec<LayerMask>::Read(const FieldReader& r, LayerMask& v) {
  // Starting from zero replaces the old mask. Layers 0 and 3 give 1 | 8 = 9, a repeated name
  // changes nothing, and an empty list leaves no layer set.
  v.bits = 0;
  auto add = [&](const FieldReader& e) {
    const std::string name = e.String();
    const int layer = r.GetAssets().Project().LayerIndex(name);
    if (layer < 0) e.Fail("unknown layer '" + name + "'");
    v.bits |= 1u << layer;
  };
  if (r.IsString()) add(r);
  else if (r.IsArray())
    for (size_t i = 0; i < r.Size(); ++i) add(r.At(i));
  else r.Fail("expected a layer name or a list of layer names");
}

void FieldCodec<TemplateRef>::Read(const FieldReader& r, TemplateRef& v) {
  if (r.IsNull()) {
    v = {};
    return;
  }
  const std::string name = r.String();
  if (!r.GetAssets().HasTemplate(name)) r.Fail("unknown template '" + name + "'");
  // Points at the template that GetTemplate hands out, not at a copy, so v is valid only as long
  // as that object is.
  v.asset = &r.GetAssets().GetTemplate(name);
}

// ---------------------------------------------------------------- builder

Json ParseJsonFile(const std::filesystem::path& path, const std::string& label) {
  try {
    return ReadJsonFile(path);
  } catch (const JsonReadError& e) {
    // Rethrown as LoadError, the type the loading code catches, with the label in front to name
    // the file.
    throw LoadError(label + ": " + e.what());
  }
}

Json ParseJsonString(const std::string& text, const std::string& label) {
  try {
    return ParseJsonText(text);
  } catch (const JsonReadError& e) {
    throw LoadError(label + ": " + e.what());
  }
}

std::string ReadAssetFile(const std::filesystem::path& path, const std::string& label) {
  try {
    return ReadFileBytes(path);
  } catch (const JsonReadError& e) {
    throw LoadError(label + ": " + e.what());
  }
}

SceneBuilder::SceneBuilder(Engine& engine, Scene& scene)
    : engine_(engine), scene_(scene), context_(engine, engine.GetAssets()) {}

// Takes back what this build added and nothing else. built_ lists parents before their children,
// which is why it is walked from the end.
void SceneBuilder::Discard() {
  // Children before parents, so each object is unlinked before it goes.
  for (auto it = built_.rbegin(); it != built_.rend(); ++it) {
    SceneObject* o = *it;
    if (o->parent_) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    }
    // The scene owns its objects, so erasing the entry destroys o. The unlinking from the parent
    // above has to come first, as it reads o->parent_.
    auto& objects = scene_.objects_;
    objects.erase(std::remove_if(objects.begin(), objects.end(), [o](auto& p) { return p.get() == o; }), objects.end());
  }
  built_.clear();
  builtWhere_.clear();
}

// Judges world values, so it runs when all parents are set. A child at 2000 under a parent scaled
// by 1000 lands at 2000000 and is refused, though both numbers look harmless on their own.
void SceneBuilder::CheckBuilt() {
  auto fine = [](float v) { return std::isfinite(v) && std::fabs(v) <= MAX_WORLD_EXTENT; };
  auto fine2 = [&](Vec2 v) { return fine(v.x) && fine(v.y); };
  const std::string range = "out of range in the world, its parents' place and scale included (at most 1e6)";
  // Counts the whole scene and not just built_, so templates spawned one after another still meet
  // the limit. An object with a Rigidbody and a BoxCollider counts as two.
  size_t volumes = 0;
  for (const auto& o : scene_.Objects())
    for (auto& c : o->GetAllComponents())
      volumes += dynamic_cast<Collider*>(c.get()) || dynamic_cast<Rigidbody*>(c.get());
  for (size_t i = 0; i < built_.size(); ++i) {
    const SceneObject& o = *built_[i];
    const std::string& where = builtWhere_[i];
    const Vec3 p = o.GetPosition();
    if (!fine(p.x) || !fine(p.y) || !fine(p.z)) throw LoadError(where + ", 'position': " + range);
    const Vec3 s = o.GetLossyScale();
    if (!fine(s.x) || !fine(s.y) || !fine(s.z)) throw LoadError(where + ", 'scale': " + range);
    if (!std::isfinite(o.GetRotation()) || std::fabs(o.GetRotation()) > 1e9f)
      throw LoadError(where + ", 'rotation': " + range);
    // Only the size matters here, not the mirroring. Without fabs a scale of (-3, 1) would give a
    // circle the factor 1 instead of 3.
    const Vec2 scale{std::fabs(s.x), std::fabs(s.y)};
    for (auto& c : o.GetAllComponents()) {
      auto* collider = dynamic_cast<Collider*>(c.get());
      if (!collider) continue;
      const std::string at = where + ", component '" + c->GetDescription().name + "'";
      const Vec2 offset = collider->GetOffset();
      if (!fine2({offset.x * scale.x, offset.y * scale.y})) throw LoadError(at + ", field 'offset': " + range);
      if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
        if (!fine2({box->GetSize().x * scale.x, box->GetSize().y * scale.y}))
          throw LoadError(at + ", field 'size': " + range);
      } else if (auto* tiles = dynamic_cast<Tilemap*>(collider)) {
        // A map 500 cells wide, with cells of 2 and a scale of 3, spans 500 * 2 * 3 = 3000.
        const float cs = tiles->CellSize();
        if (!fine2({tiles->Width() * cs * scale.x, tiles->Height() * cs * scale.y}))
          throw LoadError(at + ", field 'rows': the map is " + range);
      } else if (auto* circle = dynamic_cast<CircleCollider*>(collider)) {
        // A circle grows with the larger axis: radius 2 at scale (3, 1) is checked as 6.
        if (!fine(circle->GetRadius() * std::max(scale.x, scale.y))) throw LoadError(at + ", field 'radius': " + range);
      }
    }
  }
  if (volumes > MAX_SCENE_VOLUMES)
    throw LoadError((builtWhere_.empty() ? std::string("the scene") : builtWhere_[0]) + ": the scene would hold " +
                    std::to_string(volumes) + " physics bodies and colliders, more than the " +
                    std::to_string(MAX_SCENE_VOLUMES) + " a scene may hold");
}

// The shape of the root is checked before any object is made. The returned pointers list parents
// before children and stay owned by the scene; the caller still has to activate them.
std::vector<SceneObject*> SceneBuilder::BuildScene(const SceneDocument& document) {
  const Json& root = document.root;
  if (!root.is_object()) throw LoadError(document.file + ": a scene file holds one JSON object");
  for (auto& [key, value] : root.items())
    if (key != "objects" && key != "name") throw LoadError(document.file + ": unknown key '" + key + "'");
  if (!root.contains("objects") || !root["objects"].is_array())
    throw LoadError(document.file + ": 'objects' must be a list");
  auto* scope = new Scope();
  context_.scope = scope;
  // Keeps the scope alive until ResolveFixups has run, since the fixups hold a raw pointer to it.
  std::unique_ptr<Scope> owned(scope);
  try {
    for (const Json& node : root["objects"]) BuildObject(node, nullptr, document.file, *scope);
    ResolveFixups();
    CheckBuilt();
  } catch (...) {
    Discard();
    throw;
  }
  return built_;
}

// Builds the template without a parent, then places it. The root's own position and rotation are
// replaced, while its scale stays as the template has it. The parent is set before CheckBuilt so
// that its place and scale count in the check.
SceneObject* SceneBuilder::BuildTemplate(const TemplateAsset& templ, Vec3 position, SceneObject* parent) {
  auto scope = std::make_unique<Scope>();
  context_.scope = scope.get();
  try {
    SceneObject* root = BuildObject(templ.root, nullptr, templ.file, *scope);
    root->SetLocalRotation(0);
    root->SetPosition(position);
    if (parent) root->SetParent(parent, true);
    ResolveFixups();
    CheckBuilt();
    return root;
  } catch (...) {
    // The scene may hold other objects by now; they stay, as only those in built_ are removed.
    Discard();
    throw;
  }
}

void SceneBuilder::ResolveFixups() {
  // Moved out first, so a callback that queued another fixup would not change the vector being
  // walked. The clear below is needed because a moved-from vector has no promised content.
  auto fixups = std::move(context_.fixups);
  context_.fixups.clear();
  for (auto& f : fixups) f();
}

// Writes only the keys that are present, so on a template instance the others keep the template's
// values. allowStructure is true for nodes of the tree and false for overrides, which get the
// shorter key list.
void SceneBuilder::ApplyObjectProperties(SceneObject& o, const Json& node, const std::string& where,
                                         bool allowStructure) {
  for (auto& [key, value] : node.items()) {
    if (!(allowStructure ? OBJECT_KEYS : PROPERTY_KEYS).count(key))
      throw LoadError(where + ": unknown key '" + key + "'");
  }
  LoadContext& ctx = context_;
  // Call it only for a key that contains() has found: on a const Json, operator[] with a missing
  // key is undefined.
  auto reader = [&](const char* key) { return FieldReader(&node[key], ctx, where + ", '" + key + "'"); };
  if (node.contains("name")) o.name_ = reader("name").String();
  if (node.contains("tag")) {
    const std::string tag = reader("tag").String();
    const auto& tags = engine_.GetAssets().Project().tags;
    // "Untagged" is accepted even if the project does not list it.
    if (tag != "Untagged" && std::find(tags.begin(), tags.end(), tag) == tags.end())
      reader("tag").Fail("unknown tag '" + tag + "' (the project's tags are in project.json)");
    o.tag_ = tag;
  }
  if (node.contains("layer")) {
    const std::string layer = reader("layer").String();
    const int index = engine_.GetAssets().Project().LayerIndex(layer);
    if (index < 0) reader("layer").Fail("unknown layer '" + layer + "'");
    o.layer_ = index;
  }
  if (node.contains("active")) o.activeSelf_ = reader("active").Bool();
  if (node.contains("position")) {
    Vec3 p;
    FieldCodec<Vec3>::Read(reader("position"), p);
    o.localPosition_ = p;
  }
  if (node.contains("rotation")) o.localRotation_ = reader("rotation").Float();
  if (node.contains("scale")) {
    FieldReader r = reader("scale");
    // A single number scales x and y alike and leaves z at 1: 2 becomes (2, 2, 1).
    if (r.IsNumber()) {
      const float s = r.Float();
      o.localScale_ = {s, s, 1};
    } else {
      Vec3 s;
      FieldCodec<Vec3>::Read(r, s);
      // Two numbers leave z at 1 as well: [2, 3] becomes (2, 3, 1).
      if (r.Size() == 2) s.z = 1;
      o.localScale_ = s;
    }
  }
}

// skipType is set for entries of a 'components' list, whose "type" has already picked the class.
// An override names the type in its key, so there "type" is looked up like any other field.
void SceneBuilder::LoadFields(Component& c, const Json& node, const std::string& where, bool skipType) {
  const auto& d = c.GetDescription();
  if (!node.is_object()) throw LoadError(where + ": expected an object of fields");
  for (auto& [key, value] : node.items()) {
    if (skipType && key == "type") continue;
    // Belongs to the component itself and is handled before the described fields, so a described
    // field of this name would never be reached.
    if (key == "enabled") {
      c.enabled_ = FieldReader(&value, context_, where + ", 'enabled'").Bool();
      continue;
    }
    const auto* field = d.FindField(key);
    if (!field) {
      std::string known;
      for (auto& f : d.fields) known += (known.empty() ? "" : ", ") + f.name;
      throw LoadError(where + ": unknown field '" + key + "'" +
                      (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
    }
    // Fields are set one by one, so an error leaves the earlier ones changed. That does no harm,
    // as the whole build is then discarded.
    field->load(c, FieldReader(&value, context_, where + ", field '" + key + "'"));
  }
}

void SceneBuilder::AddComponents(SceneObject& o, const Json& list, const std::string& file, const std::string& where) {
  if (!list.is_array()) throw LoadError(where + ": 'components' must be a list");
  for (const Json& node : list) {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
      throw LoadError(where + ": each component needs a \"type\"");
    const std::string type = node["type"].get<std::string>();
    const auto* d = ComponentRegistry::Instance().Find(type);
    // A type registered without a create function cannot be placed from a file and counts as
    // unknown.
    if (!d || !d->create) throw LoadError(where + ": unknown component type '" + type + "'");
    Component* c = o.AddComponent(*d);
    LoadFields(*c, node, where + ", component '" + type + "'", true);
  }
  (void)file;
}

// Makes the object for one node and then its children, recursively. A node with 'template' makes
// no object of its own: it builds the template's root in a new inner scope, changes that, and
// returns it.
SceneObject* SceneBuilder::BuildObject(const Json& node, SceneObject* parent, const std::string& file, Scope& scope) {
  const std::string parentPath = parent ? parent->GetName() + "/" : "";
  if (!node.is_object()) throw LoadError(file + ": object " + parentPath + "...: expected a JSON object");
  // A name of the wrong kind passes as unnamed here, just for the error text;
  // ApplyObjectProperties refuses it later.
  const std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
  const std::string where = file + ": object '" + parentPath + (name.empty() ? "(unnamed)" : name) + "'";
  for (auto& [key, value] : node.items())
    if (!OBJECT_KEYS.count(key)) throw LoadError(where + ": unknown key '" + key + "'");

  SceneObject* o = nullptr;
  if (node.contains("template")) {
    if (!node["template"].is_string()) throw LoadError(where + ": 'template' must be a template name");
    const std::string templName = node["template"].get<std::string>();
    if (!context_.assets.HasTemplate(templName)) throw LoadError(where + ": unknown template '" + templName + "'");
    // Counts templates open inside one another, not all that are used: sixteen levels pass, the
    // seventeenth fails. Without it a template that contains itself would recurse without end.
    if (++context_.depth > 16) throw LoadError(where + ": templates nest too deep (a template that contains itself?)");
    const TemplateAsset& templ = context_.assets.GetTemplate(templName);
    auto inner = std::make_unique<Scope>();
    inner->outer = &scope;
    Scope* innerScope = inner.get();
    // Fixups queued inside the template run long after this call returns, so scopes_ has to keep
    // their scope alive.
    scopes_.push_back(std::move(inner));
    Scope* saved = context_.scope;
    context_.scope = innerScope;
    o = BuildObject(templ.root, parent, templ.file, *innerScope);
    // Restored before the node's own components and overrides are read: their references belong to
    // the outer scope.
    context_.scope = saved;
    --context_.depth;
    // Lets outer references reach into the instance. With two instances that each hold a "Panel",
    // that name is ambiguous outside but still clear within each one.
    for (auto* m : innerScope->members) scope.members.push_back(m);
    const std::string instWhere = where + " (template '" + templName + "')";
    // The order matters: the node's properties replace the template's, its components are added,
    // and overrides come last, so they can reach the added components too.
    ApplyObjectProperties(*o, node, instWhere, true);
    if (node.contains("components")) AddComponents(*o, node["components"], file, instWhere);
    if (node.contains("overrides")) ApplyOverrides(*o, node["overrides"], file, instWhere);
  } else {
    if (scene_.objects_.size() >= MAX_SCENE_OBJECTS)
      throw SceneFullError(where + ": the scene would hold more than " + std::to_string(MAX_SCENE_OBJECTS) +
                           " objects (templates that fan out?)");
    int depth = 0;
    // Counts ancestors across template borders, since a template's root gets the outer parent.
    // With a limit of 3, an object with three ancestors is refused.
    for (const SceneObject* p = parent; p; p = p->GetParent()) ++depth;
    if (depth >= MAX_OBJECT_DEPTH)
      throw LoadError(where + ": objects nest more than " + std::to_string(MAX_OBJECT_DEPTH) + " deep");
    auto owned = std::unique_ptr<SceneObject>(new SceneObject());
    o = owned.get();
    o->scene_ = &scene_;
    o->instanceId_ = engine_.NextInstanceId();
    scene_.objects_.push_back(std::move(owned));
    // Recorded before any property is read, so that Discard finds the object if reading throws.
    // builtWhere_ must grow in step, as CheckBuilt uses one index for both.
    built_.push_back(o);
    builtWhere_.push_back(where);
    if (parent) {
      o->parent_ = parent;
      parent->children_.push_back(o);
    }
    ApplyObjectProperties(*o, node, where, true);
    scope.members.push_back(o);
    if (node.contains("components")) AddComponents(*o, node["components"], file, where);
  }
  if (node.contains("children")) {
    if (!node["children"].is_array()) throw LoadError(where + ": 'children' must be a list");
    // Children written on a template node hang under the template's root but join the outer scope.
    for (const Json& child : node["children"]) BuildObject(child, o, file, scope);
  }
  return o;
}

void SceneBuilder::ApplyOverrides(SceneObject& root, const Json& overrides, const std::string& file,
                                  const std::string& where) {
  if (!overrides.is_object()) throw LoadError(where + ": 'overrides' must be an object");
  for (auto& [key, value] : overrides.items()) {
    std::string path = key, type;
    const auto slash = key.rfind('/');
    const std::string last = slash == std::string::npos ? key : key.substr(slash + 1);
    // A last part that names a registered component type is taken as one, even if a child has the
    // same name. "Door/BoxCollider" changes the fields of that component on Door, "BoxCollider"
    // alone means the root, and "Door/Panel" sets properties of the child Panel.
    if (ComponentRegistry::Instance().Find(last)) {
      type = last;
      path = slash == std::string::npos ? "" : key.substr(0, slash);
    }
    SceneObject* target = &root;
    for (const auto& part : SplitPath(path)) {
      if (part.empty()) continue;
      target = target->FindChild(part);
      if (!target) throw LoadError(where + ": override '" + key + "': no child '" + part + "'");
    }
    if (type.empty()) {
      ApplyObjectProperties(*target, value, where + ", override '" + key + "'", false);
      continue;
    }
    Component* c = nullptr;
    // The first component of the type is taken; a second one of the same type cannot be reached by
    // an override.
    for (auto& comp : target->components_)
      if (comp->GetDescription().name == type) {
        c = comp.get();
        break;
      }
    if (!c) throw LoadError(where + ": override '" + key + "': the object has no " + type);
    LoadFields(*c, value, where + ", component '" + type + "'", false);
  }
  (void)file;
}

}  // namespace engine
