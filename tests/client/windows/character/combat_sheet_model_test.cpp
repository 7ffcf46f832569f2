/*
 * Checks how a combat record becomes the sections and rows of the sheet, without a window. Each
 * test passes a record to CombatSheetModel::build and looks rows up by caption or sections by
 * heading, with the two helpers at the top. The records are mostly partial, since missing,
 * mistyped and extreme values must still give readable rows.
 */
#include "client/windows/character/combat_sheet_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;

// Returns a copy of the first row with this caption, in whichever section it stands. The copy
// matters where the sheet is a temporary, as a reference would be left dangling.
std::optional<SheetRow> find_row(const std::vector<SheetSection>& sheet, const std::string& caption) {
  for (const auto& s : sheet)
    for (const auto& r : s.rows)
      if (r.caption == caption) return r;
  return std::nullopt;
}

// The pointer leads into the caller's vector, so that sheet has to outlive its use. Null means the
// heading is absent.
const SheetSection* section(const std::vector<SheetSection>& sheet, const std::string& heading) {
  for (const auto& s : sheet)
    if (s.heading == heading) return &s;
  return nullptr;
}

// One known key is enough for a full sheet, so cases about missing values pass something like a
// lone "hit". An entirely empty record would give the waiting line instead.
TEST(CombatSheetModel, RowsFormatTheRecordAsTheServerSentIt) {
  struct Case {
    const char* name;
    Dict record;
    const char* caption;
    const char* value;
  };
  // Whole numbers are cut toward zero: 99.9 gives 99, -7.9 gives -7, 1999 ms gives 1s. 1e300 stops
  // at the largest 32-bit int. A given dps wins over 20 × 1.5 = 30. The weapon is looked for under
  // offense, then at the top, and otherwise reads as unarmed with 1–3.
  const std::vector<Case> cases = {
      {"dps from average and rate", Dict{{"avgAutoAttack", 20}, {"attacksPerSec", 1.5}}, "Dano por segundo", "30"},
      {"dps given", Dict{{"avgAutoAttack", 20}, {"attacksPerSec", 1.5}, {"dps", 99.9}}, "Dano por segundo", "99"},
      {"no weapon anywhere", Dict{{"hit", 3}}, "Arma", "Desarmado (1–3, físico)"},
      {"weapon under offense", Dict{{"offense", Dict{{"weapon", Dict{{"name", "Arco"}, {"min", 4.7}, {"max", 9}, {"type", "projectile"}}}}}},
       "Arma", "Arco (4–9, à distância)"},
      {"weapon at the top when offense has none",
       Dict{{"offense", Dict::object()}, {"weapon", Dict{{"name", "Cajado"}, {"type", "magic"}}}}, "Arma",
       "Cajado (1–3, mágico)"},
      {"unknown type unchanged", Dict{{"weapon", Dict{{"type", "holy"}}}}, "Arma", "Desarmado (1–3, holy)"},
      {"crit defaults", Dict{{"hit", 1}}, "Crítico", "0.0%  (dano ×2.0)"},
      {"negative cut toward zero", Dict{{"hit", -7.9}}, "Precisão", "-7"},
      {"huge clamped", Dict{{"hit", 1e300}}, "Precisão", "2147483647"},
      {"not a number reads 0", Dict{{"hit", "many"}}, "Precisão", "0"},
      {"reduction caption carries the hit", Dict{{"damageReductionRefHit", 250}, {"damageReductionPhysPct", 12.5}},
       "Redução de dano (golpe de 250)", "Físico 12% · Mágico 0%"},
      {"attacks a second", Dict{{"attacksPerSec", 1.234}, {"attackCooldownMs", 810.6}}, "Golpes por segundo",
       "1.23  (a cada 810 ms)"},
      {"pvp", Dict{{"pvp", Dict{{"maxHitPctOfHp", 35}}}}, "PvP", "dano recebido ×1.00 · crítico ×1.5 · teto 35% da vida por golpe"},
      {"an effect with 1999 ms", Dict{{"effects", Dict::array({Dict{{"name", "Fúria"}, {"summary", "+10%"}, {"remainingMs", 1999}}})}},
       "Fúria", "+10%  (1s)"},
      {"an effect without time", Dict{{"effects", Dict::array({Dict{{"name", "Aura"}, {"summary", "x"}, {"remainingMs", 0}}})}},
       "Aura", "x"},
      {"an effect without a name", Dict{{"effects", Dict::array({7, Dict{{"summary", "s"}}})}}, "?", "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sheet = CombatSheetModel::build(c.record);
    const auto r = find_row(sheet, c.caption);
    // Stops the case when the row is absent, since the next line dereferences the optional.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value, c.value);
  }
  const auto dps = find_row(CombatSheetModel::build(Dict{{"hit", 1}}), "Dano por segundo");
  ASSERT_TRUE(dps);
  EXPECT_TRUE(dps->strong);
  EXPECT_EQ(dps->color, Palette::GOLD_BRIGHT);
}

TEST(CombatSheetModel, PvpRowOnlyForAFilledRecord) {
  // The pvp key is missing, empty, and not a record at all. All three must leave the row out, not
  // fill it with defaults.
  for (const Dict& r : {Dict{{"hit", 1}}, Dict{{"pvp", Dict::object()}}, Dict{{"pvp", 5}}}) {
    SCOPED_TRACE(r.dump());
    EXPECT_FALSE(find_row(CombatSheetModel::build(r), "PvP"));
  }
}

// Resistances are rounded, unlike the cut numbers of the other rows: 12.6 reads +13%. The sign and
// the colour come from the value before rounding, so 0.4 reads "+0%" in its element's colour,
// while a true 0 has no sign and is dimmed. Text in place of a number counts as 0.
TEST(CombatSheetModel, ResistancesInTableOrderSignedAndColoured) {
  const auto sheet = CombatSheetModel::build(
      Dict{{"resist", Dict{{"fire", 12.6}, {"water", 0}, {"ice", -5}, {"arcane", "x"}, {"holy", 0.4}}}});
  const SheetSection* s = section(sheet, "Resistências elementais");
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->grid);
  // The record names five elements, yet the grid has 11 rows: the missing ones are listed at 0%.
  ASSERT_EQ(s->rows.size(), 11u);
  struct Case {
    size_t index;
    const char* text;
    engine::Color color;
  };
  // The indexes follow the sheet's own table, not the record. Ice is at 2 and wind, which the
  // record lacks, is at 3.
  const std::vector<Case> cases = {
      {0, "Fogo +13%", Palette::ELEM_FIRE},      {1, "Água 0%", Palette::TEXT_DIM},
      {2, "Gelo -5%", Palette::ELEM_ICE},        {3, "Vento 0%", Palette::TEXT_DIM},
      {6, "Sagrado +0%", Palette::ELEM_HOLY},    {10, "Arcano 0%", Palette::TEXT_DIM},
      {9, "Sangramento 0%", Palette::TEXT_DIM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(s->rows[c.index].value, c.text);
    EXPECT_EQ(s->rows[c.index].color, c.color);
  }
}

TEST(CombatSheetModel, EmptyRecordWaitsAndNoEffectsSaysNone) {
  // An empty object, a null value and a bare number are all treated as no answer yet.
  for (const Dict& r : {Dict::object(), Dict(), Dict(3)}) {
    SCOPED_TRACE(r.dump());
    const auto sheet = CombatSheetModel::build(r);
    ASSERT_EQ(sheet.size(), 1u);
    ASSERT_EQ(sheet[0].rows.size(), 1u);
    EXPECT_EQ(sheet[0].rows[0].value, "Aguardando o servidor…");
  }
  // A key whose value is 0 still makes the record non-empty, so the full set of sections appears.
  const auto sheet = CombatSheetModel::build(Dict{{"hit", 0}});
  std::vector<std::string> headings;
  for (const auto& s : sheet) headings.push_back(s.heading);
  EXPECT_EQ(headings, (std::vector<std::string>{"Ataque", "Defesa", "Recursos", "Resistências elementais", "Efeitos ativos"}));
  EXPECT_EQ(section(sheet, "Efeitos ativos")->rows.at(0).value, "Nenhum.");
}

}  // namespace
}  // namespace client
