/*
 * Checks the model behind the appearance and name screen with no scene open: name rules, option
 * rows, random faces, the summary line and confirmation. The fixture writes a few records into a
 * temporary root, mounts it and reloads the registry. It then points a session at those records,
 * and the model is built from that session. Race and sex must therefore be chosen before the model
 * is constructed, because its rows follow them.
 */
#include "client/ui/creation/character_customize_model.h"

#include <gtest/gtest.h>

#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

class CharacterCustomizeModelTest : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  GameSession session;
  void SetUp() override {
    ASSERT_TRUE(tmp.put("resources/lpc/races/human.json", R"({"race_name":"Human"})"));
    ASSERT_TRUE(tmp.put("resources/lpc/races/orc.json", R"({"race_name":"Orc"})"));
    ASSERT_TRUE(tmp.put("resources/lpc/classes/mage.json", R"({"display_name":"Mage"})"));
    // The order matters: the reload reads the records through the mounted root, and choose() then
    // looks them up in the registry.
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    LPCRegistry::reload();
    choose("Human", "female");
  }
  void TearDown() override {
    engine::vfs::deinit();
    LPCRegistry::reload();
  }
  void choose(const char* race, const char* sex) {
    session.selected_race = LPCRegistry::get_race(race);
    session.selected_class = LPCRegistry::get_lpc_class("Mage");
    session.selected_sex = sex;
  }
  static std::vector<std::string> labels(const CharacterCustomizeModel& m) {
    std::vector<std::string> out;
    for (const auto& r : m.rows()) out.push_back(r.label);
    return out;
  }
};

TEST_F(CharacterCustomizeModelTest, NameRuleAndItsMessages) {
  struct Case {
    const char* typed;
    bool ok;
    const char* error;
  };
  const char* short_msg = "3 a 12 letras ou números, sem símbolos.";
  // Single inner spaces pass and double ones fail, although "Lobo Cinza" with two spaces is still
  // just 11 characters long. Blank names get the longer message, the other refusals the short one.
  const Case cases[] = {
      {"Lobo Cinza", true, ""},
      {"Águia 2", true, ""},
      {"  Lia Mar  ", true, ""},  // trimmed
      {"Ana", true, ""},
      {"Ωμέγα", true, ""},  // any script
      {"Doze letras", true, ""},
      {"Abcdefghijkl", true, ""},   // 12
      {"Abcdefghijklm", false, short_msg},  // 13
      {"Lobo  Cinza", false, short_msg},
      {"Lobo-Cinza", false, short_msg},
      {"Li", false, short_msg},
      {"Lia_", false, short_msg},
      {"", false, "Digite um nome: 3 a 12 letras ou números, sem símbolos."},
      {"   ", false, "Digite um nome: 3 a 12 letras ou números, sem símbolos."},
      {"Lia\xff", false, short_msg},  // not UTF-8
  };
  CharacterCustomizeModel m(session);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m.set_name(c.typed);
    EXPECT_EQ(m.name_ok(), c.ok);
    EXPECT_EQ(m.name_error(), c.error);
  }
  m.set_name("  Lia Mar ");
  EXPECT_EQ(m.name(), "Lia Mar");
}

TEST_F(CharacterCustomizeModelTest, RowsCaptionsAndTheExpressionOnlyForHumans) {
  CharacterCustomizeModel human(session);
  EXPECT_EQ(labels(human), (std::vector<std::string>{"Cabelo:", "Cor do cabelo:", "Barba:", "Orelhas:", "Nariz:", "Boca:",
                                                     "Cor da boca:", "Cor dos olhos:", "Expressão:"}));
  EXPECT_EQ(human.rows()[0].ids, LPCCustomization::HAIR_STYLES("female"));
  for (const auto& r : human.rows()) {
    SCOPED_TRACE(r.label);
    // A caption belongs to the id at the same index, so the two lists must have equal length.
    ASSERT_EQ(r.captions.size(), r.ids.size());
    for (const auto& c : r.captions) EXPECT_FALSE(c.empty());
  }
  const auto& hair = human.rows()[0];
  ASSERT_EQ(hair.ids.front(), "none");
  EXPECT_EQ(hair.captions.front(), "Careca");

  choose("Orc", "male");
  // The face is random, so one seed could give "none" by luck; 39 seeds make that very unlikely.
  // The eight rows are the nine human ones without the expression.
  for (uint64_t seed = 1; seed < 40; ++seed) {
    engine::Rng rng(seed);
    CharacterCustomizeModel orc(session, &rng);
    ASSERT_EQ(orc.rows().size(), 8u);
    EXPECT_EQ(orc.customization().face_expression, "none");
  }
}

TEST_F(CharacterCustomizeModelTest, ChoosingRandomFaceAndInfoText) {
  engine::Rng rng(7);
  CharacterCustomizeModel m(session, &rng);
  EXPECT_EQ(m.info_text(), "Sem nome, Humano Mago");
  m.set_name("Lia");
  EXPECT_EQ(m.info_text(), "Lia, Humano Mago");
  for (size_t row = 0; row < m.rows().size(); ++row) {
    SCOPED_TRACE(m.rows()[row].label);
    const size_t last = m.rows()[row].ids.size() - 1;
    m.choose(row, last);
    EXPECT_EQ(m.entry_of(row), int(last));
    // A row's field is a pointer to a member of the customization, so this reads back exactly the
    // value that the row writes.
    EXPECT_EQ(m.customization().*m.rows()[row].field, m.rows()[row].ids[last]);
    m.choose(row, last + 1);  // out of range: kept
    EXPECT_EQ(m.entry_of(row), int(last));
  }
  const LPCCustomization before = m.customization();
  // A draw may repeat the current face, so up to five are made before a difference is demanded.
  for (int i = 0; i < 5 && m.customization() == before; ++i) m.randomize(&rng);
  EXPECT_NE(m.customization(), before);
  EXPECT_EQ(m.name(), "Lia");
  EXPECT_EQ(m.sex(), "female");
  EXPECT_EQ(m.race(), session.selected_race);

  GameSession empty;
  empty.selected_race = nullptr;
  CharacterCustomizeModel without(empty);
  EXPECT_FALSE(without.can_preview());
  EXPECT_EQ(without.info_text(), "");
}

TEST_F(CharacterCustomizeModelTest, ConfirmFillsTheHolderAndTheRequest) {
  CharacterCustomizeModel m(session);
  m.set_name(" Águia 2 ");
  m.choose(0, 0);
  // The request carries the record names, "Human" and "Mage", not the Portuguese captions of the
  // summary line. The same call also stores the trimmed name and the face in the session.
  const auto req = m.confirm(session);
  EXPECT_EQ(req.name, "Águia 2");
  EXPECT_EQ(req.race, "Human");
  EXPECT_EQ(req.klass, "Mage");
  EXPECT_EQ(req.sex, "female");
  EXPECT_EQ(req.appearance, m.customization().to_json());
  EXPECT_EQ(session.player_name, "Águia 2");
  EXPECT_EQ(session.selected_customization, m.customization());
  // An empty reason gets the general message; a given one is shown word for word.
  EXPECT_EQ(CharacterCustomizeModel::failure_text(""), "Não foi possível criar o personagem.");
  EXPECT_EQ(CharacterCustomizeModel::failure_text("Nome em uso"), "Nome em uso");
}

}  // namespace
}  // namespace client::test
