/*
 * Answers which sheet cells may be used for a semantic tile or a recipe. Three files are read at
 * construction and kept; each query walks from the file's root to the branch of the current family
 * and season, then through its entries. An entry has to be marked validated in its own file, and
 * its cells have to pass approved(), which consults the catalogue. recipes_for and validated_tiles
 * go through recipe() and tile(), so the same tests apply to their lists.
 */
#include "client/world/mapgen/tile_semantic_registry.h"

#include <algorithm>
#include <cmath>

#include "client/world/mapgen/mapgen_texts.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client::mapgen {

namespace {

engine::Dict read_object(const char* path, const char* error_text) {
  std::optional<engine::Dict> d;
  // A missing file and one that does not parse end the same way: one error and an empty object.
  // The registry can still be used and finds nothing in that file; without the catalogue no tile
  // or recipe is approved.
  if (auto bytes = engine::vfs::read(path)) d = engine::parse_object(*bytes);
  if (!d) {
    engine::log_error(engine::format(error_text, {path}));
    return engine::Dict::object();
  }
  return std::move(*d);
}

// A number truncated toward zero, clamped to int; nullopt for anything else.
std::optional<int> truncated(const engine::Dict& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // Infinity and NaN are refused first, because NaN would pass through the clamp. Clamping has to
  // come before the cast, since converting a double outside int's range is undefined. For example,
  // -3.7 becomes -3.
  if (!std::isfinite(d)) return std::nullopt;
  return int(std::clamp(std::trunc(d), double(INT32_MIN), double(INT32_MAX)));
}

// Keeps a malformed pair apart from a real (0, 0). approved() relies on this: through cell_pair, a
// catalogue entry with broken coords would count as cell (0, 0).
std::optional<engine::Vector2i> exact_pair(const engine::Dict& v) {
  if (!v.is_array() || v.size() != 2) return std::nullopt;
  auto x = truncated(v[0]), y = truncated(v[1]);
  if (!x || !y) return std::nullopt;
  return engine::Vector2i(*x, *y);
}

const engine::Dict& array_at(const engine::Dict& d, std::string_view key) { return engine::array_ref(d, key); }

}  // namespace

engine::Vector2i cell_pair(const engine::Dict& value) { return exact_pair(value).value_or(engine::Vector2i(0, 0)); }

TileSemanticRegistry::TileSemanticRegistry()
    : _manifest(read_object(MANIFEST_PATH, texts::REGISTRY_MANIFEST_BAD)),
      _elevation(read_object(ELEVATION_RECIPES_PATH, texts::REGISTRY_ELEVATION_BAD)),
      _catalog(read_object(CATALOG_PATH, texts::REGISTRY_CATALOG_BAD)) {}

const engine::Dict& TileSemanticRegistry::branch(const engine::Dict& file) const {
  return engine::dict_ref(engine::dict_ref(engine::dict_ref(file, "families"), family), season);
}

std::vector<std::string> TileSemanticRegistry::all_sheet_paths() const {
  std::vector<std::string> out;
  for (const auto& s : FAMILY_PATHS) {
    std::string p = std::string(TILESET_ROOT) + s.path;
    if (std::find(out.begin(), out.end(), p) != out.end()) continue;
    if (engine::vfs::exists(p) && !engine::vfs::is_dir(p)) out.push_back(std::move(p));
  }
  return out;
}

std::string TileSemanticRegistry::sheet_path(std::string_view sheet) const {
  // All three names have to match one row, so asking for "water" in winter gives an empty path.
  // The file's existence is not checked here, unlike in all_sheet_paths.
  for (const auto& s : FAMILY_PATHS)
    if (family == s.family && season == s.season && sheet == s.sheet) return std::string(TILESET_ROOT) + s.path;
  return {};
}

bool TileSemanticRegistry::approved(std::string_view sheet, engine::Vector2i cell) const {
  const auto& cells = array_at(engine::dict_ref(engine::dict_ref(branch(_catalog), "sheets"), sheet), "cells");
  for (const auto& e : cells) {
    if (!e.is_object()) continue;
    auto it = e.find("coords");
    if (it == e.end()) continue;
    auto c = exact_pair(*it);
    // The first entry with these coordinates decides. If its status is not "validated" the cell is
    // refused, whatever a later entry for the same cell says.
    if (c && *c == cell) return engine::get_str(e, "status") == "validated";
  }
  return false;
}

