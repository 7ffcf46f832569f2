/*
 * Gives a node the look and collision of one world object; the first setup call creates the sprite
 * and body children and later calls only reconfigure them, so the art can change without piling up
 * children.
 */
#include "client/world/mapgen/resource_node.h"

#include <algorithm>

#include "engine/physics/collision_object_2d.h"
#include "engine/render/sprite_2d.h"

namespace client::mapgen {

bool is_resource_kind(std::string_view kind) {
  return std::find(RESOURCE_KINDS.begin(), RESOURCE_KINDS.end(), kind) != RESOURCE_KINDS.end();
}

void ResourceNode::setup(std::string id, std::string node_kind, std::shared_ptr<engine::Texture> texture,
                         engine::Rect2i rect, int tile_size) {
  node_id = std::move(id);
  kind = std::move(node_kind);
  atlas_rect = rect;
  const float ts = float(tile_size);
  const float w = float(rect.size.x) * ts, h = float(rect.size.y) * ts;
  if (!_sprite) _sprite = add_child<engine::Sprite2D>("Sprite");
  _sprite->set_texture(std::move(texture));
  _sprite->set_centered(false);
  _sprite->set_region_enabled(true);
  _sprite->set_region_rect({float(rect.position.x) * ts, float(rect.position.y) * ts, w, h});
  _sprite->set_position({-w / 2, -h});
  _sprite->set_texture_filter(engine::TextureFilter::Nearest);
  // With 16-pixel cells, a two-cell-wide object gets a bar of 32 * 0.4 = 12.8, while one cell
  // gives 6.4 and is raised to 8; vertically it spans -7 to -1.
  const float bar = std::max(FOOT_MIN_WIDTH, w * FOOT_WIDTH_SHARE);
  _foot = {-bar / 2, FOOT_CENTRE_Y - FOOT_HEIGHT / 2, bar, FOOT_HEIGHT};
  if (!_body) {
    _body = add_child<engine::StaticBody2D>("Body");
    _body->add_rect(_foot);
  } else {
    _body->set_shape_rect(0, _foot);
  }
}

}  // namespace client::mapgen
