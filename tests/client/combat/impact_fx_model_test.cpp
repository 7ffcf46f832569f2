// The rules of hit reactions: data defaults, the strength factor, the cap,
// weights, kinds and the numbers of one reaction.
#include "client/combat/impact/impact_fx_model.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client::impact {
namespace {

using engine::Dict;

Data sample() {
  return parse(*engine::parse_json(R"({
    "settings": {"intensity": 1.0, "levels": {"off": 0, "low": 0.5, "high": 1.3}},
    "kinds": {
      "slash": {"template": "impact_slash", "flash": 0.08, "recoil": 6, "hitstop_ms": 40, "shake": 1.5,
                "sound": "impact.slash"},
      "arrow": {"stick": true, "sound": "impact.arrow"},
      "pierce": {"recoil": "far", "stick": 3}
    },
    "crit": {"mult": 1.5, "template": "impact_crit", "hitstop_add": 20},
    "target_is_me": {"shake_mult": 2.0, "sound": "impact.me"}
  })"));
}

TEST(ImpactModel, ParsingKeepsDefaultsForMissingOrWrongFields) {
  const Data d = sample();
  ASSERT_EQ(d.kinds.size(), 3u);
  const Kind& p = d.kinds.at("pierce");
  EXPECT_DOUBLE_EQ(p.recoil, 5);  // a text: the default
  EXPECT_FALSE(p.stick);           // a number: the default
  EXPECT_DOUBLE_EQ(p.flash, 0.07);
  EXPECT_DOUBLE_EQ(p.hitstop_ms, 35);
  EXPECT_EQ(d.crit_sound, "impact.crit");
  EXPECT_EQ(d.max_per_sec, 16);
  EXPECT_DOUBLE_EQ(d.stuck_arrow_s, 1.8);
  const Data none = parse(*engine::parse_json("[1, 2]"));
  EXPECT_TRUE(none.kinds.empty());
  const Data bad = parse(*engine::parse_json(R"({"kinds": {"slash": 3}, "settings": "loud"})"));
  EXPECT_TRUE(bad.kinds.empty());
  EXPECT_DOUBLE_EQ(bad.intensity, 1.0);
}

TEST(ImpactModel, LevelFromIntensityAndTheSetting) {
  const Data d = sample();
  struct Row {
    std::optional<std::string> setting;
    double want;
  };
  const Row rows[] = {{"off", 0}, {"low", 0.5}, {"normal", 1.0}, {"high", 1.3}, {std::nullopt, 1.0}, {"weird", 1.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.setting.value_or("<undeclared>"));
    EXPECT_DOUBLE_EQ(level(d, r.setting), r.want);
  }
  Data loud = d;
  loud.intensity = 2;
  EXPECT_DOUBLE_EQ(level(loud, "low"), 1.0);
}

TEST(ImpactModel, SixteenPerSecondWithCriticalsAdmittedAndCounted) {
  RateGate g;
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(g.admit(100 + i, false, 16));
  }
  EXPECT_FALSE(g.admit(200, false, 16)) << "17th";
  EXPECT_TRUE(g.admit(201, true, 16)) << "a crit passes";
  EXPECT_FALSE(g.admit(1099, false, 16)) << "still 16 within the second";
  EXPECT_FALSE(g.admit(1100, false, 16)) << "one left at exactly 1000 ms, the crit still counts";
  EXPECT_TRUE(g.admit(1102, false, 16)) << "three left";
  EXPECT_TRUE(g.admit(1102, false, 16));
  EXPECT_FALSE(g.admit(1102, false, 16)) << "full again";
}

TEST(ImpactModel, WeightsAndKinds) {
  struct W {
    const char* what;
    int amount, max_hp;
    bool crit;
    double lv, want;
  };
  const W weights[] = {
      {"a quarter of max", 25, 100, false, 1, 1.0},   {"more than a quarter", 90, 100, false, 1, 1.0},
      {"an eighth", 25, 200, false, 1, 0.5},          {"unknown max", 999, 0, false, 1, 0.4},
      {"crit 0.8 capped", 20, 100, true, 1, 1.0},     {"crit 0.4", 10, 100, true, 1, 0.75},
      {"times the level", 25, 100, false, 1.3, 1.3},  {"tiny max", 1, 2, false, 1, 1.0},
  };
  for (const W& w : weights) {
    SCOPED_TRACE(w.what);
    EXPECT_NEAR(weight(w.amount, w.max_hp, w.crit, w.lv), w.want, 1e-9);
  }
  struct K {
    const char* type;
    bool own;
    const char* anim;
    const char* want;
  };
  const K kinds[] = {{"projectile", false, "", "arrow"}, {"PROJECTILE", true, "thrust", "arrow"},
                     {"Magic", false, "", "magic"},      {"physical", true, "thrust", "pierce"},
                     {"physical", false, "thrust", "slash"}, {"physical", true, "slash", "slash"},
                     {"", false, "", "slash"}};
  for (const K& k : kinds) {
    SCOPED_TRACE(std::string(k.type) + " " + k.anim + (k.own ? " own" : " other"));
    EXPECT_EQ(kind_of(k.type, k.own, k.anim), k.want);
  }
}

