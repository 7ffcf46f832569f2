/*
 * Generates a whole map into named tile layers and shows it through a camera that keys pan and
 * zoom. Entering the tree creates the camera, label, resource parent and ambience, then calls
 * generate(), which relies on all four. Keys that change the seed, the heights or the river width
 * store the new value in a public field and run generate() again, which rebuilds layers, catalog
 * and generator from those fields. The frame time saved by _process is what _input uses to size a
 * pan step.
 */
#include "client/dev/world/map_test_scene.h"

#include <cstdio>
#include <random>

#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/map_generator_tables.h"
#include "client/world/mapgen/season_ambience.h"
#include "client/world/mapgen/tile_semantic_registry.h"
#include "engine/core/format.h"
#include "engine/core/input_event.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/tile_layer.h"
#include "engine/ui/label.h"

namespace client::dev {
namespace map_test {
namespace {
// SDL keycodes: letters and signs are their characters; the rest sit at
// 0x40000000 plus the scancode.
constexpr int K_UP = 0x40000052, K_DOWN = 0x40000051, K_LEFT = 0x40000050, K_RIGHT = 0x4000004F;
constexpr int K_KP_PLUS = 0x40000057, K_KP_MINUS = 0x40000056;
}  // namespace

KeyAction key_action(int k) {
  switch (k) {
    case 'r': return KeyAction::NewSeed;
    case 'h': return KeyAction::ToggleHeights;
    case '[': return KeyAction::Narrower;
    case ']': return KeyAction::Wider;
    case K_KP_PLUS:
    // SDL keycodes ignore Shift, so the plus sign of a US layout arrives as '='.
    case '=': return KeyAction::ZoomIn;
    case K_KP_MINUS:
    case '-': return KeyAction::ZoomOut;
    default: return KeyAction::None;
  }
}

bool track_held(Held& held, int k, bool pressed) {
  if (k == 'w' || k == K_UP) held.up = pressed;
  else if (k == 's' || k == K_DOWN) held.down = pressed;
  else if (k == 'a' || k == K_LEFT) held.left = pressed;
  else if (k == 'd' || k == K_RIGHT) held.right = pressed;
  else return false;
  return true;
}

engine::Vector2 pan_step(const Held& held, double frame_seconds) {
  // At 0.02 s a step is 400 * 0.02 = 8 units. Opposite directions cancel out, and on a diagonal
  // each axis gets the full step.
  const float d = PAN_SPEED * float(frame_seconds);
  return {(held.right ? d : 0) - (held.left ? d : 0), (held.down ? d : 0) - (held.up ? d : 0)};
}

std::string label_text(int seed) { return engine::format(LABEL, {seed}); }
}  // namespace map_test

namespace {
void print(const std::string& line) {
  // Flushed per line so the counts show up at once even when stdout is piped and buffered.
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}
}  // namespace

MapTestScene::MapTestScene() : engine::Node2D("MapTestScene") { set_process_input(true); }
MapTestScene::~MapTestScene() = default;

engine::Vector2 MapTestScene::_centre() const {
  // For the default map this is 540 * 16 / 2 = 4320 by 300 * 16 / 2 = 2400.
  return {float(map_width * map_test::TILE_SIZE) / 2, float(map_height * map_test::TILE_SIZE) / 2};
}

engine::TileLayer* MapTestScene::layer(std::string_view name) const {
  // _layers runs parallel to LAYERS, so the index found in one serves the other. The result is
  // null for an unknown name, and for a known one before generate() has filled the slots.
  for (size_t i = 0; i < _layers.size(); ++i)
    if (map_test::LAYERS[i].name == name) return _layers[i];
  return nullptr;
}

void MapTestScene::_enter_tree() {
  engine::Node2D::_enter_tree();
  // The camera doubles as the sign that the scene is already built.
  if (_camera) return;
  _camera = add_child<engine::Camera2D>("Camera");
  _camera->set_position(_centre());
  _camera->set_zoom({map_test::START_ZOOM, map_test::START_ZOOM});
  _camera->make_current();
  auto* hud = add_child<engine::CanvasLayer>("Info");
  _label = hud->add_child<engine::Label>("InfoLabel");
  _label->set_position({10, 10});
  _label->add_theme_color_override("font_color", engine::Color(1, 1, 1));
  _label->add_theme_color_override("font_shadow_color", engine::Color(0, 0, 0));
  _label->add_theme_constant_override("shadow_offset_x", 1);
  _label->add_theme_constant_override("shadow_offset_y", 1);
  _label->set_text(map_test::label_text(seed));
  _resources = add_child<engine::Node2D>("Resources");
  _resources->set_y_sort_enabled(true);
  _ambience = add_child<mapgen::SeasonAmbience>();
  generate();
}

void MapTestScene::generate() {
  // 1.
  for (engine::TileLayer*& l : _layers) {
    if (l) remove_child(l);
    l = nullptr;
  }
  for (size_t i = 0; i < _layers.size(); ++i) {
    _layers[i] = add_child<engine::TileLayer>(map_test::LAYERS[i].name);
    // The z index sets the drawing order, not the place in the table: the ground (-2) lies below
    // the water (-1) though it is listed after it.
    _layers[i]->set_z_index(map_test::LAYERS[i].draw_order);
    _layers[i]->set_texture_filter(engine::TextureFilter::Nearest);
  }
  layer("GroundLayer")->set_collision_enabled(true);
  // 2.
  _catalog = std::make_unique<mapgen::TilesetCatalog>();
  _catalog->tile_size = map_test::TILE_SIZE;
  mapgen::TileSemanticRegistry registry;
  registry.family = asset_family;
  registry.season = asset_season;
  // When the terrain sheet can't be analyzed, the other sheets are skipped and generation goes on
  // with the catalog as it stands.
  if (_catalog->analyze(registry.sheet_path("terrain"))) {
    _catalog->shore_texture_path = registry.sheet_path("water");
    // 3.
    std::vector<std::string> sheets = registry.all_sheet_paths();
    for (const mapgen::SeasonSheets& s : mapgen::SEASON_SHEETS)
      for (const char* path : {s.terrain, s.water, s.trees})
        if (path && *path) sheets.emplace_back(path);
    _catalog->catalog_sheets(sheets);
    _catalog->log_classification();
  }
  // 4.
  for (int i = _resources->get_child_count() - 1; i >= 0; --i) _resources->remove_child(_resources->get_child(i));
  if (_generator) remove_child(_generator);
  // The ambience is cut off from the old generator here and gets the new one after generate() has
  // returned, so it is not handed a half-built map.
  _ambience->generator = nullptr;
  _generator = add_child<mapgen::MapGenerator>();
  // A raw pointer: _catalog keeps the object alive for the generator.
  _generator->catalog = _catalog.get();
  _generator->asset_family = asset_family;
  _generator->asset_season = asset_season;
  _generator->seed = seed;
  _generator->river_width = river_width;
  _generator->height_levels = height_levels;
  _generator->foreground_layer = layer("ForegroundLayer");
  _generator->resource_parent = _resources;
  _generator->map_width = map_width;
  _generator->map_height = map_height;
  _ambience->camera = _camera;
  // The parameters follow the generator's order, not that of LAYERS, so each layer is fetched by
  // name. The foreground layer went in as a field above.
  _generator->generate(layer("GroundLayer"), layer("WaterLayer"), layer("DecorLayer"), layer("BridgeLayer"),
                       layer("ElevationWallLayer"), layer("ElevationTopLayer"), layer("WaterfallLayer"),
                       layer("RoadLayer"));
  _ambience->generator = _generator;
  // 5.
  _camera->set_position(_centre());
  // Every regeneration drops the user's pan and zoom, and the first one replaces START_ZOOM.
  _camera->set_zoom({map_test::MAP_ZOOM, map_test::MAP_ZOOM});
  // 6.
  auto used = [this](const char* name) { return int(layer(name)->get_used_cells().size()); };
  // layer() is dereferenced unchecked in `used`, so these names must match entries of LAYERS.
  print(engine::format(map_test::WATERFALL_LINE, {used("WaterfallLayer")}));
  print(engine::format(map_test::TILES_LINE, {used("GroundLayer"), used("WaterLayer"), used("BridgeLayer"),
                                              used("RoadLayer"), used("DecorLayer")}));
  _label->set_text(map_test::label_text(seed));
  ++_generations;
}

void MapTestScene::_process(double delta) { _last_frame = delta; }

void MapTestScene::_input(engine::InputEvent& e) {
  using map_test::KeyAction;
  if (e.type == engine::InputType::Key) {
    // Comes before the test for fresh presses because releases have to clear the flags too.
    map_test::track_held(_held, e.keycode, e.pressed);
    // Repeats are left out here, so holding R builds one map and not a stream of them.
    if (e.pressed && !e.echo) {
      switch (map_test::key_action(e.keycode)) {
        case KeyAction::NewSeed: {
          // Not the map's generator: a new seed each press, seeded by the system.
          static std::random_device device;
          // Both ends are included: 0 to 99999.
          seed = std::uniform_int_distribution<int>(0, map_test::SEED_MAX)(device);
          generate();
          break;
        }
        case KeyAction::ToggleHeights:
          height_levels = !height_levels;
          generate();
          break;
        case KeyAction::Narrower:
        case KeyAction::Wider:
          // At a width of 10 a further ']' stays at 10, yet the map is still rebuilt, from the
          // same seed.
          river_width = std::clamp(river_width + (map_test::key_action(e.keycode) == KeyAction::Wider ? 1 : -1),
                                   map_test::RIVER_MIN, map_test::RIVER_MAX);
          generate();
          break;
        // Zoom steps multiply, so one step in and one out cancel: 1.5 to 1.8 and back.
        case KeyAction::ZoomIn: _camera->set_zoom(_camera->get_zoom() * map_test::ZOOM_STEP); break;
        case KeyAction::ZoomOut: _camera->set_zoom(_camera->get_zoom() / map_test::ZOOM_STEP); break;
        case KeyAction::None: break;
      }
    }
  }
  // Panning follows the input events (key repeats among them), as asked.
  _camera->set_position(_camera->get_position() + map_test::pan_step(_held, _last_frame));
}

}  // namespace client::dev
