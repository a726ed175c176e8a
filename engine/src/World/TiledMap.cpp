/*
 * Converts a level between the game's scene JSON and a Tiled map, in both directions. Writer turns
 * tilemap objects into tile layers and the rest into points on one object layer; what Tiled has no
 * place for, such as component fields, the grid origin or a ground's index, travels as custom
 * properties. Reader undoes this and puts the grounds back among the objects. Both gather shared
 * facts such as the grid, ids and tile characters before the steps that need them, and a bad input
 * ends in a LoadError carrying the caller's label.
 */
#include "World/TiledMap.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>

#include "Core/JsonReader.hpp"
#include "engine/Core/ComponentDescription.hpp"
#include "engine/Core/FieldReader.hpp"

namespace engine {

using Json = nlohmann::json;

namespace {

// Values Tiled has no type for (lists, objects, null) travel as JSON text in
// a string property whose name ends so.
const std::string JSON_SUFFIX = " (json)";

// A ground is an object whose single component is a Tilemap with a rows list. One with a template,
// children, overrides or a second component becomes a map point instead, because a tile layer
// could not carry those.
bool IsTileLayerObject(const Json& o) {
  if (!o.is_object() || o.contains("template") || o.contains("children") || o.contains("overrides")) return false;
  if (!o.contains("components") || !o["components"].is_array() || o["components"].size() != 1) return false;
  const Json& c = o["components"][0];
  return c.is_object() && c.contains("type") && c["type"] == "Tilemap" && c.contains("rows") && c["rows"].is_array();
}

// Pixels and world units go through doubles; rounding to a millionth gives
// back the number that was written (0.1 stays 0.1, 3 stays 3).
Json Tidy(double v) {
  const double r = std::round(v * 1e6) / 1e6;
  // Whole results are stored as integers, so 2.9999999996 rounds to 3 and is written as 3, not
  // 3.0. The 1e15 limit keeps the cast within int64_t.
  if (r == std::floor(r) && std::fabs(r) < 1e15) return static_cast<int64_t>(r);
  return r;
}

// A whole number within [lo, hi] into `out`; false for anything else.
bool WholeIn(const Json& v, int64_t lo, int64_t hi, int64_t& out) {
  if (!v.is_number_integer()) return false;
  // The JSON library keeps unsigned numbers apart; one above INT64_MAX would not fit the signed
  // cast below, so it is refused first.
  if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
  const int64_t n = v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
  if (n < lo || n > hi) return false;
  out = n;
  return true;
}

// Coordinates far beyond any level are typos, and would not survive the trip.
constexpr double MAX_COORDINATE = 1e9;

// Unregistered types and fields count as plain values, so a scene with an unknown component still
// converts, only without object links.
ComponentDescription::FieldKind KindOf(const std::string& componentType, const std::string& field) {
  if (const auto* d = ComponentRegistry::Instance().Find(componentType))
    if (const auto* f = d->FindField(field)) return f->kind;
  return ComponentDescription::FieldKind::Value;
}

// Meant for one Run: its members fill up as the conversion goes on. It keeps a reference to the
// scene, which must outlive it.
class Writer {
 public:
  Writer(const Json& scene, const std::string& label) : scene_(scene), label_(label) {}

