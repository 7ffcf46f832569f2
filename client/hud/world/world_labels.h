#pragma once
// The labels drawn over the world (heroes', players', NPCs' and monsters'
// names) meet in one declutter pass: where two overlap on screen, the one
// that matters less to the player steps aside (hides) until the crowd moves.
// The kinds keep their own spacing rules; this pass settles what is left
// between kinds. A Label control joins with `join`; a node that draws its
// label itself implements `DrawnLabel`.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {
class CanvasItem;
class SceneTree;
}

namespace client {

namespace world_labels {

constexpr const char* GROUP = "world_label";
constexpr const char* RANK_META = "world_label_rank";
// Lower first: a label hides only behind one of a lower (or equal, earlier)
// rank, and the hero's own and the focused one never hide.
enum class Rank : int { Hero = 0, Focus = 1, Player = 2, Npc = 3, Monster = 4, Place = 5 };
constexpr double INTERVAL_S = 0.1;  // the crowd moves slower than the frame
constexpr float PAD = 1.0f;         // boxes that only touch stay

struct Box {
  engine::Rect2 rect;  // on screen
  Rank rank = Rank::Monster;
};

// Which boxes hide: in rank order (input order within a rank), a box that
// overlaps one already kept hides, unless its rank never hides.
std::vector<bool> hidden(const std::vector<Box>& boxes);

void join(engine::Node& label, Rank rank);
void set_rank(engine::Node& label, Rank rank);
// The rank a joined label was given; `fallback` for one without.
Rank rank_of(const engine::Node& label, Rank fallback = Rank::Monster);
// Every joined label that draws (a canvas item), in tree order: the one
// place that walks the group.
std::vector<engine::CanvasItem*> members(engine::SceneTree& tree);

}  // namespace world_labels

// Labels a node draws itself (a plate's name line, the gathering spots'
// names), each with its rank; the pass asks for them after the node drew.
class DrawnLabel {
 public:
  virtual ~DrawnLabel() = default;
  virtual size_t drawn_label_count() const { return 1; }
  // Label `i`'s box in the node's own space, false while it shows none.
  virtual bool drawn_label_box(size_t i, engine::Rect2& out, world_labels::Rank& rank) const = 0;
  virtual void set_drawn_label_hidden(size_t i, bool hidden) = 0;
};

// Runs the pass over the group every `INTERVAL_S`, in the world's canvas.
class WorldLabelPass : public engine::Node {
 public:
  WorldLabelPass() : engine::Node("WorldLabelPass") {}
  std::string_view get_class() const override { return "WorldLabelPass"; }
  void _process(double delta) override;
  // One pass now (tests, and the first frame).
  void run();

 private:
  struct Member {
    engine::Node* node;
    size_t index;  // of a drawn label
  };
  double _wait = 0;
  std::vector<Member> _members;
  std::vector<world_labels::Box> _boxes;
};

}  // namespace client
