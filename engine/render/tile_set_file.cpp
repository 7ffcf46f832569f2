/*
 * Converts a tile set to indented JSON text and back, and writes that text to disk. Encoding walks
 * the set's layers and sources and leaves out per-tile values still at their defaults, so a tile
 * appears under "tile_data" only when it has something beyond its cell. Decoding checks the format
 * and version, then rebuilds the set in dependency order: layers first, then each source, its
 * texture, its tiles and finally the data on those tiles. The small helpers replace a missing or
 * mistyped member with a null or a fallback, which lets the readers skip a bad entry and carry on.
 */
#include "engine/render/tile_set_file.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/user_dir.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {
using Json = nlohmann::json;

const char* mode_name(TerrainMode m) {
  switch (m) {
    case TerrainMode::MatchCorners: return "corners";
    case TerrainMode::MatchSides: return "sides";
    default: return "corners_and_sides";
  }
}

// Must accept the exact words mode_name writes. An unknown word reads as the combined mode,
// matching the default branch there.
TerrainMode mode_of(const std::string& s) {
  if (s == "corners") return TerrainMode::MatchCorners;
  if (s == "sides") return TerrainMode::MatchSides;
  return TerrainMode::MatchCornersAndSides;
}

Json pair(Vector2i v) { return Json::array({v.x, v.y}); }

// Falls back as a whole, never by half: [3, "x"] and [3, 4, 5] both give the fallback, and so does
// [3.0, 4], because a float is not an integer here.
Vector2i pair_of(const Json& j, Vector2i fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return fallback;
  return {j[0].get<int>(), j[1].get<int>()};
}
// A member of an object, or null: const lookups of absent keys are not allowed.
const Json& at(const Json& j, const char* key) {
  // One shared null outlives the call, so the returned reference is valid for absent keys. For
  // present keys it points into j and lasts only as long as j does.
  static const Json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}

// An unset value becomes JSON null, which keeps its place in the "custom" array.
Json value_json(const TileValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const int64_t* i = std::get_if<int64_t>(&v)) return *i;
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const std::string* t = std::get_if<std::string>(&v)) return *t;
  return nullptr;
}

// A value read back as its layer's kind; none when the JSON is of another.
TileValue value_of(const Json& j, TileValueKind kind) {
  switch (kind) {
    case TileValueKind::Bool:
      if (j.is_boolean()) return j.get<bool>();
      break;
    case TileValueKind::Int:
      if (j.is_number_integer()) return j.get<int64_t>();
      break;
    case TileValueKind::Float:
      // Integers are accepted too, so a hand-written 3 reads as 3.0. The Int case above is
      // stricter and refuses 3.0.
      if (j.is_number()) return j.get<double>();
      break;
    case TileValueKind::String:
      if (j.is_string()) return j.get<std::string>();
      break;
  }
  return std::monostate{};
}

// True when the data holds nothing that data_json would write besides the id; -1 is the unset mark
// for terrain set, terrain and peering. A field added to TileData for saving has to be tested here
// as well, or a base tile carrying only that field is dropped from the text.
bool plain(const TileData& d) {
  if (d.transform != 0 || d.solid_layers != 0 || d.terrain.terrain_set != -1 || d.terrain.terrain != -1) return false;
  for (int8_t p : d.terrain.peering)
    if (p != -1) return false;
  for (const TileValue& v : d.custom)
    if (!std::holds_alternative<std::monostate>(v)) return false;
  return true;
}

