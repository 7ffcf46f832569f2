/*
 * Builds small node trees in memory, gathers them into a CanvasFrame and checks the records that
 * come out, with no window or GL. A gather walks the tree, redraws items whose lists are stale and
 * fills the frame's layers; BatchBuilder then turns that frame into vertices and batches. Order is
 * checked on the vertices, while modulate, clip, filter and transform are checked on the records.
 * The viewport and camera tests set the window size and camera first, then call update_camera,
 * because the canvas transform they read is worked out there. Records are found through the
 * address of an item's draw list, so nodes must outlive the frame being inspected.
 */
#include "engine/render/canvas_item.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/scene_tree.h"
#include "engine/render/batch_builder.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"

using namespace engine;

namespace {

// Draws one 10x10 rect at its origin and counts its redraws.
class Box : public Node2D {
 public:
  // The position doubles as the box's identity in draw_order, so the order cases put their boxes
  // at distinct points.
  explicit Box(std::string name, Vector2 pos = {}) : Node2D(std::move(name)) { set_position(pos); }
  int draws = 0;

 protected:
  // One filled rect gives four vertices, the first at the local origin. draw_order relies on both
  // facts when it steps through the vertices and matches them to boxes.
  void _draw(DrawList& l) override {
    ++draws;
    l.draw_rect(Rect2(0, 0, 10, 10), Color::white());
  }
};

class ClipBox : public Box {
 public:
  using Box::Box;
  // The rect is in the node's own space and true says that a clip applies. A ClipBox at (10, 10)
  // thus clips its children to (10, 10) to (20, 20) on the canvas.
  bool get_children_clip_rect(Rect2& r) const override {
    r = Rect2(0, 0, 10, 10);
    return true;
  }
};

// A record is tied to its item by the address of the draw list it points at. Null means that the
// item was not gathered, which is how hidden items and sub-viewport children show up here. The
// pointer leads into the frame's own item array, so look it up again after another gather into
// that frame.
const CanvasItemRecord* record_of(const CanvasFrame& f, const CanvasItem* item) {
  for (size_t i = 0; i < f.layer_count(); ++i)
    for (const auto& r : f.layer(i).items)
      if (r.list == &item->draw_list()) return &r;
  return nullptr;
}

// Names in drawing order, as the batch builder orders them.
std::vector<std::string> draw_order(const CanvasFrame& f, const std::vector<Box*>& boxes) {
  BatchBuilder b;
  b.build(f);
  std::vector<std::string> out;
  // Four vertices make one box, so each step lands on the first corner of the next quad in final
  // drawing order.
  for (size_t v = 0; v < b.vertices().size(); v += 4) {
    for (Box* box : boxes) {
      const CanvasItemRecord* r = record_of(f, box);
      // A box under a hidden parent or layer has no record and so cannot own a quad.
      if (!r) continue;
      // Match by the first vertex position.
      size_t li = 0;
      // A record does not name its layer. The layer is found by asking whose contiguous item array
      // contains the record's address.
      for (; li < f.layer_count(); ++li)
        if (&f.layer(li).items.front() <= r && r <= &f.layer(li).items.back()) break;
      // The layer's transform is applied after the item's, which gives the same canvas point that
      // the builder wrote for the box's origin. Two boxes at one point would both match one quad
      // and both be listed.
      Vector2 p = (f.layer(li).transform * r->transform).xform({0, 0});
      if (b.vertices()[v].pos.is_equal_approx(p)) out.push_back(box->get_name());
    }
  }
  return out;
}

}  // namespace

