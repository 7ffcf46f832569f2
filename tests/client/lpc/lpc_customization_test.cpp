/*
 * Pins down the option tables, text form and random choices of a character's look, and how a
 * player record overwrites a held one. Several tests walk a local table of cases, with
 * SCOPED_TRACE naming the one that fails. A look goes to text through to_json and comes back
 * through from_json, and PlayerLook::apply takes a look from a record's appearance, given as an
 * object or as text. The expected counts depend on each other, so adding a hair style means
 * updating totals, group sizes and the overlap between the sexes together.
 */
#include "client/lpc/lpc_customization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/lpc/player_look.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

using C = LPCCustomization;
using List = std::vector<std::string>;

TEST(Customization, HairStylesPerSexAreGroupedShortMediumLongAndSorted) {
  struct Case {
    const char* sex;
    size_t total, short_n, medium_n, long_n;
  };
  // The totals include the leading "none": 1 + 26 + 16 + 8 = 51 for male and 1 + 6 + 14 + 35 = 56
  // for female. The empty sex gives the union, where a shared style counts once: 50 + 55 - 21 + 1
  // = 85.
  const Case cases[] = {{"male", 51, 26, 16, 8}, {"female", 56, 6, 14, 35}, {"", 85, 27, 22, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sex);
    const List styles = C::HAIR_STYLES(c.sex);
    ASSERT_EQ(styles.size(), c.total);
    EXPECT_EQ(styles[0], "none");
    const List rest(styles.begin() + 1, styles.end());
    // Groups follow each other and each is in character-code order.
    size_t counts[3] = {0, 0, 0};
    for (size_t i = 0; i < rest.size(); ++i) {
      // The length class doubles as an index into counts, so it has to stay within 0 to 2. The
      // checks after the loop fix 0 as short, 1 as medium and 2 as long.
      counts[C::hair_length(rest[i])]++;
      if (i == 0) continue;
      const int a = C::hair_length(rest[i - 1]), b = C::hair_length(rest[i]);
      // The comparison is strict, so a style listed twice fails just like a misplaced one.
      EXPECT_TRUE(a < b || (a == b && rest[i - 1] < rest[i])) << rest[i - 1] << " before " << rest[i];
    }
    EXPECT_EQ(counts[0], c.short_n);
    EXPECT_EQ(counts[1], c.medium_n);
    EXPECT_EQ(counts[2], c.long_n);
  }
  const List female = C::HAIR_STYLES("female");
  // Eight entries reach just past the first group boundary: "none", the six short styles, then
  // "bangs" as the first medium one.
  EXPECT_EQ(List(female.begin(), female.begin() + 8),
            (List{"none", "afro", "bangsshort", "curly_short", "curly_short2", "jewfro", "pixie", "bangs"}));
  // The sexes' lists share exactly the 21 styles for either sex.
  const List male = C::HAIR_STYLES("male");
  List both;
  std::set<std::string> f(female.begin(), female.end());
  for (const auto& s : male)
    if (f.count(s) && s != "none") both.push_back(s);
  // "none" heads both lists and is not counted here, which is why an unknown sex gives 22 styles
  // below and not 21.
  EXPECT_EQ(both.size(), 21u);
  // An unknown sex allows only the styles for either.
  EXPECT_EQ(C::HAIR_STYLES("other").size(), 22u);
}