Json data_json(int id, const TileData& d) {
  Json out = {{"id", id}};
  if (d.transform) out["transform"] = int(d.transform);
  if (d.solid_layers) out["solid"] = d.solid_layers;
  Json custom = Json::array();
  bool any = false;
  for (const TileValue& v : d.custom) {
    // Unset values are pushed too, since read_data matches values to layers by index: with only
    // the second of two layers set to 7 the array is [null, 7].
    custom.push_back(value_json(v));
    any = any || !std::holds_alternative<std::monostate>(v);
  }
  if (any) out["custom"] = custom;
  bool peering = false;
  for (int8_t p : d.terrain.peering) peering = peering || p != -1;
  // One set part is enough to write all three, so a lone peering bit is saved with -1 for the set
  // and the terrain.
  if (d.terrain.terrain_set != -1 || d.terrain.terrain != -1 || peering) {
    Json bits = Json::array();
    for (int8_t p : d.terrain.peering) bits.push_back(int(p));
    out["terrain"] = {{"set", d.terrain.terrain_set}, {"terrain", d.terrain.terrain}, {"peering", bits}};
  }
  return out;
}

// Each tile with more than its art: its animation, and every alternative
// (the base tile only when it carries data).
Json tile_data_json(const TileAtlasSource& s) {
  Json out = Json::array();
  for (Vector2i c : s.tile_ids()) {
    Json entry = {{"cell", pair(c)}};
    const TileAtlasSource::Animation a = s.get_tile_animation(c);
    // A single frame with no speed is the still default and is not written.
    if (a.frames > 1 || a.fps > 0)
      entry["animation"] = {{"frames", a.frames},
                            {"fps", a.fps},
                            {"axis", a.axis == TileAnimationAxis::Column ? "column" : "row"},
                            {"stride", a.stride}};
    Json alts = Json::array();
    for (int id : s.alternative_ids(c)) {
      const TileData* d = s.tile_data(c, id);
      // Alternatives other than 0 are written even when plain, because this list is the only
      // record that they exist. Tile 0 is recreated from the source's "tiles" list, so it needs an
      // entry only for its data.
      if (d && (id != 0 || !plain(*d))) alts.push_back(data_json(id, *d));
    }
    if (!alts.empty()) entry["alternatives"] = alts;
    // "cell" is always there, so a size of 1 means the tile has nothing to say.
    if (entry.size() > 1) out.push_back(std::move(entry));
  }
  return out;
}

// Overwrites only what the JSON holds in the right type; the rest of d keeps the values it came
// with. The set's custom layers must already be in place, as their kinds decide how the values are
// read.
void read_data(TileData& d, const Json& j, const TileSet& set) {
  if (at(j, "solid").is_number_unsigned()) d.solid_layers = at(j, "solid").get<uint32_t>();
  const Json& custom = at(j, "custom");
  // The shortest of the three lengths ends the loop: five values against three layers leave the
  // last two unread.
  if (custom.is_array())
    for (size_t i = 0; i < custom.size() && i < d.custom.size() && i < set.custom_data_layer_count(); ++i)
      d.custom[i] = value_of(custom[i], set.custom_data_layer(int(i)).kind);
  const Json& t = at(j, "terrain");
  if (t.is_object()) {
    if (at(t, "set").is_number_integer()) d.terrain.terrain_set = at(t, "set").get<int>();
    if (at(t, "terrain").is_number_integer()) d.terrain.terrain = at(t, "terrain").get<int>();
    const Json& bits = at(t, "peering");
    // Each bit is clamped before narrowing to int8_t, so 300 becomes 127 instead of wrapping to
    // 44, and -9 becomes -1, the unset mark.
    if (bits.is_array())
      for (size_t i = 0; i < bits.size() && i < d.terrain.peering.size(); ++i)
        if (bits[i].is_number_integer()) d.terrain.peering[i] = int8_t(std::clamp(bits[i].get<int>(), -1, 127));
  }
}

