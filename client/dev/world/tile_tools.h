#pragma once
// Two one-shot tile tools. The grid export writes each forest sheet, scaled
// by 2, with a red line on the left and top edge of every cell, into
// artifacts/tileset_catalog under the data root. The forest builder makes a
// tile set of the five spring sheets (terrains "grass" and "water", edges
// left for marking by hand) and saves it as resources/world/forest_terrain.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/image.h"
#include "engine/render/tile_set.h"

namespace engine {
class SceneRegistry;
}

namespace client::debug {
class DevTools;
}

namespace client::dev {

inline constexpr int GRID_CELL = 16;
inline constexpr int GRID_SCALE = 2;
inline constexpr uint32_t GRID_RED = 0xff2626ffu;  // (1.0, 0.15, 0.15)
inline constexpr const char* GRID_OUTPUT_DIR = "artifacts/tileset_catalog";
inline constexpr const char* GRID_TOOL = "tileset_grid_export";
inline constexpr const char* GRID_SCRIPT = "scripts/world/tileset_catalog_preview";
inline constexpr const char* FOREST_SCENE = "scripts/world/build_forest_tileset_resource";
inline constexpr const char* FOREST_RESOURCE = "resources/world/forest_terrain";

// The 28 sheets, below assets/tilesets/, in the order they are written.
std::vector<std::string> grid_export_sheets();
// "pixel16woods/spring/tileset.png" → "pixel16woods__spring__tileset_grid.png".
std::string grid_output_name(std::string_view sheet);
// The sheet cut to whole cells, scaled, with its grid; none when it holds
// not one whole cell.
std::optional<engine::Image> grid_image(const engine::Image& sheet);
// Writes the grids of `sheets` (below assets/tilesets/ of `data_root`) and
// prints each path. 1 when the folder or a write failed, or when sheets
// were listed and none was written; 0 otherwise (missing sheets skipped).
int export_sheet_grids(const std::string& data_root, const std::vector<std::string>& sheets);

// The five spring sheets, below assets/tilesets/, by source id 0..4.
std::vector<std::string> forest_sheets();
struct ForestTileSet {
  std::unique_ptr<engine::TileSet> set;
  int added = 0;
};
// Sheets are read through the data files; a missing one leaves its id
// empty and is named on the error channel.
ForestTileSet build_forest_tileset();
// Builds, saves under `data_root` and prints; 0, or 1 when the save failed.
int write_forest_tileset(const std::string& data_root);
// A sheet read through the data files as a texture that knows its path.
std::shared_ptr<engine::Texture> sheet_texture(const std::string& path);

// The grid export as a tool, the builder as a scene.
void register_tile_tools(engine::SceneRegistry& registry, debug::DevTools& tools);

}  // namespace client::dev
