/*
 * Fills and answers the catalogues from which generator steps pick tiles. build_semantic copies
 * the registry's answers, while build_approved walks the parsed approved-tiles file once for each
 * kind of content: seasonal decor, canopies, base decor, bridges and material roles. Both turn
 * sheets into source ids up front, so painting needs only a map lookup and a set_cell. The
 * painting methods return false when no tile is known, which leaves the cell as it was.
 */
#include "client/world/mapgen/tile_lookup.h"

#include <algorithm>
#include <charconv>

#include "client/world/mapgen/map_generator_tables.h"
#include "client/world/mapgen/mapgen_hash.h"
#include "client/world/mapgen/mapgen_texts.h"
#include "client/world/mapgen/tile_animation.h"
#include "client/world/mapgen/tile_semantic_registry.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::mapgen {

using engine::Rect2i;
using engine::Vector2i;

namespace {

bool is_decor_kind(std::string_view k) {
  return std::find(DECOR_TYPES.begin(), DECOR_TYPES.end(), k) != DECOR_TYPES.end();
}

const engine::Dict& sheet_of(const engine::Dict& approved, std::string_view name) {
  return engine::dict_ref(engine::dict_ref(approved, "sheets"), name);
}

// Every pixel of the cell at FILL_MIN_ALPHA or more; a source without an
// image counts as opaque.
bool opaque_cell(const engine::TileAtlasSource& src, Vector2i coords) {
  const auto& tex = src.get_texture();
  const engine::Image* img = tex ? tex->image() : nullptr;
  if (!img || img->empty()) return true;
  const Vector2i r = src.get_region_size();
  for (int y = 0; y < r.y; ++y)
    for (int x = 0; x < r.x; ++x) {
      // Alpha is the low byte of the pixel. With the limit at 0.99, a value of 252 (0.988) fails
      // and 253 (0.992) passes, so a fill may be very slightly translucent.
      const uint32_t a = img->get_pixel(coords.x * r.x + x, coords.y * r.y + y) & 0xffu;
      if (double(a) / 255.0 < FILL_MIN_ALPHA) return false;
    }
  return true;
}

// Objects of a sheet with a decor kind and a four-number bbox of a
// positive size; `warned` keeps a bad bbox to one warning per file.
template <class Take>
void each_decor(const engine::Dict& sheet, std::string_view name, bool& warned, const Take& take) {
  for (const auto& o : engine::array_ref(sheet, "objects")) {
    if (!o.is_object()) continue;
    const std::string kind = engine::get_str(o, "type");
    auto box = bbox_of(o);
    // A width or height of zero or less is handled like a malformed bbox and shares its warning.
    // An object with no bbox key at all is skipped silently.
    if (box && (box->size.x <= 0 || box->size.y <= 0)) box.reset();
    if (!box) {
      if (o.contains("bbox") && !warned) {
        engine::log_warning(engine::format(texts::APPROVED_BAD_BBOX, {name}));
        warned = true;
      }
      continue;
    }
    take(o, kind, *box);
  }
}

}  // namespace

std::optional<Vector2i> parse_cell_key(std::string_view key) {
  // Only the first comma splits the key. In "1,2,3" the second part becomes "2,3", whose comma is
  // no digit, so the whole key is refused.
  const size_t comma = key.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view s) -> std::optional<int> {
    if (s.empty()) return std::nullopt;
    // One leading minus is allowed, but a minus with no digits after it is refused. A plus sign or
    // a space fails the digit test below.
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
      if (s[k] < '0' || s[k] > '9') return std::nullopt;
    int v = 0;
    // The characters are known to be digits here, so what can still fail is the range:
    // "99999999999,3" gives nullopt instead of a wrapped number.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
  };
  auto x = number(key.substr(0, comma)), y = number(key.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Vector2i(*x, *y);
}

void TileLookup::clear() {
  _semantic.clear();
  _approved.clear();
  _bridges.clear();
  _decor.clear();
  _season_decor.clear();
  _canopy.clear();
  _water_decor.clear();
}

void TileLookup::build_semantic(const TileSemanticRegistry& registry,
                                const std::function<int(std::string_view sheet)>& source_of) {
  // An id the registry does not answer gets no entry, so set_semantic_tile later returns false for
  // it. An entry may still carry a negative source id, which that method also checks.
  _semantic.clear();
  for (std::string_view id : SEMANTIC_IDS)
    if (auto t = registry.tile(id)) _semantic[std::string(id)] = {t->sheet, t->coords, source_of(t->sheet)};
}