// The tiles' data of one source, once its tiles exist; entries naming no
// tile of it are passed over.
void read_tile_data(TileAtlasSource& src, const Json& list, const TileSet& set) {
  if (!list.is_array()) return;
  for (const Json& e : list) {
    if (!e.is_object()) continue;
    const Vector2i c = pair_of(at(e, "cell"), {-1, -1});
    if (!src.has_tile(c)) continue;
    const Json& a = at(e, "animation");
    // Frames and speed are both required, otherwise the tile keeps the animation it has. Axis and
    // stride are optional and default to row and 1.
    if (a.is_object() && at(a, "frames").is_number_integer() && at(a, "fps").is_number())
      src.set_tile_animation(c, at(a, "frames").get<int>(), at(a, "fps").get<float>(),
                             a.value("axis", "row") == "column" ? TileAnimationAxis::Column : TileAnimationAxis::Row,
                             at(a, "stride").is_number_integer() ? at(a, "stride").get<int>() : 1);
    if (!at(e, "alternatives").is_array()) continue;
    for (const Json& alt : at(e, "alternatives")) {
      if (!alt.is_object() || !at(alt, "id").is_number_integer()) continue;
      const int id = at(alt, "id").get<int>();
      const int transform = at(alt, "transform").is_number_integer() ? at(alt, "transform").get<int>() : 0;
      // Tile 0 and alternatives already present are not created again and just receive the data
      // below. A new one keeps the low three bits of its transform, so 9 becomes 1; when creation
      // returns a negative id the entry is dropped.
      if (id != 0 && !src.has_alternative_tile(c, id) && src.create_alternative_tile(c, id, uint8_t(transform & 7)) < 0)
        continue;
      if (TileData* d = src.tile_data(c, id)) read_data(*d, alt, set);
    }
  }
}
}  // namespace

// The order of the layer arrays matters, since tiles refer to custom layers by position and to
// terrain sets by index. Sources carry an explicit id instead, so gaps between ids survive.
std::string encode_tile_set(const TileSet& set) {
  Json out = Json::object();
  out["format"] = TILE_SET_FORMAT;
  out["version"] = TILE_SET_VERSION;
  out["tile_size"] = pair(set.get_tile_size());
  Json terrains = Json::array();
  for (size_t i = 0; i < set.terrain_set_count(); ++i) {
    const auto& ts = set.terrain_set(int(i));
    Json names = Json::array();
    for (const auto& [name, color] : ts.terrains) names.push_back({{"name", name}, {"color", {color.r, color.g, color.b, color.a}}});
    terrains.push_back({{"mode", mode_name(ts.mode)}, {"terrains", names}});
  }
  out["terrain_sets"] = terrains;
  Json custom = Json::array();
  for (size_t i = 0; i < set.custom_data_layer_count(); ++i) {
    const auto& l = set.custom_data_layer(int(i));
    custom.push_back({{"name", l.name}, {"kind", int(l.kind)}});
  }
  out["custom_data_layers"] = custom;
  Json physics = Json::array();
  for (size_t i = 0; i < set.physics_layer_count(); ++i) {
    const auto& l = set.physics_layer(int(i));
    physics.push_back({{"layer", l.collision_layer}, {"mask", l.collision_mask}});
  }
  out["physics_layers"] = physics;
  Json sources = Json::array();
  for (int id : set.source_ids()) {
    const TileAtlasSource* s = set.get_source(id);
    // Cells are flattened into one list of numbers to keep it short: (0, 0) and (1, 0) become 0,
    // 0, 1, 0.
    Json tiles = Json::array();
    for (Vector2i c : s->tile_ids()) {
      tiles.push_back(c.x);
      tiles.push_back(c.y);
    }
    sources.push_back({{"id", id},
                       {"texture", s->get_texture() ? s->get_texture()->path() : ""},
                       {"region", pair(s->get_region_size())},
                       {"separation", pair(s->get_separation())},
                       {"tiles", tiles},
                       {"tile_data", tile_data_json(*s)}});
  }
  out["sources"] = sources;
  return out.dump(1);
}

