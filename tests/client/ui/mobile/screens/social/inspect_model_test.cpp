// The inspect screen's rules, fed with plain sheets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/social/inspecionar/inspect_screen_model.h"

namespace client {
namespace {

using engine::Dict;
using M = InspectScreenModel;
using S = M::State;

// Checks whom the inspect model listens to and what it makes of a sheet. open_with names the
// player, request() enters Loading and returns a token, and then either received() brings the
// sheet or timer_expired() with that token turns Loading into Error. An answer is accepted by
// comparing its username with the inspected one, ignoring case. The texts, actions, cards and
// equipment rows are worked out by static functions from a plain sheet, so they are tested without
// that cycle.
TEST(InspectScreenModel, AnswersMatchTheInspectedNameIgnoringCase) {
  M m;
  EXPECT_FALSE(m.open_with({{"username", "ana"}}, false));
  EXPECT_TRUE(m.enter());
  m.request();
  EXPECT_FALSE(m.received({{"username", "bob"}}));
  EXPECT_FALSE(m.received(Dict::array()));
  EXPECT_EQ(m.state(), S::Loading);
  EXPECT_EQ(m.context(), "ana");
  EXPECT_TRUE(m.received({{"username", "ANA"}, {"charName", "Aninha"}, {"level", 9}}));
  EXPECT_EQ(m.state(), S::Sheet);
  EXPECT_EQ(m.context(), "Aninha · Nv 9");
}

TEST(InspectScreenModel, ASecondPlayerIgnoresTheFirstsLateAnswer) {
  M m;
  m.open_with({{"username", "ana"}}, false);
  m.enter();
  uint64_t first = m.request();
  // Switching players while the screen is open returns true, unlike the first call above with
  // false, where enter() follows. The first player's answer and timer are then both stale: one
  // fails on the name, the other on the token.
  EXPECT_TRUE(m.open_with({{"username", "bob"}}, true));
  uint64_t second = m.request();
  EXPECT_FALSE(m.received({{"username", "ana"}}));
  m.timer_expired(first);  // the old timer does nothing
  EXPECT_EQ(m.state(), S::Loading);
  m.timer_expired(second);
  EXPECT_EQ(m.state(), S::Error);
  // A late sheet replaces the error.
  EXPECT_TRUE(m.received({{"username", "Bob"}}));
  EXPECT_EQ(m.state(), S::Sheet);
  EXPECT_EQ(m.context(), "Bob · Nv 1");
}

// With no player named, enter() returns false, but the model still shows Loading and the timer
// still ends in Error, so the screen can't wait forever. A new request() leads back from Error to
// Loading.
TEST(InspectScreenModel, NoUsernameWaitsThenErrsAndRetries) {
  M m;
  EXPECT_FALSE(m.enter());
  EXPECT_EQ(m.state(), S::Loading);
  uint64_t t = m.request();
  EXPECT_FALSE(m.received({{"username", ""}}));
  m.timer_expired(t);
  EXPECT_EQ(m.state(), S::Error);
  m.request();
  EXPECT_EQ(m.state(), S::Loading);
}

TEST(InspectScreenModel, HeaderTexts) {
  struct Case {
    const char* name;
    Dict sheet;
    const char* subtitle;
    const char* mark;
  } cases[] = {
      {"defaults", {{"username", "ana"}}, "Nv 1 · Humano Guerreiro · sem guilda", "G"},
      {"guild alone",
       {{"level", 12}, {"race", "elf"}, {"class", "mage"}, {"guildName", "Lobos"}},
       "Nv 12 · Elfo Mago · Lobos", "M"},
      {"guild and rank",
       {{"level", 3}, {"race", "orc"}, {"class", "cleric"}, {"guildName", "Lobos"}, {"guildRank", "Líder"}},
       "Nv 3 · Orc Clérigo · Lobos (Líder)", "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::subtitle(c.sheet), c.subtitle);
    EXPECT_EQ(M::mark(c.sheet), c.mark);
  }
  EXPECT_EQ(M::shown_name({{"username", "ana"}}), "ana");
}

// The guild invitation is left out, not disabled, when there is no guild manager, so the report
// moves from the sixth cell to the fifth. Code that finds actions by position has to allow for
// that.
TEST(InspectScreenModel, ActionGridWithAndWithoutAGuildManager) {
  auto texts = [](bool guild) {
    std::vector<std::string> out;
    for (const auto& a : M::actions(guild)) out.push_back(a.text);
    return out;
  };
  EXPECT_EQ(texts(true), (std::vector<std::string>{"Sussurrar", "Convidar ao grupo", "Trocar", "Adicionar amigo",
                                                   "Convidar à guilda", "Denunciar…"}));
  EXPECT_EQ(texts(false), (std::vector<std::string>{"Sussurrar", "Convidar ao grupo", "Trocar", "Adicionar amigo",
                                                    "Denunciar…"}));
  auto cells = M::actions(false);
  // Whispering and trading close the screen; inviting to the group leaves it open.
  EXPECT_TRUE(cells[0].closes);   // whisper
  EXPECT_TRUE(cells[2].closes);   // trade
  EXPECT_FALSE(cells[1].closes);
  EXPECT_TRUE(cells.back().danger);
}

TEST(InspectScreenModel, AttributeCards) {
  // Each value tests how a field is read: "Agi" is found despite its capital, "9" is text and
  // gives 0, and int is absent and also gives 0. The cards keep their fixed order and are all
  // present whatever the sheet lacks.
  auto cards = M::cards({{"maxHp", 250}, {"maxMp", 80}, {"str", 12}, {"Agi", 7}, {"dex", "9"}, {"luk", 3}, {"vit", 5}});
  std::vector<std::string> captions;
  std::vector<int> values;
  for (const auto& c : cards) {
    captions.push_back(c.caption);
    values.push_back(c.value);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"HP", "MP", "FORÇA", "AGILIDADE", "DESTREZA", "INTELIGÊNCIA", "SORTE",
                                                "VITALIDADE"}));
  // A text where a number belongs reads 0; a missing one too.
  EXPECT_EQ(values, (std::vector<int>{250, 80, 12, 7, 0, 0, 3, 5}));
}

TEST(InspectScreenModel, EquipmentRows) {
  int skipped = 0;
  // Entries that aren't objects are dropped and counted, here "lixo" and 7. An object is always
  // kept: without a name it shows "?", and an unknown rarity such as mythic falls back to common.
  // Rarity ignores case, and only a positive upgrade adds a suffix, so 0 and -2 show the bare
  // name.
  auto rows = M::items(Dict::parse(R"({"equippedItems":[
    {"name":"Espada","upgradeLevel":3,"rarity":"EPIC"},
    {"name":"Elmo","upgradeLevel":0},
    "lixo", 7,
    {"rarity":"mythic"},
    {"name":"Anel","rarity":"Rare","upgradeLevel":-2}]})"),
                       &skipped);
  EXPECT_EQ(skipped, 2);
  // Has to be an assert: the loop below indexes want by row number, and a fifth row would read
  // past its end.
  ASSERT_EQ(rows.size(), 4u);
  struct Want {
    const char *title, *subtitle;
    RarityTier tier;
  } want[] = {{"Espada +3", "Épico", RarityTier::EPIC},
              {"Elmo", "Comum", RarityTier::COMMON},
              {"?", "Comum", RarityTier::COMMON},
              {"Anel", "Raro", RarityTier::RARE}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].title, want[i].title);
    EXPECT_EQ(rows[i].subtitle, want[i].subtitle);
    EXPECT_EQ(rows[i].tier, want[i].tier);
  }
  // The skip counter may be left out, and a sheet with no equipment gives no rows.
  EXPECT_TRUE(M::items({{"username", "x"}}).empty());
}

TEST(InspectScreenModel, NarrowBelowTheStackBreakAndTheReportConfirm) {
  EXPECT_TRUE(M::narrow(520));  // a right panel is never wider
  EXPECT_TRUE(M::narrow(559));
  EXPECT_FALSE(M::narrow(560));
  // A width of 0 isn't treated as narrow, although it is below the break of 560.
  EXPECT_FALSE(M::narrow(0));
  M m;
  // No sheet has arrived yet, so the confirmation names the player by user name.
  m.open_with({{"username", "ana"}}, true);
  auto c = m.report_confirm();
  EXPECT_EQ(c.title, "Denunciar ana?");
  EXPECT_EQ(c.body,
            "A equipe vai analisar o jogador pelo motivo \"Comportamento\". Denúncias falsas podem ser punidas.");
  EXPECT_EQ(c.action, "Denunciar");
}

}  // namespace
}  // namespace client
