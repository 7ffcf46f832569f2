/*
 * Shows the village buildings side by side on a flat ground, and defines the zoom keys and camera
 * movement that VillageMap also uses. The scene is built once on entering the tree; afterwards
 * input changes just the camera.
 */
#include "client/dev/world/village_row_test.h"

#include "client/world/places/building_node.h"
#include "engine/core/input_event.h"
#include "engine/input/input_map.h"
#include "engine/render/camera_2d.h"
#include "engine/ui/color_rect.h"

namespace client::dev {
namespace village {
int zoom_key(int k) {
  constexpr int KP_PLUS = 0x40000057, KP_MINUS = 0x40000056;  // SDL keycodes
  if (k == '=' || k == KP_PLUS) return 1;
  if (k == '-' || k == KP_MINUS) return -1;
  return 0;
}

engine::Vector2 camera_step(engine::Vector2 direction, float speed, float zoom, double delta) {
  // Dividing by the zoom keeps the speed on screen the same at any zoom: 300 at zoom 1.2 for 0.016
  // s moves 4 world pixels. The floor of 0.01 prevents a division by zero.
  return direction * (speed / std::max(zoom, 0.01f) * float(delta));
}
}  // namespace village

VillageRowTest::VillageRowTest() : engine::Node2D("VillageRowTest") { set_process_unhandled_input(true); }

void VillageRowTest::_enter_tree() {
  engine::Node2D::_enter_tree();
  // A second entry would otherwise add the ground, buildings and camera again.
  if (_camera) return;
  auto* ground = add_child<engine::ColorRect>("Ground");
  ground->set_color(engine::Color(0.36f, 0.62f, 0.25f));
  ground->set_position(GROUND.position);
  ground->set_size(GROUND.size);
  // Drawn below the buildings.
  ground->set_z_index(-10);
  ground->set_mouse_filter(engine::MouseFilter::Ignore);
  _props = add_child<engine::Node2D>("Props");
  _props->set_y_sort_enabled(true);
  for (const village::BuildingRow& b : village::BUILDINGS)
    if (auto node = BuildingNode::create(b.sheet, b.bbox)) {
      node->set_position({float(b.row_x), 0});
      _props->add_child(std::move(node));
    }
  _camera = add_child<engine::Camera2D>("Camera");
  _camera->set_position(CAMERA_AT);
  _camera->set_zoom({CAMERA_ZOOM, CAMERA_ZOOM});
  _camera->make_current();
}

void VillageRowTest::_process(double delta) {
  float x = 0, y = 0;
  engine::input_map().get_vector("ui_left", "ui_right", "ui_up", "ui_down", x, y);
  if (x != 0 || y != 0)
    _camera->set_position(_camera->get_position() + village::camera_step({x, y}, SPEED, _camera->get_zoom().x, delta));
}

void VillageRowTest::_unhandled_input(engine::InputEvent& e) {
  if (e.type != engine::InputType::Key || !e.pressed || e.echo) return;
  const int z = village::zoom_key(e.keycode);
  // Steps multiply, so one step in and one step out return to the same zoom.
  if (z > 0) _camera->set_zoom(_camera->get_zoom() * village::ZOOM_STEP);
  if (z < 0) _camera->set_zoom(_camera->get_zoom() / village::ZOOM_STEP);
}

}  // namespace client::dev