TEST(CanvasItem, ModulateInheritsSelfModulateDoesNot) {
  Node root("root");
  auto* a = root.add_child<Box>("A");
  auto* b = a->add_child<Box>("B");
  auto* c = b->add_child<Box>("C");
  // Modulate multiplies down the tree while self-modulate touches A alone. A gets (0.5, 1, 1, 1) x
  // (1, 0, 1, 1) = (0.5, 0, 1, 1). B gets (0.5, 1, 1, 1) x (1, 2, 1, 0.5) = (0.5, 2, 1, 0.5),
  // without A's zero green, and C inherits that unchanged.
  a->set_modulate(Color(0.5f, 1, 1, 1));
  a->set_self_modulate(Color(1, 0, 1, 1));
  b->set_modulate(Color(1, 2, 1, 0.5f));  // above 1 brightens
  CanvasFrame frame;
  CanvasGatherer g;
  g.gather(&root, frame);
  EXPECT_EQ(record_of(frame, a)->modulate, Color(0.5f, 0, 1, 1));
  EXPECT_EQ(record_of(frame, b)->modulate, Color(0.5f, 2, 1, 0.5f));
  EXPECT_EQ(record_of(frame, c)->modulate, Color(0.5f, 2, 1, 0.5f));
  c->set_as_top_level(true);
  g.gather(&root, frame);
  EXPECT_EQ(record_of(frame, c)->modulate, Color::white()) << "top-level ignores the parent's opacity";
}

TEST(CanvasItem, TransformsChainTopLevelAndPlainNodes) {
  Node root("root");
  auto* a = root.add_child<Box>("A", Vector2(100, 0));
  a->set_scale({2, 2});
  auto* b = a->add_child<Box>("B", Vector2(10, 5));
  auto* top = a->add_child<Box>("Top", Vector2(1, 1));
  top->set_as_top_level(true);
  // A plain Node carries no transform, so the chain stops at it: Under stands at (3, 3) rather
  // than at (106, 6), where A's transform would put it.
  auto* plain = a->add_child<Node>("Plain");
  auto* under = plain->add_child<Box>("Under", Vector2(3, 3));
  CanvasFrame frame;
  CanvasGatherer g;
  // The canvas scale goes to the layer and stays out of the records. B's record therefore reads
  // (100 + 2 x 10, 2 x 5) = (120, 10), the same as its global position, with no factor of 1.5.
  g.gather(&root, frame, Transform2D::scaling({1.5f, 1.5f}));
  EXPECT_TRUE(record_of(frame, b)->transform.xform({0, 0}).is_equal_approx({120, 10}));
  EXPECT_TRUE(b->get_global_position().is_equal_approx({120, 10}));
  EXPECT_TRUE(record_of(frame, top)->transform.xform({0, 0}).is_equal_approx({1, 1}));
  EXPECT_TRUE(record_of(frame, under)->transform.xform({0, 0}).is_equal_approx({3, 3}));
  EXPECT_TRUE(frame.layer(0).transform.is_equal_approx(Transform2D::scaling({1.5f, 1.5f})));
  // Setting a global position solves for the local one through the parent: (0 - 100) / 2 = -50 on
  // x and 0 on y.
  b->set_global_position({0, 0});
  EXPECT_TRUE(b->get_position().is_equal_approx({-50, 0}));
}

