// The pure stand-ins' rules: the invite centre's joined notice and the
// combat log's relevance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/faces/combat_relevance_standin.h"
#include "client/faces/invite_standin.h"

namespace client {

// Times are in milliseconds. Accepted at 1000, the notice is still expected at 9000, exactly 8000
// later, so the limit itself counts. Asking about another kind leaves the expectation in place,
// while a true answer uses it up, which is why the test accepts again before trying 10000.
TEST(InviteExpectation, AJoinedNoticeOnlyWithinEightSecondsAndOnce) {
  InviteExpectation e;
  EXPECT_FALSE(e.expecting("party", 0));
  e.accepted("party", 1000);
  EXPECT_FALSE(e.expecting("guild", 2000)) << "another kind";
  EXPECT_TRUE(e.expecting("party", 9000)) << "8 s after";
  EXPECT_FALSE(e.expecting("party", 9000)) << "once";
  e.accepted("party", 1000);
  EXPECT_FALSE(e.expecting("party", 10000)) << "9 s after";
}

// The stand-in combat log: the hero's fights always, the party's and
// everyone's only with their settings; a heal line says "curou", which
// colours it green.
TEST(CombatRelevanceStandin, SentencesFilteredToTheHeroThePartyOrEveryone) {
  CombatRelevanceStandin rules;
  const std::vector<std::string> party{"Marta"};
  struct Case {
    const char* name;
    std::string attacker, target;
    bool critical, evaded, combat_party, combat_all;
    std::string want;
  };
  // An empty result means the line is filtered out. The party setting admits names from the party
  // list, so Rui stays hidden with it on and appears with combat_all. The amount 7 is passed for
  // the miss too, but that sentence leaves it out.
  const Case cases[] = {
      {"the hero hits", "Lia", "Lobo", false, false, false, false, "Lia causou 7 de dano em Lobo"},
      {"the hero is hit hard", "Lobo", "Lia", true, false, false, false, "Lobo causou 7 de dano crítico em Lia"},
      {"a miss", "Lia", "Lobo", false, true, false, false, "Lia errou o ataque em Lobo"},
      {"a party member without the setting", "Marta", "Lobo", false, false, false, false, ""},
      {"a party member with it", "Marta", "Lobo", false, false, true, false, "Marta causou 7 de dano em Lobo"},
      {"a stranger", "Rui", "Lobo", false, false, true, false, ""},
      {"a stranger with everyone on", "Rui", "Lobo", false, false, false, true, "Rui causou 7 de dano em Lobo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rules.damage_line(c.attacker, c.target, 7, c.critical, c.evaded, "Lia", party, c.combat_party,
                                c.combat_all),
              c.want);
  }
  // A heal without a target is the hero healing herself and gets its own wording. Zero damage adds
  // no line of its own, just as zero healing adds none to the bolt below.
  EXPECT_EQ(rules.skill_lines("Lia", "", "cura", 0, 25, "Lia", party, false, false),
            (std::vector<std::string>{"Você se curou: +25 HP"}));
  EXPECT_EQ(rules.skill_lines("Lia", "Marta", "cura", 0, 25, "Lia", party, false, false),
            (std::vector<std::string>{"Lia curou Marta: +25 HP"}));
  EXPECT_EQ(rules.skill_lines("Lia", "Lobo", "bolt", 12, 0, "Lia", party, false, false),
            (std::vector<std::string>{"Lia causou 12 de dano em Lobo"}));
  // The party setting is on, but Rui is not in the party.
  EXPECT_TRUE(rules.skill_lines("Rui", "Lobo", "bolt", 12, 0, "Lia", party, true, false).empty());
}

}  // namespace client
