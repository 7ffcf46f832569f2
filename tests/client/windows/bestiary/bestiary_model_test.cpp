#include "client/windows/bestiary/bestiary_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;

Dict species(const char* id, const char* name, int level, int stage, Dict extra = Dict::object()) {
  Dict d{{"id", id}, {"level", level}, {"stage", stage}, {"biome", "forest"}, {"meta", 10}};
  if (name) d["name"] = name;
  for (auto& [k, v] : extra.items()) d[k] = v;
  return d;
}

Dict list_of(Dict entries, Dict totals = Dict::object()) {
  return Dict{{"entries", std::move(entries)}, {"totals", std::move(totals)}};
}

std::vector<std::string> ids(const BestiaryModel& m) {
  std::vector<std::string> out;
  for (size_t i = 0; i < m.filtered_count(); ++i) out.push_back(m.row(i).id);
  return out;
}

TEST(BestiaryModel, Filters) {
  const Dict entries = Dict::array({
      species("wolf", "Lobo Cinzento", 5, 1, Dict{{"levelMax", 12}}),
      species("hidden_wolf", "Lobo Oculto", 15, 0),
      species("bear", "Urso", 22, 3, Dict{{"rank", "elite"}, {"biome", "hills"}}),
      species("boar", "Javali", 1, 3, Dict{{"claimed", true}}),
      species("king", "Rei Lobo", 30, 3, Dict{{"rank", "boss"}, {"kills", 10}}),
  });
  struct Case {
    const char* name;
    std::function<void(BestiaryModel&)> set;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {"none", [](BestiaryModel&) {}, {"boar", "wolf", "king", "bear", "hidden_wolf"}},
      {"search never finds stage 0", [](BestiaryModel& m) { m.set_search("  LOBO "); }, {"wolf", "king"}},
      {"level overlap", [](BestiaryModel& m) { m.set_level_range(10, 20); }, {"wolf", "hidden_wolf"}},
      {"rank chips", [](BestiaryModel& m) { m.set_ranks({"elite", "boss"}); }, {"king", "bear"}},
      {"biome", [](BestiaryModel& m) { m.set_biome("hills"); }, {"bear"}},
      {"incomplete", [](BestiaryModel& m) { m.toggle_state("incomplete", true); },
       {"wolf", "king", "bear", "hidden_wolf"}},
      {"ready releases incomplete",
       [](BestiaryModel& m) {
         m.toggle_state("incomplete", true);
         EXPECT_EQ(m.toggle_state("ready", true), "ready");
       },
       {"king", "bear"}},
      {"released toggle clears", [](BestiaryModel& m) {
         m.toggle_state("ready", true);
         m.toggle_state("ready", false);
       },
       {"boar", "wolf", "king", "bear", "hidden_wolf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(entries));
    c.set(m);
    EXPECT_EQ(ids(m), c.kept);
  }
}

TEST(BestiaryModel, EightSortsWithTieBreaks) {
  // Equal names for a, b, c: level then id decide, in the chosen direction.
  const Dict entries = Dict::array({
      species("c", "Lobo", 3, 1, Dict{{"kills", 5}}),
      species("b", "Lobo", 3, 1, Dict{{"rank", "elite"}, {"kills", 1}}),
      species("a", "Lobo", 2, 1, Dict{{"rank", "weird"}}),
      species("l10", "Lobo 10", 4, 2, Dict{{"rank", "boss"}, {"kills", 10}}),
      species("l2", "Lobo 2", 4, 2, Dict{{"rank", "normal"}, {"kills", 2}}),
      species("x", nullptr, 1, 0),
  });
  struct Case {
    int sort;
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {0, {"a", "b", "c", "l2", "l10", "x"}},
      {1, {"l10", "l2", "c", "b", "a", "x"}},
      {2, {"x", "a", "b", "c", "l2", "l10"}},
      {3, {"l10", "l2", "c", "b", "a", "x"}},
      {4, {"a", "x", "c", "l2", "b", "l10"}},
      {5, {"l10", "b", "l2", "c", "x", "a"}},
      {6, {"l10", "c", "l2", "b", "a", "x"}},
      {7, {"x", "a", "b", "l2", "c", "l10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BestiaryModel::SORTS[c.sort].label);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(entries));
    m.set_sort(c.sort);
    EXPECT_EQ(ids(m), c.order);
  }
}

TEST(BestiaryModel, RowTexts) {
  struct Case {
    Dict entry;
    const char* name;
    engine::Color name_color;
    const char* line;
    const char* status;
    engine::Color status_color;
  };
  const std::vector<Case> cases = {
      {species("a", nullptr, 3, 0, Dict{{"kills", 0}}), "???", Palette::TEXT_FAINT, "Nv 3 · Normal",
       "0/10 · Est. 0", Palette::TEXT_DIM},
      {species("b", "Lobo", 5, 1, Dict{{"levelMax", 12}, {"rank", "alpha"}, {"kills", 3}}), "Lobo",
       Palette::RARITY_RARE, "Nv 5-12 · Alfa", "3/10 · Est. 1", Palette::TEXT_DIM},
      {species("c", "Urso", 7, 3, Dict{{"levelMax", 7}, {"rank", "boss"}, {"kills", 10}}), "Urso",
       Palette::RARITY_LEGENDARY, "Nv 7 · Chefe", "Resgatar!", Palette::GOLD_BRIGHT},
      {species("d", "Rato", 2, 3, Dict{{"claimed", true}, {"rank", "odd"}}), "Rato", Palette::TEXT, "Nv 2 · odd",
       "Resgatado", Palette::SUCCESS_GREEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(Dict::array({c.entry})));
    const BestiaryRow r = m.row(0);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.name_color, c.name_color);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.status_color, c.status_color);
    EXPECT_EQ(r.bar_max, 10);
  }
}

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

TEST(BestiaryModel, DetailPagePerStage) {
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
    BestiaryModel m;
    m.on_message("bestiary_list_result",
                 list_of(Dict::array({species("wolf", "Lobo", 5, c.stage,
                                              Dict{{"levelMax", 8}, {"kills", 3}, {"meta", 25},
                                                   {"claimed", c.claimed}})})));
    m.choose("wolf");
    Dict detail = full;
    detail["id"] = "wolf";
    detail["stage"] = c.stage;
    m.on_message("bestiary_entry_result", detail);
    EXPECT_EQ(texts(m.detail()), c.page);
  }
}

TEST(BestiaryModel, DetailWithoutChoiceAndMobileBack) {
  BestiaryModel m(true);
  EXPECT_EQ(m.header_text(), "Concluído 0/0");
  EXPECT_EQ(m.count_text(), "0 de 0 espécies");
  EXPECT_EQ(m.hint(), BestiaryModel::FIRST_HINT);
  EXPECT_EQ(texts(m.detail())[1], "Selecione uma espécie");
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
  for (const Case& c : std::vector<Case>{{1, 2}, {4, 2}, {10, 4}, {11, 5}, {25, 10}}) {
    SCOPED_TRACE(c.meta);
    BestiaryModel m;
    m.on_message("bestiary_list_result", list_of(Dict::array({species("a", "A", 1, 1, Dict{{"meta", c.meta}})})));
    m.choose("a");
    const auto page = texts(m.detail());
    EXPECT_EQ(page[4], "Atributos, elemento e resistências aparecem com " + std::to_string(c.s2) + " abates.");
  }
  struct Bonus {
    Dict buff;
    const char* text;
  };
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
  fx = m.on_message("bestiary_progress", Dict{{"speciesId", "wolf"}, {"kills", 4}, {"stage", 2}});
  ASSERT_EQ(fx.sends.size(), 1u);
  // "???" keeps the hidden name; a real name sets the visual key to the id.
  m.on_message("bestiary_progress", Dict{{"speciesId", "bat"}, {"kills", 1}, {"stage", 1}, {"name", "???"}});
  EXPECT_EQ(m.entry("bat")->name, "");
  m.on_message("bestiary_progress", Dict{{"speciesId", "bat"}, {"name", "Morcego"}});
  EXPECT_EQ(m.entry("bat")->name, "Morcego");
  EXPECT_EQ(m.entry("bat")->visual, "bat");
  EXPECT_FALSE(m.on_message("bestiary_progress", Dict{{"speciesId", "nobody"}}).relayout);
}

TEST(BestiaryModel, ClaimsAndErrors) {
  BestiaryModel m;
  m.on_message("bestiary_list_result",
               list_of(Dict::array({species("wolf", "Lobo", 1, 3), species("bear", "Urso", 1, 3)})));
  m.toggle_state("ready", true);
  m.choose("wolf");
  EXPECT_EQ(m.claim().sends[0], (Dict{{"type", "bestiary_claim"}, {"speciesId", "wolf"}}));
  auto fx = m.on_message("bestiary_claim_result",
                         Dict{{"ok", true}, {"speciesId", "wolf"}, {"buff", Dict{{"dmg", 0.05}}},
                              {"totals", Dict{{"done", 1}, {"total", 2}}}});
  EXPECT_TRUE(fx.refiltered);
  EXPECT_EQ(ids(m), std::vector<std::string>{"bear"});
  EXPECT_EQ(m.header_text(), "Concluído 1/2");
  ASSERT_EQ(fx.notices.size(), 1u);
  EXPECT_EQ(fx.notices[0].text, "Bestiário: Lobo resgatado (+5% de dano).");
  EXPECT_EQ(fx.notices[0].color, Palette::GOLD);
  m.toggle_state("ready", false);
  EXPECT_EQ(m.row(0).status, "Resgatado");

  struct Case {
    const char* type;
    Dict msg;
    const char* text;
  };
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

TEST(BestiaryModel, BadEntriesAndBiomeChoices) {
  BestiaryModel m;
  m.on_message("bestiary_list_result",
               list_of(Dict::array({"junk", Dict{{"name", "sem id"}}, species("a", "A", 1, 9, Dict{{"biome", "swamp"}}),
                                    species("b", "B", 1, -2, Dict{{"level", "x"}, {"meta", "y"}}),
                                    Dict{{"id", "c"}, {"name", "C"}}}),
                       Dict{{"biomes", Dict::array({Dict{{"id", "forest"}, {"name", "Floresta"}}, Dict{{"id", "swamp"}}})}}));
  ASSERT_EQ(m.entries().size(), 3u);
  EXPECT_EQ(m.entry("a")->stage, 3);
  EXPECT_EQ(m.entry("b")->stage, 0);
  EXPECT_EQ(m.entry("b")->level, 1);
  EXPECT_EQ(m.entry("b")->meta, 1);
  using Choices = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(m.biome_choices(), (Choices{{"", "Todos os biomas"}, {"forest", "Floresta"}, {"swamp", "swamp"}}));
  m.set_biome("swamp");
  EXPECT_EQ(m.biome_index(), 2);
  m.on_message("bestiary_list_result", list_of(Dict::array({species("z", "Z", 1, 1)})));
  EXPECT_EQ(m.biome(), "");
  EXPECT_EQ(m.biome_index(), 0);
  m.set_biome("forest");
  m.on_message("bestiary_list_result", list_of(Dict::array({species("z", "Z", 1, 1)})));
  EXPECT_EQ(m.biome(), "forest");
}

}  // namespace
}  // namespace client
