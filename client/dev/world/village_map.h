#pragma once
// The frame the biome and style village scenes share: a world root rebuilt
// from the scene seed (one generator, reseeded per build), a tile set cut
// from the scene's sheets, six tile layers, a y-sorted container for props
// and buildings, and a camera moved by the interface directions, zoomed by
// = and - and rebuilt with a new seed on R. A scene paints its ground and
// places its objects; only the camera and what a scene animates change per
// frame.
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/dev/world/village_frame.h"
#include "engine/core/dict_value.h"
#include "engine/core/random.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
class Texture;
class TileLayer;
class TileSet;
struct InputEvent;
}  // namespace engine

namespace client::dev {

namespace village {
inline constexpr const char* APPROVED_TILES = "data/world/approved_tiles.json";
inline constexpr int64_t START_SEED = 7;
inline constexpr int LAYER_COUNT = 6;
inline constexpr int LOWEST_LAYER_ORDER = -10;

struct SheetImage {
  const char* name;
  const char* image;  // below the data root
};
// In the order the tile set adds them (its source ids).
inline constexpr std::array<SheetImage, 6> SHEETS = {{
    {"tileset", "assets/tilesets/pixel16woods/spring/tileset.png"},
    {"trees_stuff", "assets/tilesets/pixel16woods/spring/trees_stuff.png"},
    {"halloween", "assets/tilesets/Pixel 16 Village V2/halloween.png"},
    {"tiles_and_exterior_items",
     "assets/tilesets/Pixel 16 Village V2/tiles and exterior items/tiles and exterior items.png"},
    {"statue", "assets/tilesets/custom/statue_respawn.png"},
    {"market_assets", "assets/tilesets/Pixel 16 Village V2/market/market assets.png"},
}};

// Cells of the image with at least one pixel that is not fully transparent.
std::vector<engine::Vector2i> drawn_cells(const engine::Image& image);
}  // namespace village

class VillageMap : public engine::Node2D {
 public:
  static constexpr float SPEED = 500;

  // `sheets`: the names of village::SHEETS this scene uses.
  VillageMap(std::string name, engine::Vector2i size_tiles, std::vector<std::string> sheets);
  ~VillageMap() override;

  int64_t seed() const { return _seed; }
  void set_seed(int64_t seed) { _seed = seed; }
  // The shared frame: a new world root, the tile set, the layers, the
  // scene's ground and objects, the camera at the centre with zoom 1.
  void rebuild();
  // Draws a new seed (never the current one) and rebuilds.
  void reseed_and_rebuild();
  // Of every layer cell and every placed prop and building: equal for
  // equal builds.
  uint64_t layout_hash() const;

  engine::Vector2i size_tiles() const { return _size; }
  engine::TileLayer* layer(int i) const { return i >= 0 && i < village::LAYER_COUNT ? _layers[size_t(i)] : nullptr; }
  engine::Node2D* world() const { return _world; }
  engine::Node2D* props() const { return _props; }
  engine::Camera2D* camera() const { return _camera; }
  const std::set<std::string>& warned_types() const { return _warned; }

  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

 protected:
  virtual void paint_ground() = 0;
  virtual void place_objects() = 0;
  // Before a rebuild on R (the cauldron forgets its frames there).
  virtual void before_reseed() {}

  engine::Rng& rng() { return _rng; }
  const engine::Dict& sheet_record(std::string_view sheet) const;
  // The sheet's pieces of one material, cached for this build; `fill_in`,
  // when not empty, keeps only "fill" cells inside it.
  const village::Pieces& pieces(std::string_view sheet, std::string_view material, engine::Rect2i fill_in = {});
  // The sheet's objects of a type in file order; a type with none is warned
  // of once per build.
  std::vector<engine::Dict> objects(std::string_view sheet, std::string_view type);
  // Sets the pairs (cell, sheet cell) on layer `i` from the sheet's source.
  void set_cells(int i, std::string_view sheet, const std::vector<std::pair<engine::Vector2i, engine::Vector2i>>& cells);
  // A prop: a holder at the foot point (in tiles) with the region's sprite
  // standing on it; `scale` scales the holder.
  engine::Node2D* place_region(std::string_view sheet, engine::Rect2i region, engine::Vector2 foot_tiles,
                               float scale = 1);
  engine::Node2D* place_prop(std::string_view sheet, const engine::Dict& object, engine::Vector2 foot_tiles,
                             float scale = 1);
  // The building factory's node at the position in tiles; nothing (its
  // warning) when the sheet has no such building.
  void place_building(const std::string& sheet, const std::array<int, 4>& bbox, engine::Vector2 at_tiles);

 private:
  struct Sheet {
    std::string name;
    int source = -1;
    std::shared_ptr<engine::Texture> texture;
    engine::Image image;
  };
  const Sheet* find_sheet(std::string_view name) const;
  void load_sheets();

  engine::Vector2i _size;
  std::vector<std::string> _sheet_names;
  int64_t _seed = village::START_SEED;
  engine::Rng _rng{uint64_t(village::START_SEED)};
  engine::Dict _approved;
  bool _have_approved = false;
  std::vector<Sheet> _sheets;
  std::shared_ptr<engine::TileSet> _tile_set;
  std::map<std::string, village::Pieces, std::less<>> _pieces;
  std::set<std::string> _warned;
  engine::Node2D* _world = nullptr;
  engine::Node2D* _props = nullptr;
  std::array<engine::TileLayer*, village::LAYER_COUNT> _layers{};
  engine::Camera2D* _camera = nullptr;
};

}  // namespace client::dev
