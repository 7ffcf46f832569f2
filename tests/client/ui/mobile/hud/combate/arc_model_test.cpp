// The attack arc's rules: geometry, hits, presses, long presses, cooldowns,
// pages and initials.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/combate/arc_model.h"

namespace client {
namespace {

using engine::Vector2;
using B = ArcModel;

// Writes each action as a short word into one list, so a test checks order, repeats and absence in
// a single comparison. Skills are logged with their slot, not with the button that was pressed.
struct Recorder : ArcActions {
  std::vector<std::string> log;
  void set_attack_held(bool held) override { log.push_back(held ? "hold" : "unhold"); }
  void interact() override { log.push_back("interact"); }
  void use_skill(int slot) override { log.push_back("skill" + std::to_string(slot)); }
  void next_target() override { log.push_back("next"); }
  void nearest_target() override { log.push_back("nearest"); }
  void style_requested() override { log.push_back("style"); }
};

struct ArcFixture : ::testing::Test {
  // Comes before arc, which is built with a reference to it.
  Recorder rec;
  ArcModel arc{rec};
  // A slot starts empty and an empty slot sends nothing, so tests about skill presses need this
  // first.
  void fill_all() {
    for (int s = 0; s < ArcModel::SLOTS; ++s) arc.set_slot_filled(s, true);
  }
};

// The skill centres come from float sines and cosines, so exact equality would be too strict.
void expect_near(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(ArcGeometry, SizesAndCentresInBothLayouts) {
  EXPECT_FLOAT_EQ(ArcModel::arc_width(), 136);
  EXPECT_FLOAT_EQ(ArcModel::arc_height(), 172);
  Recorder rec;
  ArcModel arc(rec);
  const auto rad = [](float deg) { return double(deg) * M_PI / 180.0; };
  struct Case {
    bool mirror;
    Vector2 attack, target, page;
    float s;
  };
  // Mirroring turns x into 136 - x and leaves y alone: 104 becomes 32, 120 becomes 16 and 76
  // becomes 60. The last member flips the side on which the skills lie.
  const Case cases[] = {{false, {104, 140}, {120, 16}, {76, 16}, 1}, {true, {32, 140}, {16, 16}, {60, 16}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirror ? "mirrored" : "right-handed");
    arc.set_mirror(c.mirror);
    expect_near(arc.center(B::ATTACK), c.attack);
    expect_near(arc.center(B::TARGET), c.target);
    expect_near(arc.center(B::PAGE), c.page);
    for (int i = 0; i < 4; ++i) {
      // The angles are in degrees and y grows downwards, so the sine is negated to move up. Each
      // skill is 84 from the attack centre; the first one is at x 104 - 84 = 20, or 32 + 84 = 116
      // when mirrored.
      const double a = rad(ArcModel::ARC_ANGLES[size_t(i)]);
      expect_near(arc.center(B::SKILL0 + i),
                  c.attack + Vector2(float(std::cos(a)) * c.s, -float(std::sin(a))) * 84);
    }
    // The first skill sits straight inward of the attack button.
    EXPECT_NEAR(arc.center(B::SKILL0).x, c.attack.x - 84 * c.s, 1e-3);
  }
}

TEST_F(ArcFixture, HitTakesTheNearestCentreWithinTheTouchRadius) {
  const Vector2 atq = arc.center(B::ATTACK);
  struct Case {
    const char* name;
    Vector2 p;
    int button;
  };
  // 22 and 25 enclose the touch limit, which is smaller than the drawn circle. The offset (3, 4)
  // is a distance of 5.
  const Case cases[] = {
      {"attack centre", atq, B::ATTACK},
      {"22 from the attack centre", atq + Vector2(0, 22), B::ATTACK},
      {"25 from the attack centre misses though drawn to 32", atq + Vector2(0, 25), -1},
      {"target centre", arc.center(B::TARGET), B::TARGET},
      {"skill 2 off centre", arc.center(B::SKILL2) + Vector2(3, 4), B::SKILL2},
      {"far outside", {-100, -100}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arc.hit(c.p), c.button);
  }
  // Between two circles the nearer centre wins; at equal distance the
  // earlier button in the order attack, page, target, skills.
  const Vector2 t = arc.center(B::TARGET), pg = arc.center(B::PAGE);
  // Target and page are at x 120 and 76, so the middle is 98, 22 from each and still a hit. One
  // unit to the right makes it 21 against 23, and the target wins.
  const Vector2 mid = (t + pg) * 0.5f;
  EXPECT_EQ(arc.hit(mid), B::PAGE);
  EXPECT_EQ(arc.hit(mid + Vector2(1, 0)), B::TARGET);
  EXPECT_EQ(arc.hit(mid - Vector2(1, 0)), B::PAGE);
}

TEST_F(ArcFixture, SkillPressesAreDebouncedPerSlot) {
  fill_all();
  struct Case {
    const char* name;
    int64_t gap;
    int uses;
  };
  // The limit is 80 ms from press to press: 79 gives one use, 80 gives two.
  const Case cases[] = {{"50 ms apart", 50, 1}, {"79 ms apart", 79, 1}, {"80 ms apart", 80, 2}, {"100 ms", 100, 2}};
  int64_t t = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.log.clear();
    // Moves each case far from the last one, so an earlier press cannot hold back its first.
    t += 10000;
    for (int64_t at : {t, t + c.gap}) {
      // The touch is accepted even when the use is held back, so the finger still belongs to the
      // arc and is not passed on.
      ASSERT_TRUE(arc.touch_down(1, arc.center(B::SKILL1), at));
      arc.touch_up(1);
    }
    EXPECT_EQ(rec.log.size(), size_t(c.uses));
    for (const auto& e : rec.log) EXPECT_EQ(e, "skill1");
  }
  // Another slot is not held back by the first.
  rec.log.clear();
  arc.touch_down(1, arc.center(B::SKILL0), t + 200);
  // Slot 1 was last pressed at t + 100, so its own gap is 101 ms, while slot 0 was pressed only 1
  // ms before.
  arc.touch_down(2, arc.center(B::SKILL1), t + 201);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"skill0", "skill1"}));
}