  Json Run() {
    if (!scene_.is_object() || !scene_.contains("objects") || !scene_["objects"].is_array())
      Fail("a scene holds an 'objects' list");
    const Json& objects = scene_["objects"];
    // The first ground decides the grid: its top-left cell is the map's corner.
    for (const Json& o : objects)
      if (IsTileLayerObject(o)) {
        const Json& t = o["components"][0];
        // Without a ground, or without these keys on it, the defaults stay: origin (0, 0) and cell
        // size 1.
        cellSize_ = t.contains("cellSize") && t["cellSize"].is_number() ? t["cellSize"].get<double>() : 1.0;
        if (o.contains("position") && o["position"].is_array() && o["position"].size() >= 2) {
          if (!o["position"][0].is_number() || !o["position"][1].is_number()) Fail("a position is [x, y] or [x, y, z]");
          originX_ = o["position"][0].get<double>();
          originY_ = o["position"][1].get<double>();
        }
        break;
      }
    // Written as a negated range test so that NaN fails too.
    if (!(cellSize_ > 0 && cellSize_ <= MAX_COORDINATE)) Fail("the ground's cell size must be above 0 and at most 1e9");
    if (!(std::fabs(originX_) <= MAX_COORDINATE && std::fabs(originY_) <= MAX_COORDINATE))
      Fail("the ground's position is too far out");
    // Ids first, so references can point forward.
    int id = 1;
    // Names are counted because a link by name must be unambiguous. If two objects are called
    // "Door", neither gets an entry in ids_, and fields naming "Door" stay plain text.
    std::map<std::string, int> count;
    for (const Json& o : objects)
      if (!IsTileLayerObject(o) && o.contains("name") && o["name"].is_string()) ++count[o["name"].get<std::string>()];
    for (const Json& o : objects)
      if (!IsTileLayerObject(o)) {
        if (o.contains("name") && o["name"].is_string() && count[o["name"].get<std::string>()] == 1)
          ids_[o["name"].get<std::string>()] = id;
        // Must number objects exactly as nextId does below: from 1, in list order, grounds left
        // out. Otherwise links would point at the wrong object.
        ++id;
      }

    Json layers = Json::array();
    Json placed = Json::array();
    int width = 0, height = 0;
    std::vector<std::pair<int, const Json*>> grounds;
    int index = 0, nextId = 1;
    for (const Json& o : objects) {
      // The index counts all objects, grounds included, so Reader can put each ground back where
      // it stood in the list.
      if (IsTileLayerObject(o)) grounds.push_back({index, &o});
      else placed.push_back(Object(o, nextId++));
      ++index;
    }
    for (auto& [i, o] : grounds) {
      const Json& rows = (*o)["components"][0]["rows"];
      // All tile layers share the size of the widest and tallest ground. Grounds 5 and 8
      // characters wide both get layers of width 8, and TileLayer pads the narrower one.
      height = std::max(height, static_cast<int>(rows.size()));
      for (const Json& r : rows) {
        if (!r.is_string()) Fail("ground rows are texts");
        // The width is counted in bytes, since one char stands for one tile.
        width = std::max(width, static_cast<int>(r.get<std::string>().size()));
      }
    }
    int layerId = 1;
    for (auto& [i, o] : grounds) layers.push_back(TileLayer(*o, i, width, height, layerId++));
    layers.push_back({{"id", layerId++},
                      {"name", "Objects"},
                      {"type", "objectgroup"},
                      {"draworder", "index"},
                      {"objects", placed},
                      {"opacity", 1},
                      {"visible", true},
                      {"x", 0},
                      {"y", 0}});

    // Built only now because the TileLayer calls above fill chars_ and may set tileSetName_. Tile
    // id t with firstgid 1 has the number t + 1, the same one Gid returned.
    Json tiles = Json::array();
    for (size_t t = 0; t < chars_.size(); ++t)
      tiles.push_back({{"id", t}, {"properties", {Prop("char", std::string(1, chars_[t]))}}});
    Json props = {Prop("originX", Tidy(originX_)), Prop("originY", Tidy(originY_)), Prop("cellSize", Tidy(cellSize_))};
    if (scene_.contains("name")) props.push_back(Prop("name", scene_["name"]));
    // Other top-level keys have no place in the map, so they are refused rather than dropped
    // silently.
    for (auto& [key, value] : scene_.items())
      if (key != "objects" && key != "name") Fail("unknown key '" + key + "'");
    // A level without grounds still gets a map of 1 by 1 cells.
    return {{"type", "map"},
            {"version", "1.8"},
            {"orientation", "orthogonal"},
            {"renderorder", "right-down"},
            {"infinite", false},
            {"width", std::max(width, 1)},
            {"height", std::max(height, 1)},
            {"tilewidth", TiledMap::TILE_PIXELS},
            {"tileheight", TiledMap::TILE_PIXELS},
            {"nextlayerid", layerId},
            {"nextobjectid", nextId},
            {"properties", props},
            {"tilesets",
             {{{"firstgid", 1},
               {"name", tileSetName_},
               {"tilewidth", TiledMap::TILE_PIXELS},
               {"tileheight", TiledMap::TILE_PIXELS},
               {"tilecount", chars_.size()},
               {"columns", 0},
               {"margin", 0},
               {"spacing", 0},
               {"grid",
                {{"orientation", "orthogonal"}, {"width", TiledMap::TILE_PIXELS}, {"height", TiledMap::TILE_PIXELS}}},
               {"tiles", tiles}}}},
            {"layers", layers}};
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const { throw LoadError(label_ + ": " + why); }

  // Picks the Tiled property type from the JSON value. A string becomes an object link only if its
  // field is an object reference and the name is unique in ids_; otherwise it stays text. Lists,
  // objects and null are dumped as JSON text under the suffixed name.
  Json Prop(const std::string& name, const Json& value,
            ComponentDescription::FieldKind kind = ComponentDescription::FieldKind::Value) {
    if (value.is_string() && kind == ComponentDescription::FieldKind::ObjectRef) {
      auto it = ids_.find(value.get<std::string>());
      if (it != ids_.end()) return {{"name", name}, {"type", "object"}, {"value", it->second}};
    }
    if (value.is_boolean()) return {{"name", name}, {"type", "bool"}, {"value", value}};
    // Must come before the general number test, which is true for integers as well.
    if (value.is_number_integer()) return {{"name", name}, {"type", "int"}, {"value", value}};
    if (value.is_number()) return {{"name", name}, {"type", "float"}, {"value", value}};
    if (value.is_string()) return {{"name", name}, {"type", "string"}, {"value", value}};
    return {{"name", name + JSON_SUFFIX}, {"type", "string"}, {"value", value.dump()}};
  }

  // Component entries carry their own 'type' key, which is already in the components list and so
  // skipped; overrides have no such key, so there a field called 'type' is kept.
  void Fields(Json& props, const std::string& prefix, const std::string& type, const Json& fields, bool skipType) {
    if (!fields.is_object()) Fail("component fields must be an object");
    for (auto& [f, v] : fields.items()) {
      if (skipType && f == "type") continue;
      // With prefix 'Panel/Button' and field 'f' the property is called 'Panel/Button.f'. Reader
      // splits it again at the last dot.
      props.push_back(Prop(prefix + "." + f, v, KindOf(type, f)));
    }
  }

  Json Object(const Json& o, int id) {
    if (!o.is_object()) Fail("every object is a JSON object");
    Json props = Json::array();
    double x = 0, y = 0;
    for (auto& [key, v] : o.items()) {
      if (key == "name" || key == "template") {
        if (!v.is_string()) Fail("'" + key + "' must be a text");
      } else if (key == "position") {
        if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number())
          Fail("a position is [x, y] or [x, y, z]");
        x = v[0].get<double>();
        y = v[1].get<double>();
        // A Tiled point has only x and y, so z travels as a property of its own.
        if (v.size() == 3) props.push_back(Prop("z", v[2]));
      } else if (key == "components") {
        std::set<std::string> types;
        std::string list;
        // In the simple form the components become a list such as 'Image,Button' and their fields
        // become properties such as 'Image.raycastTarget'. Fields are keyed by type, so this needs
        // every type to occur once. With a duplicate, a malformed entry or a template, the whole
        // list is kept as JSON text.
        bool simple = !o.contains("template") && v.is_array();
        if (simple)
          for (const Json& c : v) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string() ||
                !types.insert(c["type"].get<std::string>()).second) {
              simple = false;
              break;
            }
            list += (list.empty() ? "" : ",") + c["type"].get<std::string>();
          }
        if (!simple) {
          props.push_back(Prop("components", v));  // as JSON text
          continue;
        }
        props.push_back(Prop("components", list));
        for (const Json& c : v) Fields(props, c["type"].get<std::string>(), c["type"].get<std::string>(), c, true);
      } else if (key == "overrides") {
        if (!v.is_object()) Fail("'overrides' must be an object");
        for (auto& [path, fields] : v.items()) {
          // The part after the last slash is taken as the component type, used only to look up
          // field kinds; the property keeps the full path.
          const auto slash = path.rfind('/');
          const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
          Fields(props, path, last, fields, false);
        }
      } else {
        props.push_back(Prop(key, v));  // tag, layer, active, rotation, scale, children
      }
    }
    // Tells an object with no position from one placed at (0, 0), which would otherwise look the
    // same in the map.
    if (!o.contains("position")) props.push_back(Prop("unplaced", true));
    // Map pixels grow downwards from the ground's corner, so y is flipped. With origin (0, 10) and
    // cell size 2, an object at (4, 6) lies 2 tiles right and 2 tiles down.
    const double px = (x - originX_) / cellSize_ * TiledMap::TILE_PIXELS,
                 py = (originY_ - y) / cellSize_ * TiledMap::TILE_PIXELS;
    if (!(std::fabs(px) <= MAX_COORDINATE && std::fabs(py) <= MAX_COORDINATE))
      Fail("object '" + o.value("name", "") + "': its position is too far from the ground's corner");
    // The template's name goes into Tiled's type field, from which Reader takes it back.
    Json t = {{"id", id},
              {"name", o.value("name", "")},
              {"type", o.value("template", "")},
              {"x", Tidy(px)},
              {"y", Tidy(py)},
              {"width", 0},
              {"height", 0},
              {"point", true},
              {"rotation", 0},
              {"visible", true}};
    if (!props.empty()) t["properties"] = props;
    return t;
  }