TEST(ImpactModel, HitStopGrowsWithTheLevelUpToOnePointFour) {
  const Data d = sample();
  struct Row {
    double lv, strength;
  };
  for (const Row r : {Row{0.5, 0.5}, Row{1.0, 1.0}, Row{1.39, 1.39}, Row{1.4, 1.4}, Row{2.0, 1.4}, Row{5.0, 1.4}}) {
    SCOPED_TRACE("level " + std::to_string(r.lv));
    Hit h;
    h.own_attacker = true;
    h.amount = 25;
    h.max_hp = 100;
    h.dmg_type = "physical";
    const auto p = plan(d, h, r.lv);
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->hitstop_ms);
    EXPECT_NEAR(*p->hitstop_ms, 40 * r.strength * (0.7 + 0.6 * p->inten), 1e-9);
  }
}

TEST(ImpactModel, WhoGetsHitStopAndShake) {
  const Data d = sample();
  struct Row {
    const char* what;
    bool own, me, crit;
    std::optional<double> hitstop, shake;
    const char* sound;
  };
  // slash, amount 25 of 100 → inten 1, mult 1.25 (× 1.5 on a crit)
  const Row rows[] = {
      {"own hit", true, false, false, 40 * 1.3, 1.5 * 1.25, "impact.slash"},
      {"own crit", true, false, true, 60 * 1.3, 1.5 * 1.25 * 1.5, "impact.slash"},
      {"struck", false, true, false, std::nullopt, 1.5 * 1.25 * 2.0, "impact.me"},
      {"others", false, false, false, std::nullopt, std::nullopt, "impact.slash"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Hit h;
    h.own_attacker = r.own;
    h.target_is_me = r.me;
    h.crit = r.crit;
    h.amount = 25;
    h.max_hp = 100;
    h.dmg_type = "physical";
    const auto p = plan(d, h, 1.0);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind, "slash");
    ASSERT_EQ(p->hitstop_ms.has_value(), r.hitstop.has_value());
    if (r.hitstop) EXPECT_NEAR(*p->hitstop_ms, *r.hitstop, 1e-9);
    ASSERT_EQ(p->shake_amp.has_value(), r.shake.has_value());
    if (r.shake) {
      EXPECT_NEAR(*p->shake_amp, *r.shake, 1e-9);
      EXPECT_NEAR(p->shake_s, 0.19, 1e-9);
    }
    EXPECT_EQ(p->sound, r.sound);
    EXPECT_EQ(p->crit_sound.has_value(), r.crit);
    EXPECT_NEAR(p->flash_hold, 0.08 * (r.crit ? 1.4 : 1.0), 1e-9);
    EXPECT_NEAR(p->recoil_px, 6 * 1.25 * (r.crit ? 1.5 : 1.0), 1e-9);
    EXPECT_EQ(p->crit_tmpl, r.crit ? "impact_crit" : "");
  }
}

TEST(ImpactModel, OffOrUnknownKindGivesNoPlan) {
  const Data d = sample();
  Hit h;
  h.own_attacker = true;
  h.dmg_type = "physical";
  EXPECT_FALSE(plan(d, h, 0.0));
  EXPECT_FALSE(plan(d, h, -1.0));
  h.dmg_type = "magic";  // no record
  EXPECT_FALSE(plan(d, h, 1.0));
  h.dmg_type = "projectile";
  const auto arrow = plan(d, h, 1.0);
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(arrow->stick);
  EXPECT_DOUBLE_EQ(arrow->stick_s, 1.8);
}

TEST(ImpactModel, FlashLevelAndContextScales) {
  struct Row {
    double lv, white, pscale;
  };
  for (const Row& r : {Row{0.1, 1.68, 0.4}, Row{1.0, 2.4, 1.0}, Row{1.3, 2.64, 1.3}, Row{3, 2.8, 1.6}}) {
    SCOPED_TRACE(r.lv);
    EXPECT_NEAR(flash_white(r.lv), r.white, 1e-9);
    Hit h;
    h.dmg_type = "physical";
    h.amount = 50;
    h.max_hp = 100;
    const auto p = plan(sample(), h, r.lv);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->pscale, r.pscale, 1e-9);
    EXPECT_LE(p->ctx_intensity, 1.0);
  }
}

TEST(ImpactModel, ArrowPicture) {
  int opaque = 0;
  for (std::string_view row : ARROW_MAP) {
    EXPECT_EQ(row.size(), 14u);
    for (char c : row) opaque += arrow_pixel(c).a > 0;
  }
  EXPECT_EQ(opaque, 2 + 3 + 14 + 3 + 2);
  EXPECT_EQ(arrow_pixel('S').to_html(), "8a5a2eff");
  const engine::Vector2 spot = arrow_spot({1, 0});
  EXPECT_FLOAT_EQ(spot.x, -9);
  EXPECT_FLOAT_EQ(spot.y, -14);
}

}  // namespace
}  // namespace client::impact
