/*
 * Checks the race, class and sex choice with no scene open: captions and order, the gender rule,
 * the summed values, descriptions, lore and confirmation. Tests write records into a temporary
 * root or mount the source tree, reload the registry and then build a model on it. Selections are
 * indices in screen order, and the texts follow the current selection. Lore is separate from the
 * registry and has to be loaded by its own call before its text can be read.
 */
#include "client/ui/creation/character_select_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using Strings = std::vector<std::string>;

class CharacterSelectModelTest : public ::testing::Test {
 protected:
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  void SetUp() override { mount(tmp.path()); }
  void TearDown() override {
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  // Can be called again within a test to move from the temporary root to another one; the reload
  // keeps the registry in step with the mount. It has to return void because ASSERT_TRUE leaves
  // the function on failure, and that leaves this helper alone, not the calling test.
  static void mount(const std::string& root) {
    ASSERT_TRUE(engine::vfs::init(root));
    LPCRegistry::reload();
  }
  static std::string source_root() {
    const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
    return env ? env : ".";
  }
};

TEST_F(CharacterSelectModelTest, ListsInScreenOrderWithPortugueseCaptions) {
  mount(source_root());
  CharacterSelectModel m;
  EXPECT_EQ(m.race_captions(), (Strings{"Humano", "Elfo", "Elfo Sombrio", "Orc", "Esqueleto"}));
  EXPECT_EQ(m.class_captions(),
            (Strings{"Guerreiro", "Arqueiro", "Mago", "Assassino", "Paladino", "Bárbaro", "Lanceiro", "Clérigo"}));
  EXPECT_EQ(m.race_index(), 0u);
  EXPECT_EQ(m.class_index(), 0u);
  EXPECT_EQ(m.sex(), "male");
  EXPECT_EQ(m.race().race_name, "Human");
  // The last race is found in the registry under "Undead", although its caption is "Esqueleto".
  EXPECT_EQ(m.races()[4], LPCRegistry::get_race("Undead"));
}

TEST_F(CharacterSelectModelTest, ARaceWithoutGenderMakesTheHeroMale) {
  ASSERT_TRUE(tmp.put("resources/lpc/races/skeleton.json", R"({"race_name":"Skeleton","has_gender":false})"));
  ASSERT_TRUE(tmp.put("resources/lpc/races/human.json", R"({"race_name":"Human"})"));
  LPCRegistry::reload();
  CharacterSelectModel m;
  m.select_sex("female");
  EXPECT_EQ(m.sex(), "female");
  // Race 4 has no gender, so selecting it overwrites the earlier "female". The old choice is not
  // remembered: going back to race 0 shows the buttons again but stays on "male". Unknown sexes
  // are ignored like unknown indices.
  m.select_race(4);
  EXPECT_FALSE(m.sex_buttons_visible());
  EXPECT_EQ(m.sex(), "male");
  m.select_sex("female");  // no sex choice for it
  EXPECT_EQ(m.sex(), "male");
  m.select_race(0);
  EXPECT_TRUE(m.sex_buttons_visible());
  EXPECT_EQ(m.sex(), "male");  // back with "Masculino" marked
  m.select_sex("other");
  EXPECT_EQ(m.sex(), "male");
  m.select_race(99);  // out of range: kept
  EXPECT_EQ(m.race_index(), 0u);
}

TEST_F(CharacterSelectModelTest, ValuesTextInBothLayouts) {
  struct Case {
    const char* race;
    const char* klass;
    bool compact;
    const char* text;
  };
  ASSERT_TRUE(tmp.put("resources/lpc/races/orc.json",
                      R"({"race_name":"Orc","base_health":130,"base_speed":110.6,"base_strength":14})"));
  ASSERT_TRUE(tmp.put("resources/lpc/classes/mage.json",
                      R"({"display_name":"Mage","health_bonus":0,"strength_bonus":0,"intelligence_bonus":6,"speed_bonus":-0.2})"));
  LPCRegistry::reload();
  // Each value is the race's base plus the class's bonus. For the orc mage, health is 130 + 0,
  // intelligence 10 + 6 = 16, and speed 110.6 - 0.2 = 110.4, shown as 110.
  const Case cases[] = {
      // Records of field defaults: 100 + 20, 10 + 5, 10, 10, 120.
      {"Human", "Warrior", false, "Vida: 120\nFOR: 15   DES: 10   INT: 10\nVelocidade: 120"},
      {"Human", "Warrior", true, "Vida 120   FOR 15   DES 10   INT 10   Vel. 120"},
      {"Orc", "Mage", false, "Vida: 130\nFOR: 14   DES: 10   INT: 16\nVelocidade: 110"},
      {"Orc", "Mage", true, "Vida 130   FOR 14   DES 10   INT 16   Vel. 110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.race) + " " + c.klass + (c.compact ? " compact" : ""));
    CharacterSelectModel m;
    m.select_race(std::string(c.race) == "Orc" ? 3 : 0);
    m.select_class(std::string(c.klass) == "Mage" ? 2 : 0);
    EXPECT_EQ(m.values_text(c.compact), c.text);
  }
  EXPECT_TRUE(CharacterSelectModel::compact_for(559));
  EXPECT_FALSE(CharacterSelectModel::compact_for(560));
}

TEST_F(CharacterSelectModelTest, DescriptionsFallBackToTheRecords) {
  ASSERT_TRUE(tmp.put("resources/lpc/races/elf.json", R"({"race_name":"Elf","description":"própria"})"));
  ASSERT_TRUE(tmp.put("resources/lpc/classes/archer.json", R"({"display_name":"Archer","description":"do arco"})"));
  LPCRegistry::reload();
  CharacterSelectModel m;
  m.select_race(1);
  m.select_class(1);
  EXPECT_NE(m.race_description(), "própria");  // the creation text wins
  EXPECT_NE(m.class_description(), "do arco");
  // The creation texts are found by race name. Renaming the record to "Sylph" leaves it as race 1
  // but without such a text, so its own description is used.
  ASSERT_TRUE(tmp.put("resources/lpc/races/elf.json", R"({"race_name":"Sylph","description":"própria"})"));
  LPCRegistry::reload();
  CharacterSelectModel other;
  other.select_race(1);
  EXPECT_EQ(other.race_description(), "própria");
}

TEST_F(CharacterSelectModelTest, LorePanelLinesAndItsEmptyCases) {
  ASSERT_TRUE(tmp.put("resources/lpc/races/dark_elf.json", R"({"race_name":"Dark Elf"})"));
  ASSERT_TRUE(tmp.put("resources/lpc/races/orc.json", R"({"race_name":"Orc"})"));
  // The list mixes good and odd entries: for the repeated "dark_elf" the later one wins, so
  // "Sombrios" shows and not "Velho", and the bare number 7 is passed over without spoiling the
  // rest.
  ASSERT_TRUE(tmp.put("data/races_lore.json",
                      R"({"races":[{"id":"dark_elf","nome":"Velho"},{"id":"dark_elf","nome":"Sombrios","lore":"L",)"
                      R"("bonus":"B","bom_em":"M","ruim_em":"R","diferencial":"D"},{"id":"orc"},7]})"));
  LPCRegistry::reload();
  CharacterSelectModel m;
  m.load_lore();
  m.select_race(2);
  EXPECT_EQ(m.lore_text(),
            "[b][color=#f0d27a]Sombrios[/color][/b]\r\n[color=#b8a888]L[/color]\r\n\r\n"
            "[color=#c8a24a]Bônus:[/color] B\r\n[color=#c8a24a]Bom em:[/color] M\r\n"
            "[color=#c8a24a]Ruim em:[/color] R\r\n[color=#c8a24a]Diferencial:[/color] D");
  m.select_race(0);  // no entry for human
  EXPECT_EQ(m.lore_text(), "");
  m.select_race(3);  // an entry with every member missing: empty texts
  EXPECT_NE(m.lore_text().find("[b][color=#f0d27a][/color][/b]"), std::string::npos);

  // Covers a root of the wrong kind, JSON that breaks off and an empty file. Each must drop the
  // lore loaded earlier and log one line; clearing the log first keeps the count per case.
  for (const char* broken : {"[]", "{\"races\":", ""}) {
    SCOPED_TRACE(broken);
    logs.clear();
    ASSERT_TRUE(tmp.put("data/races_lore.json", broken));
    m.load_lore();
    EXPECT_TRUE(m.lore().empty());
    EXPECT_EQ(logs.count("[CharacterSelect] lore das raças ausente ou danificado"), 1u);
  }
}

TEST_F(CharacterSelectModelTest, ShippedLoreHasEveryRaceAndConfirmFillsTheHeroHolder) {
  mount(source_root());
  CharacterSelectModel m;
  m.load_lore();
  for (size_t i = 0; i < m.races().size(); ++i) {
    m.select_race(i);
    SCOPED_TRACE(m.race().race_name);
    EXPECT_FALSE(m.lore_text().empty());
  }
  // Reading the shipped records and lore must not log anything, so a damaged entry there would be
  // noticed here.
  EXPECT_TRUE(logs.joined().empty()) << logs.joined();
  m.select_race(1);
  m.select_class(7);
  m.select_sex("female");
  GameSession session;
  m.confirm(session);
  EXPECT_EQ(session.selected_race, LPCRegistry::get_race("Elf"));
  EXPECT_EQ(session.selected_class, LPCRegistry::get_lpc_class("Cleric"));
  EXPECT_EQ(session.selected_sex, "female");
}

}  // namespace
}  // namespace client::test
