/*
 * Checks the Portuguese text lookups from two sides. The first tests feed arguments through the
 * lookup functions and compare the text, with most weight on what comes back when nothing matches.
 * The later ones walk the tables themselves, counting rows and checking that keys in one table
 * exist in another. The tests share no state, so their order does not matter.
 */
#include "client/util/i18n_pt.h"

#include <fmt/printf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace client {
namespace {

// One call with a single argument. Where the expected text equals the argument, the row shows the
// fallback.
struct Case {
  std::string arg;
  std::string expected;
};

// One call with two arguments, whose meaning depends on the test: an id and the server's name for
// it, or a class and an element.
struct PairCase {
  std::string first;
  std::string second;
  std::string expected;
};

// Lower-casing serves the search alone. An unknown id comes back as it was given, so "Necromancer"
// keeps its capital.
TEST(I18nPtLookups, ClassLowerCasesAndFallsBackToTheId) {
  const std::vector<Case> cases = {
      {"warrior", "Guerreiro"}, {"WARRIOR", "Guerreiro"},   {"Rogue", "Assassino"},
      {"cleric", "Clérigo"},    {"lancer", "Lanceiro"},     {"necromancer", "necromancer"},
      {"Necromancer", "Necromancer"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(I18nPt::klass(c.arg), c.expected) << "'" << c.arg << "'";
}

// A single blank matches the underscore of the id, so "Dark Elf" finds dark_elf. With two blanks
// nothing matches and the text returns unchanged, both blanks included.
TEST(I18nPtLookups, RaceFindsDisplayNamesWithBlanksAndCapitals) {
  const std::vector<Case> cases = {
      {"dark_elf", "Elfo Sombrio"}, {"Dark Elf", "Elfo Sombrio"}, {"DARK ELF", "Elfo Sombrio"},
      {"Orc", "Orc"},               {"undead", "Morto-vivo"},     {"Human", "Humano"},
      {"Gnome", "Gnome"},           {"Dark  Elf", "Dark  Elf"},   {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(I18nPt::race(c.arg), c.expected) << "'" << c.arg << "'";
}

// Unlike classes and races, these ids are not lower-cased: "Berserker" misses the row for
// "berserker" and gives the second argument. If that is empty too, the result is empty rather than
// the id.
TEST(I18nPtLookups, SubclassAndSkillMatchExactlyElseTheServerName) {
  const std::vector<PairCase> subclass_cases = {
      {"berserker", "Berserker", "Furioso"},     {"dread_knight", "", "Cavaleiro Sombrio"},
      {"Berserker", "Berserker", "Berserker"},   {"necro", "Necro", "Necro"},
      {"necro", "", ""},
  };
  for (const auto& c : subclass_cases) {
    EXPECT_EQ(I18nPt::subclass(c.first, c.second), c.expected) << "'" << c.first << "'";
  }
  const std::vector<PairCase> skill_cases = {
      {"fireball", "Fireball", "Bola de Fogo"},
      {"warrior_bladestorm_ascended", "", "Ciclone Supremo"},
      {"Fireball", "Fire Ball", "Fire Ball"},      // letter case counts
      {"power_strike", "Golpe Forte", "Golpe Forte"},  // a known id without a name yet
      {"no_such_skill", "", ""},
  };
  for (const auto& c : skill_cases) EXPECT_EQ(I18nPt::skill(c.first, c.second), c.expected) << "'" << c.first << "'";
  EXPECT_EQ(I18nPt::skill("slash"), "Corte Largo");
}

// The search runs from the class's own row to the row for any class, then to the dash. Mage with
// fire has its own title, cleric with fire gets the general "Via da Chama", and plasma, known to
// neither, gives the dash.
TEST(I18nPtLookups, SchoolFallsBackFromClassToAnyClassToElementName) {
  const std::vector<PairCase> cases = {
      {"mage", "", "Grimório"},               // empty element is the plain school
      {"mage", "none", "Grimório"},
      {"MAGE", "FIRE", "Pira Ardente"},       // both lower-cased
      {"lancer", "Shadow", "Penumbra"},
      {"cleric", "fire", "Via da Chama"},     // class lacks the element
      {"mage", "water", "Via das Águas"},
      {"necromancer", "none", "Fundamentos"}, // class without a row
      {"", "", "Fundamentos"},
      {"warrior", "plasma", "—"},             // element outside the twelve
      {"necromancer", "plasma", "—"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(I18nPt::school(c.first, c.second), c.expected) << "'" << c.first << "' '" << c.second << "'";
  }
}

// A title with its own row wins over the prefix rule, and the prefix rule drops "Via" with its
// article if there is one. Text that fits neither, or differs in letter case, passes through
// whole.
TEST(I18nPtLookups, TabShortensKnownTitlesThenViaPrefixes) {
  const std::vector<Case> cases = {
      {"Gelo Eterno", "Inverno"},         {"Cavaleiro Dragão", "Dracônico"},
      {"Mestre da Lâmina", "Lâmina"},     {"Lâmina Oculta", "Lâmina"},
      {"Grimório", "Grimório"},           {"Penumbra", "Penumbra"},
      {"Via do Vento", "Vento"},          {"Via das Sombras", "Sombras"},
      {"Via das Águas", "Águas"},         {"Via da Chama", "Chama"},
      {"Via dos Reis", "Reis"},           {"Via Arcana", "Arcana"},
      {"Fundamentos", "Fundamentos"},     {"Guerreiro", "Guerreiro"},
      {"gelo eterno", "gelo eterno"},     {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(I18nPt::tab(c.arg), c.expected) << "'" << c.arg << "'";
}

TEST(I18nPtLookups, ResourceLowerCasesAndFallsBackToTheArgument) {
  const std::vector<Case> cases = {
      {"ore", "Minério"}, {"ORE", "Minério"}, {"Fish", "Ponto de pesca"}, {"log", "Tora"},
      {"Crystal", "Crystal"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(I18nPt::resource(c.arg), c.expected) << "'" << c.arg << "'";
}

// A missing key gives an empty optional instead of echoing the key, and letter case counts. The
// "level" text is a printf format, so it must keep one integer placeholder.
TEST(I18nPtLookups, InterfaceTexts) {
  ASSERT_TRUE(I18nPt::ui("level").has_value());
  EXPECT_EQ(fmt::sprintf(std::string(*I18nPt::ui("level")), 12), "Nv. 12");
  EXPECT_EQ(I18nPt::ui("skills"), "Habilidades");
  EXPECT_FALSE(I18nPt::ui("Skills").has_value());
}

// The views point into the table's own text, so the rows must outlive the set. Equal keys collapse
// into one entry, which is what lets the size checks notice a doubled row.
template <typename Rows>
std::set<std::string_view> keys_of(const Rows& rows) {
  std::set<std::string_view> out;
  for (const auto& row : rows) out.insert(row.key);
  return out;
}

// The tables are transcribed data; these catch a dropped, doubled or
// misplaced row.
TEST(I18nPtTables, SizesAndUniqueKeys) {
  EXPECT_EQ(keys_of(I18nPt::CLASSES).size(), 8u);
  EXPECT_EQ(keys_of(I18nPt::RACES).size(), 6u);
  EXPECT_EQ(keys_of(I18nPt::SUBCLASSES).size(), 25u);
  EXPECT_EQ(keys_of(I18nPt::SCHOOLS_ANY).size(), 12u);
  EXPECT_EQ(keys_of(I18nPt::TAB_SHORT).size(), 65u);
  EXPECT_EQ(keys_of(I18nPt::RESOURCES).size(), 6u);
  size_t schools = 0;
  for (const auto& set : I18nPt::SCHOOLS) {
    // An unknown class comes back as its own id, so a result that differs from the id proves the
    // class has a row.
    EXPECT_EQ(I18nPt::klass(set.klass) != set.klass, true) << set.klass << " is not a class";
    EXPECT_EQ(keys_of(set.schools).size(), set.schools.size()) << set.klass;
    // An empty element is looked up as the plain school, so a class without a "none" row would
    // lose its own title there.
    EXPECT_TRUE(keys_of(set.schools).count("none")) << set.klass;
    schools += set.schools.size();
  }
  EXPECT_EQ(I18nPt::SCHOOLS.size(), 8u);
  EXPECT_EQ(schools, 42u);
}

// Works in both directions: a short name must belong to an existing title, and a title must have a
// short name unless it is one of the two shown whole.
TEST(I18nPtTables, EveryShortNameRowBelongsToASchoolOrSubclass) {
  std::set<std::string_view> titles;
  for (const auto& row : I18nPt::SUBCLASSES) titles.insert(row.text);
  for (const auto& set : I18nPt::SCHOOLS)
    for (const auto& row : set.schools) titles.insert(row.text);
  const auto short_keys = keys_of(I18nPt::TAB_SHORT);
  for (std::string_view key : short_keys) EXPECT_TRUE(titles.count(key)) << key;
  for (std::string_view title : titles) {
    const bool whole = title == "Grimório" || title == "Penumbra";
    EXPECT_EQ(short_keys.count(title) == 0, whole) << title;
  }
}

TEST(I18nPtTables, SkillIdsByClassBlockAndNamedRowsAmongThem) {
  const std::vector<std::pair<std::string_view, size_t>> blocks = {
      {"warrior", 62}, {"barbarian", 65}, {"rogue", 64}, {"archer", 63},
      {"mage", 75},    {"cleric", 29},    {"paladin", 67}, {"lancer", 74},
  };
  ASSERT_EQ(I18nPt::SKILL_IDS.size(), blocks.size());
  std::set<std::string_view> all_ids;
  size_t total = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(I18nPt::SKILL_IDS[i].klass, blocks[i].first);
    EXPECT_EQ(I18nPt::SKILL_IDS[i].ids.size(), blocks[i].second) << blocks[i].first;
    for (std::string_view id : I18nPt::SKILL_IDS[i].ids) all_ids.insert(id);
    total += I18nPt::SKILL_IDS[i].ids.size();
  }
  EXPECT_EQ(total, 499u);
  // The block sizes add up to 499. The same number of distinct ids means that no id stands twice,
  // neither within a class nor across two.
  EXPECT_EQ(all_ids.size(), 499u);
  std::set<std::string_view> names;
  // Named skills may be fewer than the ids, but a name needs a known id, and two skills may not
  // share one name.
  for (const auto& row : I18nPt::SKILLS) {
    EXPECT_TRUE(all_ids.count(row.key)) << row.key;
    EXPECT_TRUE(names.insert(row.text).second) << "name used twice: " << row.text;
  }
}

}  // namespace
}  // namespace client
