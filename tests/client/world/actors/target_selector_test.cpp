// The stateless target rules over plain records: scores, the best pick,
// nearest foe and ally, the list by distance, cycling both ways, the
// aggressive search and picking under a point.
#include "client/world/actors/target_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using engine::Vector2;
using S = TargetSelector;

// The position is the middle of the hit rectangle's bottom edge: at (50, 0) the rectangle runs
// from (34, -40) to (66, 0). alive follows from the state, so a record cannot be dead and alive at
// once. The string_view makes the comparison look at characters; two bare pointers would compare
// addresses.
TargetCandidate monster(const char* id, Vector2 at, const char* state = "idle", const char* aggro = "", int hp = 30) {
  TargetCandidate r;
  r.id = id;
  r.position = at;
  r.state = state;
  r.alive = std::string_view(state) != "dead";
  r.aggro_target = aggro;
  r.current_hp = hp;
  r.hit_rect = engine::Rect2(at + Vector2(-16, -40), {32, 40});
  return r;
}

// Differs from a living monster in the flag alone, so a rule that passes over it does so because
// of the flag.
TargetCandidate ally(const char* id, Vector2 at) {
  TargetCandidate r = monster(id, at);
  r.ally = true;
  return r;
}

// The tests use positions in this list directly, such as all[3] for the returning monster and
// all[4] for the pet, so new records belong at the end.
class TargetSelectorTest : public ::testing::Test {
 protected:
  // close 50 px, fighter 100 px (on "ana"), behind -70 px, back 450 px
  // (returning), pet 10 px (an ally), dead 5 px.
  const S::List all{monster("close", {50, 0}),           monster("fighter", {100, 0}, "aggro", "ana"),
                    monster("behind", {-70, 0}),         monster("back", {0, 450}, "returning"),
                    ally("pet", {10, 0}),                monster("dead", {5, 0}, "dead")};
  const Vector2 o{0, 0};
  // Turns the -1 of a search without result into "-", so that a failed search shows as a wrong
  // name and does not index the list.
  std::string id(int i) const { return i < 0 ? "-" : std::string(all[size_t(i)].id); }
  std::vector<std::string> ids(const S::Indexes& list) const {
    std::vector<std::string> out;
    for (int i : list) out.push_back(id(i));
    return out;
  }
};

// A lower score is better, and it starts as the distance. Fighting the user takes off 60, lying
// ahead 40 and being the previous target 30, so the fighter with all three scores 100 - 130 = -30.
// A facing of (1, 1.7) is about 59.5 degrees off the target and (1, 1.8) about 60.9, on either
// side of the cone's edge.
TEST_F(TargetSelectorTest, ScoresAndTheBestPick) {
  EXPECT_FALSE(S::is_valid(all[4])) << "an ally";
  EXPECT_FALSE(S::is_valid(all[5])) << "a dead one";
  EXPECT_TRUE(S::is_aggro_on(all[1], "ana"));
  EXPECT_FALSE(S::is_aggro_on(all[1], ""));
  struct Score {
    const char* name;
    int m;
    Vector2 facing;
    const char* user;
    const char* previous;
    float want;
  };
  const Score scores[] = {
      {"distance alone", 0, {}, "", "", 50},
      {"fighting the user", 1, {}, "ana", "", 40},
      {"ahead within 60 degrees", 0, {1, 1.7f}, "", "", 10},
      {"just outside the cone", 0, {1, 1.8f}, "", "", 50},
      {"behind", 2, {1, 0}, "", "", 70},
      {"the previous target", 2, {}, "", "behind", 40},
      {"all three", 1, {1, 0}, "ana", "fighter", -30},
  };
  for (const Score& s : scores) {
    SCOPED_TRACE(s.name);
    EXPECT_NEAR(S::score(all[size_t(s.m)], o, s.facing, s.user, s.previous), s.want, 1e-3);
  }
  EXPECT_EQ(id(S::pick_best(all, o, {}, "ana")), "fighter") << "100 px fighting (40) over 50 px (50)";
  EXPECT_EQ(id(S::pick_best(all, o)), "close");
  EXPECT_EQ(S::pick_best(all, o, {}, "", "", 40), -1) << "nothing within 40 px";
  // The monster is 50 px from this origin, so its state rules it out and not its distance.
  EXPECT_EQ(S::pick_best({all[3]}, {0, 400}), -1) << "returning is passive";
  // Equal scores: the one with less health.
  const TargetCandidate twin = monster("twin", {-50, 0}, "idle", "", 5);
  // Both stand 50 px away, with 30 and 5 health. Swapping the list shows that health decides and
  // not the order.
  EXPECT_EQ(S::pick_best({all[0], twin}, o), 1);
  EXPECT_EQ(S::pick_best({twin, all[0]}, o), 0);
}

// The two searches treat the radius differently: nearest() leaves out a target exactly on it,
// while sorted_by_distance() keeps it. The returning monster stays in the sorted list although
// pick_best() passes over it.
TEST_F(TargetSelectorTest, NearestListsAndCycling) {
  EXPECT_EQ(id(S::nearest(all, o, 500)), "close");
  EXPECT_EQ(id(S::nearest(all, o, 500, true)), "pet");
  EXPECT_EQ(S::nearest(all, o, 10, true), -1) << "strictly within";
  EXPECT_EQ(S::nearest(all, o, 50), -1) << "exactly 50 px is outside";
  EXPECT_EQ(ids(S::sorted_by_distance(all, o)), (std::vector<std::string>{"close", "behind", "fighter", "back"}));
  EXPECT_EQ(ids(S::sorted_by_distance(all, o, 50, true)), (std::vector<std::string>{"pet", "close"}))
      << "at most the radius; the dead never";
  struct Step {
    const char* current;
    int direction;
    const char* want;
  };
  const Step steps[] = {
      {"", 1, "close"},     {"", -1, "back"},           {"back", 1, "close"},  {"close", -1, "back"},
      {"pet", 1, "close"},  {"ghost", -1, "back"},      {"behind", 1, "fighter"},
  };
  // Cycling walks the order close, behind, fighter, back and wraps at both ends. A current id
  // outside that list, be it empty, unknown or the pet's, starts at the first entry going forward
  // and at the last going back.
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.current << " " << s.direction);
    EXPECT_EQ(id(S::cycle(all, o, s.current, s.direction)), s.want);
  }
  EXPECT_EQ(S::cycle({}, o, ""), -1);
  // The fighter wins at 100 px over nearer monsters because it is the one fighting "ana".
  EXPECT_EQ(id(S::nearest_aggressive(all, o, "ana")), "fighter");
  EXPECT_EQ(S::nearest_aggressive(all, o, "bia"), -1);
}

TEST_F(TargetSelectorTest, PickingUnderAPointGrowsTheHitRectangleByHalfTheRadius) {
  const engine::Rect2 r = all[0].hit_rect;
  EXPECT_EQ(id(S::pick_at_point(all, r.center())), "close");
  // The rectangle ends at y = 0, so 11 px below it is inside the 12 px margin and 13 px below is
  // out.
  EXPECT_EQ(id(S::pick_at_point(all, {r.center().x, r.end().y + 11})), "close") << "within 12 px of the edge";
  EXPECT_EQ(S::pick_at_point(all, {r.center().x, r.end().y + 13}), -1);
  EXPECT_EQ(S::pick_at_point({all[4]}, all[4].position), -1) << "never a pet";
}

}  // namespace
}  // namespace client
