/*
 * Drives the HUD's hub directly, with no widgets attached, and checks what it stores, what it
 * emits and in which order. Values enter through set_stats or a single setter, are stored in
 * public fields and leave as signals, which the tests collect into lists of text. The rules that
 * depend on time, notice suppression and the action lock, run on a fake clock installed before the
 * hub is made. The tests that touch process-wide state, such as the member names and the input
 * map, put it back at their end.
 */
#include "client/hud/hud_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/world_overview.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "engine/core/scene_tree.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using engine::Dict;

// Every value signal, as one readable line each, in emission order.
struct Recorder {
  // The handlers keep a pointer to this recorder, so it must not be copied or moved once built,
  // and the hub must emit nothing after it is gone. The tests declare it after the hub and emit
  // only while both live.
  explicit Recorder(HUDManager& hud) {
    hud.health_changed.connect([this](int c, int m) { add("health " + std::to_string(c) + "/" + std::to_string(m)); });
    hud.mana_changed.connect([this](int c, int m) { add("mana " + std::to_string(c) + "/" + std::to_string(m)); });
    hud.level_changed.connect([this](int l) { add("level " + std::to_string(l)); });
    hud.xp_changed.connect([this](int c, int m) { add("xp " + std::to_string(c) + "/" + std::to_string(m)); });
    hud.gold_changed.connect([this](int64_t g) { add("gold " + std::to_string(g)); });
    hud.stats_changed.connect([this](const Dict&) { add("stats"); });
  }
  void add(std::string s) { lines.push_back(std::move(s)); }
  std::vector<std::string> lines;
};

TEST(HUDManager, StartsWithTheDocumentedValues) {
  HUDManager hud;
  EXPECT_EQ(hud.get_name(), "HUDManager");
  EXPECT_EQ(hud.player_name, "Herói");
  EXPECT_EQ(hud.player_level, 1);
  EXPECT_EQ(hud.max_health, 100);
  EXPECT_EQ(hud.max_mana, 50);
  EXPECT_EQ(hud.max_xp, 100);
  EXPECT_EQ(hud.attack_cooldown_ms, 600);
  // The comparison is on the compact text, so it fixes the order of the keys as well as their
  // values.
  EXPECT_EQ(engine::to_compact(hud.stats), R"({"str":10,"agi":10,"dex":10,"int":10,"luk":10,"vit":10,"stat_points":0})");
}

