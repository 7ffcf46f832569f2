#include "engine/render/tile_set_file.h"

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

TerrainMode mode_of(const std::string& s) {
  if (s == "corners") return TerrainMode::MatchCorners;
  if (s == "sides") return TerrainMode::MatchSides;
  return TerrainMode::MatchCornersAndSides;
}

Json pair(Vector2i v) { return Json::array({v.x, v.y}); }

Vector2i pair_of(const Json& j, Vector2i fallback) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return fallback;
  return {j[0].get<int>(), j[1].get<int>()};
}
}  // namespace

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
    Json tiles = Json::array();
    for (Vector2i c : s->tile_ids()) {
      tiles.push_back(c.x);
      tiles.push_back(c.y);
    }
    sources.push_back({{"id", id},
                       {"texture", s->get_texture() ? s->get_texture()->path() : ""},
                       {"region", pair(s->get_region_size())},
                       {"separation", pair(s->get_separation())},
                       {"tiles", tiles}});
  }
  out["sources"] = sources;
  return out.dump(1);
}

std::unique_ptr<TileSet> decode_tile_set(std::string_view text, std::string* why, const TextureByPath& texture) {
  auto fail = [why](std::string reason) -> std::unique_ptr<TileSet> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  Json in = Json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return fail("não é JSON");
  if (in.value("format", "") != TILE_SET_FORMAT) return fail("formato desconhecido");
  if (!in["version"].is_number_integer() || in["version"].get<int>() > TILE_SET_VERSION) return fail("versão não suportada");
  auto set = std::make_unique<TileSet>(pair_of(in["tile_size"], {16, 16}));
  const TextureByPath find = texture ? texture : [](const std::string& p) { return texture_cache().get(p); };
  std::string missing;
  if (in["terrain_sets"].is_array())
    for (const Json& ts : in["terrain_sets"]) {
      if (!ts.is_object()) continue;
      const int i = set->add_terrain_set(mode_of(ts.value("mode", "")));
      if (ts["terrains"].is_array())
        for (const Json& t : ts["terrains"]) {
          if (!t.is_object()) continue;
          Color c = Color::white();
          const Json& cj = t["color"];
          if (cj.is_array() && cj.size() == 4 && cj[0].is_number() && cj[1].is_number() && cj[2].is_number() && cj[3].is_number())
            c = Color(cj[0].get<float>(), cj[1].get<float>(), cj[2].get<float>(), cj[3].get<float>());
          set->add_terrain(i, t.value("name", ""), c);
        }
    }
  if (in["custom_data_layers"].is_array())
    for (const Json& l : in["custom_data_layers"]) {
      if (!l.is_object()) continue;
      const int kind = l.value("kind", int(TileValueKind::String));
      if (kind < 1 || kind > 4) continue;
      set->add_custom_data_layer(l.value("name", ""), TileValueKind(kind));
    }
  if (in["physics_layers"].is_array())
    for (const Json& l : in["physics_layers"])
      if (l.is_object()) set->add_physics_layer(l.value("layer", 1u), l.value("mask", 1u));
  if (in["sources"].is_array())
    for (const Json& s : in["sources"]) {
      if (!s.is_object() || !s["id"].is_number_integer()) continue;
      auto src = std::make_shared<TileAtlasSource>(nullptr, pair_of(s["region"], set->get_tile_size()));
      src->set_separation(pair_of(s["separation"], {0, 0}));
      const std::string path = s.value("texture", "");
      std::shared_ptr<Texture> tex = path.empty() ? nullptr : find(path);
      if (tex) {
        src->set_texture(tex);
        const Json& tiles = s["tiles"];
        if (tiles.is_array())
          for (size_t k = 0; k + 1 < tiles.size(); k += 2)
            if (tiles[k].is_number_integer() && tiles[k + 1].is_number_integer())
              src->create_tile({tiles[k].get<int>(), tiles[k + 1].get<int>()});
      } else {
        missing += (missing.empty() ? "" : ", ") + (path.empty() ? "(sem textura)" : path);
      }
      set->add_source(std::move(src), s["id"].get<int>());
    }
  if (why) *why = missing.empty() ? "" : "texturas ausentes: " + missing;
  return set;
}

bool save_tile_set(const TileSet& set, const std::string& disk_path, std::string* why) {
  auto r = files::write_atomic(disk_path, encode_tile_set(set));
  if (!r.ok && why) *why = r.error;
  return r.ok;
}

}  // namespace engine
