/*
 * Checks when a notice plate about a dangerous area appears and what it says. Plates come from two
 * sources: the model's own check of the hero's position against a gate file, and warnings sent by
 * the server. The file source follows a reach, a level comparison and a limit per gate, and the
 * tests for both sources expect a gap between plates. Times are passed in as milliseconds, so the
 * tests step through the limits without waiting.
 */
#include "client/windows/notices/gate_notice_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;

// Makes one gate record in the file's shape, with the position as a two-number array in pixels.
Dict gate(const char* id, int level, double x, double y, const char* name = "Penhasco") {
  return Dict{{"id", id}, {"name", name}, {"recommendedLevel", level}, {"pos_px", Dict::array({x, y})}};
}

// A model over a file of the given gates whose first check (the read) has run.
struct Gates {
  // The reader captures this to count its calls, so a Gates object must stay where it was built; a
  // copy would go on counting in the first one.
  explicit Gates(Dict list) : model([this, list] {
      ++reads;
      return std::optional<Dict>(Dict{{"gates", list}});
    }) {
    // The check that reads the file shows no plate and starts no limit. In the repeat test the
    // hero stands on gate a at this moment, and its plate still appears at 1000.
    model.check(Vector2(0, 0), 1, 0);
  }
  int reads = 0;
  GateNoticeModel model;
};

// The reach is 216 px, inclusive, measured in a straight line: the diagonal case is 150 px off on
// each axis, about 212 px away. A gate at the hero's own level gives no warning.
TEST(GateNoticeModel, WarnsOnlyAboveTheHeroLevelAndWithinReach) {
  struct Case {
    const char* name;
    int gate_level;
    int hero_level;
    Vector2 hero;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"equal level", 5, 5, {1000, 1000}, false},
      {"one above", 6, 5, {1000, 1000}, true},
      {"216 px away", 6, 5, {1216, 1000}, true},
      {"217 px away", 6, 5, {1217, 1000}, false},
      {"diagonal inside", 6, 5, {1150, 1150}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gates g(Dict::array({gate("cliff", c.gate_level, 1000, 1000)}));
    const auto plate = g.model.check(c.hero, c.hero_level, 1000);
    ASSERT_EQ(plate.has_value(), c.warns);
    if (!plate) continue;
    EXPECT_EQ(plate->title, "Penhasco");
    // The 5 can be written out because the hero is level 5 in all the cases.
    EXPECT_EQ(plate->line, "Nível recomendado " + std::to_string(c.gate_level) + "  (você: 5)");
    EXPECT_EQ(plate->line_color, Palette::NEGATIVE);
  }
}

// A gate rests for 10 s after it was due, whether its plate showed or the gap swallowed it, and
// two plates are at least 6 s apart. So b, swallowed at 11000, stays quiet until 21000, where the
// hero is 200 px from it and 300 px from a.
TEST(GateNoticeModel, RepeatLimitPerGateAndGapBetweenPlates) {
  // Two gates side by side: at each check the table says which plate shows.
  Gates g(Dict::array({gate("a", 9, 0, 0, "Norte"), gate("b", 9, 100, 0, "Sul")}));
  struct Step {
    int64_t at_ms;
    Vector2 hero;
    const char* shown;  // "" for none
  };
  const std::vector<Step> steps = {
      {1000, {50, 0}, "Norte"},      // both in reach: the first shows, both start their limits
      {7000, {50, 0}, ""},           // both still limited
      {11000, {50, 0}, "Norte"},     // both free again; b is swallowed by the gap
      {13000, {100, 0}, ""},         // a limited, b limited from 11000
      {17500, {300, 0}, ""},         // a out of reach; b limited until 21000
      {21000, {300, 0}, "Sul"},      // b free and the gap long past
      {22000, {-50, 0}, ""},         // a free, but the last plate is 1 s old: a starts its limit anyway
      {28000, {-50, 0}, ""},         // a limited from 22000
      {32000, {-50, 0}, "Norte"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at_ms);
    const auto plate = g.model.check(s.hero, 1, s.at_ms);
    EXPECT_EQ(plate ? plate->title : "", s.shown);
  }
}