// Null comes only from the three checks at the top. Past them, entries that are not objects are
// passed over and the set is still returned.
std::unique_ptr<TileSet> decode_tile_set(std::string_view text, std::string* why, const TextureByPath& texture) {
  auto fail = [why](std::string reason) -> std::unique_ptr<TileSet> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  // With exceptions off, bad text yields a discarded value, which the next line tests.
  Json in = Json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return fail("não é JSON");
  if (in.value("format", "") != TILE_SET_FORMAT) return fail("formato desconhecido");
  // Older versions are accepted: a version 1 text without "tile_data" gives read_tile_data a null,
  // and it returns at once. An absent version is read as null through operator[] and refused.
  if (!in["version"].is_number_integer() || in["version"].get<int>() > TILE_SET_VERSION) return fail("versão não suportada");
  auto set = std::make_unique<TileSet>(pair_of(in["tile_size"], {16, 16}));
  // An empty function, the default argument, selects the shared texture cache.
  const TextureByPath find = texture ? texture : [](const std::string& p) { return texture_cache().get(p); };
  std::string missing;
  if (in["terrain_sets"].is_array())
    for (const Json& ts : in["terrain_sets"]) {
      if (!ts.is_object()) continue;
      const int i = set->add_terrain_set(mode_of(ts.value("mode", "")));
      if (at(ts, "terrains").is_array())
        for (const Json& t : at(ts, "terrains")) {
          if (!t.is_object()) continue;
          Color c = Color::white();
          const Json& cj = at(t, "color");
          if (cj.is_array() && cj.size() == 4 && cj[0].is_number() && cj[1].is_number() && cj[2].is_number() && cj[3].is_number())
            c = Color(cj[0].get<float>(), cj[1].get<float>(), cj[2].get<float>(), cj[3].get<float>());
          set->add_terrain(i, t.value("name", ""), c);
        }
    }
  // Has to come before the sources, because read_data takes the number and kinds of the custom
  // layers from the set.
  if (in["custom_data_layers"].is_array())
    for (const Json& l : in["custom_data_layers"]) {
      if (!l.is_object()) continue;
      const int kind = l.value("kind", int(TileValueKind::String));
      // Checked before the cast below, so no number outside 1 to 4 becomes a TileValueKind.
      if (kind < 1 || kind > 4) continue;
      set->add_custom_data_layer(l.value("name", ""), TileValueKind(kind));
    }
  if (in["physics_layers"].is_array())
    for (const Json& l : in["physics_layers"])
      if (l.is_object()) set->add_physics_layer(l.value("layer", 1u), l.value("mask", 1u));
  if (in["sources"].is_array())
    for (const Json& s : in["sources"]) {
      if (!s.is_object() || !at(s, "id").is_number_integer()) continue;
      // Starts without a texture; a missing region falls back to the set's tile size.
      auto src = std::make_shared<TileAtlasSource>(nullptr, pair_of(at(s, "region"), set->get_tile_size()));
      src->set_separation(pair_of(at(s, "separation"), {0, 0}));
      // In the set first: its tiles are then made with the set's custom layers.
      if (set->add_source(src, at(s, "id").get<int>()) < 0) continue;
      const std::string path = s.value("texture", "");
      std::shared_ptr<Texture> tex = path.empty() ? nullptr : find(path);
      if (tex) {
        src->set_texture(tex);
        const Json& tiles = at(s, "tiles");
        // Reads x, y pairs; the k + 1 bound ignores an odd last number, so five numbers give at
        // most two tiles.
        if (tiles.is_array())
          for (size_t k = 0; k + 1 < tiles.size(); k += 2)
            if (tiles[k].is_number_integer() && tiles[k + 1].is_number_integer())
              src->create_tile({tiles[k].get<int>(), tiles[k + 1].get<int>()});
        // Comes after the tiles are created, since entries for cells without a tile are skipped.
        read_tile_data(*src, at(s, "tile_data"), *set);
      } else {
        missing += (missing.empty() ? "" : ", ") + (path.empty() ? "(sem textura)" : path);
      }
    }
  // Also clears `why` on full success, so a returned set with a non-empty `why` means that
  // textures were missing.
  if (why) *why = missing.empty() ? "" : "texturas ausentes: " + missing;
  return set;
}

// On success `why` is left as it was, unlike in decode_tile_set.
bool save_tile_set(const TileSet& set, const std::string& disk_path, std::string* why) {
  auto r = files::write_atomic(disk_path, encode_tile_set(set));
  if (!r.ok && why) *why = r.error;
  return r.ok;
}

}  // namespace engine