  // Hands out tile numbers in order of first appearance, starting at 1 because 0 means no tile. A
  // row '.#.' gives 1, 2, 1 when it is the first one read.
  int Gid(char c) {
    auto it = std::find(chars_.begin(), chars_.end(), c);
    if (it == chars_.end()) {
      chars_.push_back(c);
      return static_cast<int>(chars_.size());
    }
    return static_cast<int>(it - chars_.begin()) + 1;
  }

  Json TileLayer(const Json& o, int index, int width, int height, int id) {
    const Json& tilemap = o["components"][0];
    if (o.contains("name") && !o["name"].is_string()) Fail("'name' must be a text");
    // The layer may be padded to the map's height, so rowCount keeps the ground's own number of
    // rows.
    Json props = {Prop("objectIndex", index), Prop("rowCount", tilemap["rows"].size())};
    // The ground's other keys, its position among them, go along as plain properties.
    for (auto& [key, v] : o.items())
      if (key != "name" && key != "components") props.push_back(Prop(key, v));
    // Used to choose the empty character when the tilemap has no solidChars of its own.
    std::string solid = "#";
    for (auto& [f, v] : tilemap.items()) {
      if (f == "type" || f == "rows") continue;
      if (f == "solidChars" && v.is_string()) solid = v.get<std::string>();
      // The map has a single tileset, so the first tileSet text other than 'ground' names it. Each
      // layer still keeps its own value as a property.
      if (f == "tileSet" && v.is_string() && tileSetName_ == "ground") tileSetName_ = v.get<std::string>();
      props.push_back(Prop("Tilemap." + f, v));
    }
    Json data = Json::array();
    char empty = 0;
    for (int r = 0; r < height; ++r) {
      // Rows below the ground's last one read as empty text and so become all zeros.
      const std::string row = r < static_cast<int>(tilemap["rows"].size()) ? tilemap["rows"][r].get<std::string>() : "";
      for (int c = 0; c < width; ++c) {
        // Cells past the row's end get 0, not the empty character, so Reader can restore the row's
        // length.
        if (c >= static_cast<int>(row.size())) {
          data.push_back(0);
          continue;
        }
        const char ch = row[static_cast<size_t>(c)];
        // Remembers the first character that is not solid: with '#' solid, the row '##.~' gives
        // '.'. Reader fills erased cells with it.
        if (!empty && solid.find(ch) == std::string::npos) empty = ch;
        data.push_back(Gid(ch));
      }
    }
    // A ground made only of solid characters falls back to '.'.
    props.push_back(Prop("emptyChar", std::string(1, empty ? empty : '.')));
    return {{"id", id},
            {"name", o.value("name", "")},
            {"type", "tilelayer"},
            {"width", width},
            {"height", height},
            {"x", 0},
            {"y", 0},
            {"opacity", 1},
            {"visible", true},
            {"data", data},
            {"properties", props}};
  }

