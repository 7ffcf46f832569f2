/*
 * Drives the physics nodes through whole scene-tree steps and checks what game code would see:
 * positions, signals, query answers and pointer picks. World builds a tree with one scene node,
 * tests hang bodies and areas on it, and tree.step() runs their _physics_process and reports area
 * changes. Shapes that are added or switched take effect when a step applies them, so the tests
 * step the tree before they ask. Picking starts from input instead: Picks sends events through the
 * router, and the areas that are hit add their names to a shared list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_router.h"
#include "engine/physics/collision_object_2d.h"

namespace engine {
namespace {

// Sixty of these make one second, so a velocity of 240 px per second is 4 px a step.
constexpr double FRAME = 1.0 / 60;

// A tree with one world scene node to hang bodies on.
struct World {
  SceneTree tree;
  Node2D* scene = tree.get_root()->add_child<Node2D>("World");
  PhysicsSpace& space() { return PhysicsWorld::of(tree).space(); }
  // Puts the body at the corner of r and the shape at the body's own origin, so r is the wall's
  // place in the world and moving the body moves the shape.
  StaticBody2D* wall(Rect2 r, const std::string& name = "Wall") {
    auto* w = scene->add_child<StaticBody2D>(name);
    w->set_position(r.position);
    w->add_rect(Rect2(Vector2(), r.size));
    return w;
  }
  Area2D* area(const std::string& name, Rect2 r) {
    auto* a = scene->add_child<Area2D>(name);
    a->set_position(r.position);
    a->add_rect(Rect2(Vector2(), r.size));
    return a;
  }
};

// Moves at a fixed velocity in every physics step.
class Walker : public CharacterBody2D {
 public:
  using CharacterBody2D::CharacterBody2D;
  // Set again as the velocity in each step, so speed lost in a slide does not slow the next step.
  Vector2 push;
  // Counts the steps in which the move touched something, not the single contacts.
  int hits = 0;
  void _physics_process(double) override {
    set_velocity(push);
    if (move_and_slide()) ++hits;
  }
};

// The space is state of its tree: each tree has its own, and a tree made
// after one is gone starts with an empty space.
TEST(PhysicsNodesTest, EachTreeHasItsOwnSpaceGoneWithIt) {
  {
    // Both worlds are alive at once, so a space shared between trees would show a's wall at (5, 5)
    // in b as well.
    World a;
    World b;
    a.wall({0, 0, 10, 10});
    a.tree.step(FRAME);  // shapes are applied by the step
    b.tree.step(FRAME);
    EXPECT_NE(&PhysicsWorld::of(a.tree), &PhysicsWorld::of(b.tree));
    EXPECT_EQ(PhysicsWorld::of(a.tree).objects_at_point({5, 5}).size(), 1u);
    EXPECT_TRUE(PhysicsWorld::of(b.tree).objects_at_point({5, 5}).empty());
  }
  // Made after a and b are gone: a wall left over from a would be found here before next has one
  // of its own.
  World next;
  EXPECT_TRUE(PhysicsWorld::of(next.tree).objects_at_point({5, 5}).empty());
  next.wall({0, 0, 10, 10});
  next.tree.step(FRAME);
  EXPECT_EQ(PhysicsWorld::of(next.tree).objects_at_point({5, 5}).size(), 1u);
}

TEST(PhysicsNodesTest, CharacterSlidesAlongStaticBodiesInTheFixedStep) {
  World w;
  StaticBody2D* wall = w.wall({100, -200, 32, 400});
  auto* walker = w.scene->add_child<Walker>("Walker");
  walker->add_rect(Rect2(-8, -8, 16, 16));
  // Each step goes 4 px across and 2 px down. The walker reaches 8 px to the right of its
  // position, so it is stopped at x = 100 - 8 = 92 after 23 steps, while y goes on to 60 * 2 =
  // 120.
  walker->push = {240, 120};
  for (int i = 0; i < 60; ++i) w.tree.step(FRAME);
  EXPECT_NEAR(walker->get_position().x, 92, 0.02);  // right edge on the wall's face
  EXPECT_NEAR(walker->get_position().y, 120, 0.5);  // slid on at full vertical speed
  EXPECT_GT(walker->hits, 0);
  // The list belongs to the latest move: one contact, although the walker has pushed into the wall
  // for dozens of steps.
  ASSERT_EQ(walker->get_slide_collision_count(), 1);
  EXPECT_EQ(walker->get_slide_collision(0).collider.get(), wall);
  EXPECT_EQ(walker->get_slide_collision(0).normal, Vector2(-1, 0));
  // Real velocity follows the way actually made, hence 0 across although push still asks for 240.
  EXPECT_NEAR(walker->get_real_velocity().x, 0, 0.01);
  EXPECT_NEAR(walker->get_real_velocity().y, 120, 0.5);
}

TEST(PhysicsNodesTest, AreaSignalsOncePerChangeAndHandlersMayRebuildTheScene) {
  World w;
  Area2D* trigger = w.area("Trigger", {0, 0, 64, 64});
  auto* walker = w.scene->add_child<Walker>("Walker");
  // The right side starts at -90. Nine steps bring it to 0, which only touches the area, and the
  // tenth overlaps; the left side passes 64 on the seventeenth, at 70.
  walker->set_position({-100, 20});
  walker->add_rect(Rect2(0, 0, 10, 10));
  walker->push = {600, 0};  // 10 px a step: in after 10 steps, out after 17
  std::vector<std::string> log;
  bool inside_step = false;
  trigger->body_entered.connect([&](Node* n) {
    log.push_back("in:" + n->get_name());
    inside_step = inside_step || w.space().is_stepping();
    // Build something new and a wall far away: must not disturb this step.
    w.wall({5000, 5000, 10, 10}, "Built");
  });
  trigger->body_exited.connect([&](Node* n) { log.push_back("out:" + n->get_name()); });
  for (int i = 0; i < 40; ++i) w.tree.step(FRAME);
  EXPECT_EQ(log, (std::vector<std::string>{"in:Walker", "out:Walker"}));
  // The signal goes out when the space is no longer stepping, which is why the handler may add a
  // wall.
  EXPECT_FALSE(inside_step);
  EXPECT_NE(w.scene->get_node_or_null("Built"), nullptr);
}

TEST(PhysicsNodesTest, FreeingAnOverlappingBodyReportsItsExitBeforeItGoes) {
  struct Case {
    const char* name;
    bool free_now;  // free() at once, else queue_free()
  };
  for (const Case c : {Case{"free", true}, Case{"queue_free", false}}) {
    SCOPED_TRACE(c.name);
    World w;
    Area2D* a = w.area("A", {0, 0, 64, 64});
    StaticBody2D* crate = w.wall({10, 10, 10, 10}, "Crate");
    std::vector<std::string> log;
    // The crate goes away in the middle of its own entry signal. Both ways of freeing must give
    // exactly one exit over the three steps.
    a->body_entered.connect([&](Node* n) {
      log.push_back("in:" + n->get_name());
      if (c.free_now)
        n->free();
      else
        n->queue_free();
    });
    // The name can be read because the exit is sent while the node still exists; a null would show
    // up as "?" in the log.
    a->body_exited.connect([&](Node* n) { log.push_back("out:" + (n ? n->get_name() : std::string("?"))); });
    for (int i = 0; i < 3; ++i) w.tree.step(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"in:Crate", "out:Crate"}));
    EXPECT_TRUE(a->get_overlapping_bodies().empty());
    (void)crate;
  }
}

// Turns its shapes off in its own physics step, as a hitbox does after an attack.
class Switcher : public Area2D {
 public:
  using Area2D::Area2D;
  // Compared with the tree's step counter; -1 matches no step, so the shape stays on until a test
  // picks one.
  int off_at_step = -1;
  int queried_inside = 0;
  void _physics_process(double) override {
    if (static_cast<int>(get_tree()->physics_frames()) != off_at_step) return;
    set_shape_disabled(0, true);
    // The rest of this step still sees the shape.
    std::vector<PhysicsSpace::QueryHit> hits;
    // The point is one pixel inside the switcher's own shape and outside the hurtbox, which starts
    // at 5, so a count of 1 means that shape is still active.
    get_space()->intersect_point(get_global_position() + Vector2(1, 1), ~0u, hits);
    queried_inside = static_cast<int>(hits.size());
  }
};

TEST(PhysicsNodesTest, ShapesSwitchedInAStepChangeOnlyAtTheNextOne) {
  World w;
  auto* hit = w.scene->add_child<Switcher>("Hitbox");
  hit->add_rect(Rect2(0, 0, 20, 20));
  // Only the hurtbox looks: its mask 1 meets this layer, while its own layer 0 cannot be seen by
  // the hitbox.
  hit->set_collision_layer(1);
  hit->off_at_step = 3;
  Area2D* hurt = w.area("Hurtbox", {5, 5, 5, 5});
  hurt->set_collision_layer(0);
  std::vector<std::string> log;
  hurt->area_entered.connect([&](Area2D* a) { log.push_back("in:" + a->get_name()); });
  hurt->area_exited.connect([&](Area2D* a) { log.push_back("out:" + a->get_name()); });
  hurt->set_collision_mask(1);
  for (int i = 0; i < 2; ++i) w.tree.step(FRAME);
  EXPECT_EQ(log, (std::vector<std::string>{"in:Hitbox"}));
  w.tree.step(FRAME);  // step 3: switched off inside, still overlapping
  EXPECT_EQ(hit->queried_inside, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"in:Hitbox"}));
  w.tree.step(FRAME);  // applied at the start of step 4
  EXPECT_EQ(log, (std::vector<std::string>{"in:Hitbox", "out:Hitbox"}));
}

TEST(PhysicsNodesTest, ShapeNodesFollowTheirPositionAndSwitch) {
  World w;
  auto* body = w.scene->add_child<StaticBody2D>("Body");
  auto* shape = body->add_child<CollisionShape2D>("Shape");
  shape->set_rect_size({10, 10});
  // The rectangle is centred on its node, so it covers 95 to 105 across and lies within the
  // probe's 90 to 110. At x = 300 it is far outside.
  shape->set_position({100, 0});
  Area2D* probe = w.area("Probe", {90, -10, 20, 20});
  w.tree.step(FRAME);
  w.tree.step(FRAME);
  EXPECT_TRUE(probe->overlaps_body(body));
  shape->set_position({300, 0});
  w.tree.step(FRAME);
  EXPECT_FALSE(probe->overlaps_body(body));
  shape->set_position({100, 0});
  // The node is back in range but disabled, so only the switch can explain the missing overlap.
  shape->set_disabled(true);
  w.tree.step(FRAME);
  w.tree.step(FRAME);
  EXPECT_FALSE(probe->overlaps_body(body));
  shape->set_disabled(false);
  // Replaces the rectangle in the same shape; the count of 1 at the end shows that no second shape
  // was added.
  shape->set_circle_radius(4);
  w.tree.step(FRAME);
  w.tree.step(FRAME);
  EXPECT_TRUE(probe->overlaps_body(body));
  EXPECT_EQ(body->get_shape_count(), 1);
}

// A step syncs only the bodies that may have moved since the last one, and
// a body moves whichever way its place changed: itself, an ancestor, a
// new parent, a shape node.
TEST(PhysicsNodesTest, ABodyFollowsEveryWayItsPlaceChangesAndStillOnesAreNotSynced) {
  struct Case {
    const char* name;
    // Receives the nodes a case may change. Before any change the shape starts at x = 100 from the
    // grandparent + 10 from the shape node - 5 for half its size = 105, and at y = 10 - 5 = 5.
    std::function<void(Node2D& grand, Node2D& parent, StaticBody2D& body, CollisionShape2D& shape, Node2D& other)>
        apply;
    Rect2 expected;  // the shape in the world after the step
  };
  const std::vector<Case> cases = {
      {"nothing", [](Node2D&, Node2D&, StaticBody2D&, CollisionShape2D&, Node2D&) {}, Rect2(105, 5, 10, 10)},
      {"the body moved", [](Node2D&, Node2D&, StaticBody2D& b, CollisionShape2D&, Node2D&) { b.set_position({10, 0}); },
       Rect2(115, 5, 10, 10)},
      {"its parent moved", [](Node2D&, Node2D& p, StaticBody2D&, CollisionShape2D&, Node2D&) { p.set_position({0, 20}); },
       Rect2(105, 25, 10, 10)},
      {"its grandparent moved",
       [](Node2D& g, Node2D&, StaticBody2D&, CollisionShape2D&, Node2D&) { g.set_position({200, 0}); },
       Rect2(205, 5, 10, 10)},
      {"its parent scaled (position only)",
       [](Node2D&, Node2D& p, StaticBody2D& b, CollisionShape2D&, Node2D&) {
         // Scale affects where the body stands but not its shape: the 10 set here becomes 20, so x
         // = 100 + 20 + 10 - 5 = 125, with the shape node's offset and size left as they are.
         p.set_scale({2, 2});
         b.set_position({10, 0});
       },
       Rect2(125, 5, 10, 10)},
      {"moved under another parent",
       [](Node2D&, Node2D&, StaticBody2D& b, CollisionShape2D&, Node2D& o) { b.reparent(&o); },
       Rect2(505, 5, 10, 10)},
      {"its shape node moved",
       [](Node2D&, Node2D&, StaticBody2D&, CollisionShape2D& s, Node2D&) { s.set_position({40, 10}); },
       Rect2(135, 5, 10, 10)},
      {"set as top level", [](Node2D&, Node2D&, StaticBody2D& b, CollisionShape2D&, Node2D&) { b.set_as_top_level(true); },
       Rect2(5, 5, 10, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    auto* grand = w.scene->add_child<Node2D>("Grand");
    grand->set_position({100, 0});
    auto* parent = grand->add_child<Node2D>("Parent");
    auto* body = parent->add_child<StaticBody2D>("Body");
    auto* shape = body->add_child<CollisionShape2D>("Shape");
    shape->set_rect_size({10, 10});
    shape->set_position({10, 10});
    auto* other = w.scene->add_child<Node2D>("Other");
    // Reparenting keeps the body's local position of (0, 0), so that case ends at x = 500 + 10 - 5
    // = 505.
    other->set_position({500, 0});
    // Fifty bodies that stay put. If a step synced everything, the counts below would include
    // them.
    for (int i = 0; i < 50; ++i) w.wall(Rect2(float(i) * 20, 300, 10, 10));
    w.tree.step(FRAME);
    w.tree.step(FRAME);
    EXPECT_EQ(PhysicsWorld::of(w.tree).last_synced(), 0u) << "nothing moved";
    c.apply(*grand, *parent, *body, *shape, *other);
    w.tree.step(FRAME);
    EXPECT_EQ(PhysicsWorld::of(w.tree).last_synced(), std::string(c.name) == "nothing" ? 0u : 1u)
        << "only the body is synced";
    // Shrunk by a pixel on each side, the probe lies inside the expected place. For "the body
    // moved" it spans 116 to 124, clear of the old 105 to 115, so a shape that stayed behind is
    // not found.
    std::vector<CollisionObject2D*> hits = PhysicsWorld::of(w.tree).objects_in_rect(c.expected.grow(-1));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], body);
  }
}

TEST(PhysicsNodesTest, NonFiniteNodePositionIsRefusedOnceAndTheBodyStays) {
  World w;
  StaticBody2D* wall = w.wall({50, 50, 10, 10});
  auto* walker = w.scene->add_child<Walker>("Walker");
  walker->add_rect(Rect2(0, 0, 4, 4));
  w.tree.step(FRAME);
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Three rounds, so that the single warning of each kind counted below shows a repeated error is
  // not logged again.
  for (int i = 0; i < 3; ++i) {
    wall->set_position({nan, 0});
    walker->push = {std::numeric_limits<float>::infinity(), 0};
    w.tree.step(FRAME);
  }
  EXPECT_EQ(wall->get_position(), Vector2(50, 50));
  EXPECT_EQ(walker->get_position(), Vector2(0, 0));
  EXPECT_EQ(log.count("non-finite position"), 1u);
  EXPECT_EQ(log.count("non-finite velocity"), 1u);
  // Shape indices start at 0, so a refusal has to be -1.
  EXPECT_EQ(wall->add_rect(Rect2(0, 0, nan, 1)), -1);
}

TEST(PhysicsNodesTest, QueriesAnswerWithTheNodes) {
  World w;
  StaticBody2D* wall = w.wall({0, 0, 100, 100});
  Area2D* zone = w.area("Zone", {50, 50, 100, 100});
  zone->set_collision_layer(2);
  w.tree.step(FRAME);
  PhysicsWorld& world = PhysicsWorld::of(w.tree);
  // (60, 60) lies in the wall, 0 to 100, and in the zone, 50 to 150; mask 2 then leaves only the
  // zone.
  EXPECT_EQ(world.objects_at_point({60, 60}), (std::vector<CollisionObject2D*>{wall, zone}));
  EXPECT_EQ(world.objects_at_point({60, 60}, 2), (std::vector<CollisionObject2D*>{zone}));
  EXPECT_EQ(world.objects_in_rect({120, 120, 5, 5}, ~0u, PhysicsSpace::QUERY_BODIES),
            (std::vector<CollisionObject2D*>{}));
  // Lies within the zone's columns but ends at y = 10, above its top at 50.
  EXPECT_EQ(world.objects_in_rect({95, 0, 10, 10}), (std::vector<CollisionObject2D*>{wall}));
}

// ---------------------------------------------------------------- picking

struct Picks {
  World w;
  std::vector<std::string> order;
  Area2D* pickable(const std::string& name, Rect2 r, bool take = false) {
    Area2D* a = w.area(name, r);
    a->set_input_pickable(true);
    // The handler keeps this and a, so the Picks object must stay where it is while its areas can
    // be clicked. With take, accepting the event ends the picking there, and areas below hear
    // nothing.
    a->input_event.connect([this, a, take](InputEvent* e, Vector2) {
      order.push_back(a->get_name());
      if (take) e->accept();
    });
    return a;
  }
  void send(InputEvent e) {
    // Emptied first, so that order holds the picks of a single event.
    order.clear();
    input_router().dispatch(w.tree, e);
  }
};

// A window over the left half of the screen, as the tree's GUI stage.
struct LeftHalfWindow : SceneTree::GuiStage {
  // Returning true means the event is used up, and picking, which comes after the GUI stage, is
  // not reached.
  bool handle_input(InputEvent& e) override { return e.x < 50; }
};

TEST(PhysicsNodesTest, PointerPressesReachPickableAreasTopmostFirst) {
  Picks p;
  p.pickable("Ground", {0, 0, 100, 100});
  // Added after Ground and drawn over it, which makes Chest the first to hear a press at (15, 15).
  p.pickable("Chest", {10, 10, 20, 20});
  Area2D* quiet = p.w.area("Quiet", {0, 0, 100, 100});  // not pickable
  p.pickable("Far", {500, 500, 10, 10});
  p.w.tree.step(FRAME);
  struct Case {
    const char* name;
    InputEvent event;
    std::vector<std::string> expect;
  };
  InputEvent from_finger = InputEvent::mouse_button(MOUSE_LEFT, true, 15, 15);
  // The finger has a touch event of its own; answering its mouse copy too would give two picks for
  // one tap.
  from_finger.from_touch = true;
  const Case cases[] = {
      {"left press over both", InputEvent::mouse_button(MOUSE_LEFT, true, 15, 15), {"Chest", "Ground"}},
      {"right press over both", InputEvent::mouse_button(MOUSE_RIGHT, true, 15, 15), {"Chest", "Ground"}},
      {"touch over one", InputEvent::touch(0, true, 50, 50), {"Ground"}},
      {"release", InputEvent::mouse_button(MOUSE_LEFT, false, 15, 15), {}},
      {"middle button", InputEvent::mouse_button(MOUSE_MIDDLE, true, 15, 15), {}},
      {"motion", InputEvent::mouse_motion(15, 15), {}},
      {"mouse copy of a finger", from_finger, {}},
      {"over nothing", InputEvent::mouse_button(MOUSE_LEFT, true, 300, 300), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.send(c.event);
    EXPECT_EQ(p.order, c.expect);
  }
  (void)quiet;
}

TEST(PhysicsNodesTest, AcceptedPressesAndWindowsStopThePicking) {
  Picks p;
  p.pickable("Ground", {0, 0, 100, 100});
  p.pickable("Chest", {10, 10, 20, 20}, /*take=*/true);
  p.w.tree.step(FRAME);
  p.send(InputEvent::mouse_button(MOUSE_LEFT, true, 15, 15));
  EXPECT_EQ(p.order, (std::vector<std::string>{"Chest"}));
  // A window under the pointer takes the click in the GUI stage.
  p.w.tree.set_gui_stage(std::make_unique<LeftHalfWindow>());
  p.send(InputEvent::mouse_button(MOUSE_LEFT, true, 15, 15));
  EXPECT_TRUE(p.order.empty());
  p.send(InputEvent::mouse_button(MOUSE_LEFT, true, 60, 60));
  EXPECT_EQ(p.order, (std::vector<std::string>{"Ground"}));
}

