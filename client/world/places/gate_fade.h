#pragma once
// The large gates turn partly transparent while the hero stands behind
// them (their name plaque stays opaque); a house's roof fades while a
// player-like body is inside its outline.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class Area2D;
class Sprite2D;
class Tween;
}  // namespace engine

namespace client {

namespace gate_fade {
inline constexpr const char* FILE = "data/world/gates.json";
inline constexpr float FADE_SPEED = 6.0f;
inline constexpr double RETRY_S = 2.0;
inline constexpr uint64_t SEARCH_WAIT_MS = 3000;
inline constexpr const char* PATTERNS[] = {"wild_gate*", "wild.gate*", "*gate_front*", "*gate_side*"};
struct Gate {
  std::string id;
  engine::Rect2 occluder, sprite;
  std::optional<engine::Rect2> plaque;
  float fade_alpha = 0.4f;
};
// The gates of the file that have both rectangles.
std::vector<Gate> parse(const engine::Dict& doc);
// The hero's figure standing on its feet point.
engine::Rect2 body_box(engine::Vector2 feet);
// Overlap without counting shared edges.
bool overlaps(engine::Rect2 a, engine::Rect2 b);
// Moves `current` towards `target` by at most FADE_SPEED × dt.
float step_alpha(float current, float target, double dt);
// Left and top edges inside, right and bottom outside.
bool in_search(engine::Rect2 r, engine::Vector2 p);
}  // namespace gate_fade

class GateFade : public engine::Node2D {
 public:
  GateFade() : Node2D("GateFade") {}
  std::string_view get_class() const override { return "GateFade"; }
  float alpha_of(const std::string& id) const;
  const std::vector<gate_fade::Gate>& gates() const { return _gates; }
  engine::Sprite2D* plaque_of(const std::string& id) const;

 protected:
  void _process(double delta) override;

 private:
  struct State {
    float alpha = 1.0f;
    std::vector<engine::Ref<engine::Node2D>> pieces;
    uint64_t next_search = 0;
    bool searched = false;
    engine::Ref<engine::Sprite2D> plaque;
  };
  void find_pieces(const gate_fade::Gate& g, State& s);
  void make_plaque(const gate_fade::Gate& g, State& s);
  std::vector<gate_fade::Gate> _gates;
  std::map<std::string, State> _state;
  double _clock = gate_fade::RETRY_S;
};

class VillageHouseRoof : public engine::Node2D {
 public:
  explicit VillageHouseRoof(std::string name = "VillageHouseRoof") : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "VillageHouseRoof"; }

  engine::CanvasItem* roof_node = nullptr;
  double fade_duration = 0.22;
  float target_alpha_inside = 0.0f;
  float target_alpha_outside = 1.0f;

  void set_instant_roof_alpha(float alpha);
  size_t inside_count() const { return _inside.size(); }

  engine::Signal<> roof_faded_out;
  engine::Signal<> roof_faded_in;

  void on_body_entered(engine::Node* body);
  void on_body_exited(engine::Node* body);

 protected:
  void _enter_tree() override;

 private:
  void update();
  std::vector<engine::Ref<engine::Node>> _inside;
  engine::Ref<engine::Tween> _fade;
};

}  // namespace client