TEST(Customization, HairLengthTestsLongMarkersFirst) {
  struct Case {
    const char* style;
    int length;
  };
  // A style without a length marker in its name is medium, as "mop" and the empty text show. A
  // shared beginning does not settle it: twists_fade is medium, twists_straight long.
  const Case cases[] = {
      {"curly_short", C::SHORT},    {"longhawk", C::LONG},      {"dreadlocks_long", C::LONG},
      {"bangs_bun", C::MEDIUM},     {"twists_fade", C::MEDIUM}, {"twists_straight", C::LONG},
      {"curls_large_xlong", C::LONG}, {"pixie", C::SHORT},      {"shoulderl", C::LONG},
      {"relm_short", C::SHORT},     {"mop", C::MEDIUM},         {"", C::MEDIUM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EXPECT_EQ(C::hair_length(c.style), c.length);
  }
}

TEST(Customization, OptionTablesLabelsAndDefaults) {
  EXPECT_EQ(C::HAIR_COLORS().size(), 24u);
  EXPECT_EQ(C::NATURAL_HAIR_COLORS().size(), 9u);
  EXPECT_EQ(C::BEARD_STYLES().size(), 8u);
  EXPECT_EQ(C::MOUTH_STYLES(), (List{"neutral", "small", "wide", "smile", "frown", "open", "none"}));
  EXPECT_EQ(C::EYE_COLORS(), (List{"none", "blue", "brown", "gray", "green", "orange", "purple", "red"}));
  EXPECT_EQ(C::EXPRESSIONS(), (List{"none", "neutral", "happy", "sad", "anger"}));
  List labels;
  // Labels are collected in the order of EAR_STYLES, so reordering the ids fails here even if each
  // label still fits its id.
  for (const auto& id : C::EAR_STYLES()) labels.push_back(C::ear_label(id));
  EXPECT_EQ(labels, (List{"Padrão da raça", "Pontuda pequena", "Pontuda média", "Pontuda longa", "Redonda grande",
                          "Caída"}));
  // An id outside the table comes back as its own label.
  EXPECT_EQ(C::ear_label("pointy"), "pointy");
  EXPECT_EQ(C::default_hair_style("female"), "long");
  EXPECT_EQ(C::default_hair_style("male"), "parted");
  EXPECT_EQ(C::default_hair_style(""), "parted");
  // Values are passed by position. The mouth style and expression are not given here, so they take
  // their defaults, "neutral" and "none".
  const C made = C::create("bob", "red", "none", "elven", "big", "blue");
  EXPECT_EQ(made.ears_style, "elven");
  EXPECT_EQ(made.eye_color, "blue");
  EXPECT_EQ(made.mouth_style, "neutral");
  EXPECT_EQ(made.face_expression, "none");
}

TEST(Customization, JsonOfTheDefaultRecordAndItsRoundTrip) {
  const C def;
  // The text is compared whole, so the alphabetical key order and the lack of spaces are part of
  // what is checked.
  EXPECT_EQ(def.to_json(),
            R"({"beard_style":"none","ears_style":"none","eye_color":"none","face_expression":"none",)"
            R"("hair_color":"blonde","hair_style":"long","mouth_color":"natural","mouth_style":"neutral",)"
            R"("nose_style":"none"})");
  EXPECT_EQ(C::from_json(def.to_json()), def);
  // A quote, a non-ASCII letter and a space must survive the escaping in to_json and the parsing
  // in from_json.
  C odd = C::create("a\"b", "é", "x y");
  EXPECT_EQ(C::from_json(odd.to_json()), odd);
}

TEST(Customization, FromJsonOfTextsAndObjects) {
  struct Case {
    const char* text;
    bool some;
    const char* hair_color;
    const char* hair_style;
  };
  // An empty object gives no look at all, not a look of defaults. Once there is a look, missing
  // keys take the defaults: hair_color "red" alone still has the style "long". Numbers become
  // text, 12 as "12" and 1.5 as "1.5", and unknown keys are ignored.
  const Case cases[] = {
      {"{}", false, "", ""},
      {"[1]", false, "", ""},
      {"", false, "", ""},
      {"5", false, "", ""},
      {"{\"hair_color\":", false, "", ""},
      {R"({"hair_color":"red"})", true, "red", "long"},
      {R"({"hair_color":12,"hair_style":1.5,"x":"ignored"})", true, "12", "1.5"},
      {R"( {"hair_style":"bob"} )", true, "blonde", "bob"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = C::from_json(c.text);
    // A mismatch has to end the test here, because the lines below dereference got.
    ASSERT_EQ(got.has_value(), c.some);
    if (!c.some) continue;
    EXPECT_EQ(got->hair_color, c.hair_color);
    EXPECT_EQ(got->hair_style, c.hair_style);
    EXPECT_EQ(got->mouth_color, "natural");
  }
  // An already parsed object, an empty one, and a text value inside a record.
  EXPECT_EQ(C::from_json(*engine::parse_json(R"({"beard_style":"mustache_basic"})"))->beard_style, "mustache_basic");
  EXPECT_FALSE(C::from_json(engine::Dict::object()).has_value());
  // This Dict holds a string, not an object, so from_json has to parse the text inside it.
  EXPECT_EQ(C::from_json(engine::Dict(R"({"nose_style":"big"})"))->nose_style, "big");
}

TEST(Customization, RandomLooksFollowTheSexAndRaceRules) {
  // The styles a female look must not get are found by subtraction: 85 for the empty sex less 56
  // for female leaves 29. "none" is in both lists and drops out, so the loop below checks it
  // separately.
  const List male_only = [] {
    List all = C::HAIR_STYLES(""), fem = C::HAIR_STYLES("female"), out;
    for (const auto& s : all)
      if (std::find(fem.begin(), fem.end(), s) == fem.end()) out.push_back(s);
    return out;
  }();
  ASSERT_EQ(male_only.size(), 29u);
  // The fixed seed makes the shares below repeat from run to run. Both sexes draw from this one
  // generator, so a change in how many numbers random_for takes shifts the looks that follow.
  engine::Rng rng(42);
  std::map<std::string, int> mouths;
  int beards = 0, expressions = 0;
  const int N = 4000;
  for (int i = 0; i < N; ++i) {
    const C f = C::random_for("female", "Elf", &rng);
    EXPECT_EQ(f.beard_style, "none");
    EXPECT_EQ(std::count(male_only.begin(), male_only.end(), f.hair_style), 0) << f.hair_style;
    EXPECT_EQ(f.face_expression, "none");
    EXPECT_NE(f.hair_style, "none");
    EXPECT_EQ(f.ears_style, "none");
    EXPECT_EQ(f.mouth_color, "natural");
    mouths[f.mouth_style]++;
    const C m = C::random_for("male", "Human", &rng);
    beards += m.beard_style != "none";
    expressions += m.face_expression != "none";
  }
  // Neutral fills two of the five mouth slots; frown and open never come.
  EXPECT_NEAR(mouths["neutral"] / double(N), 0.4, 0.03);
  // Out of 4000 draws about 800 are expected, give or take 120. The standard deviation of this
  // share is near 0.006, so the tolerance leaves more than four of them.
  EXPECT_NEAR(mouths["small"] / double(N), 0.2, 0.03);
  // count looks a key up without inserting it, so zero means that the style was not drawn once.
  EXPECT_EQ(mouths.count("frown") + mouths.count("open") + mouths.count("none"), 0u);
  EXPECT_NEAR(beards / double(N), 0.35, 0.03);
  EXPECT_NEAR(expressions / double(N), 0.4, 0.03);
  // "Human" exactly: other spellings get no expression.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(C::random_for("male", "human", &rng).face_expression, "none");
  // The same seed gives the same look.
  engine::Rng a(7), b(7);
  // Each call needs its own generator: drawing advances the state, so a second call on the same
  // one would continue the sequence, not repeat it.
  EXPECT_EQ(C::random_for("male", "Human", &a), C::random_for("male", "Human", &b));
}

TEST(PlayerLookRecord, ApplyingReplacesWhatTheRecordSays) {
  struct Case {
    const char* record;
    const char* race;
    const char* sex;
    bool has_look;
    const char* equip;
  };
  // A race that is empty, missing or a number leaves the held "Elf". Equipment is not kept that
  // way: a missing equip, or one that is not an object, empties the map. An appearance of "" or
  // "[1]" removes the held look.
  const Case cases[] = {
      {R"({"race":"Orc","sex":"female","appearance":"{\"hair_style\":\"bob\"}","equip":{"weapon":"a"},
           "equip_level":{"weapon":4}})",
       "Orc", "female", true, R"({"weapon":"a"})"},
      {R"({"race":"","sex":"","appearance":"","equip":{}})", "Elf", "female", false, "{}"},
      {R"({"appearance":{"hair_style":"bob"}})", "Elf", "female", true, "{}"},
      {R"({"race":7,"appearance":"[1]","equip":"x"})", "Elf", "female", false, "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    PlayerLook held;
    held.race = "Elf";
    held.sex = "female";
    // The "mop" style and the helmet below appear in no expected result, so a value left over from
    // before apply shows up as a failure.
    held.customization = C::create("mop");
    held.equip = *engine::parse_json(R"({"helmet":"h"})");
    held.apply(*engine::parse_json(c.record));
    EXPECT_EQ(held.race, c.race);
    EXPECT_EQ(held.sex, c.sex);
    EXPECT_EQ(held.customization.has_value(), c.has_look);
    if (c.has_look) {
      EXPECT_EQ(held.customization->hair_style, "bob");
    }
    EXPECT_EQ(engine::to_compact(held.equip), c.equip);
  }
  const PlayerLook fresh;
  EXPECT_EQ(fresh.race, "Human");
  EXPECT_EQ(fresh.sex, "male");
}

}  // namespace
}  // namespace client::test
