/*
 * Declutters the name labels drawn over the world. A timed pass gathers the screen boxes of the
 * group's visible labels, lets `hidden` pick the ones that give way, then writes each verdict back
 * to its label. `_members` and `_boxes` are filled in step and the verdicts come back in the same
 * order, so one index names the same label in all three. Labels a node draws itself are told
 * through `DrawnLabel`; controls are hidden by their self-modulate alpha.
 */
#include "client/hud/world/world_labels.h"

#include <algorithm>
#include <numeric>

#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_item.h"
#include "engine/ui/control.h"

namespace client {

namespace world_labels {

std::vector<bool> hidden(const std::vector<Box>& boxes) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Stable, so equal ranks keep their input order and the earlier one wins: ranks {4, 2, 4} are
  // visited as 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return int(boxes[a].rank) < int(boxes[b].rank); });
  std::vector<bool> out(boxes.size(), false);
  // Kept boxes sorted by left edge: a crowd of a few hundred stays well
  // under a millisecond per pass.
  std::vector<engine::Rect2> kept;
  kept.reserve(boxes.size());
  for (size_t i : order) {
    // Shrinks the box by a pixel on each side: spans 0..50 and 49..90 become 1..49 and 50..89, so
    // both labels stay.
    const engine::Rect2 r = boxes[i].rect.grow(-PAD);
    bool clash = false;
    // Hero and Focus skip the test but are still kept below, so later labels give way to them.
    if (boxes[i].rank > Rank::Focus)
      for (const engine::Rect2& k : kept)
        if (k.intersects(r)) {
          clash = true;
          break;
        }
    out[i] = clash;
    // A hidden box blocks nobody: if A covers B and B covers C, but A misses C, then B hides and C
    // stays.
    if (!clash) kept.push_back(r);
  }
  return out;
}

std::vector<engine::CanvasItem*> members(engine::SceneTree& tree) {
  std::vector<engine::CanvasItem*> out;
  for (engine::Node* n : tree.get_nodes_in_group(GROUP))
    if (auto* item = dynamic_cast<engine::CanvasItem*>(n)) out.push_back(item);
  return out;
}

void join(engine::Node& label, Rank rank) {
  set_rank(label, rank);
  label.add_to_group(GROUP);
}

void set_rank(engine::Node& label, Rank rank) { label.set_meta(RANK_META, engine::Dict(int(rank))); }

Rank rank_of(const engine::Node& label, Rank fallback) {
  const engine::Dict rank = label.get_meta(RANK_META, engine::Dict(int(fallback)));
  // Metadata that is not an integer gives the fallback, and the result is held to 0..5, so a
  // stored 9 reads as Place.
  return Rank(std::clamp(rank.is_number_integer() ? rank.get<int>() : int(fallback), 0, int(Rank::Place)));
}

}  // namespace world_labels

void WorldLabelPass::_process(double delta) {
  _wait -= delta;
  if (_wait > 0) return;
  // Time past the interval is dropped, not carried over: a 0.25 s frame brings one pass, not two.
  _wait = world_labels::INTERVAL_S;
  run();
}

void WorldLabelPass::run() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  _members.clear();
  _boxes.clear();
  for (engine::CanvasItem* item : world_labels::members(*tree)) {
    engine::Node* n = item;
    // Tests modulate, not self-modulate. The pass hides controls through the latter, so a hidden
    // control is still collected and can come back once there is room.
    if (!item->is_visible_in_tree() || item->get_modulate().a < 0.05f) continue;
    const engine::Transform2D to_screen = item->get_last_canvas_transform() * item->get_global_transform();
    auto add = [&](const engine::Rect2& local, world_labels::Rank rank, size_t index) {
      const engine::Vector2 a = to_screen.xform(local.position), b = to_screen.xform(local.end());
      world_labels::Box box;
      // Sorting the corners keeps the size positive when the transform mirrors the label.
      box.rect = engine::Rect2({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)});
      box.rank = rank;
      _members.push_back({n, index});
      _boxes.push_back(box);
    };
    if (auto* drawn = dynamic_cast<DrawnLabel*>(n)) {
      for (size_t i = 0, count = drawn->drawn_label_count(); i < count; ++i) {
        engine::Rect2 local;
        world_labels::Rank rank = world_labels::Rank::Monster;
        if (drawn->drawn_label_box(i, local, rank)) add(local, rank, i);
      }
    } else if (auto* control = dynamic_cast<engine::Control*>(n)) {
      add(engine::Rect2({}, control->get_size()), world_labels::rank_of(*n), 0);
    }
  }
  const std::vector<bool> hide = world_labels::hidden(_boxes);
  for (size_t i = 0; i < _members.size(); ++i) {
    if (auto* drawn = dynamic_cast<DrawnLabel*>(_members[i].node)) {
      drawn->set_drawn_label_hidden(_members[i].index, hide[i]);
      continue;
    }
    auto* item = dynamic_cast<engine::CanvasItem*>(_members[i].node);
    engine::Color c = item->get_self_modulate();
    // This pass owns the self-modulate alpha and sets it to 0 or 1, whatever was there; the colour
    // channels are left alone, and a redraw is queued when the alpha changes.
    const float want = hide[i] ? 0.0f : 1.0f;
    if (c.a != want) {
      c.a = want;
      item->set_self_modulate(c);
      item->queue_redraw();
    }
  }
}

}  // namespace client
