/*
 * Drives the appearance model without any screen: entering with a race and sex, moving between
 * tabs, choosing and stepping options, and rolling a random look. enter() has to come first, since
 * it settles the tabs for the race and rolls the look when race or sex has changed. The random
 * generators are seeded with fixed numbers, so every run sees the same looks.
 */
#include "client/ui/mobile/entry/criar_heroi/appearance_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/creation/create_texts.h"
#include "engine/core/random.h"

namespace client::test {
namespace {

using A = AppearanceModel;

// Gathers the tab captions in order, so that one comparison covers both which tabs exist and where
// they stand.
std::vector<std::string> tab_texts(const A& a) {
  std::vector<std::string> out;
  for (const auto& t : a.tabs()) out.push_back(t.text);
  return out;
}

TEST(AppearanceModel, TheTabsHoldExpressionOnlyForHumansAndLeavingItLandsOnEars) {
  const std::vector<std::string> others = {"Cabelo", "Barba", "Olhos", "Nariz", "Boca", "Orelhas"};
  std::vector<std::string> human = others;
  // The extra tab comes last, which keeps the index of the other six the same for every race: 0 to
  // 5, with "Expressão" at 6.
  human.push_back("Expressão");
  struct Case {
    const char* race;
    const char* sex;
    std::vector<std::string> tabs;
  };
  const Case cases[] = {{"Human", "male", human}, {"Human", "female", human}, {"Elf", "female", others},
                        {"Dark Elf", "male", others}, {"Skeleton", "male", others}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.race) + " " + c.sex);
    engine::Rng gen(7);
    A a;
    a.enter(c.race, c.sex, &gen);
    EXPECT_EQ(tab_texts(a), c.tabs);
    // "Cabelo" and "Boca" hold two fields, the others one.
    std::vector<std::string> labels;
    for (const auto& t : a.tabs())
      for (const auto& f : t.fields) labels.push_back(f.label);
    // One label per tab plus one more for each of the two double tabs: 7 + 2 = 9 for humans, 6 + 2
    // = 8 for the others.
    EXPECT_EQ(labels.size(), c.tabs.size() + 2);
    EXPECT_EQ(labels[0], "ESTILO");
    EXPECT_EQ(labels[1], "COR");
  }
  engine::Rng gen(3);
  A a;
  a.enter("Human", "male", &gen);
  a.set_tab(6);
  ASSERT_EQ(a.tabs()[size_t(a.tab())].text, std::string("Expressão"));
  a.set_tab(9);
  EXPECT_EQ(a.tab(), 6) << "an index outside the tabs is ignored";
  // An orc has six tabs, so the remembered index 6 no longer exists and is brought down to 5,
  // "Orelhas".
  a.enter("Orc", "male", &gen);
  EXPECT_EQ(a.tabs()[size_t(a.tab())].text, std::string("Orelhas")) << "the last remaining tab";
}

TEST(AppearanceModel, OnlyAnotherRaceOrSexRollsANewLook) {
  engine::Rng gen(11);
  A a;
  EXPECT_TRUE(a.enter("Human", "male", &gen)) << "the first visit rolls";
  a.set_tab(1);
  // A choice made by hand on the beard tab, so that the first case below proves that a player's
  // own pick survives coming back, not merely a rolled look.
  a.choose(0, 2);
  const LPCCustomization set = a.look();
  struct Case {
    const char* what;
    const char* race;
    const char* sex;
    bool rolls;
  };
  const Case cases[] = {{"the same race and sex keep every option", "Human", "male", false},
                        {"another sex rolls", "Human", "female", true},
                        {"another race rolls", "Elf", "female", true},
                        {"and the same again keeps it", "Elf", "female", false}};
  // Carries the look from one case to the next, because each visit is judged against the one
  // before it. When a roll is expected only the return value is checked, as a new look might by
  // chance resemble the old.
  LPCCustomization before = set;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(a.enter(c.race, c.sex, &gen), c.rolls);
    if (!c.rolls) EXPECT_EQ(a.look(), before);
    before = a.look();
  }
  // The race keeps its capitals and its space in the key.
  EXPECT_EQ(A::key_for("Dark Elf", "female"), "Dark Elf|female");
}

TEST(AppearanceModel, StepsWrapBothWaysAndTheHeadNamesTheOption) {
  engine::Rng gen(5);
  A a;
  a.enter("Human", "male", &gen);
  a.set_tab(2);  // "Olhos": one field
  const auto& opts = a.fields()[0].options;
  // With at least three options the first, the last and the one before the last are all different,
  // so each step below is told apart. With eight, the index would go 7, 0, 7, 6.
  ASSERT_GT(opts.size(), 2u);
  a.choose(0, opts.size() - 1);
  a.step(0, +1);
  EXPECT_EQ(a.current(0), 0) << "\"Seguinte\" on the last option gives the first";
  a.step(0, -1);
  EXPECT_EQ(a.current(0), int(opts.size()) - 1) << "\"Anterior\" on the first gives the last";
  a.step(0, -1);
  EXPECT_EQ(a.current(0), int(opts.size()) - 2);
  // The head joins the field's label and the option's caption, read in the "eye" context so that
  // "none" or "red" get their eye wording.
  EXPECT_EQ(a.head(0), "COR DOS OLHOS · " + CreateTexts::option(opts[opts.size() - 2], "eye"));

  struct Label {
    const char* context;
    const char* id;
    std::string shown;
  };
  // Ears take their caption from LPCCustomization, while the other contexts go through
  // CreateTexts.
  const Label labels[] = {{"ears", "elven", LPCCustomization::ear_label("elven")},
                          {"hair", "long", CreateTexts::option("long", "hair")},
                          {"", "blonde", CreateTexts::option("blonde", "")},
                          {"mouthc", "natural", CreateTexts::option("natural", "mouthc")}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.id);
    EXPECT_EQ(A::option_label(l.context, l.id), l.shown);
  }
  const LPCCustomization kept = a.look();
  const int tab = a.tab();
  // A generator with its own seed, so the roll does not depend on how many numbers the steps above
  // have used, and the differing look below is repeatable.
  engine::Rng other(99);
  a.roll(&other);
  EXPECT_EQ(a.tab(), tab) << "the dice keep the category";
  EXPECT_NE(a.look(), kept);
}

}  // namespace
}  // namespace client::test