// Each case starts from a fresh hub, so a column the record does not mention holds the starting
// value. A pool is emitted only with a usable maximum above zero: maxHp 80 alone gives health
// 0/80, while currentHp 50 with maxHp 0 changes nothing. Experience is the reverse, since it keeps
// the old maximum when none is sent. Speed is held between 0.4 and 1.25, and the text 60.9 is cut
// to 60, not rounded.
TEST(HUDManager, SetStatsReadsTwinsClampsAndEmitsInOrder) {
  struct Case {
    const char* name;
    const char* record;
    std::vector<std::string> signals;
    int hp, max_hp, mp, level, xp, max_xp, cooldown;
    double move, cast, mana_cost;
    int64_t gold;
  } cases[] = {
      {"empty record: only stats_changed", "{}", {"stats"}, 100, 100, 50, 1, 0, 100, 600, 1.0, 1.0, 1.0, 0},
      {"maximum 0 leaves health", R"({"maxHp":0,"currentHp":50})", {"stats"}, 100, 100, 50, 1, 0, 100, 600, 1.0, 1.0, 1.0, 0},
      {"camelCase wins over its twin", R"({"currentHp":40,"current_hp":60,"maxHp":100})", {"health 40/100", "stats"},
       40, 100, 50, 1, 0, 100, 600, 1.0, 1.0, 1.0, 0},
      {"snake_case when camelCase is absent", R"({"current_hp":70,"max_hp":90,"current_mp":5,"max_mp":30})",
       {"health 70/90", "mana 5/30", "stats"}, 70, 90, 5, 1, 0, 100, 600, 1.0, 1.0, 1.0, 0},
      {"no current: 0", R"({"maxHp":80})", {"health 0/80", "stats"}, 0, 80, 50, 1, 0, 100, 600, 1.0, 1.0, 1.0, 0},
      {"everything, in the fixed order",
       R"({"gold":250,"level":7,"experience":30,"maxXp":400,"maxMp":60,"currentMp":20,"maxHp":200,"currentHp":150})",
       {"health 150/200", "mana 20/60", "level 7", "xp 30/400", "gold 250", "stats"}, 150, 200, 20, 7, 30, 400, 600,
       1.0, 1.0, 1.0, 250},
      {"experience keeps the old maximum", R"({"experience":12})", {"xp 12/100", "stats"}, 100, 100, 50, 1, 12, 100,
       600, 1.0, 1.0, 1.0, 0},
      {"max_xp twin", R"({"experience":12,"max_xp":300})", {"xp 12/300", "stats"}, 100, 100, 50, 1, 12, 300, 600, 1.0,
       1.0, 1.0, 0},
      {"a maximum without experience is ignored", R"({"maxXp":999})", {"stats"}, 100, 100, 50, 1, 0, 100, 600, 1.0,
       1.0, 1.0, 0},
      {"move speed clamped high; snake twin ignored", R"({"moveSpeedMult":2.0,"move_speed_mult":0.5})", {"stats"}, 100,
       100, 50, 1, 0, 100, 600, 1.25, 1.0, 1.0, 0},
      {"move speed clamped low", R"({"moveSpeedMult":0.1})", {"stats"}, 100, 100, 50, 1, 0, 100, 600, 0.4, 1.0, 1.0,
       0},
      {"multipliers and cooldown twins", R"({"attack_cooldown_ms":900,"cast_speed_mult":1.2,"manaCostMult":0.8})",
       {"stats"}, 100, 100, 50, 1, 0, 100, 900, 1.0, 1.2, 0.8, 0},
      {"numbers sent as text", R"({"maxHp":"120","currentHp":"60.9","level":"3","moveSpeedMult":"1.1"})",
       {"health 60/120", "level 3", "stats"}, 60, 120, 50, 3, 0, 100, 600, 1.1, 1.0, 1.0, 0},
      {"unusable values count as absent", R"({"level":null,"maxHp":"lots","gold":{"x":1},"attackCooldownMs":true})",
       {"stats"}, 100, 100, 50, 1, 0, 100, 600, 1.0, 1.0, 1.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HUDManager hud;
    Recorder rec(hud);
    // A record that fails to parse would become an empty object, which emits only the stats line,
    // so a typing slip in the table shows up as missing signals.
    hud.set_stats(engine::parse_object(c.record).value_or(Dict::object()));
    // Comparing the whole list checks the order and also that nothing extra was emitted. The
    // maximum of mana has no column of its own and is checked here, through its line.
    EXPECT_EQ(rec.lines, c.signals);
    EXPECT_EQ(hud.current_health, c.hp);
    EXPECT_EQ(hud.max_health, c.max_hp);
    EXPECT_EQ(hud.current_mana, c.mp);
    EXPECT_EQ(hud.player_level, c.level);
    EXPECT_EQ(hud.current_xp, c.xp);
    EXPECT_EQ(hud.max_xp, c.max_xp);
    EXPECT_EQ(hud.attack_cooldown_ms, c.cooldown);
    EXPECT_DOUBLE_EQ(hud.move_speed_mult, c.move);
    EXPECT_DOUBLE_EQ(hud.cast_speed_mult, c.cast);
    EXPECT_DOUBLE_EQ(hud.mana_cost_mult, c.mana_cost);
    EXPECT_EQ(hud.gold, c.gold);
  }
}

TEST(HUDManager, SetStatsKeepsTheWholeRecordAndTheUntwinnedKeys) {
  HUDManager hud;
  Dict got;
  hud.stats_changed.connect([&](const Dict& d) { got = d; });
  hud.set_stats(engine::parse_object(R"({"str":14,"basicAttackRange":96,"subclassId":"paladino","luk":3})").value());
  EXPECT_EQ(engine::get_int(hud.stats, "str"), 14);
  EXPECT_FALSE(hud.stats.contains("agi"));  // replaced whole, not merged
  EXPECT_DOUBLE_EQ(hud.basic_attack_range, 96.0);
  EXPECT_EQ(hud.subclass_id, "paladino");
  // The handler receives the same whole record that is stored, so a listener may use either one.
  EXPECT_EQ(got, hud.stats);
}

TEST(HUDManager, SettersStoreBeforeTheyEmit) {
  HUDManager hud;
  Recorder rec(hud);
  // Starts at -1, a value no step here stores, so a handler that never ran cannot pass for one
  // that read the right health.
  int seen_in_handler = -1;
  hud.health_changed.connect([&](int, int) { seen_in_handler = hud.current_health; });
  hud.set_health(30, 90);
  EXPECT_EQ(seen_in_handler, 30);
  hud.set_gold(30);
  // The signal carries the new total and not the change: 30 less 50 is emitted as -20.
  hud.add_gold(-50);  // the hub does not keep gold from going negative
  EXPECT_EQ(hud.gold, -20);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"health 30/90", "gold 30", "gold -20"}));

  std::vector<bool> held;
  hud.attack_hold_changed.connect([&](bool h) { held.push_back(h); });
  hud.set_attack_held(true);
  // Setting the value it already has emits nothing, so three calls give two signals.
  hud.set_attack_held(true);
  hud.set_attack_held(false);
  EXPECT_EQ(held, (std::vector<bool>{true, false}));

  std::vector<std::string> prompts;
  hud.interaction_changed.connect([&](const std::string& t, const std::string& a) { prompts.push_back(t + "|" + a); });
  hud.show_interaction("Baú");
  // Hiding uses the same signal as showing, with both texts empty, so a listener needs no second
  // connection. The earlier call leaves out the action and gets the default word.
  hud.hide_interaction();
  EXPECT_EQ(prompts, (std::vector<std::string>{"Baú|Interagir", "|"}));

  std::vector<std::string> quests;
  hud.quest_updated.connect([&](const std::string& t, const std::string& o, const std::string& p) {
    // The title is read back from the hub inside the handler, which shows that the quest is stored
    // before its signal goes out.
    quests.push_back(t + "|" + o + "|" + p + "|" + hud.current_quest_title);
  });
  hud.set_quest("Lobos", "Cace lobos", "3/10");
  EXPECT_EQ(quests, (std::vector<std::string>{"Lobos|Cace lobos|3/10|Lobos"}));
}

