/*
 * Makes two kinds of output from the tile sheets: grid pictures for looking up cells, and a saved
 * tile set. The grid export reads PNG files straight from disk below the data root, while the tile
 * set builder reads through the virtual file system and only writes to the data root. Both end in
 * a code, 0 or 1, which goes to the tool run or becomes the program's exit code. sheet_texture is
 * also the loader of the water legend scene.
 */
#include "client/dev/world/tile_tools.h"

#include <cstdio>

#include "client/debug/dev_paths.h"
#include "client/debug/dev_tools.h"
#include "client/world/mapgen/tile_semantic_registry.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_registry.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "engine/render/tile_set_file.h"

namespace client::dev {
namespace {
// Ends in a slash because sheet names are appended to it directly.
constexpr std::string_view SHEETS_ROOT = "assets/tilesets/";

// Progress lines go to standard output, where a script reads them.
void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Gives none both for a file that cannot be read and for one that cannot be decoded; the export
// treats the two alike.
std::optional<engine::Image> read_disk_png(const std::string& path) {
  auto bytes = engine::files::read_all(path);
  if (!bytes) return std::nullopt;
  return engine::Image::decode(*bytes, path);
}

// Acts once, on entering the tree, then ends the program.
class ForestTileSetBuilder : public engine::Node {
 public:
  ForestTileSetBuilder() : engine::Node("BuildForestTileSet") {}
  void _enter_tree() override {
    const int code = write_forest_tileset(engine::vfs::base_dir());
    // With no running App the tile set is still written and the code is dropped.
    if (engine::App* app = engine::App::current()) app->request_quit(code);
  }
};
}  // namespace

// Keeps the order of FAMILY_PATHS. The paths must not carry the assets/tilesets/ prefix, since
// export_sheet_grids puts it in front.
std::vector<std::string> grid_export_sheets() {
  std::vector<std::string> out;
  for (const mapgen::SheetPath& p : mapgen::FAMILY_PATHS)
    if (std::string_view(p.sheet) != "cliff_modular") out.emplace_back(p.path);
  return out;
}

std::string grid_output_name(std::string_view sheet) {
  if (sheet.substr(0, SHEETS_ROOT.size()) == SHEETS_ROOT) sheet.remove_prefix(SHEETS_ROOT.size());
  const size_t slash = sheet.rfind('/');
  const size_t dot = sheet.rfind('.');
  // A dot counts as the start of an extension only after the last slash, so "a.b/c" keeps its
  // folder's dot and becomes "a.b__c_grid.png".
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) sheet = sheet.substr(0, dot);
  std::string out;
  for (char c : sheet) {
    if (c == '/') out += "__";
    else if (c == ' ') out += '_';
    else out += c;
  }
  return out + "_grid.png";
}

std::optional<engine::Image> grid_image(const engine::Image& sheet) {
  // Whole-number division drops partial cells: a 100 × 40 sheet is cut to 96 × 32 and scaled to
  // 192 × 64. A side under 16 gives 0 and no picture.
  const int w = sheet.width() / GRID_CELL * GRID_CELL;
  const int h = sheet.height() / GRID_CELL * GRID_CELL;
  if (w <= 0 || h <= 0) return std::nullopt;
  engine::Image out = sheet.sub_image(0, 0, w, h).resized_nearest(w * GRID_SCALE, h * GRID_SCALE);
  const int step = GRID_CELL * GRID_SCALE;
  // Drawn after scaling, so the lines stay one pixel thick, here 32 pixels apart. They cover the
  // first column and row of each cell, and the picture's right and bottom edges get none.
  for (int x = 0; x < out.width(); x += step) out.fill_rect(x, 0, 1, out.height(), GRID_RED);
  for (int y = 0; y < out.height(); y += step) out.fill_rect(0, y, out.width(), 1, GRID_RED);
  return out;
}

int export_sheet_grids(const std::string& data_root, const std::vector<std::string>& sheets) {
  const std::string dir = data_root + "/" + GRID_OUTPUT_DIR;
  if (!debug::make_output_dir(dir, "[TileCatalogPreview]")) return 1;
  int written = 0;
  bool failed = false;
  for (const std::string& sheet : sheets) {
    const std::string src = data_root + "/" + std::string(SHEETS_ROOT) + sheet;
    auto image = read_disk_png(src);
    std::optional<engine::Image> grid = image ? grid_image(*image) : std::nullopt;
    if (!grid) continue;  // missing, unreadable or smaller than a cell
    const std::string out = dir + "/" + grid_output_name(sheet);
    std::string why;
    // A failed write is remembered and the loop goes on, so one bad file does not cost the others.
    // Two written and one failed still gives 1.
    if (!debug::save_png_file(*grid, out, &why)) {
      engine::log_error("[TileCatalogPreview] " + out + ": " + why);
      failed = true;
      continue;
    }
    ++written;
    print("[TileCatalogPreview] " + out);
  }
  // An empty list is no error; a list from which nothing was written is.
  if (!sheets.empty() && written == 0) {
    engine::log_error("[TileCatalogPreview] nenhuma planilha escrita em " + dir);
    return 1;
  }
  return failed ? 1 : 0;
}

