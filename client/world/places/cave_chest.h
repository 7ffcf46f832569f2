#pragma once
// A chest on a dungeon floor: drawn closed or opened, and asking to be
// opened when clicked close to it by a hero within reach.
#include <string>

#include "client/world/places/interior_model.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace client {

class CaveChest : public engine::Node2D {
 public:
  static constexpr float CLICK_PX = 26.0f;
  static constexpr float NEAR_PX = 72.0f;
  static constexpr engine::Vector2 CLICK_CENTRE{0.0f, -4.0f};

  CaveChest() : Node2D("CaveChest") {}
  std::string_view get_class() const override { return "CaveChest"; }

  void setup(interior::Cell cell, const std::string& table);
  void mark_opened();
  interior::Cell cell() const { return _cell; }
  const std::string& table() const { return _table; }
  bool opened() const { return _opened; }

  // A click at a world point: false when it is not taken (opened, too far
  // from the chest); taken and in reach emits open_requested, taken and
  // out of reach notifies.
  enum class Click { Ignored, Requested, TooFar };
  Click click_at(engine::Vector2 world, const engine::Node2D* hero);

  engine::Signal<interior::Cell> open_requested;

 protected:
  void _enter_tree() override;
  void _unhandled_input(engine::InputEvent& e) override;
  void _draw(engine::DrawList& list) override;

 private:
  interior::Cell _cell;
  std::string _table;
  bool _opened = false;
};

}  // namespace client
