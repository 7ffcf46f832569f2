// The in-world HUD's number texts, its top-band geometry, the vignette and
// the hotbar refill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/bars/hotbar_refill.h"
#include "client/hud/hud_format.h"
#include "client/hud/top/top_band.h"
#include "client/hud/world/vignette_model.h"

namespace client {
namespace {

// Checks the HUD's plain rules by calling them directly, without building a scene. Tables pair an
// input with its expected result, and SCOPED_TRACE names the row that fails. The vignette model
// keeps state between steps, so it is started first and then stepped in a fixed order. The hotbar
// refill answers in two directions: it returns the skill index for each ability slot and writes
// the slot of each skill into a vector passed in.
TEST(HudFormat, CoinsAndGroupedDigits) {
  struct Case {
    int64_t n;
    const char* coins;
    const char* grouped;
  };
  // A hundred cobre make one prata and a hundred prata one ouro; parts that are zero are left out,
  // except that zero as a whole reads "0 cobre". 1048576 is 104 * 10000 with 8576 over, hence 85
  // prata and 76 cobre.
  const std::vector<Case> cases = {
      {0, "0 cobre", "0"},
      {99, "99 cobre", "99"},
      {100, "1 prata", "100"},
      {999, "9 prata 99 cobre", "999"},
      {1000, "10 prata", "1.000"},
      {10000, "1 ouro", "10.000"},
      {10020, "1 ouro 20 cobre", "10.020"},
      {10625, "1 ouro 6 prata 25 cobre", "10.625"},
      {100000, "10 ouro", "100.000"},
      {1048576, "104 ouro 85 prata 76 cobre", "1.048.576"},
      {-5, "0 cobre", "-5"},
      {-1234, "0 cobre", "-1.234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // Negative amounts show as "0 cobre" here, while grouped() below keeps the sign.
    EXPECT_EQ(HudFormat::coins(c.n), c.coins);
    EXPECT_EQ(HudFormat::grouped(c.n), c.grouped);
  }
}

// The rectangle only moves down, to 4 px under an obstacle it overlaps: one ending at 40 puts it
// at 44. Touching edges are no overlap. A move can land it on an obstacle already passed in the
// list, so the list is gone through again, up to twelve times.
TEST(TopBand, BelowMovesPastOverlapsOnly) {
  using R = engine::Rect2;
  struct Case {
    const char* what;
    R r;
    std::vector<R> obstacles;
    float y;
  };
  // Obstacle i spans 10 + 64 * i to 70 + 64 * i, so the 4 px gap lands the rectangle exactly on
  // obstacle i + 1, which was listed earlier and waits for the next pass. Twelve passes end at
  // 778, where obstacle 12 still overlaps.
  std::vector<R> stack;
  // Listed bottom first, so that each pass climbs one step only.
  for (int i = 13; i >= 0; --i) stack.push_back(R(0, 10.0f + float(i) * 64, 100, 60));
  const std::vector<Case> cases = {
      {"no obstacles", R(10, 6, 50, 60), {}, 6},
      {"touching the bottom edge", R(10, 6, 50, 60), {R(0, 66, 100, 20)}, 6},
      {"touching the right edge", R(10, 6, 50, 60), {R(60, 0, 100, 200)}, 6},
      {"one overlap", R(10, 6, 50, 60), {R(0, 0, 100, 40)}, 44},
      {"one pass runs down a stack listed top first", R(10, 0, 50, 60), {R(0, 10, 100, 60), R(0, 74, 100, 60)}, 138},
      {"a later obstacle pushes into an earlier one", R(10, 6, 50, 60), {R(0, 90, 100, 40), R(0, 0, 100, 40)}, 134},
      {"twelve passes at most, still overlapping", R(10, 0, 50, 60), stack, 10.0f + 12 * 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const R out = TopBand::below(c.r, c.obstacles);
    EXPECT_FLOAT_EQ(out.position.y, c.y);
    EXPECT_FLOAT_EQ(out.position.x, c.r.position.x);
    EXPECT_EQ(out.size, c.r.size);
  }
}

TEST(Vignette, TargetOrderStrengthAndEasing) {
  struct Case {
    const char* what;
    VignetteSituation s;
    VignetteTarget want;
  };
  // The flags win in the order boss, cave, night; the biome counts only when all three are false,
  // and an unknown or empty one falls back to the village.
  const std::vector<Case> cases = {
      {"boss bar inside a cave at night", {true, true, true, "forest"}, VignetteModel::BOSS},
      {"inside at night", {false, true, true, "forest"}, VignetteModel::CAVE},
      {"night in the forest", {false, false, true, "forest"}, VignetteModel::NIGHT},
      {"forest in capitals", {false, false, false, "FOREST"}, VignetteModel::biome_target("forest")},
      {"swamp", {false, false, false, "swamp"}, VignetteModel::biome_target("swamp")},
      {"unknown biome", {false, false, false, "volcano"}, VignetteModel::VILLAGE},
      {"no weather", {}, VignetteModel::VILLAGE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = VignetteModel::choose(c.s);
    EXPECT_EQ(t.color, c.want.color);
    EXPECT_FLOAT_EQ(t.opacity, c.want.opacity);
  }
  // The table compares biomes with biome_target() itself, so fixed opacities are pinned here.
  EXPECT_FLOAT_EQ(VignetteModel::biome_target("swamp").opacity, 0.25f);
  EXPECT_FLOAT_EQ(VignetteModel::biome_target("winter").opacity, 0.12f);

  struct S {
    float opacity;
    double pct;
    float strength;
  };
  // The expected values follow opacity * 1.9 * pct, capped at 1: 0.45 gives 0.855, and 0.9 would
  // give 1.71.
  for (const auto& s : std::vector<S>{{0.45f, 1.0, 0.855f}, {0.3f, 1.0, 0.57f}, {0.12f, 1.0, 0.228f},
                                      {0.45f, 0.0, 0.0f}, {0.45f, 0.5, 0.4275f}, {0.9f, 1.0, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << s.opacity << " at " << s.pct);
    EXPECT_NEAR(VignetteModel::strength(s.opacity, s.pct), s.strength, 1e-5);
  }

  // From village to cave at 60 frames a second: about 64 % covered after
  // 0.5 s, and the choice happens again every 0.4 s.
  VignetteModel m;
  m.start(VignetteModel::VILLAGE);
  int chosen = 0;
  auto choose = [&] {
    ++chosen;
    return VignetteModel::CAVE;
  };
  // The first choice comes 0.4 s in; run until it has, then 0.5 s more.
  for (int i = 0; i < 24; ++i) m.step(1.0 / 60.0, choose);
  // Without this the measurement below could start before the target has changed to the cave.
  ASSERT_EQ(chosen, 1);
  const float from = m.current().opacity;
  for (int i = 0; i < 30; ++i) m.step(1.0 / 60.0, choose);
  // The share is taken of the gap left at the start of the measurement. Closing a thirtieth of the
  // remaining gap per frame, for example, leaves (29/30)^30, about 0.36, after 30 frames.
  const float covered = (m.current().opacity - from) / (VignetteModel::CAVE.opacity - from);
  EXPECT_NEAR(covered, 0.64, 0.02);
  EXPECT_EQ(chosen, 2);
}

TEST(HotbarRefill, SlotsFromTheActiveBar) {
  const std::vector<std::string> skills = {"heal", "fireball", "frost", "heal"};
  struct Case {
    const char* what;
    std::vector<std::string> bar;
    std::vector<std::pair<int, int>> filled;  // ability slot, skill index
    std::vector<int> slots;                   // per skill
  };
  const std::vector<Case> cases = {
      {"fireball, gap, heal", {"fireball", "", "heal"}, {{0, 1}, {2, 0}}, {2, 0, -1, -1}},
      {"an id twice fills its first position", {"frost", "frost"}, {{0, 2}}, {-1, -1, 0, -1}},
      {"a skill twice in the list takes the next position", {"heal", "heal"}, {{0, 0}, {1, 3}}, {0, -1, -1, 1}},
      {"unknown id", {"meteor", "frost"}, {{1, 2}}, {-1, -1, 1, -1}},
      {"beyond eight is cut", {"", "", "", "", "", "", "", "", "fireball"}, {}, {-1, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Stale values on purpose: a skill that is not on the bar must end at -1, not keep its 7.
    std::vector<int> slots = {7, 7, 7, 7};
    const auto out = HotbarRefill::refill(c.bar, {c.bar}, 1, skills, slots);
    std::array<int, 24> want;
    want.fill(-1);
    for (auto [slot, skill] : c.filled) want[size_t(slot)] = skill;
    EXPECT_EQ(out, want);
    EXPECT_EQ(slots, c.slots);
  }
  // Two rows use every bar, at most two of them.
  std::vector<int> slots;
  // Each row takes eight slots, so "frost" at position 1 of the second bar lands in 8 + 1 = 9. The
  // third bar would begin at 16, which stays empty.
  const auto two = HotbarRefill::refill({"heal"}, {{"heal"}, {"", "frost"}, {"fireball"}}, 2, skills, slots);
  EXPECT_EQ(two[0], 0);
  EXPECT_EQ(two[9], 2);
  EXPECT_EQ(two[16], -1);

  int bad = 0;
  const auto ids = HotbarRefill::ids_of(engine::Dict::parse(R"(["fireball", 7, null, "heal"])"), &bad);
  // Entries that are not strings become empty ids instead of being dropped, so "heal" keeps
  // position 3.
  EXPECT_EQ(ids, (std::vector<std::string>{"fireball", "", "", "heal"}));
  EXPECT_EQ(bad, 2);
  // The counter is added to, not reset: a value that is no array yields no ids and raises it from
  // 2 to 3.
  EXPECT_TRUE(HotbarRefill::ids_of(engine::Dict::parse(R"({"a": 1})"), &bad).empty());
  EXPECT_EQ(bad, 3);
}

}  // namespace
}  // namespace client
