// The presenters' pure rules, each as a table.
#include <gtest/gtest.h>

#include <string>

#include "client/hud/world_overview.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/presenters/menu_presenters.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_presenters.h"

namespace client::test {
namespace {

using engine::Dict;

// Checks rules that depend on nothing but their arguments: hero names, attribute prices and texts,
// reason codes, slot assignment, chat commands, fallbacks, menu order, search and heading. They
// are called as static functions, so no client, host or fixture is set up. Most tests walk a local
// table, with SCOPED_TRACE naming the row and EXPECT letting the remaining rows run after a
// failure. The Portuguese texts are compared exactly, so a change of wording needs a change here.
TEST(PresenterRules, HeroNames) {
  struct Case {
    const char* name;
    bool ok;
  };
  // Length is 3 to 12 counted in characters, not bytes: "李小龙" passes with 3 characters in 9 bytes,
  // "Jo" is too short and the 13 of "João da Silva" are too many. Letters with accents, digits and
  // single inner spaces pass; double, leading or trailing spaces and punctuation do not.
  const Case cases[] = {
      {"Lia", true},          {"Ana Luz", true},        {"Élida", true},         {"Zé2", true},
      {"João da Silva", false} /* 13 */, {"Jo", false},  {"Ana  Luz", false},     {" Ana", false},
      {"Ana ", false},        {"Ana_Luz", false},       {"Ana-Luz", false},      {"Abcdefghijkl", true},
      {"Abcdefghijklm", false}, {"", false},            {"李小龙", true},        {"Ana.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EntryPresenter::name_ok(c.name), c.ok);
  }
}

TEST(PresenterRules, EntryTwinsCoverSixScenesBothCreationScreensToOne) {
  EXPECT_EQ(EntryPresenter::twin_of("scenes/hud/login_screen"), "ui/mobile/entry/Login/login_mobile");
  // Two desktop scenes share one mobile screen, so the mapping cannot be reversed.
  EXPECT_EQ(EntryPresenter::twin_of(EntryPresenter::CREATE), EntryPresenter::twin_of("scenes/ui/character_customize"));
  // A scene without a twin yields an empty string, not its own path.
  EXPECT_EQ(EntryPresenter::twin_of(EntryPresenter::WORLD), "");
}

TEST(PresenterRules, AttributeCostAndEffectTexts) {
  struct Cost {
    int value, cost;
  };
  // The rows fit 1 + value / 10 in whole numbers: 35 gives 1 + 3 = 4. A negative value still costs
  // 1.
  for (const Cost& c : {Cost{0, 1}, Cost{9, 1}, Cost{10, 2}, Cost{19, 2}, Cost{35, 4}, Cost{-5, 1}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CharacterPresenter::stat_cost(c.value), c.cost);
  }
  // Raising a value from 8 to 12 pays the price at each step: 1 + 1 for 8 and 9, then 2 + 2 for 10
  // and 11, which makes 6.
  int total = 0;
  for (int v = 8; v < 12; ++v) total += CharacterPresenter::stat_cost(v);
  EXPECT_EQ(total, 6);

  struct Effect {
    const char* code;
    int v;
    const char* text;
  };
  // The agi rows agree with 3 ms less per point (570 at 10, 300 at 100) and 0.1% of critical per
  // point. An unknown code such as "cha" gives an empty text.
  const Effect effects[] = {
      {"str", 3, "+4 de dano físico"},
      {"agi", 100, "Ataque a cada 300 ms · crítico +10.0%"},
      {"agi", 10, "Ataque a cada 570 ms · crítico +1.0%"},
      {"dex", 5, "+7 de dano à distância · precisão +5"},
      {"int", 5, "+9 de dano mágico · +25 de mana"},
      {"luk", 3, "Crítico +0.9% · esquiva +1.5"},
      {"vit", 3, "+30 de vida · +1 de defesa física"},
      {"cha", 3, ""},
  };
  for (const Effect& e : effects) {
    SCOPED_TRACE(std::string(e.code) + " " + std::to_string(e.v));
    EXPECT_EQ(CharacterPresenter::effect_text(e.code, e.v), e.text);
  }
  // The position in ATTRS matters as well as the content: str comes first and vit sixth.
  EXPECT_STREQ(CharacterPresenter::ATTRS[0].code, "str");
  EXPECT_STREQ(CharacterPresenter::ATTRS[5].name, "Vitalidade");
}

// "stat_points" wins when both spellings are present. A missing or non-numeric value reads as 0.
TEST(PresenterRules, FreePointsFallBack) {
  EXPECT_EQ(CharacterPresenter::free_points_of(Dict{{"stat_points", 3}, {"statPoints", 9}}), 3);
  EXPECT_EQ(CharacterPresenter::free_points_of(Dict{{"statPoints", 9}}), 9);
  EXPECT_EQ(CharacterPresenter::free_points_of(Dict::object()), 0);
  EXPECT_EQ(CharacterPresenter::free_points_of(Dict{{"stat_points", "x"}}), 0);
}

// An empty code means no message for a discard, but the general failure text for tracking. Unknown
// discard codes get a general text too.
TEST(PresenterRules, DiscardAndTrackingTexts) {
  struct Case {
    const char* code;
    const char* text;
  };
  const Case discard[] = {
      {"", ""},
      {"no_character", "Escolha um herói antes de descartar."},
      {"not_found", "Esse item não está mais na mochila."},
      {"equipped", "Tire o item do corpo antes de descartar."},
      {"bad_quantity", "Quantidade inválida."},
      {"duplicate", "Esse descarte já foi feito."},
      {"server_error", "Não deu para descartar agora. Tente de novo."},
      {"what", "Não foi possível descartar."},
  };
  for (const Case& c : discard) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(InventoryPresenter::discard_reason_text(c.code), c.text);
  }
  const Case track[] = {
      {"unknown_quest", "Missão desconhecida."},
      {"not_active", "Só dá para acompanhar missões em andamento."},
      {"max_tracked", "Você já acompanha 3 missões."},
      {"", "Não foi possível acompanhar a missão."},
  };
  for (const Case& c : track) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(QuestsPresenter::track_reason_text(c.code), c.text);
  }
}

TEST(PresenterRules, EquippedBySlot) {
  // "h" shows that equipSlotStr beats equipSlot. The first ring goes left and later ones go right,
  // so r3 overwrites r2. "n" has no slot and lands under the empty key, and the 5 is skipped
  // because it is not a record: four keys in all.
  const Dict list = Dict::parse(R"([
    {"id":"r1","equipSlot":"ring"}, {"id":"h","equipSlotStr":"helmet","equipSlot":"x"},
    {"id":"r2","equip_slot":"ring"}, {"id":"r3","equipSlotStr":"ring"}, {"id":"n"}, 5])");
  const Dict by = InventoryPresenter::by_slot(list);
  EXPECT_EQ(by["ring_left"]["id"], "r1");
  EXPECT_EQ(by["ring_right"]["id"], "r3");  // the third ring replaces the second
  EXPECT_EQ(by["helmet"]["id"], "h");
  EXPECT_EQ(by[""]["id"], "n");
  EXPECT_EQ(by.size(), 4u);
  EXPECT_TRUE(InventoryPresenter::by_slot(Dict("x")).empty());
  EXPECT_EQ(InventoryPresenter::SLOTS.size(), 21u);
  EXPECT_STREQ(InventoryPresenter::SLOTS[20], "tool_rod");
}

