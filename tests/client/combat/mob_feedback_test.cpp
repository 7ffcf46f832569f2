// The rules of monster casts and ticks.
#include "client/combat/mob_feedback.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client::mob_feedback {
namespace {

TEST(MobFeedback, EveryStatusHasItsTextAndUnknownOnesNone) {
  const std::pair<const char*, const char*> rows[] = {
      {"slow", "Lento"},          {"curse_defense", "Defesa reduzida"}, {"curse_attack", "Ataque reduzido"},
      {"stun", "Atordoado"},      {"root", "Enraizado"},                {"fear", "Medo"},
      {"silence", "Silêncio"},    {"blind", "Cego"},                    {"bleed", "Sangrando"},
      {"dot", "Envenenado"},      {"knockback", "Empurrado"},           {"freeze", "Congelado"},
      {"polymorph", "Transformado"}, {"STUN", ""},                      {"confuse", ""},
  };
  for (const auto& [id, text] : rows) {
    SCOPED_TRACE(id);
    EXPECT_EQ(effect_text(id), text);
  }
}

TEST(MobFeedback, ElementsRadiiAndTexts) {
  const std::pair<const char*, const char*> types[] = {{"magic", "arcane"},   {"poison", "poison"},
                                                       {"fire", "fire"},      {"physical", "bleed"},
                                                       {"projectile", "bleed"}, {"holy", "bleed"}};
  for (const auto& [type, el] : types) {
    SCOPED_TRACE(type);
    EXPECT_EQ(dot_element(type), el);
  }
  EXPECT_EQ(cast_element(""), "none");
  EXPECT_EQ(cast_element("species"), "none");
  EXPECT_EQ(cast_element("ice"), "ice");
  struct Size {
    const char* json;
    double radius, scale;
  };
  const Size sizes[] = {{R"({"radius_tiles": 3})", 48, 1.2},  {R"({"outer_tiles": 1})", 16, 0.6},
                        {R"({"length_tiles": 40})", 320, 3.0}, {R"({"radius_tiles": "big"})", 0, 1.0},
                        {R"([])", 0, 1.0}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.json);
    const double r = cast_radius(engine::parse_json(s.json).value());
    EXPECT_DOUBLE_EQ(r, s.radius);
    EXPECT_DOUBLE_EQ(cast_scale(r), s.scale);
  }
  EXPECT_EQ(cast_text("Golpe Sombrio", "x"), "Golpe Sombrio");
  EXPECT_EQ(cast_text("", "ground_SLAM"), "Ground Slam");
}

TEST(MobFeedback, AMessageNamesAtMostSixteenEffects) {
  engine::Dict many = engine::Dict::array();
  for (int i = 0; i < 5000; ++i) many.push_back(i % 2 ? engine::Dict("stun") : engine::Dict(3));
  EXPECT_EQ(effect_ids(many).size(), EFFECTS_READ_MAX);
  EXPECT_TRUE(effect_ids(engine::Dict("stun")).empty());
}

TEST(MobFeedback, SixTicksASecondThenSumsEvery600Ms) {
  DotTicks ticks;
  using S = DotTicks::Show;
  struct Row {
    int64_t at;
    uint64_t target;
    S show;
    int amount;
  };
  const Row rows[] = {
      {0, 1, S::Single, 5},   {10, 1, S::Single, 5}, {20, 2, S::Single, 5},  {30, 1, S::Single, 5},
      {40, 1, S::Single, 5},  {50, 1, S::Single, 5}, {60, 1, S::Merged, 5},  {70, 1, S::Swallowed, 0},
      {80, 2, S::Merged, 5},  {600, 1, S::Swallowed, 0}, {659, 1, S::Swallowed, 0}, {660, 1, S::Merged, 20},
      {1001, 1, S::Single, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.at);
    const DotTicks::Outcome o = ticks.tick(r.target, 5, r.at);
    EXPECT_EQ(o.show, r.show);
    EXPECT_EQ(o.amount, r.amount);
  }
}

}  // namespace
}  // namespace client::mob_feedback
