#pragma once
// Nodes of the placed world: the batch that draws a chunk's single-tile
// plants in one node, and the gate outlines drawn while markers show.
#include <memory>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class Texture;
}

namespace client::world {

class FlatBatch : public engine::Node2D {
 public:
  explicit FlatBatch(std::string name = "FlatDecor") : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "FlatBatch"; }
  struct Item {
    std::shared_ptr<engine::Texture> texture;
    engine::Rect2 src, dest;  // a negative width draws mirrored
  };
  void add(Item it) { _items.push_back(std::move(it)); }
  const std::vector<Item>& items() const { return _items; }

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  std::vector<Item> _items;
};

class GatesNode : public engine::Node2D {
 public:
  static constexpr int Z = 4;
  explicit GatesNode(const engine::Dict* gates, const bool* show) : Node2D("Gates"), _gates(gates), _show(show) {
    set_z_index(Z);
  }
  std::string_view get_class() const override { return "GatesNode"; }
  // The outlines drawn: every gate's "bbox" × 32 while markers show.
  std::vector<engine::Rect2> outlines() const;

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  const engine::Dict* _gates;
  const bool* _show;
};

}  // namespace client::world
