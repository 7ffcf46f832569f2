// Picking walks the tree carrying each control's transform down and keeps
// its list of canvas layers between picks. On random trees it must name the
// same control as the plain walk that climbs to the layer for every control.
#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// Windows that do not clip are passed over by their subtree's box; every
// change that moves what a window holds must reach that box before the
// next pick.
TEST_F(PickAgreement, WindowsThatDoNotClipPickAsThePlainWalkAcrossChanges) {
  Rng rng(99);
  std::vector<Control*> windows;
  std::vector<test_ui::Probe*> slots;
  for (int w = 0; w < 12; ++w) {
    auto* win = ui->add_child<Control>("Window");
    win->set_position({float(w % 4) * 310 + 10, float(w / 4) * 230 + 10});
    win->set_size({300, 220});
    auto* body = win->add_child<Control>("Body");
    body->set_position({8, 30});
    body->set_size({284, 180});
    body->set_mouse_filter(MouseFilter::Ignore);
    for (int s = 0; s < 12; ++s) {
      auto* slot = body->add_child<test_ui::Probe>("Slot");
      slot->set_position({float(s % 6) * 46, float(s / 6) * 46});
      slot->set_size({40, 40});
      slots.push_back(slot);
    }
    windows.push_back(win);
  }
  auto check = [&](const std::string& when) {
    SCOPED_TRACE(when);
    for (int k = 0; k < 800; ++k) {
      const Vector2 p(float(rng.randf_range(-20, 1300)), float(rng.randf_range(-20, 740)));
      ASSERT_EQ(gui().control_at(p), plain_pick(tree, {}, p)) << p.x << ", " << p.y;
    }
  };
  // Each change is kept: the next one runs on the tree it left.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  Node2D* holder = nullptr;
  const std::vector<Change> changes = {
      {"a slot pushed out past its window", [&] { slots[3]->set_position({420, 260}); }},
      {"a slot grown past its window", [&] { slots[15]->set_size({500, 300}); }},
      {"a window moved", [&] { windows[5]->set_position({700, 520}); }},
      {"a window's body turned", [&] { static_cast<Control*>(windows[2]->get_child(0))->set_rotation(0.4f); }},
      {"a window scaled about a pivot",
       [&] {
         windows[7]->set_pivot_offset({150, 110});
         windows[7]->set_scale({1.6f, 0.7f});
       }},
      {"a slot hidden, then one shown again",
       [&] {
         slots[30]->hide();
         slots[3]->hide();
         slots[3]->show();
       }},
      {"a whole window hidden", [&] { windows[9]->hide(); }},
      {"a slot made top level", [&] { slots[40]->set_as_top_level(true); }},
      {"a slot given a wider touch area", [&] { slots[50]->set_touch_margin(60); }},
      {"a slot moved to another window",
       [&] {
         auto owned = slots[60]->get_parent()->remove_child(slots[60]);
         static_cast<Control*>(windows[0]->add_child(std::move(owned)))->set_position({-200, 400});
       }},
      {"a plain item holding a control added to a window",
       [&] {
         holder = windows[1]->add_child<Node2D>("Holder");
         holder->set_position({40, 300});
         holder->add_child<test_ui::Probe>("Held")->set_size({60, 60});
       }},
      {"the plain item moved", [&] { holder->set_position({500, 100}); }},
      {"a window freed", [&] { windows[4]->free(); }},
      {"a window that clips", [&] { windows[6]->set_clip_contents(true); }},
      {"a window that no longer clips", [&] { windows[6]->set_clip_contents(false); }},
  };
  check("built");
  for (const Change& c : changes) {
    c.apply();
    check(c.what);
  }
}

}  // namespace
}  // namespace engine
