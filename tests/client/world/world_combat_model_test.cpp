/*
 * Checks the decisions of WorldCombatModel by calling its functions directly, with plain values
 * and small JSON texts and without a scene tree. Reach, skill slots, key commands and chat
 * blocking are tested at their limits, where a changed comparison or a lost fallback would show
 * first. The display helpers turn damage, party and summon records into texts, colours and bar
 * values, also when fields are missing. Only the party bars carry something from one call to the
 * next: the user names returned by the first call are handed to the second.
 */
#include "client/world/world_combat_model.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using M = WorldCombatModel;

// Dereferences the parse result without a check, so the text passed in must be valid JSON.
engine::Dict json(const char* text) { return *engine::parse_json(text); }

// A server value above 0 wins but is cut to 320, so 400 becomes 320. With 0 or less the
// lower-cased class name is looked up, and an unknown or empty name gives 56.
TEST(WorldCombatModel, BasicReachFromServerClassTableAndCap) {
  struct Case {
    const char* name;
    double server;
    const char* klass;
    double want;
  };
  const Case cases[] = {
      {"the server's reach wins", 150, "Archer", 150},
      {"a server reach of 400 is capped", 400, "Warrior", 320},
      {"server 0 falls back to the class table", 0, "Archer", 288},
      {"the class name is compared lower-cased", 0, "MAGE", 224},
      {"a lancer", 0, "lancer", 96},
      {"no class chosen is a warrior", 0, "", 56},
      {"a class missing from the table gets 56", 0, "Bard", 56},
      {"a negative server value is no value", -5, "rogue", 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(M::basic_range(c.server, c.klass), c.want);
  }
}

TEST(WorldCombatModel, ReachEdgeAndPacing) {
  struct Case {
    const char* name;
    double centre, reach;
    bool hits;
  };
  // The row names count 12 off the centre distance and 8 off the reach: 293 - 12 = 281 misses 288
  // - 8 = 280. For these rows that means a hit up to reach + 4, so the capped reach of 320 ends at
  // 324, the edge included.
  const Case cases[] = {
      {"archer at 293 px: 281 > 280", 293, 288, false},
      {"archer at 292 px: 280 ≤ 280", 292, 288, true},
      {"warrior touching", 10, 56, true},
      {"capped reach at its edge", 324, 320, true},
      {"capped reach past its edge", 324.5, 320, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::in_reach(c.centre, c.reach), c.hits);
  }
  // Milliseconds become seconds: 600 gives 0.6, while 100 and 0 are raised to 250 and give 0.25.
  // The floor keeps a missing speed from producing a zero interval.
  EXPECT_DOUBLE_EQ(M::attack_repeat_s(600), 0.6);
  EXPECT_DOUBLE_EQ(M::attack_repeat_s(100), 0.25) << "the floor of 250 ms";
  EXPECT_DOUBLE_EQ(M::attack_repeat_s(0), 0.25);
}

// A heal or buff category, or a buff type, is enough by itself, in upper or lower case. A skill
// aimed at self also needs a heal amount above 0, and a heal amount on an enemy skill, as in the
// last row, does not count.
TEST(WorldCombatModel, SupportSkills) {
  struct Case {
    const char* name;
    const char* category;
    const char* type;
    const char* target;
    int base_heal;
    bool support;
  };
  const Case cases[] = {
      {"heal category", "Heal", "active", "enemy_monster", 0, true},
      {"buff category", "BUFF", "active", "enemy_monster", 0, true},
      {"buff type", "magic", "Buff", "enemy_monster", 0, true},
      {"self with a heal", "magic", "active", "SELF", 10, true},
      {"self without a heal", "magic", "active", "self", 0, false},
      {"an attack", "physical", "active", "enemy_monster", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillDataClient r;
    r.category = c.category;
    r.type = c.type;
    r.target = c.target;
    r.base_heal = c.base_heal;
    EXPECT_EQ(M::support_skill(r), c.support);
  }
}

// The bar and the keys read one table: what the bar shows in a place is
// what its key uses.
TEST(WorldCombatModel, OneSlotTableServesBarAndKeys) {
  std::vector<SkillDataClient> skills;
  // Two skills claim slot 2, and the later one in the list wins. Slot -1 puts a skill nowhere,
  // while 9 is brought down to the last place, 7.
  for (const auto& [id, slot] : std::vector<std::pair<std::string, int>>{
           {"bolt", 0}, {"old", 2}, {"new", 2}, {"off", -1}, {"far", 9}, {"cura", 1}}) {
    SkillDataClient r;
    r.id = id;
    r.slot = slot;
    skills.push_back(r);
  }
  const auto bar = M::bar_entries(skills);
  // The bar has eight places even with fewer skills; the loop below indexes it, so a wrong size
  // must stop the test.
  ASSERT_EQ(bar.size(), 8u);
  struct Case {
    int slot;
    const char* want;  // "" for empty
  };
  // Slots 8 and -1 are questions outside the bar and find nothing. The lookup does not bring them
  // into range, unlike the slot stored in a skill.
  const Case cases[] = {{0, "bolt"}, {1, "cura"}, {2, "new"}, {3, ""}, {7, "far"}, {8, ""}, {-1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const SkillDataClient* used = M::skill_at(skills, c.slot);
    EXPECT_EQ(used ? used->id : std::string(), c.want);
    // Only slots 0 to 7 may index the bar, so the two outside questions are left to skill_at
    // alone.
    if (c.slot >= 0 && c.slot < 8) EXPECT_EQ(bar[size_t(c.slot)] ? bar[size_t(c.slot)]->id : std::string(), c.want);
  }
}

// Letters match in either case, as the row for 'C' shows. Digits and t give None because other
// actions handle them; an entry here would make one press act twice.
TEST(WorldCombatModel, KeyTable) {
  using A = M::KeyAction;
  struct Case {
    const char* name;
    int key;
    A action;
  };
  const Case cases[] = {
      {"b", 'b', A::CharacterPanel},
      {"C upper", 'C', A::CharacterPanel},
      {"k", 'k', A::SkillTree},
      {"p", 'p', A::PartyTab},
      {"o", 'o', A::Friends},
      {"i", 'i', A::Guild},
      {"g", 'g', A::Bank},
      {"l", 'l', A::Loot},
      {"h", 'h', A::MagicAttack},
      {"e", 'e', A::BindTown},
      {"escape", 27, A::Escape},
      {"1 is the skill actions', not the table's", '1', A::None},
      {"9 is no slot", '9', A::None},
      {"t is not the world's", 't', A::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::command_for(c.key).action, c.action);
  }
  // This answer depends on the key alone. Whether a chat is open and compact is decided in
  // chat_holds_key, tested next.
  EXPECT_TRUE(M::passes_open_chat(M::KEY_ESCAPE));
  EXPECT_TRUE(M::passes_open_chat(M::KEY_ENTER));
  EXPECT_TRUE(M::passes_open_chat(M::KEY_KP_ENTER));
  EXPECT_FALSE(M::passes_open_chat('b'));
  EXPECT_FALSE(M::passes_open_chat('1'));
}

TEST(WorldCombatModel, OnlyTheCompactTouchChatHoldsTheWorldsKeys) {
  struct Case {
    const char* name;
    // A minimised chat is passed as not open, so the caller has to combine visible and minimised
    // before asking.
    bool open, compact;
    int key;
    bool held;
  };
  const Case cases[] = {
      {"the desktop chat open beside the world", true, false, 'k', false},
      {"a skill key beside the desktop chat", true, false, '1', false},
      {"the compact chat covers the world", true, true, 'k', true},
      {"a skill key under the compact chat", true, true, '1', true},
      {"Escape passes the compact chat", true, true, M::KEY_ESCAPE, false},
      {"Enter passes the compact chat", true, true, M::KEY_ENTER, false},
      {"a minimised compact chat", false, true, 'k', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::chat_holds_key(c.open, c.compact, c.key), c.held);
  }
}

// The slot is row times 8 plus column: column 2 with Shift is 8 + 2 = 10, with Ctrl 16 + 2 = 18.
// With a row count of 1 the modifiers are ignored and the column is the slot.
TEST(WorldCombatModel, SkillKeysPickTheirRowByTheExtraModifiers) {
  const engine::KeyMods none, shift{true}, ctrl{false, true};
  struct Case {
    const char* name;
    int column;
    engine::KeyMods extra;
    // Counts the plain row too, so 3 stands for rows 0, 1 and 2.
    int rows;
    int slot;
  };
  const Case cases[] = {
      {"column 0 is slot 0", 0, none, 1, 0},
      {"column 7 is slot 7", 7, none, 1, 7},
      {"one row: Shift changes nothing", 2, shift, 1, 2},
      {"two rows: Shift is row 1", 2, shift, 3, 10},
      {"two rows: Ctrl is row 2", 2, ctrl, 3, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::skill_slot(c.column, c.extra, c.rows), c.slot);
  }
}

// The result is an index into the points, or -1 when none lies strictly inside the radius. Of 100,
// 39 and 52 px only the second is below 40, hence 1; an empty list also gives -1.
TEST(WorldCombatModel, TapPickIsStrict) {
  const std::vector<engine::Vector2> points{{100, 0}, {39, 0}, {0, 52}};
  EXPECT_EQ(M::nearest_within({0, 0}, points, 40), 1) << "39 px is inside 40";
  EXPECT_EQ(M::nearest_within({0, 0}, {{0, 52}}, 52), -1) << "exactly 52 px is outside";
  EXPECT_EQ(M::nearest_within({0, 0}, {}, 52), -1);
}

TEST(WorldCombatModel, HitNumbersAndLogColours) {
  struct Case {
    const char* name;
    const char* target;
    bool crit, evaded;
    const char* kind;
    const char* text;
    // The number over the target and the log line have separate colours; they differ only for a
    // dodge, where the log uses grey.
    engine::Color color, log;
    // True only for an ordinary hit on the hero; a critical hit or a dodge must leave the health
    // value alone.
    bool set_health;
    float raise;
  };
  const engine::Color grey(0.7f, 0.7f, 0.7f);
  const Case cases[] = {
      {"ordinary hit on the hero sets health", "Aria", false, false, "dmg", "37", Palette::DMG_PHYS, Palette::DMG_PHYS,
       true, 0},
      {"critical hit on the hero leaves health", "Aria", true, false, "crit", "37!", Palette::DMG_CRIT,
       Palette::DMG_CRIT, false, 0},
      {"dodge by the hero leaves health", "Aria", false, true, "miss", "Errou", Palette::DMG_MISS, grey, false, 0},
      {"hit dealt stands 20 px higher", "Lobo", false, false, "dmg", "37", Palette::DMG_PHYS, Palette::DMG_PHYS, false,
       20},
      {"an empty target is never the hero", "", false, false, "dmg", "37", Palette::DMG_PHYS, Palette::DMG_PHYS, false,
       20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Damage d;
    d.target = c.target;
    d.amount = 37;
    d.isCritical = c.crit;
    d.evaded = c.evaded;
    // The last row passes an empty hero name as well. The two names are then equal, and the hit
    // must still not count as one on the hero.
    const M::HitShow s = M::hit_show(d, c.target[0] ? "Aria" : "");
    EXPECT_EQ(s.kind, c.kind);
    EXPECT_EQ(s.text, c.text);
    EXPECT_EQ(s.color, c.color);
    EXPECT_EQ(s.log_color, c.log);
    EXPECT_EQ(s.set_health, c.set_health);
    EXPECT_FLOAT_EQ(s.raise, c.raise);
  }
  EXPECT_EQ(M::skill_line_color("Você se curou: +20 HP"), M::heal_line_color());
  EXPECT_EQ(M::skill_line_color("Aria causou 5 de dano em Lobo"), M::skill_line_color_plain());
}

TEST(WorldCombatModel, PartyBarsHideFormerMembers) {
  const auto first = M::party_bars(json(R"({"members": [
      {"username": "ana", "currentHp": 50, "maxHp": 100, "currentMp": 10, "maxMp": 40},
      {"username": "bo", "currentHp": 3},
      {"charName": "no user"}, "junk"]})"),
                                   {});
  ASSERT_EQ(first.set.size(), 2u);
  EXPECT_FLOAT_EQ(first.set[0].hp, 0.5f);
  EXPECT_FLOAT_EQ(first.set[0].mp, 0.25f);
  EXPECT_FLOAT_EQ(first.set[1].hp, 3.0f) << "no maxHp: the current value over 1";
  EXPECT_FLOAT_EQ(first.set[1].mp, 0.0f);
  EXPECT_EQ(first.users, (std::vector<std::string>{"ana", "bo"}));

  // Passing the earlier names lets the model notice that ana has left. She comes after the present
  // members with -1 for both bars, and is gone from the returned names, so a third call would not
  // repeat her.
  const auto second = M::party_bars(json(R"({"members": [{"username": "bo", "currentHp": 1, "maxHp": 2}]})"),
                                    first.users);
  ASSERT_EQ(second.set.size(), 2u);
  EXPECT_EQ(second.set[1].username, "ana");
  EXPECT_FLOAT_EQ(second.set[1].hp, -1);
  EXPECT_FLOAT_EQ(second.set[1].mp, -1);
  EXPECT_EQ(second.users, (std::vector<std::string>{"bo"}));
  EXPECT_TRUE(M::party_bars(engine::Dict::object(), {}).set.empty());
}

TEST(WorldCombatModel, PlatePartyAndSummonDefaults) {
  // The first argument switches the line off, even though the record has a name.
  EXPECT_EQ(M::plate_party(false, json(R"({"partyName": "X"})"), true, "Lider").text, "");
  const auto named = M::plate_party(true, json(R"({"partyName": "Os Bravos"})"), false, "Lider");
  EXPECT_EQ(named.text, "Os Bravos");
  EXPECT_EQ(named.role, "member");
  // An empty party name falls back to "Party de" and the given name; the role comes from the third
  // argument alone.
  const auto unnamed = M::plate_party(true, json(R"({"partyName": ""})"), true, "Lider");
  EXPECT_EQ(unnamed.text, "Party de Lider");
  EXPECT_EQ(unnamed.role, "leader");

  struct Case {
    const char* name;
    const char* info;
    const char* text;
    double secs;
  };
  const Case cases[] = {
      {"full record", R"({"from": "Rui", "guildName": "Lobos", "expiresSec": 12})", "Rui (Lobos) chama você. Ir até lá?",
       12},
      {"empty record", "{}", "? (guilda) chama você. Ir até lá?", 30},
      {"wrong types", R"({"from": 5, "guildName": null, "expiresSec": "x"})", "? (guilda) chama você. Ir até lá?", 30},
  };
  // Missing and wrongly typed fields end the same way: the number 5 as sender becomes "?" and not
  // "5", and a text as expiry gives the default of 30 seconds.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const M::Summon s = M::summon(json(c.info));
    EXPECT_EQ(s.text, c.text);
    EXPECT_DOUBLE_EQ(s.expires_s, c.secs);
  }
}

}  // namespace
}  // namespace client