  const Json& scene_;
  std::string label_;
  double originX_ = 0, originY_ = 0, cellSize_ = 1;
  // Holds only names that occur once, mapped to the object's id in the map.
  std::map<std::string, int> ids_;
  // A character's position plus one is its tile number, so entries must not be reordered or
  // removed.
  std::vector<char> chars_;
  std::string tileSetName_ = "ground";
};

// Fills the grid values, tile characters and names before it converts any layer. Like Writer, it
// keeps a reference to its input and serves one Run.
class Reader {
 public:
  Reader(const Json& map, const std::string& label) : map_(map), label_(label) {}

  Json Run() {
    if (!map_.is_object() || Text(map_, "type", "", "the map") != "map") Fail("not a Tiled map");
    if (Text(map_, "orientation", "", "the map") != "orthogonal") Fail("only orthogonal maps hold levels");
    if (Flag(map_, "infinite", false, "the map"))
      Fail("an infinite map cannot be a level: untick 'Infinite' in the map's properties");
    if (!map_.contains("layers") || !map_["layers"].is_array()) Fail("the map has no layers");
    const Json mapProps = Props(map_, "the map");
    originX_ = Number(mapProps, "originX", 0);
    originY_ = Number(mapProps, "originY", 0);
    cellSize_ = Number(mapProps, "cellSize", 1);
    if (!(cellSize_ > 0)) Fail("the map's cellSize must be above 0");
    // The map's own tile size is used, not TILE_PIXELS, so a map with tiles of another size still
    // lands on the right world positions.
    const double tileW = static_cast<double>(Whole(map_, "tilewidth", TiledMap::TILE_PIXELS, 1, 4096, "the map"));
    const double tileH = static_cast<double>(Whole(map_, "tileheight", TiledMap::TILE_PIXELS, 1, 4096, "the map"));
    if (!(tileW > 0) || tileW != tileH) Fail("tiles must be square");
    // World units per map pixel: cell size 2 and 32-pixel tiles give 0.0625.
    pixel_ = cellSize_ / tileW;
    ReadTileChars();

    // Names first: object properties point at ids.
    for (const Json& layer : map_["layers"]) {
      if (!layer.is_object()) Fail("every layer is a JSON object");
      const std::string where = "layer '" + Text(layer, "name", "", "a layer") + "'";
      if (Text(layer, "type", "", where) == "objectgroup" && layer.contains("objects")) {
        if (!layer["objects"].is_array()) Fail(where + ": 'objects' must be a list");
        for (const Json& o : layer["objects"]) {
          if (!o.is_object()) Fail(where + ": every map object is a JSON object");
          // Filled for all layers before any object is converted, so a link may point at an object
          // in a later layer.
          names_[static_cast<int>(Whole(o, "id", 0, 0, INT_MAX, where + ": an object"))] =
              Text(o, "name", "", where + ": an object");
        }
      }
    }

    Json objects = Json::array();
    std::vector<std::pair<int, Json>> grounds;
    for (const Json& layer : map_["layers"]) {
      const std::string type = layer.value("type", "");
      if (type == "tilelayer") grounds.push_back(TileLayer(layer));
      else if (type == "objectgroup") {
        if (!layer.contains("objects")) continue;
        for (const Json& o : layer["objects"]) objects.push_back(Object(o));
      } else {
        // Other layer kinds are refused, so their content does not vanish unnoticed.
        Fail("layer '" + layer.value("name", "") + "': a " + type + " layer has no place in a level");
      }
    }
    // Each index is a place in the finished list, so lower ones must be inserted first. Objects A
    // and B with grounds at 0 and 2 become ground, A, ground, B.
    std::stable_sort(grounds.begin(), grounds.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [index, o] : grounds) {
      // An index past the end is clamped, which appends the ground.
      const auto at = std::min<size_t>(static_cast<size_t>(std::max(index, 0)), objects.size());
      objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at), o);
    }
    Json scene = Json::object();
    if (mapProps.contains("name")) scene["name"] = mapProps["name"];
    scene["objects"] = objects;
    return scene;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const { throw LoadError(label_ + ": " + why); }

  // Typed reads: a value of the wrong kind is an error naming where and the field.
  std::string Text(const Json& o, const std::string& key, const std::string& fallback, const std::string& where) const {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_string()) Fail(where + ": '" + key + "' must be a text");
    return o[key].get<std::string>();
  }
  bool Flag(const Json& o, const std::string& key, bool fallback, const std::string& where) const {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_boolean()) Fail(where + ": '" + key + "' must be true or false");
    return o[key].get<bool>();
  }
  int64_t Whole(const Json& o, const std::string& key, int64_t fallback, int64_t lo, int64_t hi,
                const std::string& where) const {
    if (!o.contains(key)) return fallback;
    int64_t n = 0;
    if (!WholeIn(o[key], lo, hi, n))
      Fail(where + ": '" + key + "' must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return n;
  }
  double Real(const Json& o, const std::string& key, const std::string& where) const {
    if (!o.contains(key)) return 0;
    if (!o[key].is_number() || !(std::fabs(o[key].get<double>()) <= MAX_COORDINATE))
      Fail(where + ": '" + key + "' must be a number from -1e9 to 1e9");
    return o[key].get<double>();
  }

  double Number(const Json& props, const char* name, double fallback) const {
    if (!props.contains(name)) return fallback;
    if (!props[name].is_number() || !(std::fabs(props[name].get<double>()) <= MAX_COORDINATE))
      Fail(std::string("map property '") + name + "' must be a number from -1e9 to 1e9");
    return props[name].get<double>();
  }

  // Properties as an object, object links turned back into names.
  Json Props(const Json& owner, const std::string& where) const {
    Json out = Json::object();
    if (!owner.contains("properties")) return out;
    if (!owner["properties"].is_array()) Fail(where + ": properties must be a list");
    for (const Json& p : owner["properties"]) {
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
        Fail(where + ": a property needs a name and a value");
      std::string name = p["name"].get<std::string>();
      const std::string type = Text(p, "type", "string", where + ": property '" + name + "'");
      Json value = p["value"];
      // The name must be longer than the suffix, so something is left once the suffix is cut off.
      const bool jsonText = name.size() > JSON_SUFFIX.size() &&
                            name.compare(name.size() - JSON_SUFFIX.size(), JSON_SUFFIX.size(), JSON_SUFFIX) == 0;
      if (jsonText && type != "string")
        Fail(where + ": property '" + name + "' holds JSON text, so its type is string");
      if (type == "object") {
        int64_t id = 0;
        if (value.is_number_integer() && !WholeIn(value, 0, INT_MAX, id))
          Fail(where + ": property '" + name + "' links to no object");
        // Id 0 is Tiled's way of writing an unset link and becomes null. Any other id must belong
        // to a named object, since the scene refers to objects by name.
        if (id == 0) value = nullptr;
        else if (!names_.count(id) || names_.at(id).empty())
          Fail(where + ": property '" + name + "' links to object " + std::to_string(id) + ", which has no name");
        else value = names_.at(id);
      } else if (jsonText) {
        name.resize(name.size() - JSON_SUFFIX.size());
        if (!value.is_string()) Fail(where + ": property '" + name + "' holds JSON text");
        try {
          value = ParseJsonText(value.get<std::string>());
        } catch (const JsonReadError& e) {
          Fail(where + ": property '" + name + "' is " + e.what());
        }
      } else if (type == "float" && value.is_number()) {
        // Tidy removes rounding noise but turns 3.0 into the integer 3; the next line makes it a
        // float again, as the property's type says.
        value = Tidy(value.get<double>());
        if (value.is_number_integer()) value = value.get<double>();
      }
      // If two properties end up with the same name, the later one wins.
      out[name] = value;
    }
    return out;
  }

  void ReadTileChars() {
    // With no tilesets chars_ stays empty, and TileLayer then refuses any cell that is not 0.
    if (!map_.contains("tilesets") || !map_["tilesets"].is_array()) return;
    for (const Json& ts : map_["tilesets"]) {
      if (!ts.is_object()) Fail("every tileset is a JSON object");
      if (ts.contains("source")) Fail("external tilesets are not read: embed the tileset in the map");
      // Bounded so that first + id stays a tile number.
      const int64_t first = Whole(ts, "firstgid", 1, 1, INT_MAX / 2, "a tileset");
      if (!ts.contains("tiles")) continue;
      if (!ts["tiles"].is_array()) Fail("a tileset's 'tiles' must be a list");
      for (const Json& tile : ts["tiles"]) {
        if (!tile.is_object()) Fail("every tile of a tileset is a JSON object");
        const int64_t id = Whole(tile, "id", 0, 0, INT_MAX / 2, "a tile");
        const Json props = Props(tile, "tile " + std::to_string(id));
        // A zero character is refused because TileLayer uses it to mark cells without a tile.
        if (!props.contains("char") || !props["char"].is_string() || props["char"].get<std::string>().size() != 1 ||
            props["char"].get<std::string>()[0] == '\0')
          Fail("tile " + std::to_string(id) + " needs a one-character 'char' property");
        chars_[static_cast<int>(first + id)] = props["char"].get<std::string>()[0];
      }
    }
  }

  // Returns the rebuilt ground with the index it should take in the objects list.
  std::pair<int, Json> TileLayer(const Json& layer) {
    const std::string name = Text(layer, "name", "", "a layer");
    const std::string where = "layer '" + name + "'";
    const Json props = Props(layer, where);
    if (!layer.contains("data") || !layer["data"].is_array())
      Fail(where + ": tile data must be a plain list (set the layer format to CSV)");
    const int width = static_cast<int>(Whole(layer, "width", 0, 0, 1 << 20, where));
    const int height = static_cast<int>(Whole(layer, "height", 0, 0, 1 << 20, where));
    const Json& data = layer["data"];
    // Multiplied as size_t, because two sides of up to 1 << 20 would overflow an int.
    if (width <= 0 || height <= 0 || data.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
      Fail(where + ": the tile data does not fill the layer");
    const std::string emptyText = Text(props, "emptyChar", ".", where + ": property");
    const char empty = emptyText.empty() ? '.' : emptyText[0];
    // A ground of 3 rows in a map 5 high was padded by Writer; rowCount brings it back to 3. A
    // layer without the property uses its full height.
    const int rowCount = static_cast<int>(Whole(props, "rowCount", height, 0, height, where + ": property"));
    Json rows = Json::array();
    for (int r = 0; r < rowCount; ++r) {
      std::string row;
      for (int c = 0; c < width; ++c) {
        const Json& cell = data[static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c)];
        int64_t number = 0;
        if (!WholeIn(cell, 0, UINT32_MAX, number)) Fail(where + ": tile data holds tile numbers (0 to 4294967295)");
        // Flip bits mean nothing for ground: drop them.
        const uint32_t gid = static_cast<uint32_t>(number) & 0x1fffffffu;
        if (gid == 0) row += '\0';
        else if (!chars_.count(static_cast<int>(gid)))
          Fail(where + ": tile " + std::to_string(gid) + " is not a ground tile of this game");
        else row += chars_[static_cast<int>(gid)];
      }
      // Cells past the end of a row stay absent; erased cells inside it are empty ground.
      while (!row.empty() && row.back() == '\0') row.pop_back();
      // Trailing marks are gone by now, so those left lie inside the row: tiles '#', none, '#',
      // none become '#.#' when the empty character is '.'.
      for (char& ch : row)
        if (ch == '\0') ch = empty;
      rows.push_back(row);
    }
    Json o = Json::object();
    if (!name.empty()) o["name"] = name;
    Json tilemap = {{"type", "Tilemap"}, {"rows", rows}};
    for (auto& [key, v] : props.items()) {
      // These three only help the conversion and do not belong in the scene.
      if (key == "objectIndex" || key == "rowCount" || key == "emptyChar") continue;
      // Cuts off 'Tilemap.', which is 8 characters long, leaving the field's name.
      if (key.rfind("Tilemap.", 0) == 0) tilemap[key.substr(8)] = v;
      else o[key] = OwnKey(key, v, where);
    }
    o["components"] = Json::array({tilemap});
    // A layer without an index, such as one added by hand in Tiled, gets a huge one and so ends up
    // after the other objects.
    return {static_cast<int>(Whole(props, "objectIndex", 1 << 30, 0, INT_MAX, where + ": property")), o};
  }

  // A property that stands for one of the object's own texts must be a text,
  // or the scene read from the map could not be loaded or written back.
  const Json& OwnKey(const std::string& key, const Json& v, const std::string& where) const {
    if ((key == "name" || key == "template") && !v.is_string()) Fail(where + ": property '" + key + "' must be a text");
    if (key == "position" && !IsPosition(v)) Fail(where + ": property 'position' must be [x, y] or [x, y, z]");
    return v;
  }
  static bool IsPosition(const Json& v) {
    return v.is_array() && v.size() >= 2 && v.size() <= 3 &&
           std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); });
  }

  Json Object(const Json& t) {
    if (!t.is_object()) Fail("every map object is a JSON object");
    const std::string name = Text(t, "name", "", "a map object");
    // Unnamed objects are called by their id in error texts, for example '#12'.
    const std::string where =
        "object '" + (name.empty() ? "#" + std::to_string(Whole(t, "id", 0, 0, INT_MAX, "a map object")) : name) + "'";
    Json props = Props(t, where);
    Json o = Json::object();
    if (!name.empty()) o["name"] = name;
    // The template's name may stand under 'type' or 'class'; if 'type' is present it decides, even
    // when empty.
    const std::string templ = t.contains("type") ? Text(t, "type", "", where) : Text(t, "class", "", where);
    if (!templ.empty()) o["template"] = templ;
    // The reverse of Writer's formula: with origin (0, 10) and 0.0625 units per pixel, map point
    // (64, 64) becomes world (4, 6).
    const double wx = originX_ + Real(t, "x", where) * pixel_, wy = originY_ - Real(t, "y", where) * pixel_;
    if (!(std::fabs(wx) <= MAX_COORDINATE && std::fabs(wy) <= MAX_COORDINATE))
      Fail(where + ": its position is too far out");
    const Json world = {Tidy(wx), Tidy(wy)};
    const bool unplaced = Flag(props, "unplaced", false, where + ": property");
    // An unplaced object stays without a position as long as it sits at world (0, 0). Once moved
    // in Tiled it gets one like any other object.
    if (!unplaced || world[0] != 0 || world[1] != 0) {
      Json position = world;
      if (props.contains("z")) {
        if (!props["z"].is_number()) Fail(where + ": property 'z' must be a number");
        position.push_back(props["z"]);
      }
      o["position"] = position;
    }
    // Both were used up above and must go, or the loop below would copy them into the object as
    // keys.
    props.erase("unplaced");
    props.erase("z");
    // Fields first gathered per path, then placed as components or overrides.
    std::vector<std::string> order;
    std::map<std::string, Json> byPath;
    for (auto& [key, v] : props.items()) {
      // The last dot separates path and field, so 'Panel/Button.f' gives 'Panel/Button' and 'f'. A
      // key without a dot belongs to the object itself.
      const auto dot = key.rfind('.');
      if (dot == std::string::npos) {
        o[key] = OwnKey(key, v, where);
        continue;
      }
      const std::string path = key.substr(0, dot);
      if (!byPath.count(path)) order.push_back(path);
      byPath[path][key.substr(dot + 1)] = v;
    }
    // A text here is the comma list of the simple form. Components kept as JSON text are already a
    // list again and stay as they are.
    if (templ.empty() && o.contains("components") && o["components"].is_string()) {
      Json list = Json::array();
      const std::string types = o["components"].get<std::string>();
      size_t start = 0;
      // An empty text gives an empty list. A trailing comma, as in 'Image,', leads to one more
      // round with an empty name, which fails.
      while (start <= types.size() && !types.empty()) {
        const auto comma = types.find(',', start);
        const std::string type = types.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (type.empty()) Fail(where + ": property 'components' has an empty name in its list");
        Json c = {{"type", type}};
        if (byPath.count(type)) {
          c.update(byPath[type]);
          // Used paths are removed, so whatever remains afterwards belongs to no listed component
          // and is reported.
          byPath.erase(type);
        }
        list.push_back(c);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      o["components"] = list;
      if (!byPath.empty())
        Fail(where + ": property '" + byPath.begin()->first + ".…' names no component of the object");
    } else if (!byPath.empty()) {
      // Without a template there is nothing for overrides to apply to, so stray field properties
      // are an error.
      if (templ.empty()) Fail(where + ": field properties need a template or a 'components' list");
      Json overrides = Json::object();
      for (auto& path : order) overrides[path] = byPath[path];
      o["overrides"] = overrides;
    }
    return o;
  }

  const Json& map_;
  std::string label_;
  double originX_ = 0, originY_ = 0, cellSize_ = 1, pixel_ = 1.0 / TiledMap::TILE_PIXELS;
  // Keyed by the number used in tile data, firstgid plus tile id.
  std::map<int, char> chars_;
  // Object names by map id; an unnamed object is stored with an empty text, which Props refuses as
  // a link target.
  std::map<int, std::string> names_;
};

}  // namespace

// A value of the wrong type deep in a hand-edited file makes nlohmann throw
// its own errors; they become load errors naming the file like every other.
Json TiledMap::FromScene(const Json& scene, const std::string& label) {
  try {
    return Writer(scene, label).Run();
  } catch (const Json::exception& e) {
    throw LoadError(label + ": " + e.what());
  }
}

Json TiledMap::ToScene(const Json& map, const std::string& label) {
  Json scene;
  try {
    scene = Reader(map, label).Run();
  } catch (const Json::exception& e) {
    throw LoadError(label + ": a value of the wrong kind: " + e.what());
  }
  // A scene that cannot be written back as a map could not be edited and
  // saved again: such a map is refused with the writer's reason.
  FromScene(scene, label);
  return scene;
}

}  // namespace engine
