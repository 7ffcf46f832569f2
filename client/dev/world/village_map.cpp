/*
 * Builds a village scene from a seed and a JSON record of approved tiles, and lets the user move,
 * zoom and reseed it. Entering the tree creates the camera and calls rebuild, which replaces the
 * world root, reseeds the generator, reloads the record, makes the tile set and layers, then calls
 * the scene's paint_ground and place_objects. Those draw from the shared generator and write
 * through set_cells and the place_ helpers, so the order of their calls is part of the layout.
 * layout_hash condenses the result for comparing two builds.
 */
#include "client/dev/world/village_map.h"

#include <algorithm>

#include "client/dev/world/village_row_test.h"
#include "client/world/places/building_node.h"
#include "engine/core/format.h"
#include "engine/core/hash.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/camera_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/tile_layer.h"
#include "engine/render/tile_set.h"

namespace client::dev {
namespace village {

std::vector<engine::Vector2i> drawn_cells(const engine::Image& img) {
  std::vector<engine::Vector2i> out;
  // Whole cells only: an image 40 pixels wide has two columns, and the last 8 pixels are ignored.
  for (int cy = 0; cy < img.height() / TILE; ++cy)
    for (int cx = 0; cx < img.width() / TILE; ++cx) {
      bool drawn = false;
      for (int y = 0; y < TILE && !drawn; ++y)
        for (int x = 0; x < TILE && !drawn; ++x) drawn = (img.get_pixel(cx * TILE + x, cy * TILE + y) & 0xffu) != 0;
      if (drawn) out.push_back({cx, cy});
    }
  return out;
}

}  // namespace village

namespace {
// SDL keycodes for letters are the lower-case character.
constexpr int KEY_R = 'r';

// The running hash is multiplied before the new part is mixed in, so the same parts in another
// order give another hash.
void mix(uint64_t& h, std::string_view bytes) { h = h * 1099511628211ull ^ engine::fnv1a_64(bytes); }
// Three decimals absorb tiny float differences: 12.5 and 12.5001 both become "12.500".
void mix(uint64_t& h, double v) { mix(h, engine::format("%.3f", {v})); }
}  // namespace

VillageMap::VillageMap(std::string name, engine::Vector2i size_tiles, std::vector<std::string> sheets)
    : engine::Node2D(std::move(name)), _size(size_tiles), _sheet_names(std::move(sheets)) {
  set_process_unhandled_input(true);
}

VillageMap::~VillageMap() = default;

void VillageMap::_enter_tree() {
  engine::Node2D::_enter_tree();
  // Entering the tree again keeps the world already built. The camera must exist before rebuild,
  // which positions it at the end, and rebuild cannot run from the constructor because it calls
  // the scene's pure virtual methods.
  if (_camera) return;
  _camera = add_child<engine::Camera2D>("Camera");
  _camera->make_current();
  rebuild();
}

const VillageMap::Sheet* VillageMap::find_sheet(std::string_view name) const {
  for (const Sheet& s : _sheets)
    if (s.name == name) return &s;
  return nullptr;
}

void VillageMap::load_sheets() {
  if (!_sheets.empty()) return;  // the images do not change between builds
  // Walks SHEETS, not _sheet_names, so source ids follow the table however the scene lists its
  // names. A name that is not in the table loads nothing.
  for (const village::SheetImage& use : village::SHEETS) {
    if (std::find(_sheet_names.begin(), _sheet_names.end(), use.name) == _sheet_names.end()) continue;
    Sheet s;
    s.name = use.name;
    const auto bytes = engine::vfs::read(use.image);
    auto img = bytes ? engine::Image::decode(*bytes, use.image) : std::nullopt;
    if (img) {
      s.image = std::move(*img);
      s.texture = engine::Texture::create_from_image(s.image, engine::TextureFilter::Nearest);
    } else {
      engine::log_error(engine::format("[VillageTest] planilha ausente: %s", {use.image}));
    }
    // A sheet without an image is kept too. It gets a source without tiles, so the ids of later
    // sheets do not shift, and it is not tried again on later builds.
    _sheets.push_back(std::move(s));
  }
}

void VillageMap::rebuild() {
  // 1. A new world root and the generator reseeded.
  if (_world) {
    // The layers and props live under the old root and die with it; _layers and _props are
    // assigned again further down.
    std::unique_ptr<engine::Node> old = remove_child(_world);
    old.reset();
  }
  _world = add_child<engine::Node2D>("World");
  // Reseeding before anything is painted makes a seed reproduce its layout. The caches below are
  // emptied because the record they came from is read anew.
  _rng.seed(uint64_t(_seed));
  _pieces.clear();
  _warned.clear();
  // 2. The approved tiles and the tile set: a tile for every drawn cell.
  _have_approved = false;
  _approved = engine::Dict::object();
  if (const auto text = engine::vfs::read(village::APPROVED_TILES)) {
    std::string why;
    if (auto parsed = engine::parse_object(*text, &why)) {
      _approved = std::move(*parsed);
      _have_approved = true;
    } else {
      engine::log_error(engine::format("[VillageTest] %s ilegível: %s", {village::APPROVED_TILES, why}));
    }
  } else {
    engine::log_error(engine::format("[VillageTest] %s ausente", {village::APPROVED_TILES}));
  }
  load_sheets();
  _tile_set = std::make_shared<engine::TileSet>(engine::Vector2i{village::TILE, village::TILE});
  for (Sheet& s : _sheets) {
    // The tile set is new on each build, so the sources are made again from the textures already
    // loaded.
    auto source = std::make_shared<engine::TileAtlasSource>(s.texture, engine::Vector2i{village::TILE, village::TILE});
    if (s.texture)
      for (engine::Vector2i c : village::drawn_cells(s.image)) source->create_tile(c);
    s.source = _tile_set->add_source(std::move(source));
  }
  // 3. The six layers, lowest first.
  for (int i = 0; i < village::LAYER_COUNT; ++i) {
    auto* layer = _world->add_child<engine::TileLayer>(engine::format("Layer%d", {i}));
    layer->set_tile_set(_tile_set);
    // Orders run from -10 for layer 0 to -5 for layer 5.
    layer->set_z_index(village::LOWEST_LAYER_ORDER + i);
    layer->set_texture_filter(engine::TextureFilter::Nearest);
    _layers[size_t(i)] = layer;
  }
  // 4, 5. The scene's ground, then its objects in the sorted container.
  paint_ground();
  // Created after paint_ground, which may therefore write layers but not place props. Without a
  // readable record the container stays empty, though the ground is still painted.
  _props = _world->add_child<engine::Node2D>("Props");
  _props->set_y_sort_enabled(true);
  if (_have_approved) place_objects();
  // 6. The camera at the centre.
  _camera->set_position({_size.x * village::TILE / 2.0f, _size.y * village::TILE / 2.0f});
  _camera->set_zoom({1, 1});
  _camera->reset_smoothing();
}

void VillageMap::reseed_and_rebuild() {
  int64_t next = _seed;
  while (next == _seed) next = engine::global_rng().randi_range(0, 99999);
  _seed = next;
  // Runs with the new seed set but the old world still standing, so a scene can let go of its
  // nodes before they are destroyed.
  before_reseed();
  rebuild();
}

const engine::Dict& VillageMap::sheet_record(std::string_view sheet) const {
  // The result may refer into _approved, which the next rebuild replaces, so it must not be kept
  // across builds.
  return engine::dict_ref(engine::dict_ref(_approved, "sheets"), sheet);
}

const village::Pieces& VillageMap::pieces(std::string_view sheet, std::string_view material, engine::Rect2i fill_in) {
  const std::string key = engine::format("%s|%s|%d,%d,%d,%d", {sheet, material, fill_in.position.x, fill_in.position.y,
                                                               fill_in.size.x, fill_in.size.y});
  if (auto it = _pieces.find(key); it != _pieces.end()) return it->second;
  const Sheet* s = find_sheet(sheet);
  village::Pieces p = village::pieces_for(sheet_record(sheet), s ? s->image : engine::Image(), material);
  // A default rectangle has width 0 and leaves the fills alone. {7, 1, 5, 5} keeps columns 7 to 11
  // and rows 1 to 5; corner and edge pieces are not filtered.
  if (fill_in.size.x > 0) {
    // "fill" must stay the last entry of ROLES for this index to hold.
    auto& fills = p.by_role[village::ROLES.size() - 1];
    const auto outside = [&](engine::Vector2i c) {
      return c.x < fill_in.position.x || c.y < fill_in.position.y || c.x >= fill_in.position.x + fill_in.size.x ||
             c.y >= fill_in.position.y + fill_in.size.y;
    };
    fills.erase(std::remove_if(fills.begin(), fills.end(), outside), fills.end());
  }
  // Map entries do not move, so a returned reference survives later calls until rebuild clears the
  // cache.
  return _pieces.emplace(key, std::move(p)).first->second;
}

std::vector<engine::Dict> VillageMap::objects(std::string_view sheet, std::string_view type) {
  return village::objects_of_type(sheet_record(sheet), type, &_warned);
}

void VillageMap::set_cells(int i, std::string_view sheet,
                           const std::vector<std::pair<engine::Vector2i, engine::Vector2i>>& cells) {
  const Sheet* s = find_sheet(sheet);
  engine::TileLayer* l = layer(i);
  // An unknown sheet or a layer index out of range writes nothing.
  if (!s || !l) return;
  for (const auto& [cell, atlas] : cells) l->set_cell(cell, s->source, atlas);
}

engine::Node2D* VillageMap::place_region(std::string_view sheet, engine::Rect2i region, engine::Vector2 foot, float scale) {
  auto* holder = _props->add_child<engine::Node2D>("Prop");
  // The holder sits on the foot point and the sprite hangs off it, so y-sorting compares feet and
  // scaling grows the prop from its foot. A foot at (24.5, 25) tiles is (392, 400) pixels.
  holder->set_position(foot * float(village::TILE));
  if (scale != 1) holder->set_scale({scale, scale});
  auto* sprite = holder->add_child<engine::Sprite2D>("Sprite");
  if (const Sheet* s = find_sheet(sheet); s && s->texture) sprite->set_texture(s->texture);
  sprite->set_centered(false);
  sprite->set_region_enabled(true);
  sprite->set_region_rect({float(region.position.x), float(region.position.y), float(region.size.x), float(region.size.y)});
  sprite->set_position(village::prop_offset(region));
  sprite->set_texture_filter(engine::TextureFilter::Nearest);
  return holder;
}

engine::Node2D* VillageMap::place_prop(std::string_view sheet, const engine::Dict& object, engine::Vector2 foot, float scale) {
  const auto region = village::prop_region(object);
  return region ? place_region(sheet, *region, foot, scale) : nullptr;
}

void VillageMap::place_building(const std::string& sheet, const std::array<int, 4>& bbox, engine::Vector2 at) {
  if (auto node = BuildingNode::create(sheet, bbox)) {
    // Positioned first, because the move hands the node over to the container.
    node->set_position(at * float(village::TILE));
    _props->add_child(std::move(node));
  }
}

uint64_t VillageMap::layout_hash() const {
  uint64_t h = 1469598103934665603ull;
  for (const engine::TileLayer* l : _layers) {
    if (!l) continue;
    auto cells = l->get_used_cells();
    // Sorted so that the order in which the layer lists its cells does not reach the hash.
    std::sort(cells.begin(), cells.end(), village::CellLess());
    for (engine::Vector2i c : cells) {
      const engine::Vector2i a = l->get_cell_atlas_coords(c);
      mix(h, engine::format("%d,%d:%d:%d,%d", {c.x, c.y, l->get_cell_source_id(c), a.x, a.y}));
    }
    // Closes each layer, so moving a cell to another layer changes the hash.
    mix(h, "|");
  }
  if (_props)
    for (engine::Node* n : _props->get_children()) {
      // A child contributes its class, its position and the regions of its direct sprites. Nodes
      // placed under the world root beside the container do not count.
      auto* n2 = dynamic_cast<engine::Node2D*>(n);
      if (!n2) continue;
      mix(h, n2->get_class());
      mix(h, n2->get_position().x);
      mix(h, n2->get_position().y);
      for (engine::Node* c : n2->get_children())
        if (auto* sprite = dynamic_cast<engine::Sprite2D*>(c)) {
          const engine::Rect2 r = sprite->get_region_rect();
          mix(h, engine::format("%.0f,%.0f,%.0f,%.0f", {r.position.x, r.position.y, r.size.x, r.size.y}));
        }
    }
  return h;
}

void VillageMap::_process(double delta) {
  float x = 0, y = 0;
  engine::input_map().get_vector("ui_left", "ui_right", "ui_up", "ui_down", x, y);
  if ((x != 0 || y != 0) && _camera)
    _camera->set_position(_camera->get_position() + village::camera_step({x, y}, SPEED, _camera->get_zoom().x, delta));
}

void VillageMap::_unhandled_input(engine::InputEvent& e) {
  // Held keys send echoes; ignoring them gives one zoom step or one rebuild per press.
  if (e.type != engine::InputType::Key || !e.pressed || e.echo || !_camera) return;
  if (const int z = village::zoom_key(e.keycode)) {
    _camera->set_zoom(z > 0 ? _camera->get_zoom() * village::ZOOM_STEP : _camera->get_zoom() / village::ZOOM_STEP);
    e.handled = true;
  } else if (e.keycode == KEY_R) {
    reseed_and_rebuild();
    e.handled = true;
  }
}

}  // namespace client::dev
