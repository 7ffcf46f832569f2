// What the hero list writes from a server's hero records, missing fields
// and unreadable looks included, and what it hands the world on entering.
#include <gtest/gtest.h>

#include "client/lpc/lpc_registry.h"
#include "client/session/game_session.h"
#include "client/ui/mobile/entry/herois/hero_list_model.h"
#include "client/util/i18n_pt.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

using M = HeroListModel;

TEST(HeroListTexts, CardsAndTheInfoColumnFillMissingFields) {
  struct Case {
    const char* what;
    const char* hero;
    std::string name, card, info, level;
  };
  // The expected texts are put together from the same translation table the model uses, so
  // rewording a race or class there does not break these rows.
  const std::string human = I18nPt::race("human"), mage = I18nPt::klass("mage"), warrior = I18nPt::klass("Warrior");
  // The two lines treat a gap differently. For {"level":3} the card writes "? ?" for race and
  // class, while the info column falls back to Human, Warrior and Masculino.
  const Case cases[] = {
      {"every field", R"({"name":"Lia","race":"human","class":"mage","sex":"female","level":7})", "Lia",
       "Nv 7 · " + human + " " + mage, human + " · " + mage + " · Feminino", "Nível 7"},
      {"no level reads 1, no sex is male", R"({"name":"Bo","race":"human","class":"mage"})", "Bo",
       "Nv 1 · " + human + " " + mage, human + " · " + mage + " · Masculino", "Nível 1"},
      {"no name, race or class", R"({"level":3})", "?", "Nv 3 · ? ?",
       I18nPt::race("Human") + " · " + warrior + " · Masculino", "Nível 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Dict hero = *engine::parse_object(c.hero);
    EXPECT_EQ(M::name_of(hero), c.name);
    EXPECT_EQ(M::card_line(hero), c.card);
    EXPECT_EQ(M::info_line(hero), c.info);
    EXPECT_EQ(M::level_line(hero), c.level);
  }
}

TEST(HeroListTexts, TheHeaderFollowsTheWayBack) {
  struct Case {
    float width;
    const char *user, *world;
    bool title;
    const char* welcome;
  };
  // The title needs a width of at least 560 when there is a user name: 559 hides it and 560 shows
  // it. Without a user it shows even at 400. An empty world also drops the dot that separates it
  // from the name.
  const Case cases[] = {{844, "bia", "Aurora", true, "Bem-vindo, bia  ·  Aurora"},
                        {559, "bia", "", false, "Bem-vindo, bia"},
                        {560, "bia", "", true, "Bem-vindo, bia"},
                        {400, "", "", true, "Bem-vindo, "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " " + c.user);
    EXPECT_EQ(M::title_shown(c.width, c.user), c.title);
    EXPECT_EQ(M::welcome(c.user, c.world), c.welcome);
  }
  EXPECT_STREQ(M::exit_text(true), "Mundos");
  EXPECT_STREQ(M::exit_text(false), "Sair da conta");
}

TEST(HeroListTexts, TheLookIsReadFromTextOrAnObjectAndAnUnreadableOneWarnsOnce) {
  struct Case {
    const char* what;
    const char* hero;
    bool look;
    size_t warnings;
  };
  // A missing or empty appearance is an ordinary hero without a look and logs nothing. Only a
  // value that is present but cannot be read as a look, such as plain words or the number 42,
  // gives the one warning.
  const Case cases[] = {
      {"no appearance", R"({"name":"A"})", false, 0},
      {"an empty text", R"({"name":"A","appearance":""})", false, 0},
      {"JSON text", R"({"name":"A","appearance":"{\"hair_style\":\"bob\"}"})", true, 0},
      {"an object", R"({"name":"A","appearance":{"hair_style":"bob"}})", true, 0},
      {"text that is no JSON", R"({"name":"A","appearance":"cabelo azul"})", false, 1},
      {"a number", R"({"name":"A","appearance":42})", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each row keeps one row's warning out of the next row's count.
    engine::LogCapture logs;
    const auto look = M::look_of(*engine::parse_object(c.hero));
    EXPECT_EQ(look.has_value(), c.look);
    if (look) EXPECT_EQ(look->hair_style, "bob");
    EXPECT_EQ(logs.count("aparência ilegível"), c.warnings);
  }
}

TEST(HeroListTexts, EnteringStoresTheHeroWithItsDefaults) {
  GameSession s;
  // The session starts with another hero's values, so the checks below fail if store() skips a
  // missing field instead of writing its default.
  s.player_name = "antes";
  s.selected_sex = "female";
  // This record has no name, sex or class, so those become "Hero", "male" and Warrior, while race
  // and look come from the record.
  M::store(*engine::parse_object(R"({"race":"Orc","appearance":{"hair_style":"bob"}})"), s);
  EXPECT_EQ(s.player_name, "Hero");
  EXPECT_EQ(s.selected_sex, "male");
  // Checked before the comparison, because two failed lookups would both be null and compare as
  // equal.
  ASSERT_NE(s.selected_class, nullptr);
  EXPECT_EQ(s.selected_class, LPCRegistry::get_lpc_class("Warrior"));
  EXPECT_EQ(s.selected_race, LPCRegistry::get_race("Orc"));
  ASSERT_TRUE(s.selected_customization.has_value());
  EXPECT_EQ(s.selected_customization->hair_style, "bob");
  // Now race and appearance are the missing ones. Race goes back to Human instead of keeping Orc,
  // and the stored look is cleared.
  M::store(*engine::parse_object(R"({"name":"Lia","sex":"female","class":"Mage"})"), s);
  EXPECT_EQ(s.player_name, "Lia");
  EXPECT_EQ(s.selected_sex, "female");
  EXPECT_EQ(s.selected_race, LPCRegistry::get_race("Human"));
  EXPECT_FALSE(s.selected_customization.has_value()) << "the last hero's look does not stay";
}

}  // namespace
}  // namespace client::test
