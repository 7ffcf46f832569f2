// The touch pet screen's rules: the name rule and rename verdict, the
// fainted clock and notices, cooldown texts, the stable's slots, the width
// class, usable food, and choices shown before the server agrees.
#include <gtest/gtest.h>

#include <string>

#include "client/ui/mobile/screens/craft/pet/pet_screen_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using M = PetScreenModel;

// Exercises the pet screen's rules without a window, mostly as tables of inputs and the exact text
// or flag expected. Server records go in as parsed dictionaries, often with fields left out, so
// the fallbacks are tested along with the normal values. PetOverrides is the part with state:
// choices are laid over the listed records until a later list or an error removes them. The
// closing tests turn records into typed values and check the stable's action bar and the feeding
// notice built from them.
TEST(PetScreenModel, NameRuleRefusesOnlyLengthAndEnds) {
  // Sixteen letters pass while seventeen or two fail. Spaces, hyphens and apostrophes matter at
  // the ends alone, so "Bo b" and "Lobo-Cinza" pass while " Rex" and "Rex-" do not.
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"Rex", true},          {"Lobo-Cinza", true},      {"-Rex", false},   {"Rex-", false},
      {"'Rex", false},        {"Rex'", false},           {" Rex", false},   {"Rex ", false},
      {"Re", false},          {"abcdefghijklmnopq", false}, {"abcdefghijklmnop", true},
      {"Zé!", true},          {"Ãéí", true},              {"Bo b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::name_ok(c.name), c.ok);
  }
}

