// The guild's skill cards over plain records: the requirement list, the
// reason table in its order, "Usar" and its minutes, and durations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/guild/guilda/guild_skills_model.h"

namespace client {
namespace {

using engine::Dict;
namespace gs = guild_skills;

// Checks the skill card rules on plain records, with no window. Each test wraps a skill list with
// guild_with(), whose defaults are guild level 3 and 2 points, and reads the resulting cards or
// requirement list. Some lists hold entries of the wrong type on purpose, which the rules must
// pass over.
Dict guild_with(Dict skills, int points = 2, int level = 3) {
  return {{"level", level}, {"skillPoints", points}, {"skills", std::move(skills)}};
}

TEST(GuildSkills, MissingRequirementsInOrder) {
  // The guild is level 3, so level 5 is missing and comes first. "a" is listed twice and its last
  // level, 2, counts: requiring 3 is missing, requiring 2 is met. "zzz" gives no level and is
  // taken as 1, and the bare 7 is skipped.
  Dict g = guild_with(Dict::parse(R"([
    {"id":"a","name":"Vigor","level":1},
    {"id":"a","name":"Vigor","level":2},
    {"id":"b","name":"Fúria","reqGuildLevel":5,
     "reqSkills":[{"id":"a","level":3},{"id":"zzz"},{"id":"a","level":2}, 7]}])"));
  EXPECT_EQ(gs::missing(g["skills"][2], g),
            (std::vector<std::string>{"guilda Nv 5", "Vigor Nv 3", "zzz Nv 1"}))
      << "the last listed level counts; an unlisted id shows bare";
}

// Cases break several conditions at once, so the text shown reveals which is tested first: maximum
// level, disabled, requirements, then points. `needs` is filled separately and still names the
// requirement on a disabled skill, but is empty at the maximum. A record without "enabled" counts
// as enabled.
TEST(GuildSkills, TheReasonTableInItsOrder) {
  struct Case {
    const char* what;
    Dict skill;
    int points;
    const char *text, *tip;
    bool enabled;
    const char* needs;
  } cases[] = {
      {"at the maximum, requirements unmet", {{"id", "m"}, {"level", 2}, {"maxLevel", 2}, {"reqGuildLevel", 9}}, 1,
       "Máx", "Skill já está no nível máximo.", false, ""},
      {"disabled beats requirements", {{"id", "d"}, {"enabled", false}, {"reqGuildLevel", 9}}, 1, "+1",
       "Skill indisponível no momento.", false, "Requer: guilda Nv 9"},
      {"requirements beat points", {{"id", "r"}, {"reqGuildLevel", 9}}, 0, "+1", "Requer guilda Nv 9.", false,
       "Requer: guilda Nv 9"},
      {"no points", {{"id", "p"}}, 0, "+1", "Sem pontos de skill: a guilda ganha 1 ponto por nível.", false, ""},
      {"spendable", {{"id", "s"}}, 1, "+1", "Gastar 1 ponto nesta skill", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto cards = gs::cards(guild_with(Dict::array({c.skill}), c.points), true);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].up_text, c.text);
    EXPECT_EQ(cards[0].up_tip, c.tip);
    EXPECT_EQ(cards[0].up_enabled, c.enabled);
    EXPECT_EQ(cards[0].needs, c.needs);
  }
}

TEST(GuildSkills, UseButtonAndMembersSeeNoButtons) {
  Dict g = guild_with(Dict::parse(R"([
    {"id":"u","active":true,"level":1,"cooldownLeftMs":90000},
    {"id":"v","active":true,"level":1,"canUse":false},
    {"id":"w","active":true,"level":1},
    {"id":"x","active":true,"level":0},
    "lixo"])"));
  auto cards = gs::cards(g, true);
  // Five entries give four cards because the string is not a record.
  ASSERT_EQ(cards.size(), 4u);
  // 90000 ms is 90 seconds, rounded up to 2 minutes.
  EXPECT_EQ(cards[0].use_text, "2 min");
  EXPECT_FALSE(cards[0].use_enabled);
  EXPECT_EQ(cards[1].use_text, "Usar");
  // "canUse": false keeps the button in view but locked, and leaving the key out counts as usable.
  EXPECT_FALSE(cards[1].use_enabled);
  EXPECT_TRUE(cards[2].use_enabled);
  EXPECT_FALSE(cards[3].use_shown) << "level 0: nothing to use";
  EXPECT_EQ(cards[0].kind, "Ativa");
  // The second argument decides whether the viewer gets buttons; with false, both kinds are hidden
  // on every card.
  for (const auto& c : gs::cards(g, false)) {
    EXPECT_FALSE(c.up_shown);
    EXPECT_FALSE(c.use_shown);
  }
}

// Whole hours are shown as hours, so 5400 seconds, an hour and a half, stays "90 min". Other
// values round up to minutes, and zero or less still shows 1.
TEST(GuildSkills, Durations) {
  struct Case {
    int64_t s;
    const char* text;
  } cases[] = {{86400, "24 h"}, {3600, "1 h"}, {5400, "90 min"}, {90, "2 min"}, {0, "1 min"}, {-5, "1 min"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(gs::duration(c.s), c.text);
  }
  EXPECT_NE(gs::reset_text(86400).find("1 vez a cada 24 h."), std::string::npos);
}

}  // namespace
}  // namespace client