TEST(PresenterRules, WhisperAndGuildCommands) {
  struct Case {
    const char* text;
    // Name and text of the whisper, or empty when the line is not a complete one, as with "/w
    // ana".
    std::vector<std::string> whisper;
    const char* guild;
  };
  // Extra spaces after the command or the name are dropped. "/gx oi" is no guild command, because
  // the prefix must stand alone.
  const Case cases[] = {
      {"/w ana oi tudo bem", {"ana", "oi tudo bem"}, ""},
      {"@ana   oi", {"ana", "oi"}, ""},
      {"/w ana", {}, ""},
      {"@", {}, ""},
      {"@ana", {}, ""},
      {"/w  ana oi", {"ana", "oi"}, ""},
      {"/g  olá ", {}, "olá"},
      {"$ oi", {}, "oi"},
      {"/gx oi", {}, ""},
      {"oi", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ChatPresenter::whisper_cmd(c.text), c.whisper);
    EXPECT_EQ(ChatPresenter::guild_text(c.text), c.guild);
  }
}

TEST(PresenterRules, GuildCostAndCooldownFallBackUnlessPositive) {
  struct Case {
    const char* record;
    int64_t cost;
  };
  // Only a real number that is at least 1 as a whole number counts. 0.5, the text "900" and true
  // all fall back to 50000, while 12000.0 is read as 12000.
  const Case cases[] = {
      {R"({"skillResetCost":0})", 50000},     {R"({"skillResetCost":-5})", 50000},
      {R"({"skillResetCost":"900"})", 50000}, {R"({})", 50000},
      {R"({"skillResetCost":12000.0})", 12000}, {R"({"skillResetCost":0.5})", 50000},
      {R"({"skillResetCost":true})", 50000},  {R"({"skillResetCost":777})", 777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(GuildPresenter::positive_or(Dict::parse(c.record), "skillResetCost", 50000), c.cost);
  }
}

TEST(PresenterRules, MenuEntriesInOrder) {
  const auto e = MenuPresenter::entries();
  ASSERT_EQ(e.size(), 12u);
  EXPECT_STREQ(e.front().id, "character");
  EXPECT_STREQ(e.back().id, "options");
  EXPECT_STREQ(e.back().label, "Config");
  // The group changes between the sixth and the seventh entry.
  EXPECT_STREQ(e[6].group, "Social e sistema");
  EXPECT_STREQ(e[5].group, "Personagem");
}

TEST(PresenterRules, ServiceSearchAndHeading) {
  const Dict service = Dict::parse(R"({"name":"Ferreiro Bruno","search":"forja espadas","village":"Vila Alta"})");
  struct Case {
    const char* query;
    bool match;
  };
  // Each word of the query must occur somewhere in the name, search words, village or the label
  // passed last, in any order and case. "alta ferreiro" matches across village and name; "ferreiro
  // arcos" fails on its second word. A blank query matches.
  for (const Case& c : {Case{"", true}, Case{"  ", true}, Case{"ESPADAS   bruno", true}, Case{"alta ferreiro", true},
                        Case{"ferreiro arcos", false}, Case{"artesão", true}}) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(WorldOverview::service_matches(service, c.query, "Artesão"), c.match);
  }
  const double pi = 3.14159265358979;
  // Radians with 0 pointing up and growing clockwise. The facing word decides while movement is
  // tiny, as with 0.5 here; a movement of 10 to the right overrides "up".
  EXPECT_NEAR(WorldOverview::heading({0, 0}, "down"), pi, 1e-9);
  EXPECT_NEAR(WorldOverview::heading({0.5f, 0}, "left"), -pi / 2, 1e-9);
  EXPECT_NEAR(WorldOverview::heading({10, 0}, "up"), pi / 2, 1e-9);  // moving right
  EXPECT_NEAR(WorldOverview::heading({0, 0}, "?"), 0.0, 1e-9);
}

}  // namespace
}  // namespace client::test