TEST_F(ArcFixture, AttackHoldLongPressAndGathering) {
  struct Case {
    const char* name;
    bool gathering, target;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"no target: style window at 450 ms, the hold goes on", false, false, {"hold", "style", "unhold"}},
      {"with a target it only attacks", false, true, {"hold", "unhold"}},
      {"gathering interacts, never holds, no long press", true, false, {"interact"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.log.clear();
    arc.set_gathering(c.gathering);
    ASSERT_TRUE(arc.touch_down(3, arc.center(B::ATTACK), 1000));
    // 449 ms after the press is one short of the long press and 450 reaches it. The tick at 2000
    // shows that it fires once per press.
    arc.tick(1449, c.target);
    arc.tick(1450, c.target);
    arc.tick(2000, c.target);
    EXPECT_TRUE(arc.touch_up(3));
    // The first release already let the finger go, so a second one is not the arc's any more.
    EXPECT_FALSE(arc.touch_up(3));
    EXPECT_EQ(rec.log, c.log);
  }
}

TEST_F(ArcFixture, TargetButtonTapCyclesAndHoldPicksTheNearest) {
  arc.touch_down(0, arc.center(B::TARGET), 100);
  // Unlike attack and skills, this button waits: only the release or the long press tells which
  // action is meant.
  EXPECT_TRUE(rec.log.empty());
  arc.tick(300, true);
  arc.touch_up(0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"next"}));
  rec.log.clear();
  arc.touch_down(0, arc.center(B::TARGET), 1000);
  // The long press acts at 450 ms, and the release that follows must not add "next".
  arc.tick(1450, true);
  arc.touch_up(0);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"nearest"}));
}

TEST_F(ArcFixture, PagesShowTheirSlotsAndEmptySlotsSendNothing) {
  EXPECT_EQ(ArcModel::page_caption(arc.page()), "1/2");
  // Slot 0 is the first button of page one and slot 5 the second of page two, so a press that
  // ignored the page would show in the log.
  arc.set_slot_filled(0, true);
  arc.set_slot_filled(5, true);
  arc.touch_down(0, arc.center(B::PAGE), 10);
  arc.touch_up(0);
  EXPECT_EQ(arc.page(), 1);
  EXPECT_EQ(ArcModel::page_caption(arc.page()), "2/2");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(arc.slot_of(B::SKILL0 + i), 4 + i);
  arc.touch_down(1, arc.center(B::SKILL0), 100);  // slot 4, empty
  arc.touch_up(1);
  EXPECT_TRUE(rec.log.empty());
  arc.touch_down(1, arc.center(B::SKILL1), 200);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"skill5"}));
  // Pages wrap at both ends: 2 becomes 0 and -1 becomes 1.
  arc.set_page(2);
  EXPECT_EQ(arc.page(), 0);
  arc.set_page(-1);
  EXPECT_EQ(arc.page(), 1);
}

