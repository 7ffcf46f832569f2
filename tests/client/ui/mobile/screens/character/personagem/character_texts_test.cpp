// The character screen's lines, derived values, compact line and sheet.
#include <gtest/gtest.h>

#include "client/ui/mobile/screens/character/personagem/character_texts.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Dereferences the parse result without a check, so the texts passed in must be valid JSON.
Dict j(const char* text) { return *engine::parse_json(text); }

// The two sources have opposite precedence: the record wins for name and class, the stats win for
// level and subclass. In the first case this gives Lia the archer from the record, with level 7
// and Arquimago from the stats. The second swaps what is missing, so each value falls back to the
// other side.
TEST(CharacterTexts, NameSubAndContextLinesWithTheirPrecedence) {
  struct Case {
    const char* stats;
    const char* record;
    const char* name, *sub, *context;
  };
  // Without a name the name line shows a dash, while the context line leaves the name out. A
  // missing class is left out too, a missing level reads as 1, and the context line does not carry
  // the subclass.
  const Case cases[] = {
      {R"({"name":"Stat","class":"mage","level":7,"subclassName":"Arquimago"})",
       R"({"name":"Lia","class":"archer","subclass":"Caçador","level":3})", "Lia", "Arqueiro (Arquimago) · Nv 7",
       "Lia · Arqueiro · Nv 7"},
      {R"({"name":"Stat","class":"mage"})", R"({"subclass":"Sábio","level":3})", "Stat", "Mago (Sábio) · Nv 3",
       "Stat · Mago · Nv 3"},
      {R"({})", R"({})", "—", "Nv 1", "Nv 1"},
      {R"({"class":"warrior","level":12.0})", R"({})", "—", "Guerreiro · Nv 12", "Guerreiro · Nv 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stats);
    EXPECT_EQ(CharacterTexts::name_line(j(c.stats), j(c.record)), c.name);
    EXPECT_EQ(CharacterTexts::sub_line(j(c.stats), j(c.record)), c.sub);
    EXPECT_EQ(CharacterTexts::context_line(j(c.stats), j(c.record)), c.context);
  }
  // With neither name nor class the initial is empty, not the dash of the name line.
  EXPECT_EQ(CharacterTexts::initial(j(R"({"class":"archer"})"), j("{}")), "A");
  EXPECT_EQ(CharacterTexts::initial(j("{}"), j("{}")), "");
}

// Both spellings of a key are read, currentHp as well as current_mp. The 5e9 does not fit in 32
// bits, so a narrower integer on the way would spoil it. A missing maximum reads as 1 rather than
// 0, and the level comes from the record when the stats have none.
TEST(CharacterTexts, VitalsFallBackAndReadRealsAndBigNumbers) {
  const auto v = CharacterTexts::vitals(j(R"({"currentHp":80.0,"maxHp":120,"current_mp":5e9,"experience":3})"),
                                        j(R"({"level":9})"));
  EXPECT_EQ(v.hp, 80);
  EXPECT_EQ(v.max_hp, 120);
  EXPECT_EQ(v.mp, 5'000'000'000);
  EXPECT_EQ(v.max_mp, 1);
  EXPECT_EQ(v.max_xp, 1);
  EXPECT_EQ(v.level, 9);
  EXPECT_EQ(CharacterTexts::compact_line(j(R"({"current_hp":252,"max_hp":252,"current_mp":90,"max_mp":108,
      "attackCooldownMs":534})")),
            "HP 252/252  ·  MP 90/108  ·  ataque a cada 534 ms");
}

// The narrow screens' line knows the cooldown where the wide cell does,
// and says nothing of one it does not know.
TEST(CharacterTexts, TheCompactLinesCooldownAsTheCellFindsIt) {
  struct Case {
    const char* what;
    const char* stats;
    const char* sheet;
    const char* line;
  };
  // The sheet spells the key attack_cooldown_ms inside its offense part, the stats
  // attackCooldownMs. Absent mana reads 0/1 and leaves the rest of the line intact.
  const Case cases[] = {
      {"in the stats", R"({"current_hp":5,"max_hp":9,"attackCooldownMs":534})", "{}",
       "HP 5/9  ·  MP 0/1  ·  ataque a cada 534 ms"},
      {"in the sheet's offence", R"({"current_hp":5,"max_hp":9})", R"({"offense":{"attack_cooldown_ms":600}})",
       "HP 5/9  ·  MP 0/1  ·  ataque a cada 600 ms"},
      {"nowhere", R"({"current_hp":5,"max_hp":9})", "{}", "HP 5/9  ·  MP 0/1  ·  ataque a cada —"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CharacterTexts::compact_line(j(c.stats), j(c.sheet)), c.line);
  }
}

// Each cell is looked up on its own, so one row can mix stats, sheet and dashes. In the third case
// the stats' 4 beats the sheet's 3 while the other three cells stay unknown.
TEST(CharacterTexts, DerivedValuesFromStatsThenTheSheetElseADash) {
  struct Case {
    const char* stats;
    const char* sheet;
    std::array<const char*, 4> values;
  };
  // Defences are cut, not rounded: 7.9 shows as 7. The critical chance has one decimal even for a
  // whole 5, and 2.25 becomes 2,2 rather than 2,3. A number given as text counts as unknown, and a
  // null sheet is treated like an empty one.
  const Case cases[] = {
      {R"({"physDefense":7.9,"magic_defense":2,"critChance":5,"attackCooldownMs":534})", R"({})",
       {"7", "2", "5,0%", "534 ms"}},
      {R"({})", R"({"offense":{"critChancePct":6.4},"defense":{"physDef":3,"magicDef":12}})",
       {"3", "12", "6,4%", "—"}},
      {R"({"physDef":4})", R"({"defense":{"physDef":3}})", {"4", "—", "—", "—"}},
      {R"({})", R"({"critChancePct":2.25,"physDef":1})", {"1", "—", "2,2%", "—"}},
      {R"({"crit":"5"})", R"(null)", {"—", "—", "—", "—"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stats + std::string(" ") + c.sheet);
    const auto cells = CharacterTexts::derived(j(c.stats), j(c.sheet));
    EXPECT_EQ(cells[0].caption, "DEF FÍS");
    EXPECT_EQ(cells[3].caption, "ATQ A CADA");
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(cells[i].value, c.values[i]) << cells[i].caption;
  }
}

TEST(CharacterTexts, CombatListFromASheetWithAndWithoutItsOffensePart) {
  struct Case {
    const char* sheet;
    std::array<const char*, 5> values;
  };
  const Case cases[] = {
      {R"({"offense":{"avgAutoAttack":31,"minAutoAttack":26,"maxAutoAttack":36,"attacksPerSec":1.87,
          "critChancePct":5},"defense":{"physDef":3,"magicDef":12,"flee":14}})",
       {"31  (26\u201336)", "1,87", "5%", "3 / 12", "14"}},
      {R"({"avgAutoAttack":10.6,"minAutoAttack":8,"maxAutoAttack":13,"attacksPerSec":1.5,"critChancePct":6.44})",
       {"10  (8\u201313)", "1,5", "6,4%", "0 / 0", "0"}},
      {R"({"offense":{"attacksPerSec":2.0},"defense":{"flee":2.5}})", {"0  (0\u20130)", "2", "0%", "0 / 0", "2,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const auto rows = CharacterTexts::combat(j(c.sheet));
    // Fatal, because the lines below index up to the fifth row.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].caption, "Dano médio por golpe");
    EXPECT_EQ(rows[4].caption, "Esquiva");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(rows[i].value, c.values[i]) << rows[i].caption;
  }
}

}  // namespace
}  // namespace client
