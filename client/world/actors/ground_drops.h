#pragma once
// Loot the server leaves on the ground: one small item icon per drop, with
// its name, owner and protection countdown when near, picked up by walking
// over it, clicking or tapping it, or the Z key. The server decides every
// pickup; the client only asks and says why it was refused.
#include <memory>
#include <string>
#include <vector>

#include "client/world/actors/ground_drops_model.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class Label;
class Sprite2D;
}  // namespace engine

namespace client {

class GroundDrop : public engine::Node2D {
 public:
  GroundDrop() : Node2D("GroundDrop") {}
  std::string_view get_class() const override { return "GroundDrop"; }

  engine::Signal<std::string> pickup_requested;

  void setup(ground_drops::Drop drop);
  const ground_drops::Drop& drop() const { return _drop; }
  const std::string& drop_id() const { return _drop.id; }
  engine::Label* label() const { return _label; }
  void tick(engine::Vector2 player, engine::Vector2 mouse, int64_t now_ms);
  bool try_click(engine::Vector2 world);
  float distance_to_player() const;
  bool _near_player(float radius) const { return distance_to_player() <= radius; }
  void vanish();

  void _enter_tree() override;
  void _draw(engine::DrawList& list) override;

 private:
  ground_drops::Drop _drop;
  engine::Color _color;
  engine::Sprite2D* _icon = nullptr;
  engine::Label* _label = nullptr;
  bool _built = false, _vanishing = false;
};

class GroundDropManager : public engine::Node2D {
 public:
  GroundDropManager() : Node2D("GroundDropManager") {}
  std::string_view get_class() const override { return "GroundDropManager"; }

  const std::vector<GroundDrop*>& drops() const { return _order; }
  GroundDrop* find(const std::string& id) const;

  void on_spawn(const engine::Dict& record);
  void on_despawn(const std::string& id, const std::string& reason);
  void on_refused(const std::string& id, const std::string& reason);

  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

 private:
  void ask(const std::string& id);
  void remove(const std::string& id, bool fade);
  engine::Vector2 player_pos() const;

  std::vector<GroundDrop*> _order;  // arrival order, the oldest first
  ground_drops::RequestGate _gate;
  double _acc = 0;
  bool _connected = false;
};

}  // namespace client