// A server warning shows whatever the level; the level decides the colour, which turns negative
// when the recommended level is above the hero's. The title falls back from "name" to "biome" to
// "Setor", and a missing or mistyped "level" gives way to the level passed in, here 4. A
// recommended level that is not a number counts as 0.
TEST(GateNoticeModel, ServerWarnings) {
  struct Case {
    const char* name;
    Dict msg;
    const char* title;
    const char* line;
    engine::Color colour;
  };
  const std::vector<Case> cases = {
      {"below the hero", Dict{{"name", "Campos"}, {"recommendedLevel", 3}, {"level", 8}}, "Campos",
       "Nível recomendado 3  (você: 8)", Palette::TEXT},
      {"equal", Dict{{"name", "Campos"}, {"recommendedLevel", 8}, {"level", 8}}, "Campos",
       "Nível recomendado 8  (você: 8)", Palette::TEXT},
      {"biome fallback and HUD level", Dict{{"biome", "swamp"}, {"recommendedLevel", 12}}, "swamp",
       "Nível recomendado 12  (você: 4)", Palette::NEGATIVE},
      {"wrong types", Dict{{"name", 5}, {"recommendedLevel", "x"}, {"level", "y"}}, "Setor",
       "Nível recomendado 0  (você: 4)", Palette::TEXT},
      {"no record", Dict(), "Setor", "Nível recomendado 0  (você: 4)", Palette::TEXT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built without a reader, since server warnings do not need the gate file.
    GateNoticeModel m(nullptr);
    const auto plate = m.warn(c.msg, 4, 50000);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->title, c.title);
    EXPECT_EQ(plate->line, c.line);
    EXPECT_EQ(plate->line_color, c.colour);
    // The gap is 6 s: 5999 ms is too early and 6000 ms is enough. The refused call does not
    // restart it, and the same warning may return sooner than the 10 s limit that applies to gates
    // from the file.
    EXPECT_FALSE(m.warn(c.msg, 4, 55999)) << "inside the gap";
    EXPECT_TRUE(m.warn(c.msg, 4, 56000));
  }
}

// A failed read is not tried again. The bad gates recommend level 50 to a level 1 hero standing at
// the origin, so a missing position mistaken for (0, 0) would show a plate and fail the test.
TEST(GateNoticeModel, TheFileIsReadOnceEvenWhenMissingOrBad) {
  struct Case {
    const char* name;
    std::optional<Dict> doc;
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt},
      {"not an object", Dict::array({1, 2})},
      {"no gates", Dict{{"other", 1}}},
      {"gates without positions", Dict{{"gates", Dict::array({Dict{{"id", "x"}, {"recommendedLevel", 50}},
                                                              Dict{{"id", "y"}, {"recommendedLevel", 50},
                                                                   {"pos_px", Dict::array({1})}},
                                                              "junk"})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int reads = 0;
    GateNoticeModel m([&] {
      ++reads;
      return c.doc;
    });
    // The checks lie 100 s apart, so no gap or repeat limit can be what keeps the plates away.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(m.check(Vector2(0, 0), 1, 100000 * i));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(m.file_read());
    EXPECT_FALSE(m.file_gates().empty());
  }
}

TEST(GateNoticeModel, ChecksEveryHalfSecondAndWaitsForTheHero) {
  GateNoticeModel m(nullptr);
  int due = 0;
  // 45 frames of 1/60 s make 0.75 s, which passes the half second once and stops short of the
  // second one.
  for (int i = 0; i < 45; ++i) due += m.tick(1.0 / 60.0) ? 1 : 0;
  EXPECT_EQ(due, 1);
  Gates g(Dict::array({gate("a", 9, 0, 0)}));
  // Without a hero position there is no plate and no limit starts, so the check half a second
  // later can still warn.
  EXPECT_FALSE(g.model.check(std::nullopt, 1, 1000));
  EXPECT_TRUE(g.model.check(Vector2(0, 0), 1, 1500));
  EXPECT_EQ(g.reads, 1);
}

}  // namespace
}  // namespace client
