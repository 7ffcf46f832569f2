/*
 * Decides which hits and skills are worth a chat line and words them from the player's side.
 * Events that involve the player pass, those of party members depend on one switch, and a second
 * switch lets strangers through. damage_line and skill_lines get the names, party and switches as
 * arguments; an empty result means nothing is to be shown. The last test covers the helpers that
 * fetch those values from the hub, the session, the world overview and the settings.
 */
#include "client/social/combat_relevance.h"

#include <gtest/gtest.h>

#include "client/hud/world_overview.h"
#include "social_fixture.h"

namespace client::test {
namespace {

using Lines = std::vector<std::string>;

TEST(CombatRelevance, DamageLinesWordedAndFiltered) {
  const Lines party = {"Bia"};
  // An evaded hit is worded before the critical flag or the amount is looked at, so the 9 never
  // appears. In the row with an empty attacker the player's own name is empty too; plain equality
  // would take it for the player's hit. "ana" is not "Ana", so with both switches off that hit is
  // a stranger's and is dropped.
  struct Case {
    const char* name;
    std::string attacker, target;
    int amount;
    bool critical, evaded;
    std::string own;
    bool show_party, show_all;
    std::string want;
  } cases[] = {
      {"own hit evaded by a monster", "Ana", "Lobo", 9, false, true, "Ana", true, false, "Lobo esquivou de você"},
      {"evasion wins over the critical flag", "Ana", "Lobo", 9, true, true, "Ana", true, false,
       "Lobo esquivou de você"},
      {"the player evades", "Lobo", "Ana", 9, false, true, "Ana", true, false, "Você esquivou de Lobo"},
      {"monster's critical on the player", "Lobo", "Ana", 12, true, false, "Ana", true, false,
       "Lobo causou 12 de dano crítico em você"},
      {"own plain hit", "Ana", "Lobo", 7, false, false, "Ana", true, false, "Você causou 7 de dano em Lobo"},
      {"strangers, everything off", "Caio", "Lobo", 5, false, false, "Ana", true, false, ""},
      {"strangers with combat_all", "Caio", "Lobo", 5, false, false, "Ana", false, true,
       "Caio causou 5 de dano em Lobo"},
      {"party member with combat_party", "Bia", "Lobo", 5, false, false, "Ana", true, false,
       "Bia causou 5 de dano em Lobo"},
      {"party member hit, combat_party off", "Lobo", "Bia", 5, false, false, "Ana", false, false, ""},
      {"empty attacker is never the player", "", "Lobo", 5, false, false, "", false, false, ""},
      {"names compare with letter case", "ana", "Lobo", 5, false, false, "Ana", false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(combat_relevance::damage_line(c.attacker, c.target, c.amount, c.critical, c.evaded, c.own, party,
                                            c.show_party, c.show_all),
              c.want);
  }
}

TEST(CombatRelevance, SkillLinesInOrder) {
  const Lines party = {"Bia"};
  // One skill gives up to two lines, damage before healing. When it also does damage, the healing
  // belongs to the caster: 30 on Lobo and 8 healed reads as Bia healing herself, not Lobo. Healing
  // alone goes to the named target, or to the caster if there is none. Damage without a target has
  // nobody to name and is left out.
  struct Case {
    const char* name;
    std::string caster, target;
    int damage, healing;
    std::string own;
    bool show_party, show_all;
    Lines want;
  } cases[] = {
      {"damage and a self heal: damage first", "Ana", "Lobo", 30, 8, "Ana", true, false,
       {"Você usou golpe em Lobo: 30 de dano", "Você se curou: +8 HP"}},
      {"a party member's drain", "Bia", "Lobo", 30, 8, "Ana", true, false,
       {"Bia usou golpe em Lobo: 30 de dano", "Bia se curou: +8 HP"}},
      {"heal without a target on the player", "Ana", "", 0, 15, "Ana", true, false, {"Você se curou: +15 HP"}},
      {"heal on oneself, target named", "Ana", "Ana", 0, 15, "Ana", true, false, {"Você se curou: +15 HP"}},
      {"party member heals the player", "Bia", "Ana", 0, 20, "Ana", true, false, {"Bia curou você: +20 HP"}},
      {"party member heals herself", "Bia", "", 0, 20, "Ana", true, false, {"Bia se curou: +20 HP"}},
      {"damage without a target gives no damage line", "Ana", "", 30, 0, "Ana", true, false, {}},
      {"another's skill on the player", "Caio", "Ana", 11, 0, "Ana", false, false,
       {"Caio usou golpe em você: 11 de dano"}},
      {"strangers filtered", "Caio", "Lobo", 11, 4, "Ana", true, false, {}},
      {"strangers with combat_all", "Caio", "", 0, 4, "Ana", false, true, {"Caio se curou: +4 HP"}},
      {"zero of both", "Ana", "Lobo", 0, 0, "Ana", true, true, {}},
  };
  // Filtering comes before wording, so a stranger's 11 damage and 4 healing both vanish; an amount
  // of zero gives no line even with both switches on.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(combat_relevance::skill_lines(c.caster, c.target, "golpe", c.damage, c.healing, c.own, party,
                                            c.show_party, c.show_all),
              c.want);
  }
}

class CombatRelevanceNeighbours : public SocialFixture {};

TEST_F(CombatRelevanceNeighbours, NameFromTheHubThenTheHeroHolderPartyAndSettings) {
  struct Case {
    const char* name;
    std::string hub_name;
    std::string want;
  } cases[] = {
      {"the hub's name", "Ana", "Ana"},
      {"placeholder falls back", HUDManager::DEFAULT_PLAYER_NAME, "Heroína"},
      {"empty falls back", "", "Heroína"},
  };
  // The session's name is the fallback, used when the hub has an empty name or still shows its
  // placeholder.
  session->player_name = "Heroína";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hud->player_name = c.hub_name;
    EXPECT_EQ(combat_relevance::me(), c.want);
  }
  WorldOverview::member_names() = {{"bia", "Bia"}, {"caio", "Caio"}};
  // party returns the display names and not the lower-case keys. This matters because damage_line
  // compares names with letter case, and "bia" would not match "Bia".
  EXPECT_EQ(combat_relevance::party(), (Lines{"Bia", "Caio"}));
  // Without stored settings, party lines are on and strangers' lines off. Reversing both below
  // shows that each helper reads its own key.
  EXPECT_TRUE(combat_relevance::show_party());
  EXPECT_FALSE(combat_relevance::show_all());
  set_setting("ui", "combat_party", false);
  set_setting("ui", "combat_all", true);
  EXPECT_FALSE(combat_relevance::show_party());
  EXPECT_TRUE(combat_relevance::show_all());
}

}  // namespace
}  // namespace client::test