// The place in this list becomes the source id, so a sheet put in the middle shifts the ids after
// it. Add new ones at the end.
std::vector<std::string> forest_sheets() {
  return {"pixel16woods/spring/tileset.png", "pixel16woods/spring/waterfall_watertiles.png",
          "pixel16woods/spring/trees_stuff.png", "pixel16woods/spring/newTree_tiles.png",
          "pixel16woods/spring/cliff_high.png"};
}

// Returns null without logging when the read or decoding fails; callers name the missing sheet
// themselves.
std::shared_ptr<engine::Texture> sheet_texture(const std::string& path) {
  auto bytes = engine::vfs::read(path);
  if (!bytes) return nullptr;
  auto image = engine::Image::decode(*bytes, path);
  if (!image) return nullptr;
  auto tex = engine::Texture::create_from_image(std::move(*image), engine::TextureFilter::Nearest);
  if (tex) tex->set_path(path);
  return tex;
}

ForestTileSet build_forest_tileset() {
  ForestTileSet out;
  out.set = std::make_unique<engine::TileSet>(engine::Vector2i{GRID_CELL, GRID_CELL});
  // Both terrains go into this one set, in the order added. No tile is given a terrain here.
  const int terrains = out.set->add_terrain_set(engine::TerrainMode::MatchCornersAndSides);
  out.set->add_terrain(terrains, "grass");
  out.set->add_terrain(terrains, "water");
  const std::vector<std::string> sheets = forest_sheets();
  for (size_t id = 0; id < sheets.size(); ++id) {
    const std::string path = std::string(SHEETS_ROOT) + sheets[id];
    auto tex = sheet_texture(path);
    if (!tex) {
      engine::log_error("[ForestTileSet] planilha ausente: " + path);
      // Skipping keeps the other ids fixed: with sheet 1 missing the set holds sources 0, 2, 3 and
      // 4, and `added` is 4.
      continue;
    }
    auto src = std::make_shared<engine::TileAtlasSource>(tex, engine::Vector2i{GRID_CELL, GRID_CELL});
    // Each whole cell gets a tile, empty-looking ones included; a partial column or row at the
    // edge is left out.
    for (int y = 0; y < tex->height() / GRID_CELL; ++y)
      for (int x = 0; x < tex->width() / GRID_CELL; ++x) src->create_tile({x, y});
    out.set->add_source(std::move(src), static_cast<int>(id));
    ++out.added;
  }
  return out;
}

int write_forest_tileset(const std::string& data_root) {
  // Missing sheets do not change the return value; the count printed at the end shows how many
  // went in.
  ForestTileSet built = build_forest_tileset();
  const std::string path = data_root + "/" + FOREST_RESOURCE + engine::TILE_SET_EXTENSION;
  std::string why;
  if (!engine::save_tile_set(*built.set, path, &why)) {
    engine::log_error("[ForestTileSet] " + path + ": " + why);
    return 1;
  }
  print("[ForestTileSet] " + path);
  char line[160];
  std::snprintf(line, sizeof line, "[ForestTileSet] atlas criado com %d planilhas; bordas aguardam marcação visual.",
                built.added);
  print(line);
  return 0;
}

void register_tile_tools(engine::SceneRegistry& registry, debug::DevTools& tools) {
  tools.add({GRID_TOOL, GRID_SCRIPT, false, [](debug::DevToolRun& run) {
               const std::string& root = engine::vfs::base_dir();
               // An empty root would turn the joined paths into ones starting at "/", so the run
               // ends first. The return keeps finish from being called twice.
               if (root.empty()) {
                 engine::log_error("[TileCatalogPreview] sem pasta de dados");
                 run.finish(1);
                 return;
               }
               run.finish(export_sheet_grids(root, grid_export_sheets()));
             }});
  registry.add(FOREST_SCENE, [] { return std::make_unique<ForestTileSetBuilder>(); });
}

}  // namespace client::dev