TEST(PetScreenModel, RenameFieldTrimsThenJudges) {
  // A field can be neither enabled nor in error: an unchanged or blank name blocks the button
  // without a complaint. The error text is kept for a changed name that breaks the rule.
  struct Case {
    const char* typed;
    bool enabled;
    bool error;
  } cases[] = {
      {"  Fido  ", true, false},  // spaces typed at the ends are trimmed first
      {"Rex", false, false},      // unchanged
      {"", false, false},         {"   ", false, false},
      {"Fi", false, true},        {"Fido-", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    const RenameVerdict v = M::judge_rename(c.typed, "Rex");
    EXPECT_EQ(v.enabled, c.enabled);
    EXPECT_EQ(v.error, c.error ? M::NAME_ERROR : "");
  }
  // The verdict carries the trimmed name, so a caller can send that instead of what was typed.
  EXPECT_EQ(M::judge_rename("  Fido ", "Rex").name, "Fido");
}

TEST(PetScreenModel, FaintedClockAndNotices) {
  // Seconds are cut, not rounded: 200000 ms is 200 s, or 3:20, and 59999 ms stays at 0:59.
  // Negative time shows as zero.
  EXPECT_EQ(M::clock_text(200000), "3:20");
  EXPECT_EQ(M::clock_text(59999), "0:59");
  EXPECT_EQ(M::clock_text(-5), "0:00");
  // Whole minutes are cut down but kept at 1 or more: 179999 ms is just under three minutes and
  // says 2, and 30000 ms says 1. Without a remaining time the text says 5.
  struct Case {
    const char* payload;
    const char* notice;
  } cases[] = {
      {"{}", "Seu pet desmaiou. Volta em 5 min."},
      {R"({"remainingMs": 30000})", "Seu pet desmaiou. Volta em 1 min."},
      {R"({"remainingMs": 179999})", "Seu pet desmaiou. Volta em 2 min."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    EXPECT_EQ(M::fainted_notice(Dict::parse(c.payload)), c.notice);
  }
  EXPECT_EQ(M::recalled_notice(Dict::parse(R"({"reason": "owner_dead"})")),
            "Pet recolhido ao estábulo (você morreu).");
  EXPECT_EQ(M::recalled_notice(Dict::parse("{}")), "Pet recolhido ao estábulo (mudança de mapa).");
  EXPECT_EQ(M::error_notice(Dict::parse("{}")), "Não foi possível.");
  EXPECT_EQ(M::error_notice(Dict::parse(R"({"reason": "Pet cansado"})")), "Pet cansado");
}

TEST(PetScreenModel, CooldownInTenthsWithoutTrailingZero) {
  // Rounds to the nearest tenth and then drops a zero after the point: 1234 ms gives 1.2, while
  // 960 ms rounds to 1.0 and shows as 1.
  struct Case {
    int64_t ms;
    const char* text;
  } cases[] = {{2500, "2.5"}, {2000, "2"}, {1500, "1.5"}, {0, "0"}, {1234, "1.2"}, {960, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(M::cooldown_text(c.ms), c.text);
  }
  EXPECT_EQ(M::skill_line(12, 2500), "SP 12 · recarga 2.5 s");
}

TEST(PetScreenModel, StableSlotsContextAndWidthClass) {
  EXPECT_EQ(M::free_slots(6, 3), 3);
  // A stable holding more pets than its size has zero free slots, not a negative count.
  EXPECT_EQ(M::free_slots(6, 8), 0);
  EXPECT_TRUE(M::offers_extra_slot(6));
  EXPECT_FALSE(M::offers_extra_slot(10));
  EXPECT_EQ(M::stable_context(3, 6), "Estábulo 3/6");
  // The edges belong to the wider side: 599 is class 0 and 600 is class 1, 759 is class 1 and 760
  // is class 3. The stance columns change at 600 alone.
  struct Case {
    float w;
    int cls, columns;
  } cases[] = {{390, 0, 2}, {599, 0, 2}, {600, 1, 4}, {759, 1, 4}, {760, 3, 4}, {2048, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(M::width_class(c.w), c.cls);
    EXPECT_EQ(M::stance_columns(c.w), c.columns);
  }
}

TEST(PetScreenModel, FoodCountsReviveOnlyForAFaintedPet) {
  // Covers uneven records: the fish has no templateId and is known by its id, and having no
  // quantity it counts as 1. The bare 7 is not a record and must be skipped. Meat and fish give 3
  // + 1 = 4, and the two revives bring a fainted pet's total to 6.
  const Dict bag = Dict::parse(R"([
      {"id": "f1", "templateId": "pet_food_meat", "quantity": 3},
      {"id": "pet_food_fish"},
      {"id": "r1", "templateId": "pet_revive_t1", "quantity": 2},
      {"id": "s1", "templateId": "sword_t1"}, 7])");
  struct Case {
    const char* what;
    Dict bag;
    bool fainted;
    size_t foods;
    const char* label;
  } cases[] = {
      {"two foods", bag, false, 2, "Alimentar · Ração x4"},
      {"fainted takes revives", bag, true, 3, "Alimentar · Ração x6"},
      {"one", Dict::parse(R"([{"id": "pet_food_fish"}])"), false, 1, "Alimentar · Ração x1"},
      {"none", Dict::parse(R"([{"id": "pet_revive_t1"}])"), false, 0, "Sem ração na mochila"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto foods = M::usable_foods(c.bag, c.fainted);
    EXPECT_EQ(foods.size(), c.foods);
    EXPECT_EQ(M::feed_label(M::food_total(foods)), c.label);
  }
}

TEST(PetScreenModel, ChoicesShowAtOnceUntilTheListAgreesOrAnErrorTakesThemBack) {
  const Dict listed = Dict::parse(R"([{"id": "p1", "stance": "follow", "skillMode": "auto"},
                                      {"id": "p2", "stance": "defend"}])");
  // apply lays the stored choices over a listed record, so the tests can keep passing the same old
  // list and see what the player would see.
  PetOverrides o;
  o.set("p1", "stance", "attack");
  EXPECT_EQ(engine::get_str(o.apply(listed[0]), "stance"), "attack");
  o.reconcile(listed);  // not yet agreed
  EXPECT_EQ(engine::get_str(o.apply(listed[0]), "stance"), "attack");

  o.set("p1", "skillMode", "manual");
  o.take_back("p1");  // the error undoes only the last choice
  EXPECT_EQ(engine::get_str(o.apply(listed[0]), "skillMode"), "auto");
  EXPECT_EQ(engine::get_str(o.apply(listed[0]), "stance"), "attack");

  // The list now agrees with the remaining choice, so it is dropped and the server's value stands
  // by itself.
  o.reconcile(Dict::parse(R"([{"id": "p1", "stance": "attack"}])"));
  EXPECT_TRUE(o.empty());

  o.set("p2", "stance", "passive");
  // Choices for a pet missing from the list are dropped too, since no later record of it might
  // come to agree with them.
  o.reconcile(Dict::parse(R"([{"id": "p1"}])"));  // p2 left
  EXPECT_TRUE(o.empty());
}

}  // namespace
}  // namespace client

namespace client {
namespace {

TEST(PetScreenModel, RecordsTakeTheServersDefaultsAndFallbacks) {
  // A maximum of zero or below becomes 1, which keeps a fraction taken from it clear of a division
  // by zero. Missing fields take the defaults checked below.
  const PetShown bare = PetShown::of(engine::Dict::parse(R"({"id": "p1", "maxHp": 0, "xpToNext": -4})"));
  EXPECT_EQ(bare.level, 1);
  EXPECT_EQ(bare.max_hp, 1);
  EXPECT_EQ(bare.max_sp, 1);
  EXPECT_EQ(bare.xp_max, 1);
  EXPECT_EQ(bare.stance, "follow");
  EXPECT_EQ(bare.skill_mode, "auto");
  // These fields use other keys than the usual ones: xpMax stands in for xpToNext, and faintedSecs
  // is converted to milliseconds, 200 becoming 200000.
  const PetShown old = PetShown::of(
      engine::Dict::parse(R"({"id": "p2", "species": "wolf", "xpMax": 90, "fainted": true, "faintedSecs": 200})"));
  EXPECT_EQ(old.species, "wolf");
  EXPECT_EQ(old.xp_max, 90);
  EXPECT_EQ(old.fainted_ms, 200000);
  EXPECT_EQ(PetScreenModel::clock_text(old.fainted_ms), "3:20");

  const PetSkillShown k = PetSkillShown::of(engine::Dict::parse(R"({"id": "mordida", "spCost": 7, "level": 5})"));
  EXPECT_EQ(k.sp, 7);
  EXPECT_EQ(k.unlock_level, 5);
  // The record says nothing about being unlocked, and a missing flag counts as unlocked.
  EXPECT_TRUE(k.unlocked);
  EXPECT_EQ(PetSkillShown::of(engine::Dict::parse("{}")).name, "?");
}

TEST(PetScreenModel, StableBarForActiveFaintedAndOtherPets) {
  PetShown rex = PetShown::of(engine::Dict::parse(R"({"id": "p1", "name": "Rex"})"));
  PetShown lua = PetShown::of(engine::Dict::parse(R"({"id": "p2", "name": "Lua", "fainted": true})"));
  // Storing is offered for the active pet and summoning for another healthy one. A fainted pet
  // gets neither.
  struct Case {
    const char* what;
    PetShown pet;
    bool active;
    const char* text;
    bool store, summon;
  } cases[] = {
      {"active", rex, true, "Rex já está com você", true, false},
      {"fainted", lua, false, "Lua está desmaiado", false, false},
      {"other", rex, false, "Chamar Rex (guarda o ativo)", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const StableBar bar = PetScreenModel::stable_bar(c.pet, c.active);
    EXPECT_EQ(bar.text, c.text);
    EXPECT_EQ(bar.store, c.store);
    EXPECT_EQ(bar.summon, c.summon);
  }
}

TEST(PetScreenModel, FeedIsConfirmedOnlyByTheNextList) {
  // Both feeds start from a hunger of 40. The meat is confirmed by a value above that, such as 60,
  // while the revive is confirmed by the pet no longer being fainted, even with hunger still at
  // 40.
  const PendingFeed meat{"p1", "Rex", "Carne", 40, false, false};
  const PendingFeed revive{"p1", "Rex", "Poção", 40, true, true};
  struct Case {
    const char* what;
    PendingFeed feed;
    const char* list;
    const char* notice;
  } cases[] = {
      {"hunger rose", meat, R"([{"id": "p1", "hunger": 60}])", "Rex comeu Carne."},
      {"hunger same", meat, R"([{"id": "p1", "hunger": 40}])", ""},
      {"revive cured", revive, R"([{"id": "p1", "hunger": 40, "fainted": false}])", "Rex comeu Poção."},
      {"still fainted", revive, R"([{"id": "p1", "hunger": 40, "fainted": true}])", ""},
      {"pet gone", meat, R"([{"id": "p9", "hunger": 90}])", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PetScreenModel::feed_notice(c.feed, engine::Dict::parse(c.list)), c.notice);
  }
}

}  // namespace
}  // namespace client
