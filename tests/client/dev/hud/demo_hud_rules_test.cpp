// The HUD demo's rules: the start values with and without a hero, the meter
// clamps, every session-event notice with its colour, a name holding markup
// kept as text, skill slot placement, the key table's debug gating and the
// bank's nearest shop NPC.
#include <gtest/gtest.h>

#include "client/dev/hud/demo_hud_rules.h"
#include "client/tokens/palette.h"
#include "engine/core/dict_value.h"

namespace client::dev::demo_hud::test {
namespace {

using engine::Dict;

// Exercises the demo's rules as plain functions, with no window, tree or network: records and key
// presses go in, and values, notices or commands come out. Most tests are tables whose rows are
// named through SCOPED_TRACE, so a failure says which rule broke. The start values feed the stats
// record, as the second test shows, and the step constants are checked through the meter they
// move.
TEST(DemoHudStart, SampleHeroOrRecordWithDefaults) {
  struct Case {
    const char* name;
    Dict record;
    StartValues want;
  };
  // A current value of zero or less starts at the maximum: 0 of 200 gives 200, and -3 of 50 gives
  // 50. A positive one is kept, as 40 of 90. Camel-case and snake-case names are both read, even
  // mixed in one record. The sample hero's numbers are used for an empty record only: one that
  // merely lacks a name borrows the name, keeps its level 2, and gets zero meters with 100 as the
  // experience maximum.
  const Case cases[] = {
      {"no hero", Dict::object(), {"Herói", 5, {85, 120}, {30, 60}, {340, 1000}}},
      {"hp 0 of 200 starts full", Dict{{"name", "Ana"}, {"currentHp", 0}, {"maxHp", 200}},
       {"Ana", 1, {200, 200}, {0, 0}, {0, 100}}},
      {"snake-case fields", Dict{{"name", "Bia"}, {"level", 9}, {"current_hp", 40}, {"max_hp", 90},
                                 {"current_mp", -3}, {"max_mp", 50}, {"experience", 7}, {"maxXp", 70}},
       {"Bia", 9, {40, 90}, {50, 50}, {7, 70}}},
      {"record without a name", Dict{{"level", 2}}, {"Herói", 2, {0, 0}, {0, 0}, {0, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StartValues v = start_values(c.record);
    EXPECT_EQ(v.name, c.want.name);
    EXPECT_EQ(v.level, c.want.level);
    EXPECT_EQ(v.hp, c.want.hp);
    EXPECT_EQ(v.mp, c.want.mp);
    EXPECT_EQ(v.xp, c.want.xp);
  }
}

TEST(DemoHudStart, StatsRecordDefaultsAndCurrentValues) {
  const StartValues now = start_values(Dict::object());
  // An empty record takes every attribute from the defaults, while the meters come from the start
  // values: 85 and 60 are the sample hero's, not a second set of defaults.
  const Dict s = stats_record(Dict::object(), now);
  EXPECT_EQ(s["str"], 18);
  EXPECT_EQ(s["agi"], 10);
  EXPECT_EQ(s["dex"], 10);
  EXPECT_EQ(s["int"], 8);
  EXPECT_EQ(s["luk"], 8);
  EXPECT_EQ(s["vit"], 16);
  EXPECT_EQ(s["stat_points"], 0);
  EXPECT_EQ(s["current_hp"], 85);
  EXPECT_EQ(s["max_mp"], 60);
  EXPECT_EQ(s["max_xp"], 1000);
  // A field in the record wins over its default, and statPoints is read in camel case but given
  // back as stat_points.
  const Dict own = stats_record(Dict{{"str", 30}, {"statPoints", 4}}, now);
  EXPECT_EQ(own["str"], 30);
  EXPECT_EQ(own["stat_points"], 4);
}

TEST(DemoHudMeters, KeysClampAtZeroAndMaximum) {
  struct Case {
    int value, delta, max, want;
  };
  // 85 - HP_STEP is 70, so a step is 15: 10 - 15 would be -5 and stops at 0, and 110 + 15 would be
  // 125 and stops at 120. The rows that begin at 0 or at the maximum show that a further press
  // changes nothing.
  const Case cases[] = {{85, -HP_STEP, 120, 70}, {10, -HP_STEP, 120, 0}, {0, -HP_STEP, 120, 0},
                        {110, HP_STEP, 120, 120}, {120, HP_STEP, 120, 120}, {55, MP_STEP, 60, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " + " << c.delta << " of " << c.max);
    EXPECT_EQ(step_meter(c.value, c.delta, c.max), c.want);
  }
}

TEST(DemoHudNotices, SessionEventsGiveTheirTextsAndColours) {
  struct Case {
    Notice got;
    const char* text;
    engine::Color colour;
  };
  // The rows pin the fallbacks as well as the texts. A missing charName gives way to username, and
  // a missing level reads 1. Zero skill points leave out the whole second half of the level-up
  // text, and one point is written in the singular. An empty reason gives the plain wording for a
  // member who left or a party that ended.
  const Case cases[] = {
      {trade_error_notice("longe demais"), "Troca: longe demais", Palette::ELEM_BLEED},
      {trade_invite_notice("Bia"), "Convite de troca de Bia (Y=aceitar, N=recusar)", Palette::GOLD},
      {stash_error_notice("cheio"), "Banco: cheio", Palette::ELEM_BLEED},
      {inspect_notice(Dict{{"charName", "Bia"}, {"username", "bia1"}, {"class", "Arqueira"}, {"level", 12}}),
       "Inspecionar: Bia (Arqueira Nv.12)", Palette::ELEM_ICE},
      {inspect_notice(Dict{{"username", "bia1"}, {"class", "Maga"}}), "Inspecionar: bia1 (Maga Nv.1)",
       Palette::ELEM_ICE},
      {xp_notice(40, "Goblin"), "+40 XP (Goblin derrotado)", Palette::DMG_HEAL},
      {level_up_notice(6, 5, 0), "LEVEL UP! Nível 6 alcançado (+5 pontos)", Palette::GOLD_BRIGHT},
      {level_up_notice(7, 5, 1), "LEVEL UP! Nível 7 alcançado (+5 pontos)  ·  +1 ponto de habilidade",
       Palette::GOLD_BRIGHT},
      {party_member_left_notice("Caio", ""), "Caio saiu da party", Palette::TEXT_DIM},
      {party_member_left_notice("Caio", "kicked"), "Caio foi expulso da party", Palette::TEXT_DIM},
      {party_member_left_notice("Caio", "disconnected"), "Caio desconectou", Palette::TEXT_DIM},
      {party_disbanded_notice(""), "Party dissolvida", Palette::ELEM_BLEED},
      {party_disbanded_notice("you_left"), "Você saiu da party", Palette::ELEM_BLEED},
      {party_disbanded_notice("kicked"), "Você foi expulso da party", Palette::ELEM_BLEED},
      {party_disbanded_notice("all_left"), "Party dissolvida (todos saíram)", Palette::ELEM_BLEED},
      {party_error_notice("cheia"), "Party: cheia", Palette::ELEM_BLEED},
      {friend_added_notice(Dict{{"charName", "Dora"}, {"username", "dora"}}), "Amigo adicionado: Dora",
       Palette::RARITY_UNCOMMON},
      {friend_added_notice(Dict{{"username", "dora"}}), "Amigo adicionado: dora", Palette::RARITY_UNCOMMON},
      {friend_removed_notice("dora"), "Amigo removido: dora", Palette::TEXT_DIM},
      {friend_online_notice("dora", true), "dora ficou online", Palette::RARITY_UNCOMMON},
      {friend_online_notice("dora", false), "dora ficou offline", Palette::TEXT_DIM},
      {friend_error_notice("já é amigo"), "Amigos: já é amigo", Palette::ELEM_BLEED},
      {skill_error_notice("Flecha"), "Skill falhou: Flecha", Palette::ELEM_BLEED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.got.text, c.text);
    EXPECT_EQ(c.got.colour, c.colour);
    // None of these may claim the important mark, which the bank's distance notice below carries.
    EXPECT_FALSE(c.got.important);
  }
}

TEST(DemoHudNotices, ServerNamesHoldingMarkupStayText) {
  const std::string forged = "[color=gold]Sistema[/color]";
  // One notice from each kind of text that takes in a name, so a builder that skips the escaping
  // is caught by its own row.
  const Notice cases[] = {trade_invite_notice(forged), friend_removed_notice(forged),
                          party_member_left_notice(forged, "kicked"), xp_notice(1, forged),
                          skill_error_notice(forged), inspect_notice(Dict{{"charName", forged}})};
  for (const Notice& n : cases) {
    SCOPED_TRACE(n.text);
    // Only the working tag must be gone; how the brackets are written instead is left open.
    EXPECT_EQ(n.text.find("[color=gold]"), std::string::npos);
  }
}

TEST(DemoHudNotices, KeyNoticesAndTheBankToastIsImportant) {
  EXPECT_EQ(welcome_notice().text, "Bem-vindo à demo da HUD!");
  EXPECT_EQ(gold_notice().text, "+50 Ouro");
  EXPECT_EQ(target_notice("Goblin", 3).text, "Alvo: Goblin (Lv 3)");
  EXPECT_FALSE(haste_notice().important);
  // The one notice in these tests that is marked important; haste just above is the contrast.
  const Notice far = bank_far_notice();
  EXPECT_EQ(far.text, "Chegue perto de um banqueiro (mercador) para abrir o banco.");
  EXPECT_EQ(far.colour, Palette::HP_YELLOW);
  EXPECT_TRUE(far.important);
}

TEST(DemoHudNotices, SkillUsedInOrderAndOnlyWhatItCarries) {
  struct Case {
    const char* name;
    Dict data;
    const char* display;
    std::vector<std::string> want;
  };
  // The parts come out as damage, heal, buff, each only when its data is there. Damage needs a
  // target's name, so 30 damage without one gives no line at all. A buff with no display name
  // falls back to its raw name, as fury does.
  const Case cases[] = {
      {"damage, heal and buff",
       Dict{{"casterName", "Ana"}, {"targetName", "Goblin"}, {"damage", 30}, {"heal", 12}, {"buffName", "haste"}},
       "Acelerar",
       {"Ana usou skill em Goblin: 30 dano", "Ana se curou: +12 HP", "Buff ativo: Acelerar"}},
      {"damage without a target", Dict{{"casterName", "Ana"}, {"damage", 30}}, "", {}},
      {"buff without a display name", Dict{{"buffName", "fury"}}, "", {"Buff ativo: fury"}},
      {"nothing", Dict::object(), "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> got;
    for (const Notice& n : skill_used_notices(c.data, c.display)) got.push_back(n.text);
    EXPECT_EQ(got, c.want);
  }
}

TEST(DemoHudSlots, ClampedAndTheLaterSkillWins) {
  // There are six slots, 0 to 5, and a position outside goes to the nearer end: 7 to 5, and -1 to
  // 0.
  EXPECT_EQ(place_slot(7), 5);
  EXPECT_EQ(place_slot(-1), 0);
  EXPECT_EQ(place_slot(3), 3);
  // Indexes are skills and values the slots they report. Skill 0 takes slot 2, skill 1 goes from 7
  // to 5, skill 2 takes slot 2 from skill 0, and skill 3 goes from -1 to 0. The result lists the
  // owner of each slot, with -1 for an empty one: 3, -1, 2, -1, -1, 1.
  const int reported[] = {2, 7, 2, -1};
  EXPECT_EQ(slot_owners(reported), (std::vector<int>{3, -1, 2, -1, -1, 1}));
}

TEST(DemoHudKeys, DebugGatingRepeatsAndTyping) {
  struct Case {
    const char* name;
    // Filled in the order action, key, repeat, typing; rows that give only two leave the last two
    // false.
    Press press;
    bool debug;
    bool pending;
    Command want;
  };
  // SDL's keycode for a key without a character: the scancode with bit 30 set.
  const int F1 = 58 | (1 << 30);
  // The rows fix which rule wins. Repeat and typing beat everything, even a pending trade. An
  // action then beats the letter: with ui_up on W, debug hurts the hero, and without debug the
  // press does nothing rather than fall through to slot 1. Space is the exception and keeps slot 5
  // although ui_accept holds it, with debug or without. N works without debug only while a trade
  // is pending, and the panel keys need no debug at all.
  const Case cases[] = {
      {"up with debug", {"ui_up", 0}, true, false, Command::HurtHero},
      {"accept with debug", {"ui_accept", 13}, true, false, Command::AddGold},
      {"action before letter", {"ui_up", 'w'}, true, false, Command::HurtHero},
      {"up without debug", {"ui_up", 0}, false, false, Command::None},
      {"down without debug", {"ui_down", 0}, false, false, Command::None},
      {"right without debug", {"ui_right", 0}, false, false, Command::None},
      {"left without debug", {"ui_left", 0}, false, false, Command::None},
      {"enter without debug", {"ui_accept", 13}, false, false, Command::None},
      {"action bound to W without debug stays inert", {"ui_up", 'w'}, false, false, Command::None},
      {"T", {"", 't'}, false, false, Command::None},
      {"E", {"", 'e'}, false, false, Command::None},
      {"K", {"", 'k'}, false, false, Command::None},
      {";", {"", ';'}, false, false, Command::None},
      {"H", {"", 'h'}, false, false, Command::None},
      {"O", {"", 'o'}, false, false, Command::None},
      {"L", {"", 'l'}, false, false, Command::None},
      {"F1", {"", F1}, false, false, Command::None},
      {"F1 with debug", {"", F1}, true, false, Command::ToggleHelp},
      {"N without debug nor trade", {"", 'n'}, false, false, Command::None},
      {"N refuses a pending trade without debug", {"", 'n'}, false, true, Command::RefuseTradeOrHaste},
      {"B", {"", 'b'}, false, false, Command::ToggleCharacter},
      {"C", {"", 'c'}, false, false, Command::ToggleCharacter},
      {"P", {"", 'p'}, false, false, Command::OpenParty},
      {"F", {"", 'f'}, false, false, Command::ToggleFriends},
      {"G", {"", 'g'}, false, false, Command::ToggleBank},
      {"Tab", {"", 9}, false, false, Command::TargetNearest},
      {"Y", {"", 'y'}, false, false, Command::AcceptTrade},
      {"Q", {"", 'q'}, false, false, Command::UseSlot0},
      {"W", {"", 'w'}, false, false, Command::UseSlot1},
      {"R", {"", 'r'}, false, false, Command::UseSlot3},
      {"Space", {"", 32}, false, false, Command::UseSlot5},
      {"Space held by accept keeps its slot", {"ui_accept", 32}, false, false, Command::UseSlot5},
      {"Space held by accept with debug", {"ui_accept", 32}, true, false, Command::UseSlot5},
      {"held-down repeat", {"", 'b', true}, true, false, Command::None},
      {"typing", {"", 'b', false, true}, true, false, Command::None},
      {"typing N with a pending trade", {"", 'n', false, true}, true, true, Command::None},
      {"unbound key", {"", 'z'}, true, false, Command::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(command_for(c.press, c.debug, c.pending), c.want);
  }
}

TEST(DemoHudBank, NearestShopWithinReach) {
  struct Case {
    const char* name;
    std::vector<NpcSpot> npcs;
    std::optional<size_t> want;
  };
  const engine::Vector2 hero{100, 100};
  // Distances from the hero at (100, 100): 120 and 200 are both out of reach. In the third row the
  // spot at 10 is no shop, so the choice is between 80 and 50, and index 2 wins. In the last both
  // are 60 away, and the earlier index is kept, so the answer doesn't change between calls. The
  // result is an index into the list, empty when no shop qualifies.
  const Case cases[] = {
      {"none", {}, std::nullopt},
      {"only beyond reach", {{{220, 100}, true}, {{100, 300}, true}}, std::nullopt},
      {"nearest shop, not the nearer non-shop", {{{110, 100}, false}, {{180, 100}, true}, {{150, 100}, true}}, 2},
      {"tie keeps the first", {{{160, 100}, true}, {{40, 100}, true}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nearest_shop(hero, c.npcs), c.want);
  }
}

}  // namespace
}  // namespace client::dev::demo_hud::test