std::vector<const engine::Dict*> TileSemanticRegistry::candidates() const {
  std::vector<const engine::Dict*> out;
  // Manifest recipes come before elevation recipes, so a validated manifest entry wins over an
  // elevation entry of the same id. The pointers lead into this registry's own data and must not
  // outlive it.
  for (const auto* file : {&_manifest, &_elevation})
    for (const auto& r : array_at(branch(*file), "recipes"))
      if (r.is_object()) out.push_back(&r);
  return out;
}

std::optional<Recipe> TileSemanticRegistry::recipe(std::string_view id) const {
  for (const engine::Dict* c : candidates()) {
    // Entries not marked validated are passed over, so a validated entry of the same id further on
    // can still answer.
    if (engine::get_str(*c, "id") != id || !engine::get_bool(*c, "validated")) continue;
    // The first validated candidate decides, complete or not.
    const auto& pieces = array_at(*c, "pieces");
    if (pieces.empty()) return std::nullopt;
    Recipe r;
    r.entry = *c;
    r.id = std::string(id);
    r.category = engine::get_str(*c, "category");
    auto pair_at = [&](std::string_view key) {
      auto it = c->find(key);
      return it == c->end() ? engine::Vector2i(0, 0) : cell_pair(*it);
    };
    r.origin = pair_at("origin");
    r.size = pair_at("size");
    r.anchor = pair_at("anchor");
    // The footprint falls back to the size, which therefore has to be read first.
    r.footprint = c->contains("footprint") ? pair_at("footprint") : r.size;
    // These two stay unset when the key is absent, so a caller can tell that from a given value. A
    // key that is present but malformed yields (0, 0).
    if (c->contains("water_footprint")) r.water_footprint = pair_at("water_footprint");
    if (c->contains("render_offset_px")) r.render_offset_px = pair_at("render_offset_px");
    for (const auto& p : pieces) {
      if (!p.is_object()) continue;
      RecipePiece piece;
      piece.entry = p;
      piece.sheet = engine::get_str(p, "sheet");
      piece.source_cell = p.contains("source_cell") ? cell_pair(p["source_cell"]) : engine::Vector2i(0, 0);
      piece.target_offset = p.contains("target_offset") ? cell_pair(p["target_offset"]) : engine::Vector2i(0, 0);
      piece.walkable = engine::get_bool(p, "walkable");
      // One cell the catalogue does not approve rejects the whole recipe, so a caller never gets a
      // structure with that piece left out. Array items that are not objects are merely skipped.
      if (!approved(piece.sheet, piece.source_cell)) return std::nullopt;
      r.pieces.push_back(std::move(piece));
    }
    return r;
  }
  return std::nullopt;
}

std::optional<SemanticTile> TileSemanticRegistry::tile(std::string_view id) const {
  for (const auto& e : array_at(branch(_manifest), "tiles")) {
    if (!e.is_object() || engine::get_str(e, "id") != id || !engine::get_bool(e, "validated")) continue;
    SemanticTile t;
    t.sheet = engine::get_str(e, "sheet");
    // Missing coords mean cell (0, 0), which still has to be approved for the sheet like any
    // other.
    t.coords = e.contains("coords") ? cell_pair(e["coords"]) : engine::Vector2i(0, 0);
    // Unlike a recipe, a later entry of the same id may still succeed.
    if (!sheet_path(t.sheet).empty() && approved(t.sheet, t.coords)) return t;
  }
  return std::nullopt;
}

std::vector<std::string> TileSemanticRegistry::recipes_for(std::string_view category) const {
  std::vector<std::string> out;
  for (const engine::Dict* c : candidates()) {
    if (engine::get_str(*c, "category") != category) continue;
    std::string id = engine::get_str(*c, "id");
    if (recipe(id)) out.push_back(std::move(id));
  }
  return out;
}

std::vector<SemanticTile> TileSemanticRegistry::validated_tiles() const {
  std::vector<SemanticTile> out;
  for (const auto& e : array_at(branch(_manifest), "tiles")) {
    if (!e.is_object()) continue;
    const std::string id = engine::get_str(e, "id");
    // The lookup is by id, so the sheet and coords come from the first usable entry of that id,
    // while the category below comes from the entry at hand.
    if (auto t = tile(id)) {
      t->id = id;
      t->category = engine::get_str(e, "category");
      out.push_back(std::move(*t));
    }
  }
  return out;
}

}  // namespace client::mapgen