TEST(PhysicsNodesTest, PickingReadsThePointerThroughTheCameraView) {
  Picks p;
  p.pickable("Statue", {1000, 1000, 50, 50});
  p.w.tree.step(FRAME);
  // Set for the class rather than for one tree, so it has to be cleared below or later tests would
  // pick through it. Here a press at (10, 10) on screen becomes (1010, 1010) in the world, inside
  // the statue.
  PhysicsWorld::set_pointer_to_world([](Vector2 c) { return c + Vector2(1000, 1000); });
  p.send(InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10));
  PhysicsWorld::set_pointer_to_world(nullptr);
  EXPECT_EQ(p.order, (std::vector<std::string>{"Statue"}));
}

TEST(PhysicsNodesTest, DebugDrawShowsEveryEnabledShape) {
  World w;
  w.wall({0, 0, 32, 32});
  w.wall({64, 0, 32, 32});
  auto* round = w.scene->add_child<StaticBody2D>("Round");
  round->add_circle({200, 200}, 8);
  // This shape is disabled and must be missing from the first drawing; its index is kept so that
  // enabling it later can be seen as added vertices.
  int off = round->add_rect(Rect2(300, 300, 5, 5), /*disabled=*/true);
  auto* dbg = w.scene->add_child<ColliderDebugDraw>();
  w.tree.step(FRAME);
  dbg->update_draw_list();
  size_t with_three = dbg->draw_list().vertices().size();
  EXPECT_FALSE(dbg->draw_list().empty());
  round->set_shape_disabled(off, false);
  w.tree.step(FRAME);
  w.tree.step(FRAME);
  // The change of shapes has to queue the redraw by itself; nothing in the test asks for one.
  EXPECT_TRUE(dbg->is_redraw_queued());
  dbg->update_draw_list();
  EXPECT_GT(dbg->draw_list().vertices().size(), with_three);
}

}  // namespace
}  // namespace engine
