#pragma once
// A harvestable-looking world object placed as a node of its own: the
// object's cells drawn from a sheet with their bottom centre on the node,
// and a thin static bar across its foot.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {
class Sprite2D;
class StaticBody2D;
}  // namespace engine

namespace client::mapgen {

inline constexpr std::array<std::string_view, 5> RESOURCE_KINDS = {"tree", "dead_tree", "rock", "log", "stump"};
inline constexpr float FOOT_MIN_WIDTH = 8.0f, FOOT_WIDTH_SHARE = 0.4f, FOOT_HEIGHT = 6.0f, FOOT_CENTRE_Y = -4.0f;

bool is_resource_kind(std::string_view kind);

class ResourceNode : public engine::Node2D {
 public:
  explicit ResourceNode(std::string name = "ResourceNode") : engine::Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "ResourceNode"; }

  // `rect` in cells of `tile_size` pixels.
  void setup(std::string id, std::string kind, std::shared_ptr<engine::Texture> texture, engine::Rect2i rect,
             int tile_size);

  std::string node_id, kind;
  engine::Rect2i atlas_rect;
  engine::Sprite2D* sprite() const { return _sprite; }
  engine::StaticBody2D* body() const { return _body; }
  // The foot bar in the node's space.
  engine::Rect2 foot() const { return _foot; }

 private:
  engine::Sprite2D* _sprite = nullptr;
  engine::StaticBody2D* _body = nullptr;
  engine::Rect2 _foot;
};

}  // namespace client::mapgen