TEST(CanvasItem, OrderTable) {
  struct Case {
    const char* name;
    // Fills the root and lists the boxes to look for. The order of that list does not affect the
    // result, since draw_order reports names in the order of the quads.
    std::function<void(Node&, std::vector<Box*>&)> build;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"tree order, parents first",
       [](Node& r, std::vector<Box*>& v) {
         auto* a = r.add_child<Box>("A", Vector2(0, 0));
         v.push_back(a);
         v.push_back(a->add_child<Box>("A1", Vector2(1, 0)));
         v.push_back(r.add_child<Box>("B", Vector2(20, 0)));
       },
       {"A", "A1", "B"}},
      {"relative z adds up; absolute does not",
       [](Node& r, std::vector<Box*>& v) {
         // The depths come to A 5, Rel 5 - 2 = 3, Abs 1 and B 4. Sorted, they give Abs, Rel, B, A,
         // so a parent can be drawn after its own children.
         auto* a = r.add_child<Box>("A", Vector2(0, 0));
         a->set_z_index(5);
         auto* rel = a->add_child<Box>("Rel", Vector2(1, 0));
         rel->set_z_index(-2);  // 3
         auto* abs = a->add_child<Box>("Abs", Vector2(2, 0));
         abs->set_z_index(1);
         abs->set_z_as_relative(false);  // 1
         auto* b = r.add_child<Box>("B", Vector2(20, 0));
         b->set_z_index(4);
         v = {a, rel, abs, b};
       },
       {"Abs", "Rel", "B", "A"}},
      {"move to front",
       [](Node& r, std::vector<Box*>& v) {
         auto* a = r.add_child<Box>("A", Vector2(0, 0));
         auto* b = r.add_child<Box>("B", Vector2(20, 0));
         // Index -1 stands for the last place among the siblings, and later siblings draw on top.
         r.move_child(a, -1);
         v = {a, b};
       },
       {"B", "A"}},
      {"canvas layers by number, the default canvas is 0",
       [](Node& r, std::vector<Box*>& v) {
         // The layers are added as 10, 5, -1 and the plain box W comes after them, so tree order
         // alone would give H, F, N, W. Sorting by number, with W on layer 0, gives N, W, F, H.
         auto* hud = r.add_child<CanvasLayer>("Hud");
         hud->set_layer(10);
         auto* fx = r.add_child<CanvasLayer>("Fx");
         fx->set_layer(5);
         auto* neg = r.add_child<CanvasLayer>("Under");
         neg->set_layer(-1);
         v.push_back(hud->add_child<Box>("H", Vector2(0, 0)));
         v.push_back(fx->add_child<Box>("F", Vector2(1, 0)));
         v.push_back(r.add_child<Box>("W", Vector2(2, 0)));
         v.push_back(neg->add_child<Box>("N", Vector2(3, 0)));
       },
       {"N", "W", "F", "H"}},
      {"y-sort container, stable for equal y",
       [](Node& r, std::vector<Box*>& v) {
         // The container itself draws first, then its children by y: High at 10, Same1 and Same2
         // at 20, Low at 50. The two at 20 keep their tree order.
         auto* ys = r.add_child<Box>("YS", Vector2(0, 0));
         ys->set_y_sort_enabled(true);
         v.push_back(ys);
         v.push_back(ys->add_child<Box>("Low", Vector2(1, 50)));
         v.push_back(ys->add_child<Box>("High", Vector2(2, 10)));
         v.push_back(ys->add_child<Box>("Same1", Vector2(3, 20)));
         v.push_back(ys->add_child<Box>("Same2", Vector2(4, 20)));
       },
       {"YS", "High", "Same1", "Same2", "Low"}},
      {"a y-sorted child's children sort with its parent's children by their feet",
       [](Node& r, std::vector<Box*>& v) {
         // Nested y-sorted containers share one ordering, by y in World's space: Actors 50, Behind
         // 50 + 40 = 90, Plain 95, Stall 100, InFront 50 + 70 = 120. Child stands at 95 - 90 = 5
         // but follows Plain, which does not sort its children.
         auto* world = r.add_child<Box>("World", Vector2(0, 0));
         world->set_y_sort_enabled(true);
         v.push_back(world);
         v.push_back(world->add_child<Box>("Stall", Vector2(0, 100)));
         auto* actors = world->add_child<Box>("Actors", Vector2(0, 50));
         actors->set_y_sort_enabled(true);
         v.push_back(actors);
         v.push_back(actors->add_child<Box>("Behind", Vector2(1, 40)));   // feet at 90
         v.push_back(actors->add_child<Box>("InFront", Vector2(2, 70)));  // feet at 120
         auto* plain = world->add_child<Box>("Plain", Vector2(0, 95));  // not y-sorted: its child goes with it
         v.push_back(plain);
         v.push_back(plain->add_child<Box>("Child", Vector2(3, -90)));
       },
       {"World", "Actors", "Behind", "Plain", "Child", "Stall", "InFront"}},
      {"hidden items and layers are skipped with their children",
       [](Node& r, std::vector<Box*>& v) {
         // Hiding works on whole subtrees, both for an item and for a canvas layer: A1 and L1 are
         // themselves visible but must not reach the frame.
         auto* a = r.add_child<Box>("A", Vector2(0, 0));
         a->hide();
         v.push_back(a);
         v.push_back(a->add_child<Box>("A1", Vector2(1, 0)));
         auto* l = r.add_child<CanvasLayer>("L");
         l->hide();
         v.push_back(l->add_child<Box>("L1", Vector2(2, 0)));
         v.push_back(r.add_child<Box>("B", Vector2(3, 0)));
       },
       {"B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new root for every case keeps nodes and depths of one case out of the next.
    Node root("root");
    std::vector<Box*> boxes;
    c.build(root, boxes);
    CanvasFrame frame;
    CanvasGatherer g;
    g.gather(&root, frame);
    EXPECT_EQ(draw_order(frame, boxes), c.expected);
  }
}

TEST(CanvasItem, ClipFilterAndRedraws) {
  Node root("root");
  // Clip covers (10, 10) to (20, 20). Inner stands at (10 + 5, 10 + 5) and covers (15, 15) to (25,
  // 25). Leaf is under both and keeps the overlap, (15, 15) to (20, 20), which is 5 x 5.
  auto* clip = root.add_child<ClipBox>("Clip", Vector2(10, 10));
  // Set on the outermost box and checked on Leaf, so the filter has to pass down through Inner,
  // which sets none.
  clip->set_texture_filter(TextureFilter::Nearest);
  auto* inner = clip->add_child<ClipBox>("Inner", Vector2(5, 5));
  auto* leaf = inner->add_child<Box>("Leaf");
  CanvasFrame frame;
  CanvasGatherer g;
  g.gather(&root, frame);
  EXPECT_FALSE(record_of(frame, clip)->has_clip) << "clips its children, not itself";
  ASSERT_TRUE(record_of(frame, leaf)->has_clip);
  EXPECT_EQ(record_of(frame, leaf)->clip, Rect2(15, 15, 5, 5)) << "intersection of both clips";
  EXPECT_EQ(record_of(frame, leaf)->filter, TextureFilter::Nearest);
  EXPECT_EQ(leaf->get_effective_texture_filter(), TextureFilter::Nearest);

  // The gather itself called _draw, as a new item starts with its list unrecorded. Later gathers
  // reuse the list until queue_redraw marks it.
  EXPECT_EQ(leaf->draws, 1);
  g.gather(&root, frame);
  EXPECT_EQ(leaf->draws, 1) << "no redraw unless queued";
  leaf->queue_redraw();
  g.gather(&root, frame);
  EXPECT_EQ(leaf->draws, 2);
  EXPECT_EQ(leaf->draw_list().commands().size(), 1u) << "the list is cleared before _draw";
}

// A redraw that records what the list held keeps its revision, so nothing
// downstream takes the item for changed; any other keeps the rule.
TEST(CanvasItem, ARedrawOfTheSameKeepsTheListsRevision) {
  class Shape : public Node2D {
   public:
    using Node2D::Node2D;
    Color colour = Color::white();

   protected:
    void _draw(DrawList& l) override { l.draw_rect(Rect2(0, 0, 10, 10), colour); }
  };
  SceneTree tree;
  auto* s = tree.get_root()->add_child<Shape>("S");
  // Records the list once, so that the first case compares a redraw with a real earlier recording.
  s->update_draw_list();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool kept;
  };
  // The cases run in order on one node, and each starts from the list the one before it left.
  // Reordering them changes which redraws count as the same.
  const Case cases[] = {
      {"redrawn the same", [&] { s->queue_redraw(); }, true},
      {"a new colour", [&] {
         s->colour = Color(1, 0, 0);
         s->queue_redraw();
       }, false},
      {"the same again", [&] { s->queue_redraw(); }, true},
      {"back to the first colour", [&] {
         s->colour = Color::white();
         s->queue_redraw();
       }, false},
      {"written by hand, then redrawn as before the write", [&] {
         // The redraw records the same rect that the list held when the revision was read. The
         // revision must still move, because the list held something else in between and a reader
         // may have seen it.
         s->draw_list().draw_rect(Rect2(20, 0, 5, 5), Color(0, 1, 0));
         s->queue_redraw();
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read ahead of the change, since a write by hand alters the list before update_draw_list
    // runs.
    const uint64_t before = s->draw_list().revision();
    c.change();
    s->update_draw_list();
    EXPECT_EQ(s->draw_list().revision() == before, c.kept);
  }
}

TEST(Viewport, ContentScalingTable) {
  struct Case {
    Vector2i window;
    float factor;
    float final_scale;
    Vector2 visible;
  };
  // The scale is the smaller of width / 1280 and height / 720, times the factor, and the visible
  // size is the window divided by it. For 1366 x 768 at 0.9375 the height decides: 768 / 720 x
  // 0.9375 = 1. For 1920 x 1080 at 4/3 it is 1.5 x 4/3 = 2, which leaves 960 x 540 visible.
  const std::vector<Case> cases = {
      {{1280, 720}, 1.0f, 1.0f, {1280, 720}},
      {{1366, 768}, 0.9375f, 1.0f, {1366, 768}},
      {{1920, 1080}, 1.0f, 1.5f, {1280, 720}},
      {{2560, 1440}, 1.0f, 2.0f, {1280, 720}},
      {{1920, 1080}, 4.0f / 3.0f, 2.0f, {960, 540}},
      {{2000, 720}, 1.0f, 1.0f, {2000, 720}},  // wider: more visible, same scale
      {{1280, 1440}, 1.0f, 1.0f, {1280, 1440}},
  };
  for (const Case& c : cases) {
    Viewport vp;
    vp.set_window_size(c.window);
    vp.set_content_scale_factor(c.factor);
    EXPECT_NEAR(vp.get_final_scale(), c.final_scale, 1e-3f);
    EXPECT_TRUE(vp.get_visible_size().is_equal_approx(c.visible, 0.5f));
  }
}

TEST(Viewport, SizeChangedAndScreenWorldRoundTrip) {
  Viewport vp;
  int changes = 0;
  vp.size_changed.connect([&] { ++changes; });
  vp.set_window_size({1920, 1080});
  // The same size again must not signal, and neither may the refused factor of 0, so the count
  // stays at the one real change.
  vp.set_window_size({1920, 1080});
  vp.set_content_scale_factor(0);  // refused
  EXPECT_EQ(changes, 1);
  // The translation acts first, then the zoom, then the window's scale of 1.5: (130 - 100, 80 -
  // 50) = (30, 30), doubled to (60, 60), times 1.5 = (90, 90). screen_to_canvas undoes just the
  // 1.5, so the window's far corner gives (1280, 720).
  vp.set_canvas_transform(Transform2D::scaling({2, 2}) * Transform2D::translation({-100, -50}));
  Vector2 world(130, 80);
  Vector2 px = vp.world_to_screen(world);
  EXPECT_TRUE(px.is_equal_approx({90, 90}));
  EXPECT_TRUE(vp.screen_to_world(px).is_equal_approx(world));
  EXPECT_TRUE(vp.screen_to_canvas({1920, 1080}).is_equal_approx({1280, 720}));
  EXPECT_EQ(vp.get_safe_area(), Rect2i(0, 0, 1920, 1080));
}

TEST(Camera, CurrentCameraLimitsZoomAndSmoothing) {
  SceneTree tree;
  auto* cam = tree.get_root()->add_child<Camera2D>("Cam");
  auto* other = tree.get_root()->add_child<Camera2D>("Other");
  other->make_current();
  // Making one camera current takes the role from the other, so a tree has one current camera at a
  // time.
  cam->make_current();
  EXPECT_TRUE(cam->is_current());
  EXPECT_FALSE(other->is_current());

  Viewport vp;  // 1280x720 visible
  cam->set_position({1000, 1000});
  // At zoom 2 the 1280 x 720 view shows 640 x 360 of the world. Centred on (1000, 1000), its
  // corner is at (1000 - 320, 1000 - 180) = (680, 820).
  cam->set_zoom({2, 2});
  vp.update_camera(&tree, 0.016);
  EXPECT_TRUE(vp.screen_to_world({640, 360}).is_equal_approx({1000, 1000}));
  EXPECT_TRUE(vp.screen_to_world({0, 0}).is_equal_approx({680, 820})) << "zoom 2 halves the view";

  cam->set_limit_left(0);
  cam->set_limit_top(0);
  // Without limits the view would start at (10 - 320, 10 - 180) = (-310, -170). The left and top
  // limits push it back to (0, 0), so the camera is no longer at the screen's centre.
  cam->set_position({10, 10});
  vp.update_camera(&tree, 0.016);
  EXPECT_TRUE(vp.screen_to_world({0, 0}).is_equal_approx({0, 0})) << "limits hold the view";

  // Limits narrower than the view (a room of 320 x 256 under a 640 x 360
  // view) centre the room on the screen wherever the camera stands.
  cam->set_limit_right(320);
  cam->set_limit_bottom(256);
  for (const Vector2 at : {Vector2(10, 10), Vector2(300, 250)}) {
    SCOPED_TRACE(at.x);
    cam->set_position(at);
    vp.update_camera(&tree, 0.016);
    EXPECT_TRUE(vp.screen_to_world({640, 360}).is_equal_approx({160, 128}));
  }
  cam->set_limit_right(Camera2D::NO_LIMIT);
  cam->set_limit_bottom(Camera2D::NO_LIMIT);

  cam->set_position_smoothing_enabled(true);
  cam->set_position_smoothing_speed(5);
  cam->set_zoom({1, 1});
  // Lifting a left or top limit takes the negative of NO_LIMIT, as these bound the view from
  // below.
  cam->set_limit_left(-Camera2D::NO_LIMIT);
  cam->set_limit_top(-Camera2D::NO_LIMIT);
  cam->set_position({0, 0});
  // Puts the smoothed position on the target, so the next steps start from 0 and not from where
  // the room tests left the camera.
  cam->reset_smoothing();
  vp.update_camera(&tree, 0.1);
  cam->set_position({100, 0});
  vp.update_camera(&tree, 0.1);  // halfway at speed 5 x 0.1
  EXPECT_NEAR(cam->get_screen_center_position().x, 50, 1e-3f);
  // The smoothed centre was at 50. The reset drops the remaining way, so the next update shows the
  // full 100 instead of another partial step.
  cam->reset_smoothing();
  vp.update_camera(&tree, 0.1);
  EXPECT_NEAR(cam->get_screen_center_position().x, 100, 1e-3f);
}

// A screen shown after the world (the hero list, the login) has no camera:
// it must be drawn where it stands, not through the last world view.
TEST(Camera, WithoutACurrentCameraTheCanvasIsUntransformed) {
  enum class Gone { Freed, NotCurrent };
  for (Gone gone : {Gone::Freed, Gone::NotCurrent}) {
    SCOPED_TRACE(gone == Gone::Freed ? "camera freed" : "camera no longer current");
    SceneTree tree;
    auto* cam = tree.get_root()->add_child<Camera2D>("Cam");
    cam->make_current();
    cam->set_position({32912, 32912});
    cam->set_zoom({1.25f, 1.25f});
    auto* box = tree.get_root()->add_child<Box>("Box", Vector2(40, 30));

    Viewport vp;  // 1280x720 at scale 1
    vp.update_camera(&tree, 0.016);
    // Proves that the camera had an effect. Without this, the identity check below would also pass
    // for a viewport that ignores cameras.
    ASSERT_FALSE(vp.get_canvas_transform().is_equal_approx(Transform2D())) << "the camera moved the view";

    if (gone == Gone::Freed)
      cam->free();
    else
      cam->set_current(false);
    // The transform is recomputed on an update, so losing the camera takes effect here and not at
    // the moment it is freed or switched off.
    vp.update_camera(&tree, 0.016);
    EXPECT_TRUE(vp.get_canvas_transform().is_equal_approx(Transform2D()));

    CanvasFrame frame;
    vp.gather(tree.get_root(), frame);
    const CanvasItemRecord* r = record_of(frame, box);
    ASSERT_TRUE(r);
    EXPECT_TRUE((frame.layer(0).transform * r->transform).xform({0, 0}).is_equal_approx({40, 30}));
  }
}

#include "engine/render/sub_viewport.h"

TEST(SubViewport, SubtreeDrawsOnlyIntoItsOwnFrame) {
  Node root("root");
  auto* outside = root.add_child<Box>("Outside");
  auto* sv = root.add_child<SubViewport>("Portrait");
  sv->set_size({192, 192});
  sv->set_canvas_transform(Transform2D::scaling({3, 3}));
  auto* inside = sv->add_child<Box>("Inside", Vector2(2, 2));

  CanvasFrame main;
  CanvasGatherer g;
  // The walk stops at the sub-viewport, so its children need a gather of their own through sv.
  g.gather(&root, main);
  EXPECT_TRUE(record_of(main, outside));
  EXPECT_FALSE(record_of(main, inside)) << "drawn into the sub-viewport, not the screen";

  CanvasFrame own;
  sv->gather(own);
  ASSERT_TRUE(record_of(own, inside));
  EXPECT_FALSE(record_of(own, outside));
  // The sub-viewport's canvas transform sits on its own layer: (2, 2) scaled by 3 is (6, 6).
  EXPECT_TRUE((own.layer(0).transform * record_of(own, inside)->transform).xform({0, 0}).is_equal_approx({6, 6}));

  // The texture exists with its size before anything has been rendered, so other nodes can refer
  // to it early.
  ASSERT_TRUE(sv->get_texture());
  EXPECT_EQ(sv->get_texture()->width(), 192);
  EXPECT_TRUE(sv->get_texture()->gpu_only());
  EXPECT_TRUE(sv->wants_update());
  sv->set_update_mode(SubViewport::UpdateMode::Disabled);
  EXPECT_FALSE(sv->wants_update());
  sv->set_size({0, -5});
  EXPECT_EQ(sv->get_size(), Vector2i(1, 1)) << "sizes are clamped";
}

namespace {
class RoundClip : public Node2D {
 public:
  using Node2D::Node2D;
  // Far more than half of the 40 x 40 rect, so the rounded shape becomes a circle.
  float radius = 999;
  bool get_children_clip_rect(Rect2& r) const override {
    r = Rect2(0, 0, 40, 40);
    return true;
  }
  float get_children_clip_radius() const override { return radius; }
};
}  // namespace

TEST(RoundedClip, ChildrenShareOneStencilMask) {
  Node root("root");
  auto* clip = root.add_child<RoundClip>("Minimap");
  clip->set_position({100, 100});
  clip->set_scale({2, 2});
  auto* a = clip->add_child<Box>("A");
  auto* b = clip->add_child<Box>("B", Vector2(5, 5));
  root.add_child<Box>("Outside");
  CanvasFrame frame;
  CanvasGatherer g;
  g.gather(&root, frame);
  ASSERT_TRUE(record_of(frame, a)->has_clip);
  // The record carries the radius scaled by the node but not yet cut down to the rect. Fitting it
  // to the shape shows up in the mask vertices checked below.
  EXPECT_FLOAT_EQ(record_of(frame, a)->clip_radius, 999 * 2);
  EXPECT_EQ(record_of(frame, b)->clip_shape, Rect2(100, 100, 80, 80));

  BatchBuilder builder;
  builder.build(frame);
  const auto& batches = builder.batches();
  // The mask comes first, then A and B as one run tested against it, then Outside with neither
  // clip nor stencil. Sharing one mask lets the children stay in a single batch.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_TRUE(batches[0].mask);
  EXPECT_EQ(batches[0].clip, Rect2i(100, 100, 80, 80));
  EXPECT_TRUE(batches[1].stencil) << "both children in one run under the mask";
  EXPECT_EQ(batches[1].mask_id, batches[0].mask_id);
  EXPECT_FALSE(batches[2].stencil || batches[2].has_clip);
  // The mask is a circle: every mask vertex lies within radius 40 of the centre.
  for (uint32_t i = batches[0].first_index; i < batches[0].first_index + batches[0].index_count; ++i)
    EXPECT_LE((builder.vertices()[builder.indices()[i]].pos - Vector2(140, 140)).length(), 40.01f);
}