TEST_F(ArcFixture, ReleaseAllLetsEveryFingerGo) {
  fill_all();
  arc.touch_down(0, arc.center(B::ATTACK), 0);
  arc.touch_down(1, arc.center(B::SKILL3), 0);
  EXPECT_TRUE(arc.pressed(B::ATTACK));
  EXPECT_TRUE(arc.owns(1));
  // Must also end the attack hold, or the attack would go on with no finger down; hence the final
  // "unhold".
  arc.release_all();
  EXPECT_FALSE(arc.owns(0));
  EXPECT_FALSE(arc.owns(1));
  EXPECT_FALSE(arc.pressed(B::ATTACK));
  EXPECT_EQ(rec.log.back(), "unhold");
  EXPECT_FALSE(arc.touch_down(2, {-50, -50}, 0));
}

TEST(ArcCooldown, TextAndSweep) {
  struct Case {
    int64_t left;
    const char* text;
  };
  // From 10000 ms up the text is whole seconds rounded up, so 12300 gives "13"; below that it has
  // one decimal. This is why 10000 reads "10" but 9999 reads "10.0", and why 50 still shows "0.1"
  // instead of zero.
  const Case cases[] = {{12300, "13"}, {9400, "9.4"}, {10000, "10"}, {9999, "10.0"}, {50, "0.1"}, {0, ""}, {-5, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(ArcModel::cooldown_text(c.left), c.text);
  }
  Recorder rec;
  ArcModel arc(rec);
  arc.start_cooldown(2, 4.0, 1000);
  EXPECT_FLOAT_EQ(arc.cooldown_frac(2, 1000), 1.0f);
  // Started at 1000 for 4000 ms, so at 3000 there are 2000 left, and 2000 / 4000 = 0.5.
  EXPECT_FLOAT_EQ(arc.cooldown_frac(2, 3000), 0.5f);
  EXPECT_EQ(arc.cooldown_left(2, 3000), 2000);
  EXPECT_FLOAT_EQ(arc.cooldown_frac(2, 5000), 0.0f);
  // A cooldown belongs to its slot and survives a page turn.
  arc.start_cooldown(6, 3.0, 0);
  // Slot 6 is not on the page shown when its cooldown starts; after two turns 3000 - 1000 = 2000
  // ms are left.
  arc.set_page(1);
  arc.set_page(0);
  EXPECT_EQ(arc.cooldown_left(6, 1000), 2000);
  // Bad lengths and slots start nothing.
  for (double bad : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    // NaN compares false with everything, so a plain test for zero or less would let it through,
    // and infinity is greater than zero.
    arc.start_cooldown(1, bad, 0);
    EXPECT_EQ(arc.cooldown_left(1, 0), 0);
  }
  // Slots run from 0 to 7, so 8 and -1 are just outside and must be ignored.
  arc.start_cooldown(8, 5.0, 0);
  arc.start_cooldown(-1, 5.0, 0);
  EXPECT_EQ(arc.cooldown_left(8, 0), 0);
  arc.start_cooldown(3, 0.0004, 0);  // rounds to no time: still no division by zero
  EXPECT_FLOAT_EQ(arc.cooldown_frac(3, 0), 0.0f);
}

TEST(ArcInitials, TwoUpperCaseCharacters) {
  struct Case {
    const char* name;
    const char* initials;
  };
  // "é" is one character but two bytes in UTF-8, so both the cut and the upper case work on
  // characters. The two come from the start of the name, not from each word: "ícone de gelo" gives
  // "ÍC", not "ÍG".
  const Case cases[] = {{"Golpe", "GO"}, {"é", "É"}, {"ícone de gelo", "ÍC"}, {"", ""}, {"x", "X"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ArcModel::initials(c.name), c.initials);
  }
}

}  // namespace
}  // namespace client
