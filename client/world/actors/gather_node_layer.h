#pragma once
// The resource nodes the server reports around the hero: drawn with their
// state, the nearest labelled, clicks within reach start gathering, and the
// minigame's hits shake, tint and spark. The list is asked for again every
// 5 s and whenever the hero has moved 250 px.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/faces/gather_nodes_face.h"
#include "client/hud/world/world_labels.h"
#include "client/world/actors/gather_nodes_model.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/node_2d.h"

namespace engine {
class Texture;
}

namespace client {

class GatherNodeLayer : public engine::Node2D, public DrawnLabel, public GatherNodesFace {
 public:
  GatherNodeLayer() : Node2D("GatherNodeLayer") {}
  std::string_view get_class() const override { return "GatherNodeLayer"; }

  // The nearest node that is not empty strictly within `max` px of the hero;
  // null without a hero or a node.
  const gather::Node* nearest_in_range(float max);
  engine::Vector2 node_world_pos(const gather::Node& n) const;
  // The listed node of that id (an index kept with the list), or null.
  const gather::Node* node_by_id(const std::string& id) const;
  std::optional<Spot> nearest_spot(float max) override;
  std::optional<engine::Vector2> spot_position(const std::string& id) const override;
  engine::Vector2 to_screen(engine::Vector2 world) const override { return get_last_canvas_transform().xform(world); }
  const std::vector<gather::Node>& _nodes() const { return _list; }
  const std::string& message() const { return _message; }
  const std::string& running() const { return _running; }
  size_t particle_count() const { return _particles.size(); }

  void on_message(const std::string& type, const engine::Dict& data);

  void _enter_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;
  void _draw(engine::DrawList& list) override;

  size_t drawn_label_count() const override { return _label_boxes.size(); }
  bool drawn_label_box(size_t i, engine::Rect2& out, world_labels::Rank& rank) const override;
  void set_drawn_label_hidden(size_t i, bool hidden) override;
  // The node whose name a crowd of other labels hides.
  bool name_crowded(size_t node) const { return node < _crowded.size() && _crowded[node]; }

 private:
  struct LabelBox {
    engine::Rect2 box;
    size_t node;
    bool focus;
  };
  std::vector<LabelBox> _label_boxes;  // the names the last draw showed
  std::vector<char> _crowded;          // by node index
  double _glow_ms = -1;                // the glow's clock at the last step (-1: none yet)
  // What the picture's places and names were last drawn from.
  struct Seen {
    engine::Vector2 hero, pointer, offset;
    engine::Transform2D view;
    uint64_t list = 0;
    std::string running, message;
    bool operator==(const Seen&) const = default;
  };
  Seen _seen_now() const;
  Seen _seen;
  uint64_t _list_generation = 0;
  struct Reaction {
    double start;
    std::string kind;
  };
  struct Particle {
    engine::Vector2 pos, vel;
    double age, life;
    engine::Color color;
    float radius;
  };
  engine::Node2D* hero() const;
  void request();
  void react(const std::string& id, const std::string& kind, bool depleted);
  void say(const std::string& text);
  std::shared_ptr<engine::Texture> texture(const std::string& path);
  void positions();
  bool draw_art(engine::DrawList& list, const gather::Node& n, engine::Vector2 at, engine::Color tint, uint32_t h, double t_left,
                double t_ms);
  void draw_fish(engine::DrawList& list, const gather::Node& n, engine::Vector2 at, engine::Color tint, uint32_t h,
                 double t_left, double t_ms);
  void draw_shoal(engine::DrawList& list, const gather::Node& n, engine::Vector2 at, uint32_t h, double t_s);

  std::vector<gather::Node> _list;
  std::vector<engine::Vector2> _pos;  // world positions of _list
  std::vector<uint32_t> _hash;        // stable hashes of the ids
  std::unordered_map<std::string, size_t> _by_id;
  double _arrival = 0;
  engine::Vector2 _last_request{-99999, -99999};
  double _timer = 0;
  std::string _running;
  std::map<std::string, Reaction> _reactions;
  std::vector<Particle> _particles;
  std::string _message;
  double _message_until = 0;
  std::map<std::string, std::shared_ptr<engine::Texture>> _textures;  // misses too
  engine::Rng _rng{0x6a7e};
  bool _started = false;
};

}  // namespace client