void TileLookup::build_approved(const engine::Dict* approved, const engine::TileSet& set,
                                const LookupSources& sources) {
  // Clears the catalogues built here and leaves the semantic tiles and the water decor, which are
  // set separately. With no file everything here stays empty, the grass bank included.
  _approved.clear();
  _bridges.clear();
  _decor.clear();
  _season_decor.clear();
  _canopy.clear();
  if (!approved || !approved->is_object()) return;
  // Both flags live for the whole call, so many bad entries spread over several sheets still give
  // one warning of each sort.
  bool bad_bbox = false, bad_key = false;

  // Decor of the other seasons, on their own trees sheets.
  for (const auto& s : SEASON_SHEETS) {
    auto it = sources.season_trees.find(s.season);
    // A season whose sheet has no source in the tile set is passed over, because its decor could
    // not be painted.
    if (it == sources.season_trees.end() || it->second < 0) continue;
    each_decor(sheet_of(*approved, s.trees_sheet), s.trees_sheet, bad_bbox,
               [&](const engine::Dict&, const std::string& kind, Rect2i box) {
                 if (is_decor_kind(kind)) _season_decor[s.season][kind].push_back({it->second, box});
               });
  }
  // Canopy blocks: eight-row trees of the forest sheet.
  each_decor(sheet_of(*approved, "newTree_tiles"), "newTree_tiles", bad_bbox,
             [&](const engine::Dict&, const std::string& kind, Rect2i box) {
               if (kind == "tree" && box.size.y == 8) _canopy.push_back(box);
             });
  // Base-season decor, one of each kind and rectangle per sheet.
  auto base = [&](std::string_view name, int source) {
    if (source < 0) return;
    each_decor(sheet_of(*approved, name), name, bad_bbox, [&](const engine::Dict&, const std::string& kind, Rect2i box) {
      if (!is_decor_kind(kind)) return;
      auto& list = _decor[kind];
      // The same rectangle listed twice on one sheet would otherwise count twice when decor is
      // picked. An equal rectangle on the other sheet is a different object and is kept.
      for (const auto& d : list)
        if (d.source == source && d.rect == box) return;
      list.push_back({source, box});
    });
  };
  base("trees_stuff", sources.trees);
  base("tileset", sources.terrain);

  for (const auto& o : engine::array_ref(sheet_of(*approved, "trees_stuff"), "objects")) {
    if (engine::get_str(o, "type") != "bridge") continue;
    // One rectangle is kept per variant: a later bridge of the same variant replaces the earlier
    // one. A bridge without a variant counts as "horizontal".
    if (auto box = bbox_of(o)) _bridges[engine::get_str(o, "variant", "horizontal")] = *box;
  }

  if (sources.terrain >= 0) {
    const engine::TileAtlasSource* terrain = set.get_source(sources.terrain);
    for (const auto& [key, entry] : engine::dict_ref(sheet_of(*approved, "tileset"), "cells").items()) {
      const std::string material = engine::get_str(entry, "material"), role = engine::get_str(entry, "role");
      // This comes before the key is parsed, so a cell without a material or a role never causes
      // the bad-key warning.
      if (material.empty() || role.empty()) continue;
      auto cell = parse_cell_key(key);
      if (!cell) {
        if (!bad_key) engine::log_warning(engine::format(texts::APPROVED_BAD_KEY, {key}));
        bad_key = true;
        continue;
      }
      // A fill has to cover its whole cell, so one with see-through pixels is dropped. Cells of
      // other roles, such as edges, are not tested.
      if (role == "fill" && terrain && !opaque_cell(*terrain, *cell)) continue;
      _approved[material][role].push_back({sources.terrain, *cell});
    }
  }
  if (sources.water >= 0) {
    auto& bank = _approved["water_bank"];
    // The bank table replaces whatever the file listed under "water_bank", so this block has to
    // follow the loop over the cells. Without a water source the file's own entries remain.
    bank.clear();
    for (const auto& r : GRASS_BANK_ROLES)
      bank[std::string(r.role)] = {{sources.water, GRASS_BANK_ORIGIN + r.offset}};
    // The fill sits on the terrain sheet, unlike the edges and corners. Without that sheet the
    // bank has no "fill" role.
    if (sources.terrain >= 0) bank["fill"] = {{sources.terrain, GRASS_BANK_FILL}};
  }
  std::string names;
  for (const auto& [material, roles] : _approved) names += (names.empty() ? "" : ", ") + material;
  engine::log_line(engine::format(texts::APPROVED_ROLES, {"[" + names + "]"}));
}

const std::vector<TileOption>* TileLookup::options(std::string_view material, std::string_view role) const {
  auto m = _approved.find(std::string(material));
  if (m == _approved.end()) return nullptr;
  auto r = m->second.find(std::string(role));
  // An empty list is reported as null, so a non-null result holds at least one option and
  // set_approved_tile can index it.
  return r == m->second.end() || r->second.empty() ? nullptr : &r->second;
}

bool TileLookup::approved_has(std::string_view material, std::string_view role) const {
  return options(material, role) != nullptr;
}

bool TileLookup::set_approved_tile(engine::TileLayer& layer, Vector2i cell, std::string_view material,
                                   std::string_view role, int64_t seed) const {
  const auto* list = options(material, role);
  if (!list) return false;
  // The cell, the seed and the number of options go into the choice. Adding an option to a role
  // can therefore change the tiles chosen for cells already using it.
  const TileOption& o = (*list)[size_t(cell_choice(cell.x, cell.y, seed, int(list->size())))];
  return layer.set_cell(cell, o.source_id, o.coords);
}

bool TileLookup::set_semantic_tile(engine::TileLayer& layer, Vector2i cell, std::string_view id) const {
  auto it = _semantic.find(std::string(id));
  if (it == _semantic.end() || it->second.source_id < 0) return false;
  return layer.set_cell(cell, it->second.source_id, it->second.coords);
}

}  // namespace client::mapgen