// Two windows work together: a text is dropped within 700 ms of its own last accepted use, and any
// text within 150 ms of the last accepted one. Only accepted calls move the stamps, so spamming a
// text does not prolong its silence. In the edge case, A at 700 passes, being exactly 700 after
// its first use and 550 after B, but C at 849 comes 149 after A and is dropped.
TEST(HUDManager, NotifySuppressionWindows) {
  struct Step {
    uint64_t at_ms;
    const char* text;
    bool important;
    bool accepted;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"same text 300 ms apart, then 800 ms after the first",
       {{0, "Sem mana", false, true}, {300, "Sem mana", false, false}, {800, "Sem mana", false, true}}},
      {"a dropped call changes no stamp",
       {{0, "Sem mana", false, true}, {600, "Sem mana", false, false}, {750, "Sem mana", false, true}}},
      {"a call dropped as a repeat leaves the any-text stamp",
       {{0, "Sem mana", false, true}, {600, "Sem mana", false, false}, {650, "Alvo longe", false, true}}},
      {"a call dropped by the any-text gap leaves its own text's stamp",
       {{0, "A", false, true}, {100, "B", false, false}, {250, "B", false, true}}},
      {"different texts 100 ms apart: the second goes, pill too",
       {{0, "A", true, true}, {100, "B", true, false}, {200, "C", true, true}}},
      {"different texts 200 ms apart both pass", {{0, "A", false, true}, {200, "B", false, true}}},
      {"edges: 150 ms and 700 ms are outside the windows",
       {{0, "A", false, true}, {150, "B", false, true}, {700, "A", false, true}, {849, "C", false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fake clock is set in microseconds and read here in milliseconds, so it starts at 1000
    // ms.
    engine::FakeClock clock(1'000'000);
    engine::ClockOverride over(clock);
    HUDManager hud;
    std::vector<std::string> lines, pills;
    hud.log_line.connect([&](const std::string& ch, const std::string& t, engine::Color) { lines.push_back(ch + ":" + t); });
    hud.notification_sent.connect([&](const std::string& t, engine::Color) { pills.push_back(t); });
    std::vector<std::string> want_lines, want_pills;
    uint64_t start = clock.ticks_msec();
    for (const auto& s : c.steps) {
      // The steps hold times since the start, while the clock takes a distance, so the time
      // already passed is subtracted. The values are unsigned, so the steps of a case must be in
      // ascending order or the distance would wrap round.
      clock.advance_msec(start + s.at_ms - clock.ticks_msec());
      hud.notify(s.text, engine::Color::white(), s.important);
      if (s.accepted) {
        want_lines.push_back(std::string("system:") + s.text);
        // An important notice that is dropped loses its pill as well as its log line.
        if (s.important) want_pills.push_back(s.text);
      }
    }
    EXPECT_EQ(lines, want_lines);
    EXPECT_EQ(pills, want_pills);
  }
}

// The notices come 200 ms apart, beyond the 150 ms gap, and no text repeats, so every one of them
// is accepted and would leave a stamp if old ones were not removed.
TEST(HUDManager, AFloodOfDistinctNoticesKeepsOnlyTheRepeatWindowsStamps) {
  engine::FakeClock clock(1'000'000);
  engine::ClockOverride over(clock);
  HUDManager hud;
  int lines = 0;
  hud.log_line.connect([&](const std::string&, const std::string&, engine::Color) { ++lines; });
  for (int i = 0; i < 10'000; ++i) {
    hud.notify("Aviso " + std::to_string(i));
    clock.advance_msec(200);
  }
  EXPECT_EQ(lines, 10'000);
  // When the last notice arrives, the stamps inside the 700 ms window are 0, 200, 400 and 600 ms
  // old, which makes four. The next is 800 ms old and no longer needed.
  EXPECT_LE(hud.notice_stamps(), 4u) << "texts older than the repeat window are forgotten";
  // The latest text is still held by the repeat rule.
  clock.advance_msec(300);
  // The loop moved the clock 200 ms after the last notice and the step above adds 300, so the text
  // repeats after 500 ms, still inside its window.
  hud.notify("Aviso 9999");
  EXPECT_EQ(lines, 10'000);
}

// The clock never moves here, so both suppression windows would apply to the second and third
// lines if battle used them.
TEST(HUDManager, BattleLinesAreNeverSuppressedAndNotifyWithoutImportantMakesNoPill) {
  engine::FakeClock clock(1'000'000);
  engine::ClockOverride over(clock);
  HUDManager hud;
  std::vector<std::string> lines;
  int pills = 0;
  hud.log_line.connect([&](const std::string& ch, const std::string& t, engine::Color) { lines.push_back(ch + ":" + t); });
  hud.notification_sent.connect([&](const std::string&, engine::Color) { ++pills; });
  hud.notify("Olá");
  hud.battle("Golpe");
  hud.battle("Golpe");
  EXPECT_EQ(lines, (std::vector<std::string>{"system:Olá", "battle:Golpe", "battle:Golpe"}));
  EXPECT_EQ(pills, 0);
}

TEST(HUDManager, ActionLockOnlyLengthensAndZeroClearsIt) {
  engine::FakeClock clock(10'000'000);
  engine::ClockOverride over(clock);
  HUDManager hud;
  EXPECT_FALSE(hud.action_locked());
  hud.lock_actions(HUDManager::ACTION_LOCK_MS);
  clock.advance_msec(50);  // 400 ms left
  // A lock is kept as its end time, and the later end wins. At 10050 ms this call asks for 10150,
  // which is before the 10450 already set, so the stamp stays.
  hud.lock_actions(100);
  EXPECT_EQ(hud.action_lock_until_ms, 10'000 + 450);
  // This reaches 10449, the last locked millisecond. One more makes the time equal to the stamp,
  // and the lock is over.
  clock.advance_msec(399);
  EXPECT_TRUE(hud.action_locked());
  clock.advance_msec(1);
  EXPECT_FALSE(hud.action_locked());  // below the stamp only
  hud.lock_actions(HUDManager::POST_CAST_LOCK_MS);
  EXPECT_TRUE(hud.action_locked());
  hud.action_lock_until_ms = 0;
  EXPECT_FALSE(hud.action_locked());
}

// In the mode for own damage, a hit taken is shown whoever dealt it, and so is an empty source or
// either of the hero's two names, the hub's and the session's. The allies mode adds the members,
// matched by display name, so Kai is shown but his key conta_kai is not. The mode none hides even
// damage taken.
TEST(HUDManager, DamageNumbersFollowTheDamageMode) {
  engine::test::ScopedTempDir dir;
  // The settings written in the loop go to the temporary directory, not to the real user's.
  engine::user_dir::ScopedOverride user(dir.path());
  engine::SceneTree tree;  // a fresh run: its own settings and services
  GameSession session;
  session.player_name = "Lia";
  engine::services::install(&session);
  // The member names are static and shared by the whole process, so they are cleared at the end
  // lest a later test see Kai as an ally.
  WorldOverview::member_names() = {{"conta_kai", "Kai"}};
  HUDManager hud;
  hud.player_name = "Heroína";

  struct Case {
    const char* mode;
    const char* source;
    bool taken;
    bool visible;
  } cases[] = {
      {"none", "", true, false},       {"none", "Heroína", false, false}, {"all", "Goblin", false, true},
      {"mine", "Goblin", true, true},  {"mine", "Goblin", false, false},  {"mine", "", false, true},
      {"mine", "Heroína", false, true}, {"mine", "Lia", false, true},     {"mine", "Kai", false, false},
      {"allies", "Kai", false, true},  {"allies", "conta_kai", false, false}, {"allies", "Goblin", false, false},
      {"allies", "Lia", false, true},
  };
  for (const auto& c : cases) {
    SettingsStore::set_value("ui", "damage_mode", c.mode);
    EXPECT_EQ(hud.damage_visible(c.source, c.taken), c.visible) << c.mode << " " << c.source << " " << c.taken;
  }
  WorldOverview::member_names().clear();
}

TEST(HUDManager, DeveloperKeyTogglesTheBagOnlyWhenAllowedAndNobodyTypes) {
  auto& map = engine::input_map();
  const bool had = map.has_action("toggle_inventory");
  // The input map is shared too. The action is added only if it is absent, and only then erased at
  // the end, so a binding made elsewhere survives.
  if (!had) {
    map.add_action("toggle_inventory");
    map.action_add_event("toggle_inventory", engine::InputBinding::key('i'));
  }
  // The key is read from the map, so the test holds for whichever key is bound. The first binding
  // must exist, since at() throws on an empty list.
  const int key = map.action_get_events("toggle_inventory").at(0).code;
  HUDManager hud;
  bool debug = false, typing = false;
  // Both callbacks capture by reference, so changing the two flags below changes what the hub sees
  // at the next press.
  hud.neighbours.debug_keys = [&] { return debug; };
  hud.neighbours.typing = [&] { return typing; };
  std::vector<bool> toggles;
  hud.inventory_toggled.connect([&](bool open) { toggles.push_back(open); });

  auto press = [&] {
    auto e = engine::InputEvent::key(key, true);
    hud._input(e);
    // The event stays unhandled in each case, even when the bag toggles, so other receivers can
    // still get the key.
    EXPECT_FALSE(e.handled);
  };
  press();  // developer keys off
  debug = true;
  typing = true;
  press();
  typing = false;
  press();
  // Only the key going down toggles. If the release counted as well, the bag would close again at
  // once.
  auto release = engine::InputEvent::key(key, false);
  hud._input(release);
  EXPECT_EQ(toggles, std::vector<bool>{true});
  EXPECT_TRUE(hud.is_inventory_open);
  if (!had) map.erase_action("toggle_inventory");
}

}  // namespace
}  // namespace client
