/*
 * Gathers the world's masks, level files and tile JSON into maps keyed by path, then answers later
 * lookups from those maps. prepare_world_data is the only writer: it settles the skeleton and mask
 * folder first, because those choices decide which paths are read. The prepared_ functions never
 * modify the maps; a null pointer or a path not held falls through to a direct read, so a partly
 * filled value still works.
 */
#include "client/world/ground/world_data.h"

#include <algorithm>
#include <utility>

#include "client/world/ground/tile_files.h"
#include "client/world/ground/world_dressing.h"
#include "client/world/ground/world_markers.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/image_png.h"
#include "engine/io/vfs.h"

namespace client::world {
namespace {

constexpr const char* LEVEL_DIR = "data/world/level_design/";
constexpr const char* MASK_FILES[] = {"terrain.png", "biome.png", "road.png", "height.png"};

void note_exists(PreparedWorldData& out, const std::string& path) { out.exists[path] = engine::vfs::exists(path); }

// A mask only when it decodes at the size the loader wants, decoded
// quietly: anything else is the loader's to read and report.
void prepare_mask(PreparedWorldData& out, const std::string& path) {
  // Each early return leaves the path out of `masks`, which sends prepared_masks to load_mask for
  // that one file. The decoder's reason in `why` is dropped here.
  const auto bytes = engine::vfs::read(path);
  if (!bytes || !engine::png::has_signature(*bytes)) return;
  engine::png::PngPixels px;
  std::string why;
  if (!engine::png::decode(*bytes, WORLD_CELLS, px, why) || px.width != WORLD_CELLS || px.height != WORLD_CELLS)
    return;
  engine::Image img(px.width, px.height);
  std::copy(px.rgba.begin(), px.rgba.end(), img.data());
  out.masks[path] = img.grey8();
}

// A file that is there, read as read_level_file reads it; a missing one is
// left out (the loader names it).
void prepare_level_file(PreparedWorldData& out, const std::string& path) {
  auto text = engine::vfs::read(path);
  if (!text) return;
  auto doc = engine::parse_object(*text);
  // Text that does not parse is stored as an empty object, so prepared_level_file counts it as a
  // hit and does not read the file again.
  out.level_files[path] = doc ? std::move(*doc) : engine::Dict::object();
}

const std::optional<engine::Dict>& prepare_tiles_json(PreparedWorldData& out, const std::string& rel) {
  // A failed read is stored too, as nullopt, so the lookup later finds an entry and does not
  // retry. The returned reference stays valid while more files are added, since std::map never
  // moves its elements.
  return out.tiles_json[rel] = read_json_res(rel);
}

}  // namespace

PreparedWorldData prepare_world_data(const WorldDataNames& names) {
  PreparedWorldData out;
  // The choices the loader makes on entering, made the same way.
  std::string skeleton = names.skeleton_file;
  if (!names.skeleton_override.empty()) {
    // With the default names, the v9 skeleton is used when it exists and v8 otherwise; only the
    // chosen one is read.
    const std::string path = LEVEL_DIR + names.skeleton_override;
    note_exists(out, path);
    if (out.exists[path]) skeleton = names.skeleton_override;
  }
  // The folder name must end in a slash, as it is joined directly to the file name. Only
  // terrain.png is probed, and it decides for all four masks.
  std::string masks = names.masks_dir;
  if (masks != "masks/") {
    const std::string path = LEVEL_DIR + masks + "terrain.png";
    note_exists(out, path);
    if (!out.exists[path]) masks = "masks/";
  }
  for (const char* f : MASK_FILES) prepare_mask(out, LEVEL_DIR + masks + f);
  prepare_level_file(out, LEVEL_DIR + skeleton);
  prepare_level_file(out, LEVEL_DIR + names.world_data_file);
  // Without tiles, or without a usable index below, the masks and level files gathered so far are
  // still returned.
  if (!names.tiles) return out;
  const auto& doc = prepare_tiles_json(out, "index.json");
  const auto idx = doc ? parse_tile_index(*doc) : std::nullopt;
  if (!idx) return out;
  // Then the placed layers' record files, each biome's and the world's.
  for (const BiomeEntry& e : idx->biomes) {
    prepare_tiles_json(out, e.chunks_json);
    if (!e.objects.empty()) prepare_tiles_json(out, e.objects);
    for (const char* f : {"/decor_defs.json", "/ore.json", "/props.json", "/anim.json"})
      prepare_tiles_json(out, e.name + f);
  }
  for (const char* f : {"caves.json", "signs.json", "gates.json"}) prepare_tiles_json(out, f);
  // This one is keyed by its full path among the level files, so it is found through
  // prepared_level_file, not prepared_tiles_json.
  prepare_level_file(out, std::string(ANIM_DIR) + "anim_defs.json");
  return out;
}

bool prepared_exists(const PreparedWorldData* prepared, const std::string& path) {
  // A recorded false is an answer as well: it reflects the moment of preparation and is not
  // checked again.
  if (prepared)
    if (auto it = prepared->exists.find(path); it != prepared->exists.end()) return it->second;
  return engine::vfs::exists(path);
}

WorldMasks prepared_masks(const PreparedWorldData* prepared, const std::string& folder, std::string_view component) {
  if (!prepared) return load_masks(folder, component);
  // The choice is made per path, so one set of masks can mix prepared and freshly loaded ones.
  return load_masks(folder, [&](const std::string& path) -> std::optional<std::vector<uint8_t>> {
    if (auto it = prepared->masks.find(path); it != prepared->masks.end()) return it->second;
    return load_mask(path, component);
  });
}

engine::Dict prepared_level_file(const PreparedWorldData* prepared, const std::string& path) {
  if (prepared)
    if (auto it = prepared->level_files.find(path); it != prepared->level_files.end()) return it->second;
  return read_level_file(path);
}

std::optional<engine::Dict> prepared_tiles_json(const PreparedWorldData* prepared, const std::string& rel) {
  // Finding the entry is what counts, not its content: a stored nullopt is returned as it is.
  if (prepared)
    if (auto it = prepared->tiles_json.find(rel); it != prepared->tiles_json.end()) return it->second;
  return read_json_res(rel);
}

}  // namespace client::world
