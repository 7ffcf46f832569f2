/*
 * Tests the physics space directly, without nodes: bodies and shapes are plain ids. Shape changes
 * are queued until flush() applies them, move_and_slide() moves one body at once, and step()
 * reports which area overlaps began or ended to a listener. Space wires a Recorder in as that
 * listener, so events come out as text such as "A>M+" that can be compared in order. A typical
 * test builds its bodies, flushes, then moves or steps, and reads the text, a query or the move's
 * result.
 */
#include "engine/physics/physics_space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/rounding.h"

namespace engine {
namespace {

using Kind = PhysicsSpace::BodyKind;
using BodyId = PhysicsSpace::BodyId;

// Records area events as "area>other+" / "area>other-" with names.
struct Recorder : PhysicsSpace::Listener {
  std::vector<std::string> events;
  // Runs after the event has been recorded, so events caused from inside the handler come later in
  // the list.
  std::function<void(BodyId, BodyId, bool)> on_event;
  // An id without a name gets an empty one on first use, so tests name the bodies they expect in
  // the text.
  std::map<BodyId, std::string> names;
  void area_event(BodyId a, BodyId o, bool, bool entered) override {
    events.push_back(names[a] + ">" + names[o] + (entered ? "+" : "-"));
    if (on_event) on_event(a, o, entered);
  }
};

struct Space {
  PhysicsSpace space;
  Recorder rec;
  // The space is given the address of rec, so a Space has to stay where it was made.
  Space() { space.set_listener(&rec); }
  // The mask of 0 means a wall is found by others and looks for nothing itself.
  BodyId wall(Rect2 r, uint32_t layer = 1) {
    BodyId b = space.create_body(Kind::Static, r.position, layer, 0);
    space.add_rect(b, Rect2(Vector2(), r.size));
    return b;
  }
  // Movers sit on layer 2 and by default look for layer 1, so walls stop them and other movers do
  // not.
  BodyId mover(Vector2 at, Vector2 size, uint32_t mask = 1) {
    BodyId b = space.create_body(Kind::Kinematic, at, 2, mask);
    space.add_rect(b, Rect2(Vector2(), size));
    return b;
  }
  // By default an area is on no layer, so no other area sees it, while mask 3 takes in walls on
  // layer 1 and movers on layer 2.
  BodyId area(const std::string& name, Rect2 r, uint32_t layer = 0, uint32_t mask = 3) {
    BodyId b = space.create_body(Kind::Area, r.position, layer, mask);
    space.add_rect(b, Rect2(Vector2(), r.size));
    rec.names[b] = name;
    return b;
  }
  std::string joined() const {
    std::string s;
    for (auto& e : rec.events) s += (s.empty() ? "" : " ") + e;
    return s;
  }
};

// ---------------------------------------------------------------- sliding

TEST(PhysicsSpaceTest, MoveAndSlideClipsAndSlidesAlongWallsAndIntoCorners) {
  // A 10 × 10 mover at (0, 0) against walls; one step of dt = 1.
  struct Case {
    const char* name;
    std::vector<Rect2> walls;
    Vector2 start;
    Vector2 velocity;
    Vector2 end;
    // What is left of the velocity: the part into a wall is gone, the part along it stays. (30,
    // 40) against a wall on the right becomes (0, 40).
    Vector2 velocity_after;
    int contacts;
  };
  // Touching alone is no contact. Over the seam the mover's bottom at 10 only meets the tops of
  // both tiles, and in the corner case it is at (10, 10) halfway, where its corner and the wall's
  // share the point (20, 10). A mover that starts inside a wall is let out, not held.
  const Case cases[] = {
      {"free flight", {}, {0, 0}, {30, 5}, {30, 5}, {30, 5}, 0},
      {"head-on into a wall stops at its face", {{20, -50, 10, 100}}, {0, 0}, {30, 0}, {10, 0}, {0, 0}, 1},
      {"diagonal into a wall slides along it", {{20, -50, 10, 100}}, {0, 0}, {30, 40}, {10, 40}, {0, 40}, 1},
      {"diagonal into a floor slides along it", {{-50, 20, 200, 10}}, {0, 0}, {30, 40}, {30, 10}, {30, 0}, 1},
      {"corner of two walls stops in the corner", {{20, -50, 10, 100}, {-50, 20, 100, 10}}, {0, 0}, {30, 40},
       {10, 10}, {0, 0}, 2},
      {"resting against a wall, pushing into it stays", {{10, -50, 10, 100}}, {0, 0}, {5, 0}, {0, 0}, {0, 0}, 1},
      {"resting against a wall, moving along it is free", {{10, -50, 10, 100}}, {0, 0}, {0, 30}, {0, 30}, {0, 30}, 0},
      {"moving away from a touching wall is free", {{10, -50, 10, 100}}, {0, 0}, {-20, 0}, {-20, 0}, {-20, 0}, 0},
      {"seam between two floor tiles does not snag", {{-50, 10, 60, 10}, {10, 10, 60, 10}}, {0, 0}, {40, 0},
       {40, 0}, {40, 0}, 0},
      {"passing a corner exactly corner to corner", {{20, -20, 10, 30}}, {0, 0}, {20, 20}, {20, 20}, {20, 20}, 0},
      {"leaving a wall it started inside", {{-5, -5, 8, 8}}, {0, 0}, {30, 0}, {30, 0}, {30, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Space s;
    for (const Rect2& w : c.walls) s.wall(w);
    BodyId m = s.mover(c.start, {10, 10});
    // Without this the new shapes would still be queued, and the mover would fly through the
    // walls.
    s.space.flush();
    auto r = s.space.move_and_slide(m, c.velocity, 1.0);
    EXPECT_NEAR(r.position.x, c.end.x, 0.02);
    EXPECT_NEAR(r.position.y, c.end.y, 0.02);
    EXPECT_NEAR(r.velocity.x, c.velocity_after.x, 0.02);
    EXPECT_NEAR(r.velocity.y, c.velocity_after.y, 0.02);
    EXPECT_EQ(static_cast<int>(r.collisions.size()), c.contacts);
    // The result and the stored body have to agree exactly, not just within the tolerance above.
    EXPECT_EQ(s.space.body_position(m), r.position);
  }
}

TEST(PhysicsSpaceTest, ContactsNameTheColliderAndItsNormal) {
  Space s;
  BodyId w = s.wall({20, -50, 10, 100});
  BodyId m = s.mover({0, 0}, {10, 10});
  s.space.flush();
  auto r = s.space.move_and_slide(m, {30, 40}, 1.0);
  ASSERT_EQ(r.collisions.size(), 1u);
  const auto& c = r.collisions[0];
  EXPECT_EQ(c.collider, w);
  EXPECT_EQ(c.normal, Vector2(-1, 0));
  EXPECT_NEAR(c.travel.x, 10, 0.01);
  // The wall is met after 10 of 30 px, a third of the way, so 40 / 3 = 13.333 px down are done and
  // 20 px across remain.
  EXPECT_NEAR(c.travel.y, 13.333f, 0.01);
  EXPECT_NEAR(c.remainder.x, 20, 0.01);
  EXPECT_NEAR(c.position.x, 20, 0.01);  // on the wall's face
}

TEST(PhysicsSpaceTest, RepeatedStepsAgainstAWallNeverTunnelOrJitter) {
  Space s;
  s.wall({100, -500, 32, 1000});
  BodyId m = s.mover({0, 0}, {16, 16});
  s.space.flush();
  // Four seconds in all. Unhindered, the mover would get to x = 520, far past the wall's 100 to
  // 132; it has to stay at 100 - 16 = 84 while y grows by 37 a second.
  for (int i = 0; i < 240; ++i) s.space.move_and_slide(m, {130, 37}, 1.0 / 60);
  Vector2 p = s.space.body_position(m);
  EXPECT_NEAR(p.x, 84, PhysicsSpace::CONTACT_EPSILON);
  EXPECT_NEAR(p.y, 37 * 4, 0.05);
}

TEST(PhysicsSpaceTest, CircleMoverRoundsCornersAndStopsAtFaces) {
  struct Case {
    const char* name;
    Vector2 start;
    Vector2 velocity;
    Vector2 end;
    // In the glancing case n · (23, 0) is -13.8, which leaves (14.72, -11.04) for the slide. At 6
    // px above the corner a radius of 5 passes with 1 px to spare.
    Vector2 first_normal;  // zero: no contact
  };
  // Wall: [20, 30] × [0, 100]; circle radius 5. Glancing the corner (20, 0)
  // 4 px above its centre line touches at centre (17, −4), normal (−0.6, −0.8),
  // and the remaining 23 px slide along the tangent: (23, 0) − n (n · (23, 0)).
  const Case cases[] = {
      {"face", {0, 50}, {40, 0}, {15, 50}, {-1, 0}},
      {"glancing the top corner slides round it", {0, -4}, {40, 0}, {17 + 14.72f, -4 - 11.04f}, {-0.6f, -0.8f}},
      {"just over the top corner is free", {0, -6}, {40, 0}, {40, -6}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Space s;
    s.wall({20, 0, 10, 100});
    BodyId m = s.space.create_body(Kind::Kinematic, c.start, 2, 1);
    s.space.add_circle(m, {0, 0}, 5);
    s.space.flush();
    auto r = s.space.move_and_slide(m, c.velocity, 1.0);
    EXPECT_NEAR(r.position.x, c.end.x, 0.02);
    EXPECT_NEAR(r.position.y, c.end.y, 0.02);
    ASSERT_EQ(r.collisions.empty(), c.first_normal == Vector2());
    if (!r.collisions.empty()) {
      EXPECT_NEAR(r.collisions[0].normal.x, c.first_normal.x, 1e-3);
      EXPECT_NEAR(r.collisions[0].normal.y, c.first_normal.y, 1e-3);
    }
  }
}

// ---------------------------------------------------------------- layers

TEST(PhysicsSpaceTest, MaskAgainstLayerDecidesWhatBlocksAndWhatAreasSee) {
  struct Case {
    uint32_t wall_layer;
    uint32_t mover_mask;
    bool blocked;
  };
  // A pair counts when layer & mask is not 0: 2 & 3 is 2, but 4 & 3 is 0, and layer 0 meets no
  // mask, not even one with all bits set.
  const Case cases[] = {{1, 1, true}, {1, 2, false}, {2, 3, true}, {4, 3, false}, {0, ~0u, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.wall_layer << " mask " << c.mover_mask);
    Space s;
    s.wall({20, -50, 10, 100}, c.wall_layer);
    BodyId m = s.mover({0, 0}, {10, 10}, c.mover_mask);
    // Has the mover's mask and covers the wall, so both are tested by the same rule against the
    // same wall.
    BodyId a = s.area("A", {15, -50, 20, 100}, 0, c.mover_mask);
    s.space.flush();
    auto r = s.space.move_and_slide(m, {30, 0}, 1.0);
    EXPECT_EQ(!r.collisions.empty(), c.blocked);
    // The area's mask against the wall's layer: seen exactly when it blocks.
    s.space.step();
    auto seen = s.space.overlaps(a);
    bool sees_wall = false;
    // The area may see the mover as well, which is on layer 2, so the kind is checked rather than
    // the count.
    for (BodyId o : seen) sees_wall = sees_wall || s.space.body_kind(o) == Kind::Static;
    EXPECT_EQ(sees_wall, c.blocked);
  }
}

TEST(PhysicsSpaceTest, AreasSeeOtherAreasOnlyWhileMonitoringAndMonitorable) {
  struct Case {
    bool monitoring;
    bool monitorable;
    uint32_t mask;
    uint32_t other_layer;
    const char* events;
  };
  // Each of the three silent cases changes one condition of the first.
  const Case cases[] = {
      {true, true, 2, 2, "A>B+"},
      {false, true, 2, 2, ""},
      {true, false, 2, 2, ""},
      {true, true, 1, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.monitoring << c.monitorable << " mask " << c.mask);
    Space s;
    BodyId a = s.area("A", {0, 0, 10, 10}, 0, c.mask);
    // B's mask of 0 keeps it from reporting A, so what is recorded comes from A alone.
    BodyId b = s.area("B", {5, 5, 10, 10}, c.other_layer, 0);
    s.space.set_monitoring(a, c.monitoring);
    s.space.set_monitorable(b, c.monitorable);
    s.space.flush();
    s.space.step();
    EXPECT_EQ(s.joined(), c.events);
  }
}

// ---------------------------------------------------------------- area events

TEST(PhysicsSpaceTest, EnterAndExitOnceEachPerOverlapChange) {
  Space s;
  BodyId a = s.area("A", {0, 0, 50, 50});
  BodyId m = s.mover({-100, 0}, {10, 10});
  s.rec.names[m] = "M";
  s.space.flush();
  // Over steps: outside, inside (3 steps), touching the edge, inside,
  // monitoring off and on again, far away.
  const struct {
    // Left side of a mover 10 wide. At 50 it only touches the area's edge, which counts as
    // outside; at 45 half of it is inside.
    float x;
    // Turning monitoring off ends the overlap with an exit, and turning it on again reports an
    // entry although nothing moved.
    bool monitoring;
    const char* events;
  } steps[] = {{-100, true, ""}, {0, true, "A>M+"},  {10, true, ""},    {20, true, ""},
               {50, true, "A>M-"}, {45, true, "A>M+"}, {45, false, "A>M-"}, {45, false, ""},
               {45, true, "A>M+"}, {500, true, "A>M-"}, {600, true, ""}};
  for (const auto& st : steps) {
    SCOPED_TRACE(testing::Message() << "x " << st.x << (st.monitoring ? "" : " not monitoring"));
    // Cleared so that each row is compared with its own step; an entry repeated while the mover
    // stays inside would fail.
    s.rec.events.clear();
    s.space.set_body_position(m, {st.x, 0});
    s.space.set_monitoring(a, st.monitoring);
    s.space.step();
    EXPECT_EQ(s.joined(), st.events);
  }
}

TEST(PhysicsSpaceTest, EventsComeAfterDetectionInAFixedOrder) {
  Space s;
  BodyId a = s.area("A", {0, 0, 100, 100});
  BodyId b = s.area("B", {0, 0, 100, 100});
  BodyId m1 = s.mover({200, 0}, {10, 10});
  BodyId m2 = s.mover({10, 10}, {10, 10});
  s.rec.names[m1] = "M1";
  s.rec.names[m2] = "M2";
  s.space.flush();
  s.space.step();
  EXPECT_EQ(s.joined(), "A>M2+ B>M2+");
  s.rec.events.clear();
  // Both leave / one enters: per area, exits first, then entries.
  s.space.set_body_position(m1, {20, 20});
  s.space.set_body_position(m2, {300, 0});
  // A handler that moves a body sees no effect on this step's answers.
  s.rec.on_event = [&](BodyId, BodyId, bool) { s.space.set_body_position(m1, {900, 900}); };
  // Detection is done before the first handler runs. m1 is sent to (900, 900) at A>M2-, yet both
  // areas still report its entry. Areas come in the order they were made.
  s.space.step();
  EXPECT_EQ(s.joined(), "A>M2- A>M1+ B>M2- B>M1+");
  (void)a;
  (void)b;
}

TEST(PhysicsSpaceTest, RemovingABodyInAHandlerKeepsEventsExactlyOnce) {
  Space s;
  s.area("A", {0, 0, 100, 100});
  s.area("B", {0, 0, 100, 100});
  BodyId m = s.mover({10, 10}, {10, 10});
  s.rec.names[m] = "M";
  s.space.flush();
  // A's entry handler removes M: B never hears of M, A hears its exit at once.
  s.rec.on_event = [&](BodyId, BodyId o, bool entered) {
    // remove_body() reports A's exit at once, from within A's entry event. B's entry is dropped
    // because the body is gone; sent later, it would be an entry for a body that no longer exists.
    if (entered && o == m) s.space.remove_body(m);
  };
  s.space.step();
  EXPECT_EQ(s.joined(), "A>M+ A>M-");
  s.rec.events.clear();
  // The following step must not report the same exit again.
  s.space.step();
  EXPECT_EQ(s.joined(), "");
}

TEST(PhysicsSpaceTest, RemovedAreaReportsItsOwnExits) {
  Space s;
  BodyId a = s.area("A", {0, 0, 100, 100});
  BodyId m = s.mover({10, 10}, {10, 10});
  s.rec.names[m] = "M";
  s.space.flush();
  s.space.step();
  s.rec.events.clear();
  // No step is needed: the removal itself closes the area's open overlap with an exit.
  s.space.remove_body(a);
  EXPECT_EQ(s.joined(), "A>M-");
  EXPECT_FALSE(s.space.has_body(a));
}

// ---------------------------------------------------------------- deferred shapes

TEST(PhysicsSpaceTest, ShapeChangesWaitForTheNextFlush) {
  struct Case {
    const char* name;
    std::function<void(PhysicsSpace&, BodyId body, PhysicsSpace::ShapeId shape)> change;
    // Whether the old shape still stops the mover between the change and the flush; true in every
    // case here.
    bool blocked_before_flush;
    bool blocked_after_flush;
  };
  const Case cases[] = {
      {"disable", [](PhysicsSpace& s, BodyId, auto sh) { s.set_shape_disabled(sh, true); }, true, false},
      {"remove", [](PhysicsSpace& s, BodyId, auto sh) { s.remove_shape(sh); }, true, false},
      {"clear", [](PhysicsSpace& s, BodyId b, auto) { s.clear_shapes(b); }, true, false},
      {"shrink out of the way", [](PhysicsSpace& s, BodyId, auto sh) { s.set_shape_rect(sh, Rect2(0, 60, 10, 10)); },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Space s;
    BodyId w = s.space.create_body(Kind::Static, {20, 0}, 1, 0);
    // Stands 10 px ahead in the mover's path of 30 px. The last case moves it to y = 60, clear of
    // the mover's 0 to 10.
    auto shape = s.space.add_rect(w, Rect2(0, 0, 10, 10));
    BodyId m = s.mover({0, 0}, {10, 10});
    s.space.flush();
    c.change(s.space, w, shape);
    EXPECT_GT(s.space.pending_changes(), 0u);
    // The first move shifts the mover even when it is stopped, so it is put back here for the
    // second try.
    Vector2 start = s.space.body_position(m);
    EXPECT_EQ(!s.space.move_and_slide(m, {30, 0}, 1.0).collisions.empty(), c.blocked_before_flush);
    s.space.set_body_position(m, start);
    s.space.flush();
    EXPECT_EQ(!s.space.move_and_slide(m, {30, 0}, 1.0).collisions.empty(), c.blocked_after_flush);
  }
}

TEST(PhysicsSpaceTest, NewShapesAndDisabledOnesCountOnlyOnceApplied) {
  Space s;
  BodyId w = s.space.create_body(Kind::Static, {0, 0}, 1, 0);
  // Tiles of 32 px, 60 to a row. Odd ones are added disabled, so 1500 of the 3000 become active.
  // Shape 1 covers x from 32 to 64, which is where (37, 5) falls.
  for (int i = 0; i < 3000; ++i) s.space.add_rect(w, Rect2(float(i % 60) * 32, float(i / 60) * 32, 32, 32), i % 2);
  EXPECT_EQ(s.space.active_shape_count(), 0u);
  std::vector<PhysicsSpace::QueryHit> hits;
  s.space.intersect_point({5, 5}, 1, hits);
  EXPECT_TRUE(hits.empty());
  s.space.flush();
  EXPECT_EQ(s.space.active_shape_count(), 1500u);
  s.space.intersect_point({5, 5}, 1, hits);
  EXPECT_EQ(hits.size(), 1u);      // shape 0 enabled
  s.space.intersect_point({37, 5}, 1, hits);
  EXPECT_TRUE(hits.empty());       // shape 1 disabled
  // Unlike a shape change, removing a body takes effect without a flush.
  s.space.remove_body(w);
  EXPECT_EQ(s.space.active_shape_count(), 0u);
  s.space.flush();  // stale queued changes of the removed body do nothing
  EXPECT_EQ(s.space.active_shape_count(), 0u);
}

// ---------------------------------------------------------------- queries

TEST(PhysicsSpaceTest, PointAndRectQueriesFilterByMaskAndKind) {
  Space s;
  BodyId wall = s.wall({0, 0, 100, 100}, 1);
  BodyId area = s.area("A", {50, 50, 100, 100}, 2, 0);
  BodyId round = s.space.create_body(Kind::Static, {300, 300}, 1, 0);
  s.space.add_circle(round, {0, 0}, 10);
  s.space.flush();
  struct Case {
    const char* name;
    bool point;
    // The far edge is outside: the wall ends at 100, so neither a point at x = 100 nor a rectangle
    // starting there finds it.
    Rect2 probe;  // point: position only
    uint32_t mask;
    unsigned kinds;
    std::vector<BodyId> expect;
  };
  // For the circle of radius 10 at (300, 300), (308, 308) is about 11.3 from the centre and (305,
  // 305) about 7.1. A size of -20 from 110 means the span 90 to 110, which reaches the wall.
  // Bodies are expected in the order they were made.
  const Case cases[] = {
      {"point in both", true, {60, 60, 0, 0}, ~0u, PhysicsSpace::QUERY_ALL, {wall, area}},
      {"point, layer 1 only", true, {60, 60, 0, 0}, 1, PhysicsSpace::QUERY_ALL, {wall}},
      {"point, areas only", true, {60, 60, 0, 0}, ~0u, PhysicsSpace::QUERY_AREAS, {area}},
      {"point on the far edge is outside", true, {100, 10, 0, 0}, ~0u, PhysicsSpace::QUERY_ALL, {}},
      {"point in the circle's bounds but outside it", true, {308, 308, 0, 0}, ~0u, PhysicsSpace::QUERY_ALL, {}},
      {"point in the circle", true, {305, 305, 0, 0}, ~0u, PhysicsSpace::QUERY_ALL, {round}},
      {"rect across all", false, {90, 90, 220, 220}, ~0u, PhysicsSpace::QUERY_ALL, {wall, area, round}},
      {"rect touching the wall's edge only", false, {100, 0, 10, 10}, 1, PhysicsSpace::QUERY_ALL, {}},
      {"rect given with a negative size", false, {110, 110, -20, -20}, ~0u, PhysicsSpace::QUERY_BODIES, {wall}},
  };
  std::vector<PhysicsSpace::QueryHit> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.point)
      s.space.intersect_point(c.probe.position, c.mask, hits, c.kinds);
    else
      s.space.intersect_rect(c.probe, c.mask, hits, c.kinds);
    std::vector<BodyId> got;
    for (auto& h : hits) got.push_back(h.body);
    EXPECT_EQ(got, c.expect);
  }
}

// ---------------------------------------------------------------- bad input

TEST(PhysicsSpaceTest, NonFiniteInputIsRefusedWithOneWarningAndNothingMoves) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  Space s;
  BodyId m = s.mover({5, 5}, {10, 10});
  s.space.flush();
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    // The caller learns of the refusal by the flag, since the warning is given once however often
    // the move is tried.
    EXPECT_TRUE(s.space.move_and_slide(m, {nan, 1}, 1.0).refused);
    EXPECT_FALSE(s.space.set_body_position(m, {inf, 0}));
  }
  // The time step is checked too: a finite velocity over an infinite time gives no usable
  // distance.
  EXPECT_TRUE(s.space.move_and_slide(m, {1, 1}, std::numeric_limits<double>::infinity()).refused);
  EXPECT_EQ(s.space.body_position(m), Vector2(5, 5));
  EXPECT_EQ(log.count("non-finite velocity"), 1u);
  EXPECT_EQ(log.count("non-finite position"), 1u);
  // 0 is the answer for a refusal, for shapes here and for the body below, so callers can test an
  // id against it.
  EXPECT_EQ(s.space.add_rect(m, Rect2(0, 0, nan, 3)), 0u);
  EXPECT_EQ(s.space.add_rect(m, Rect2(0, 0, -1, 3)), 0u);
  EXPECT_EQ(s.space.add_circle(m, {0, 0}, -2), 0u);
  // One size that is not a number and two negative ones, three refusals in all, share a single
  // warning.
  EXPECT_EQ(log.count("shape size"), 1u);
  EXPECT_EQ(s.space.create_body(Kind::Static, {nan, 0}), 0u);
}

// ---------------------------------------------------------------- far coordinates

// The cells a rectangle is filed under stay within the engine's cell range
// wherever it stands, and a far body is filed, moved, queried and removed
// like a near one, with no cell past the int range on the way.
TEST(PhysicsSpaceTest, FarCoordinatesAreFiledInClampedCells) {
  constexpr int L = CELL_INDEX_LIMIT;
  using Span = PhysicsSpace::CellSpan;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* why;
    Rect2 rect;
    // First cell across and down, then last cell across and down. With cells of 128, x from 120 to
    // 140 spans cells 0 and 1, and y from -10 to 10 spans cells -1 and 0.
    Span cells;
  } cases[] = {
      {"near the origin", {0, 0, 10, 10}, {0, 0, 0, 0}},
      {"across a cell edge", {120, -10, 20, 20}, {0, -1, 1, 0}},
      {"+1e30", {1e30f, 1e30f, 10, 10}, {L, L, L, L}},
      {"-1e30", {-1e30f, -1e30f, 10, 10}, {-L, -L, -L, -L}},
      {"+9.2e18", {9.2e18f, 100, 10, 10}, {L, 0, L, 0}},
      {"-9.2e18", {-9.2e18f, 100, 10, 10}, {-L, 0, -L, 0}},
      {"INT_MIN-sized", {-2147483648.0f, -2147483648.0f * 128, 10, 10}, {-16777216, -L, -16777216, -L}},
      {"NaN", {nan, nan, 10, 10}, {0, 0, 0, 0}},
      {"spanning everything", {-1e30f, 0, 2e30f, 10}, {-L, 0, -L + PhysicsSpace::MAX_SPAN_CELLS - 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Cells past L are pulled back to it, since converting a float such as 1e30 to int is
    // undefined. NaN goes to cell 0. A huge rectangle keeps its first cell and is cut to
    // MAX_SPAN_CELLS, so filing it stays a bounded job.
    EXPECT_EQ(PhysicsSpace::cells_of(c.rect, 128.0f), c.cells);
  }

  LogCapture quiet;
  Space s;
  const BodyId near_wall = s.wall({40, 0, 10, 100});
  const BodyId m = s.mover({0, 0}, {10, 10});
  // The last two values, divided by the cell size of 128, land at about the two ends of the int
  // range; the others lie far beyond it.
  for (float far : {1e30f, -1e30f, 9.2e18f, -9.2e18f, -2147483648.0f * 128, 2147483647.0f * 128}) {
    SCOPED_TRACE(far);
    const BodyId far_wall = s.wall({far, far, 10, 10});
    s.space.set_body_position(m, {far, -far});
    s.space.flush();
    s.space.move_and_slide(m, {1e6f, 1e6f}, 1.0);
    std::vector<PhysicsSpace::QueryHit> hits;
    s.space.intersect_rect({far, far, 20, 20}, 1, hits);
    EXPECT_LE(hits.size(), 1u);  // float sizes vanish out there; only no harm is asked
    // Cleared away in each round, so that no far wall is left to meet the next one or the final
    // check.
    s.space.remove_body(far_wall);
    s.space.flush();
  }
  // The near world still works after all that.
  s.space.set_body_position(m, {0, 0});
  s.space.flush();
  const auto r = s.space.move_and_slide(m, {60, 0}, 1.0);
  // The wall's face is at 40 and the mover is 10 wide, so it stops after 30 of the 60 px.
  EXPECT_NEAR(r.position.x, 30, 0.02);
  ASSERT_EQ(r.collisions.size(), 1u);
  EXPECT_EQ(r.collisions[0].collider, near_wall);
}

}  // namespace
}  // namespace engine
