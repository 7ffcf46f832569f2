/*
 * Turns parsed level-design objects into one flat list of map markers with positions.
 * read_level_file supplies such an object, falling back to an empty one, and read_markers walks
 * the sections in order, skipping an entry whose tile pair does not parse. faction_color stands
 * apart and needs nothing but the id text.
 */
#include "client/world/ground/world_markers.h"

#include "client/world/ground/world_grid.h"
#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client::world {

namespace {

// A [tx, ty] pair as the tile's centre; nullopt when it is not two numbers.
std::optional<engine::Vector2> tile_pos(const engine::Dict* v) {
  // The size test must come before the indexing. Extra elements are ignored: [10, 20, 5] is tile
  // (10, 20).
  if (!v || !v->is_array() || v->size() < 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return std::nullopt;
  return tile_center(int(engine::as_int64((*v)[0])), int(engine::as_int64((*v)[1])));
}

}  // namespace

engine::Dict read_level_file(const std::string& path) {
  auto text = engine::vfs::read(path);
  if (!text) {
    engine::log_warning(engine::format("[WorldLoader] sem %s", {path}));
    return engine::Dict::object();
  }
  auto doc = engine::parse_object(*text);
  return doc ? std::move(*doc) : engine::Dict::object();
}

WorldMarkers read_markers(const engine::Dict& sk, const engine::Dict& wd) {
  WorldMarkers m;
  m.capital_px = tile_center(DEFAULT_CAPITAL_TILE, DEFAULT_CAPITAL_TILE);
  // capital_px is already set here, so it holds the default tile even when no capital is listed.
  if (!sk.is_object() || sk.empty()) return m;
  if (auto cap = tile_pos(engine::find(sk, "capital"))) {
    m.capital_px = *cap;
    m.list.push_back({"vila", "Capital", 1, *cap, ""});
  }
  for (const auto& [id, pos] : engine::dict_ref(sk, "villages").items()) {
    if (auto p = tile_pos(&pos)) m.list.push_back({"vila", "Vila " + id, 0, *p, ""});
  }
  for (const auto& c : engine::array_ref(sk, "camps")) {
    auto p = tile_pos(engine::find(c, "pos"));
    if (!p) continue;
    int lv = 0;
    // A numeric level_center wins over the first number of the lv range: a camp with only lv [12,
    // 18] gets level 12, and one with neither stays 0.
    if (auto center = engine::find(c, "level_center"); center && center->is_number()) {
      lv = int(engine::as_int64(*center));
    } else if (const auto& range = engine::array_ref(c, "lv"); !range.empty() && range[0].is_number()) {
      lv = int(engine::as_int64(range[0]));
    }
    m.list.push_back({"camp", engine::get_str(c, "faction_id", "camp"), lv, *p, engine::get_str(c, "biome")});
  }
  auto named = [&](const engine::Dict& arr, const char* kind, const char* name_key, const char* def_name,
                   const char* pos_key, const char* lv_key) {
    for (const auto& e : arr) {
      auto p = tile_pos(engine::find(e, pos_key));
      // An entry without a position is dropped, while a missing name or level only falls back to
      // its default.
      if (!p) continue;
      m.list.push_back({kind, engine::get_id_str(e, name_key, def_name), engine::get_int(e, lv_key, 0), *p, ""});
    }
  };
  named(engine::array_ref(sk, "minibosses"), "miniboss", "name", "miniboss", "pos", "lv");
  named(engine::array_ref(sk, "bosses"), "boss", "name", "boss", "pos", "lv");
  named(engine::array_ref(wd, "caves"), "caverna", "id", "caverna", "entrance", "level");
  return m;
}

engine::Color faction_color(const std::string& faction_id) {
  // The remainder is 0..359, so the hue stays below 1: a hash of 725 gives 5 / 360. Two ids may
  // share a hue.
  const float hue = float(engine::djb2_32(faction_id) % 360u) / 360.0f;
  return engine::Color::from_hsv(hue, 0.65f, 0.95f);
}

}  // namespace client::world
