// Picking walks the tree carrying each control's transform down and keeps
// its list of canvas layers between picks. On random trees it must name the
// same control as the plain walk that climbs to the layer for every control.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using test_ui::UiTest;

// The plain walk: top child first, each control's transform from scratch.
Control* plain_find(SceneTree& tree, Node* node, Vector2 p) {
  for (int i = node->get_child_count() - 1; i >= 0; --i) {
    Node* child = node->get_child(i);
    if (dynamic_cast<CanvasLayer*>(child)) continue;
    auto* c = dynamic_cast<Control*>(child);
    if (!c && !tree.has_listener_below(child, InputStage::Gui)) continue;
    auto* ci = c ? c : dynamic_cast<CanvasItem*>(child);
    if (ci && !ci->is_visible()) continue;
    if (!c) {
      if (Control* hit = plain_find(tree, child, p)) return hit;
      continue;
    }
    Vector2 local = c->get_global_transform().affine_inverse().xform(p);
    if (c->is_clipping_contents() && !Rect2({}, c->get_size()).has_point(local)) continue;
    if (Control* hit = plain_find(tree, c, p)) return hit;
    if (c->get_mouse_filter() != MouseFilter::Ignore && c->has_point(local)) return c;
  }
  return nullptr;
}

// Layers above the root, the higher number first; the root's controls last.
Control* plain_pick(SceneTree& tree, const std::vector<CanvasLayer*>& layers, Vector2 screen) {
  std::vector<CanvasLayer*> order = layers;
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->get_layer() > b->get_layer(); });
  for (CanvasLayer* l : order) {
    if (!l->is_visible()) continue;
    if (Control* hit = plain_find(tree, l, l->get_transform().affine_inverse().xform(screen))) return hit;
  }
  return plain_find(tree, tree.get_root(), screen);
}

class PickAgreement : public UiTest {
 protected:
  // `count` controls (and a few plain canvas items between them) hung at
  // random under `top`: moved, sized, some turned or scaled, clipping,
  // hidden, or letting the pointer through.
  void grow(Node* top, int count, Rng& rng) {
    std::vector<Node*> parents{top};
    for (int i = 0; i < count; ++i) {
      Node* parent = parents[rng.randi_bounded(uint32_t(parents.size()))];
      if (rng.randf() < 0.05) {
        auto* n = parent->add_child<Node2D>("Holder");
        n->set_position({float(rng.randf_range(-50, 200)), float(rng.randf_range(-50, 200))});
        if (rng.randf() < 0.5) n->set_rotation(float(rng.randf_range(-0.5, 0.5)));
        parents.push_back(n);
        continue;
      }
      auto* c = parent->add_child<Control>("C");
      c->set_position({float(rng.randf_range(-40, 600)), float(rng.randf_range(-40, 400))});
      c->set_size({float(rng.randf_range(4, 300)), float(rng.randf_range(4, 200))});
      if (rng.randf() < 0.15) c->set_rotation(float(rng.randf_range(-0.6, 0.6)));
      if (rng.randf() < 0.15) c->set_scale({float(rng.randf_range(0.5, 1.8)), float(rng.randf_range(0.5, 1.8))});
      if (rng.randf() < 0.1) c->set_pivot_offset({float(rng.randf_range(0, 40)), float(rng.randf_range(0, 40))});
      if (rng.randf() < 0.2) c->set_clip_contents(true);
      if (rng.randf() < 0.08) c->hide();
      const double f = rng.randf();
      c->set_mouse_filter(f < 0.2 ? MouseFilter::Ignore : f < 0.5 ? MouseFilter::Pass : MouseFilter::Stop);
      parents.push_back(c);
    }
  }
};

TEST_F(PickAgreement, RandomTreesPickAsThePlainWalk) {
  for (uint64_t seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE(seed);
    Rng rng(seed);
    ui->free_children();
    std::vector<CanvasLayer*> layers;
    for (Node* n : std::vector<Node*>(tree.get_root()->get_children()))
      if (dynamic_cast<CanvasLayer*>(n)) n->free();
    grow(ui, 400, rng);
    auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      int hits = 0;
      for (int k = 0; k < 1500; ++k) {
        const Vector2 p(float(rng.randf_range(-20, 1300)), float(rng.randf_range(-20, 740)));
        Control* want = plain_pick(tree, layers, p);
        ASSERT_EQ(gui().control_at(p), want) << p.x << ", " << p.y;
        hits += want != nullptr;
      }
      EXPECT_GT(hits, 100) << "the points must land on controls";
    };
    check("one canvas");
    // A layer added after picks have run must be seen by the next pick.
    auto* hud = tree.get_root()->add_child<CanvasLayer>("Hud");
    hud->set_layer(2);
    hud->set_offset({30, 20});
    layers.push_back(hud);
    grow(hud, 150, rng);
    check("a layer added");
    hud->hide();
    check("the layer hidden");
    hud->show();
    layers.clear();
    hud->free();
    check("the layer freed");
  }
}

}  // namespace
}  // namespace engine
