// The bestiary model's detail page by stage, the mobile back, the bonus
// texts, the messages that re-ask the chosen species, claims and errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "bestiary_model_cases.h"

namespace client {
namespace {

using engine::Dict;

// Flattens the page into one string per item, so a whole page compares against a plain list. The
// marks keep the kind visible: angle brackets for the back item, "[" for an enabled claim button
// and "[x " for a disabled one. Kinds without a mark of their own give only their text.
std::vector<std::string> texts(const std::vector<DetailItem>& items) {
  std::vector<std::string> out;
  for (const DetailItem& i : items) {
    switch (i.kind) {
      case DetailItem::Back: out.push_back("<" + i.text + ">"); break;
      case DetailItem::Head: out.push_back("head " + i.text + " | " + i.sub); break;
      case DetailItem::Bar: out.push_back("bar " + i.text + " " + i.sub); break;
      case DetailItem::Separator: out.push_back("--"); break;
      case DetailItem::ClaimButton: out.push_back(std::string(i.enabled ? "[" : "[x ") + i.text + "]"); break;
      default: out.push_back(i.text);
    }
  }
  return out;
}

// Sends the same complete detail record at every stage, so what is missing from a page was held
// back by the model because of the stage, not because the data lacked it.
TEST(BestiaryModel, DetailPagePerStage) {
  // The values cover both known and unknown ids: "fire" has a translation and reads "Fogo", while
  // "acid_rain" has none and is shown as "Acid Rain". The empty `resist` array must still give a
  // line, "nada em especial".
  const Dict full{{"biomeName", "Floresta"}, {"faction", "pack_hunters"}, {"damageType", "magic"},
                  {"hp", Dict{{"min", 40}, {"max", 55}}}, {"atk", 9}, {"pdef", 3}, {"mdef", 1},
                  {"weak", Dict::array({"fire", "acid_rain"})}, {"resist", Dict::array()},
                  {"loot", Dict::array({"wolf_pelt", "fang"})}, {"mechanics", "Ataca em bando."},
                  {"buff", Dict{{"dmg", 0.1}}}};
  struct Case {
    int stage;
    bool claimed;
    std::vector<std::string> page;
  };
  // With 3 kills of 25, each page counts down to its next threshold: 10 - 3 leaves 7 at stage 1,
  // and 25 - 3 leaves 22 at stage 2. The stage is taken from the record and not worked out from
  // the kills, which is why 3 kills can go with stage 3 and an enabled claim button. The faction
  // joins the heading from stage 1, the attributes from stage 2, the loot and mechanics at stage
  // 3.
  const std::vector<Case> cases = {
      {0, false,
       {"head Lobo | Normal · Floresta · Nv 5-8", "bar Abates 3/25", "Estágio 0/3. Abata 1 para revelar nome e silhueta.",
        "--", "--", "Bônus permanente", "+10% De Dano contra esta espécie.", "[x Resgatar (meta incompleta)]"}},
      {1, false,
       {"head Lobo | Normal · Floresta · Nv 5-8 · Pack Hunters", "bar Abates 3/25",
        "Estágio 1/3. Faltam 7 abates para atributos e fraquezas.", "--",
        "Atributos, elemento e resistências aparecem com 10 abates.",
        "O saque é revelado ao completar a meta (25 abates).", "--", "Bônus permanente",
        "+10% De Dano contra esta espécie.", "[x Resgatar (meta incompleta)]"}},
      {2, false,
       {"head Lobo | Normal · Floresta · Nv 5-8 · Pack Hunters", "bar Abates 3/25",
        "Estágio 2/3. Faltam 22 abates para o saque completo e o bônus.", "--", "Ataque: Mágico",
        "Vida: 40 a 55   Dano: 9", "Defesa física 3 · mágica 1", "Fraco contra: Fogo, Acid Rain",
        "Resiste a: nada em especial", "O saque é revelado ao completar a meta (25 abates).", "--",
        "Bônus permanente", "+10% De Dano contra esta espécie.", "[x Resgatar (meta incompleta)]"}},
      {3, false,
       {"head Lobo | Normal · Floresta · Nv 5-8 · Pack Hunters", "bar Abates 3/25", "Estágio 3/3. Tudo revelado.",
        "--", "Ataque: Mágico", "Vida: 40 a 55   Dano: 9", "Defesa física 3 · mágica 1",
        "Fraco contra: Fogo, Acid Rain", "Resiste a: nada em especial", "Saque: wolf pelt, fang",
        "Mecânica: Ataca em bando.", "--", "Bônus permanente", "+10% De Dano contra esta espécie.",
        "[Resgatar bônus]"}},
      {3, true,
       {"head Lobo | Normal · Floresta · Nv 5-8 · Pack Hunters", "bar Abates 3/25", "Estágio 3/3. Tudo revelado.",
        "--", "Ataque: Mágico", "Vida: 40 a 55   Dano: 9", "Defesa física 3 · mágica 1",
        "Fraco contra: Fogo, Acid Rain", "Resiste a: nada em especial", "Saque: wolf pelt, fang",
        "Mecânica: Ataca em bando.", "--", "Bônus permanente", "+10% De Dano contra esta espécie.", "Bônus ativo."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << (c.claimed ? " claimed" : ""));
    // A new model for each case, so no cached detail or choice carries over from the stage before.
    BestiaryModel m;
    m.on_message("bestiary_list_result",
                 list_of(Dict::array({species("wolf", "Lobo", 5, c.stage,
                                              Dict{{"levelMax", 8}, {"kills", 3}, {"meta", 25},
                                                   {"claimed", c.claimed}})})));
    m.choose("wolf");
    Dict detail = full;
    // The id ties the reply to the chosen species, and the stage repeats the one in the list
    // record so that the two agree.
    detail["id"] = "wolf";
    detail["stage"] = c.stage;
    m.on_message("bestiary_entry_result", detail);
    EXPECT_EQ(texts(m.detail()), c.page);
  }
}

// Passing true selects the mobile layout, which puts a back item in front of the page. That shifts
// the other items by one, so the heading is at index 1 here and at index 0 in the desktop tests.
TEST(BestiaryModel, DetailWithoutChoiceAndMobileBack) {
  BestiaryModel m(true);
  EXPECT_EQ(m.header_text(), "Concluído 0/0");
  EXPECT_EQ(m.count_text(), "0 de 0 espécies");
  EXPECT_EQ(m.hint(), BestiaryModel::FIRST_HINT);
  EXPECT_EQ(texts(m.detail())[1], "Selecione uma espécie");
  // The totals give `done` but no `total`, and the header still reads 1/1, in line with the single
  // species listed. The buff summary replaces the first hint and also appears on the page while
  // nothing is chosen.
  m.on_message("bestiary_list_result",
               list_of(Dict::array({species("a", "A", 1, 1)}), Dict{{"buffSummary", "+5% dano"}, {"done", 1}}));
  EXPECT_EQ(m.header_text(), "Concluído 1/1");
  EXPECT_EQ(m.hint(), "+5% dano");
  const auto page = texts(m.detail());
  ASSERT_EQ(page.size(), 4u);
  EXPECT_EQ(page[0], "<Voltar à lista>");
  EXPECT_EQ(page[2], "Bônus ativos: +5% dano");
  m.choose("a");
  EXPECT_TRUE(m.detail_view());
  EXPECT_EQ(m.row_height(), 56);
  EXPECT_EQ(m.claim_button_height(), 48);
}

TEST(BestiaryModel, Stage2AtDefaultAndBonusTexts) {
  struct Case {
    int meta;
    int s2;
  };
  // The expected kills are two fifths of the meta, rounded up and never under 2: 11 gives 4.4 and
  // so 5, 25 gives 10, and 1 gives 0.4, which is raised to 2.
  for (const Case& c : std::vector<Case>{{1, 2}, {4, 2}, {10, 4}, {11, 5}, {25, 10}}) {
    SCOPED_TRACE(c.meta);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(Dict::array({species("a", "A", 1, 1, Dict{{"meta", c.meta}})})));
    m.choose("a");
    const auto page = texts(m.detail());
    // No detail reply has arrived, so the number comes from the list's meta alone. On a desktop
    // page at stage 1, index 4 follows the heading, bar, stage text and separator.
    EXPECT_EQ(page[4], "Atributos, elemento e resistências aparecem com " + std::to_string(c.s2) + " abates.");
  }
  struct Bonus {
    Dict buff;
    const char* text;
  };
  // Fractions become percentages with a decimal only where needed, so 0.125 reads 12.5%. `def` is
  // shown as damage taken and therefore with a minus sign. Zero and negative values are left out,
  // and when nothing remains the text is "sem bônus".
  const std::vector<Bonus> bonuses = {{Dict{{"dmg", 0.05}}, "+5% de dano"},
                                      {Dict{{"dmg", 0.125}}, "+12.5% de dano"},
                                      {Dict{{"dmg", 0.1}, {"def", 0.07}}, "+10% de dano, -7% de dano recebido"},
                                      {Dict{{"def", 0.333}}, "-33.3% de dano recebido"},
                                      {Dict{{"dmg", 0}, {"def", -1}}, "sem bônus"},
                                      {Dict(), "sem bônus"}};
  for (const Bonus& b : bonuses) {
    SCOPED_TRACE(b.text);
    EXPECT_EQ(BestiaryModel::bonus_text(b.buff), b.text);
  }
}

TEST(BestiaryModel, MessagesReAskTheChosenSpecies) {
  BestiaryModel m;
  const Dict list = list_of(Dict::array({species("wolf", "Lobo", 1, 1), species("bat", nullptr, 1, 0)}));
  // Nothing is chosen yet, so the first list asks for nothing. The same list after a choice sends
  // one request, because a new list can make the chosen page stale.
  EXPECT_TRUE(m.on_message("bestiary_list_result", list).sends.empty());
  m.choose("wolf");
  auto fx = m.on_message("bestiary_list_result", list);
  ASSERT_EQ(fx.sends.size(), 1u);
  EXPECT_EQ(fx.sends[0], (Dict{{"type", "bestiary_entry"}, {"speciesId", "wolf"}}));
  // Same stage: only the cached kills change; a new stage asks again.
  m.on_message("bestiary_entry_result", Dict{{"id", "wolf"}, {"stage", 1}, {"kills", 1}});
  fx = m.on_message("bestiary_progress", Dict{{"speciesId", "wolf"}, {"kills", 2}});
  EXPECT_TRUE(fx.sends.empty());
  EXPECT_TRUE(fx.render);
  EXPECT_EQ((*m.cached_detail("wolf"))["kills"], 2);
  // The cached detail is at stage 1, so stage 2 means there is more to reveal and the model has to
  // fetch the entry again.
  fx = m.on_message("bestiary_progress", Dict{{"speciesId", "wolf"}, {"kills", 4}, {"stage", 2}});
  ASSERT_EQ(fx.sends.size(), 1u);
  // "???" keeps the hidden name; a real name sets the visual key to the id.
  m.on_message("bestiary_progress", Dict{{"speciesId", "bat"}, {"kills", 1}, {"stage", 1}, {"name", "???"}});
  EXPECT_EQ(m.entry("bat")->name, "");
  m.on_message("bestiary_progress", Dict{{"speciesId", "bat"}, {"name", "Morcego"}});
  EXPECT_EQ(m.entry("bat")->name, "Morcego");
  EXPECT_EQ(m.entry("bat")->visual, "bat");
  // Progress for a species that is not in the list must leave the layout alone.
  EXPECT_FALSE(m.on_message("bestiary_progress", Dict{{"speciesId", "nobody"}}).relayout);
}

TEST(BestiaryModel, ClaimsAndErrors) {
  BestiaryModel m;
  m.on_message("bestiary_list_result",
               list_of(Dict::array({species("wolf", "Lobo", 1, 3), species("bear", "Urso", 1, 3)})));
  // Both species are at stage 3 and unclaimed, so both pass this filter until the wolf is claimed.
  m.toggle_state("ready", true);
  m.choose("wolf");
  // The claim takes no argument: the species is the one chosen just before.
  EXPECT_EQ(m.claim().sends[0], (Dict{{"type", "bestiary_claim"}, {"speciesId", "wolf"}}));
  auto fx = m.on_message("bestiary_claim_result",
                         Dict{{"ok", true}, {"speciesId", "wolf"}, {"buff", Dict{{"dmg", 0.05}}},
                              {"totals", Dict{{"done", 1}, {"total", 2}}}});
  // A claimed wolf is no longer ready, so the active filter has to drop it and leave only the
  // bear.
  EXPECT_TRUE(fx.refiltered);
  EXPECT_EQ(ids(m), std::vector<std::string>{"bear"});
  EXPECT_EQ(m.header_text(), "Concluído 1/2");
  ASSERT_EQ(fx.notices.size(), 1u);
  EXPECT_EQ(fx.notices[0].text, "Bestiário: Lobo resgatado (+5% de dano).");
  EXPECT_EQ(fx.notices[0].color, Palette::GOLD);
  // Without the filter the wolf is back, and "Lobo" sorts ahead of "Urso", which puts it in row 0.
  m.toggle_state("ready", false);
  EXPECT_EQ(m.row(0).status, "Resgatado");

  struct Case {
    const char* type;
    Dict msg;
    const char* text;
  };
  // A claim result without `ok` counts as a failure. An unknown claim reason gets a general
  // sentence, while an unknown error reason is shown itself, with its brackets escaped: "[b]oops"
  // becomes "[lb]b[rb]oops", so it appears as text and not as markup.
  const std::vector<Case> cases = {
      {"bestiary_claim_result", Dict{{"ok", false}, {"reason", "already_claimed"}}, "Este bônus já foi resgatado."},
      {"bestiary_claim_result", Dict{{"ok", false}, {"reason", "not_ready"}}, "Complete os abates antes de resgatar."},
      {"bestiary_claim_result", Dict{{"reason", "weird"}}, "Não foi possível resgatar."},
      {"bestiary_error", Dict{{"reason", "rate_limited"}}, "Calma: muitos pedidos seguidos."},
      {"bestiary_error", Dict{{"reason", "unknown_species"}}, "Espécie desconhecida."},
      {"bestiary_error", Dict{{"reason", "no_character"}}, "Entre no mundo primeiro."},
      {"bestiary_error", Dict{{"reason", "[b]oops"}}, "Bestiário: [lb]b[rb]oops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fx = m.on_message(c.type, c.msg);
    ASSERT_EQ(fx.notices.size(), 1u);
    EXPECT_EQ(fx.notices[0].text, c.text);
    EXPECT_EQ(fx.notices[0].color, Palette::HP_YELLOW);
    EXPECT_FALSE(fx.refiltered);
  }
}

}  // namespace
}  // namespace client
