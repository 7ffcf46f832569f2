// The game menu's arming, the target frame's words and colours, the target
// extras' cache, and the top bar's counters and fit.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include "client/hud/frames/target_feed.h"
#include "client/hud/top/game_menu_model.h"
#include "client/hud/frames/target_model.h"
#include "client/hud/top/top_bar_model.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using Outcome = GameMenuModel::Outcome;

// Checks the plain models behind the game menu, target frame and top bar, and the target feed,
// without building a HUD. Most tests run tables of inputs against expected words, colours and
// sizes, and SCOPED_TRACE names the failing row. The menu, target extras, new-item counter and
// feed keep state between calls, so the order of steps in those tests is part of what they check.
// This helper fills a monster for the look tests; its hit points default to -1, meaning unknown,
// which shows no health bar.
TargetMonster mon(const char* id, const char* name, int level, const char* rank, bool elite = false, int hp = -1,
                  int max_hp = -1, const char* state = "") {
  TargetMonster m;
  m.id = id;
  m.monster_name = name;
  m.level = level;
  m.rank = rank;
  m.is_elite = elite;
  m.current_hp = hp;
  m.max_hp = max_hp;
  m.state = state;
  return m;
}

TEST(GameMenuModel, EntriesAndArming) {
  std::vector<std::string> ids;
  for (const auto& e : GameMenuModel::entries(true)) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"resume", "options", "switch_char", "logout", "quit"}));
  EXPECT_EQ(GameMenuModel::entries(false).size(), 4u);
  for (const auto& e : GameMenuModel::entries(false)) EXPECT_STRNE(e.id, "quit");

  // A step with an empty press only lets time pass, so its outcome value is a filler that is not
  // compared; the armed entry is checked after every step.
  struct Step {
    const char* press;  // empty: advance time
    bool combat;
    double wait;
    Outcome outcome;
    const char* armed;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"out of combat acts at once", {{"logout", false, 0, Outcome::Act, ""}}},
      {"resume closes", {{"resume", true, 0, Outcome::Close, ""}}},
      {"options never asks", {{"options", true, 0, Outcome::Act, ""}}},
      {"second press within 4 s acts",
       {{"logout", true, 0, Outcome::Armed, "logout"}, {"", true, 3.9, Outcome::Act, "logout"},
        {"logout", true, 0, Outcome::Act, ""}}},
      {"after 4 s it asks again",
       {{"logout", true, 0, Outcome::Armed, "logout"}, {"", true, 4.05, Outcome::Act, ""},
        {"logout", true, 0, Outcome::Armed, "logout"}}},
      {"arming moves to another entry",
       {{"logout", true, 0, Outcome::Armed, "logout"}, {"switch_char", true, 0, Outcome::Armed, "switch_char"},
        {"", true, 3.0, Outcome::Act, "switch_char"}, {"switch_char", true, 0, Outcome::Act, ""}}},
      {"a quit out of combat ends at the first press", {{"quit", false, 0, Outcome::Act, ""}}},
      {"armed, then the target goes: the second press acts",
       {{"quit", true, 0, Outcome::Armed, "quit"}, {"quit", false, 0, Outcome::Act, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own model, so an entry left armed by one row can't turn the next row's
    // first press into an act.
    GameMenuModel m;
    for (const auto& s : c.steps) {
      if (*s.press) {
        EXPECT_EQ(m.press(s.press, s.combat), s.outcome) << s.press;
      } else {
        // Rounds seconds to 60 Hz ticks: 3.9 s gives 234 ticks and 4.05 s gives 243. Both stay
        // clear of the 4 s limit (240 ticks), so the rounding error of adding 1/60 many times
        // can't tip the result.
        for (int i = 0; i < int(s.wait * 60 + 0.5); ++i) m.process(1.0 / 60.0);
      }
      EXPECT_EQ(m.armed(), s.armed);
    }
  }
  GameMenuModel m;
  m.press("logout", true);
  EXPECT_EQ(m.text_of("logout"), "Em combate! Tem certeza?");
  EXPECT_EQ(m.text_of("switch_char"), "Trocar de personagem");
  m.disarm();  // the window closed
  EXPECT_EQ(m.text_of("logout"), "Sair para o login");
  // Disarming forgets the earlier press entirely, so the next one asks again instead of acting as
  // a confirmation.
  EXPECT_EQ(m.press("logout", true), Outcome::Armed);
}

TEST(TargetModel, MonsterWordsColoursAndBars) {
  struct Case {
    const char* what;
    TargetMonster m;
    const char* word;
    engine::Color color;
    bool elite_bar;
    const char* level;
    bool bar;
  };
  // The elite flag outweighs the rank: a flagged boss reads Elite in gold and gets the elite bar,
  // while rank "elite" alone gets the word and its own colour but no such bar. Colours go by the
  // whole rank regardless of case, so "Boss" finds the boss colour and "BOSS_final" falls back to
  // normal's. Level 0 gives no level text.
  const std::vector<Case> cases = {
      {"elite boss", mon("m1", "Rei", 20, "boss", true, 500, 900), "Elite", Palette::GOLD_BRIGHT, true, "Nv. 20", true},
      {"rank elite without the flag", mon("m2", "Lobo", 5, "elite"), "Elite", {0.6f, 0.2f, 0.9f}, false, "Nv. 5",
       false},
      {"alpha", mon("m3", "Lobo", 3, "alpha", false, 10, 20), "Alpha", {1.0f, 0.5f, 0.0f}, false, "Nv. 3", true},
      {"miniboss takes normal's colour", mon("m4", "Ogro", 9, "miniboss"), "Miniboss", {0.9f, 0.3f, 0.3f}, false, "Nv. 9",
       false},
      {"capitals and underscores", mon("m5", "X", 1, "BOSS_final"), "Boss Final", {0.9f, 0.3f, 0.3f}, false, "Nv. 1",
       false},
      {"empty rank", mon("m6", "Rato", 0, ""), "Normal", {0.9f, 0.3f, 0.3f}, false, "", false},
      {"upper-case rank colour", mon("m7", "Y", 2, "Boss"), "Boss", {1.0f, 0.4f, 0.0f}, false, "Nv. 2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto l = TargetModel::monster_look(&c.m);
    // The look is optional, so this must hold before the lines below dereference it; a failure
    // ends the whole test.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->word, c.word);
    EXPECT_EQ(l->color, c.color);
    EXPECT_EQ(l->elite_bar, c.elite_bar);
    EXPECT_EQ(l->level_text, c.level);
    EXPECT_EQ(l->bar_visible, c.bar);
    EXPECT_EQ(l->id, c.m.id);
  }
  // A dead monster yields no look at all, the same answer as a null pointer, so callers need only
  // one check for nothing to show.
  const TargetMonster dead = mon("m9", "Z", 1, "normal", false, 0, 10, "dead");
  EXPECT_FALSE(TargetModel::monster_look(&dead));
  EXPECT_FALSE(TargetModel::monster_look(nullptr));
}

TEST(TargetModel, OtherKindsAndRecords) {
  struct Case {
    const char* what;
    const char* record;
    const char* word;
    engine::Color color;
    const char* level;
    bool bar;
  };
  // Records always give a look, never an empty optional. The kind picks word and colour; an
  // unknown, absent or mistyped kind leaves the word empty and takes the normal monster's red. A
  // level that is 0, absent or not a number gives no text, and the bar needs a usable maximum: 200
  // shows it, while -1 or the string "9" does not.
  const std::vector<Case> cases = {
      {"player, health unknown", R"({"id":"ana","name":"Ana","level":0,"kind":"player","hp":-1,"max_hp":-1})",
       "Jogador", {0.95f, 0.6f, 0.2f}, "", false},
      {"ally with health", R"({"id":"ally:bob","name":"Bob","level":7,"kind":"ally","hp":50,"max_hp":200})", "Aliado",
       {0.3f, 0.8f, 0.4f}, "Nv. 7", true},
      {"npc", R"({"id":"n","name":"Guarda","level":1,"kind":"npc"})", "NPC", {0.4f, 0.65f, 0.95f}, "Nv. 1", false},
      {"docile", R"({"id":"d","name":"Cervo","kind":"docile"})", "Neutro", {0.95f, 0.85f, 0.3f}, "", false},
      {"unknown kind", R"({"id":"q","name":"?","kind":"ghost"})", "", {0.9f, 0.3f, 0.3f}, "", false},
      {"no fields at all", R"({})", "", {0.9f, 0.3f, 0.3f}, "", false},
      {"fields of the wrong type", R"({"id":5,"name":[1],"level":"x","kind":3,"max_hp":"9"})", "", {0.9f, 0.3f, 0.3f},
       "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto l = TargetModel::record_look(engine::Dict::parse(c.record));
    EXPECT_EQ(l.word, c.word);
    EXPECT_EQ(l.color, c.color);
    EXPECT_EQ(l.level_text, c.level);
    EXPECT_EQ(l.bar_visible, c.bar);
  }
}

TEST(TargetExtrasModel, CacheKeepMarkerAndTargetOfTarget) {
  const auto fx = engine::Dict::parse(R"([{"name":"veneno","kind":"debuff"}])");
  TargetExtrasModel m;
  // Extra data before targeting is shown once the monster is targeted.
  EXPECT_FALSE(m.on_extra("m1", fx, "Ana", true));
  // The call above returned false because m1 was not yet the target, but its data was cached under
  // that id, so targeting needs no second message.
  m.set_target("m1");
  // The name and hit points passed in belong to one known character. The target's target gets a
  // bar only when its name matches, here Ana with 40 of 120.
  auto s = m.shown(false, "Ana", 40, 120);
  EXPECT_EQ(s.target_effects.size(), 1u);
  EXPECT_TRUE(s.tot_visible);
  EXPECT_TRUE(s.tot_bar);
  EXPECT_EQ(s.tot_hp, 40);
  EXPECT_EQ(s.tot_max, 120);

  struct Step {
    const char* what;
    bool has_effects;
    const char* aggro;
    size_t effects;
    const char* tot;
  };
  // The rows run on one model, each starting from the name the row before left: Ana is kept, Bruno
  // replaces her, the empty name clears him. The last row shows that KEEP_TOT preserves a cleared
  // name too, rather than bringing an older one back.
  const std::vector<Step> steps = {
      {"hp with effects keeps the name", true, TargetExtrasModel::KEEP_TOT, 0, "Ana"},
      {"state without effects replaces the name", false, "Bruno", 0, "Bruno"},
      {"an empty name clears it", false, "", 0, ""},
      {"effects again", true, TargetExtrasModel::KEEP_TOT, 1, ""},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.what);
    EXPECT_TRUE(m.on_extra("m1", st.effects ? fx : engine::Dict::array(), st.aggro, st.has_effects));
    s = m.shown(false, "Ana", 40, 120);
    EXPECT_EQ(s.target_effects.size(), st.effects);
    EXPECT_EQ(s.tot_name, st.tot);
    EXPECT_EQ(s.tot_visible, *st.tot != 0);
  }

  m.on_extra("m1", fx, "Bruno", true);
  s = m.shown(false, "Ana", 40, 0);
  EXPECT_TRUE(s.tot_visible);
  EXPECT_FALSE(s.tot_bar);  // another name: no bar
  EXPECT_FALSE(m.shown(true, "Ana", 40, 0).tot_visible);  // never in touch-compact mode
  m.on_extra("m1", fx, "Ana", true);
  // A maximum of 0 is reported as 1, so a fill computed as hit points over maximum never divides
  // by zero.
  EXPECT_EQ(m.shown(false, "Ana", 0, 0).tot_max, 1);

  // Effects of the wrong type read as none.
  m.on_extra("m1", engine::Dict::parse(R"({"x":1})"), TargetExtrasModel::KEEP_TOT, true);
  EXPECT_TRUE(m.shown(false, "Ana", 1, 1).target_effects.empty());

  // Despawning drops the cached entry although m1 is still set as the target, so both its effects
  // and its target's name vanish without a set_target call.
  m.on_despawned("m1");
  EXPECT_EQ(m.entry("m1"), nullptr);
  s = m.shown(false, "Ana", 40, 120);
  EXPECT_FALSE(s.tot_visible);
  EXPECT_TRUE(s.target_effects.empty());
  m.set_target("");
  // With no target the current id is empty as well, so a plain comparison of ids would match here;
  // an empty id must still be refused.
  EXPECT_FALSE(m.on_extra("", fx, "x", true));
}

TEST(TopBarModel, BagCounterDotAndBadge) {
  struct Bag {
    int used;
    const char* text;
    engine::Color color;
  };
  // Text and colour change at fixed points of a 36-slot bag: plain up to 28, gold from 29 to 35,
  // negative when full. Counts outside 0 to 36 are clamped, so 40 reads as full and -3 as empty.
  for (const auto& b : std::vector<Bag>{{28, "28/36", Palette::TEXT},
                                        {29, "29/36", Palette::GOLD_BRIGHT},
                                        {35, "35/36", Palette::GOLD_BRIGHT},
                                        {36, "36/36", Palette::NEGATIVE},
                                        {40, "36/36", Palette::NEGATIVE},  // never past the capacity
                                        {0, "0/36", Palette::TEXT},
                                        {-3, "0/36", Palette::TEXT}}) {
    SCOPED_TRACE(b.used);
    EXPECT_EQ(TopBarModel::bag_text(b.used), b.text);
    EXPECT_EQ(TopBarModel::bag_color(b.used), b.color);
  }
  TopBarModel m;
  // Only a rise reports true: 10 is recorded, 11 reports, 9 does not on the drop or on its repeat,
  // and 12 reports again. Without the silent first call, whatever the bag held at the start would
  // count as new.
  EXPECT_FALSE(m.count_seen(10));  // the first update only records
  EXPECT_TRUE(m.count_seen(11));
  EXPECT_FALSE(m.count_seen(9));
  EXPECT_FALSE(m.count_seen(9));
  EXPECT_TRUE(m.count_seen(12));

  // A single one needs no number, so the badge starts at 2, and it stops at 99 to stay two digits
  // wide.
  for (auto [total, text] : std::vector<std::pair<int, const char*>>{{1, ""}, {2, "2"}, {99, "99"}, {150, "99"}}) {
    SCOPED_TRACE(total);
    EXPECT_EQ(TopBarModel::badge_text(total), text);
  }
}

TEST(TopBarModel, EntriesTooltipsAndDesktopFit) {
  std::vector<std::string> ids;
  for (const auto& e : TopBarModel::ENTRIES()) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"character", "skills", "crafting", "map", "pets", "quests", "friends",
                                           "guild", "ranking", "bestiary", "mail", "settings"}));
  // The indexes below rely on the order checked above: 0 is character, 1 skills, 2 crafting and 11
  // settings. Crafting has no key, so its tooltip has no brackets; Esc appears in the settings
  // tooltip but gives no letter on the button.
  const auto& e = TopBarModel::ENTRIES();
  EXPECT_EQ(TopBarModel::tooltip(e[0]), "Personagem (V)");
  EXPECT_EQ(TopBarModel::tooltip(e[11]), "Configurações (Esc)");
  EXPECT_EQ(TopBarModel::tooltip(e[2]), "Ofícios");
  EXPECT_EQ(TopBarModel::letter(e[0]), "V");
  EXPECT_EQ(TopBarModel::letter(e[11]), "");
  EXPECT_EQ(TopBarModel::name_under(e[1]), "Habilidades");  // from the display names, not "Skills"
  EXPECT_EQ(TopBarModel::name_under(e[11]), "Config.");

  struct Case {
    const char* what;
    float room;
    int side;
    bool word;
  };
  // 12 buttons, a toggle of 90 and a counter of 50: s = (room − 90 − 50 − 18 − 44) / 13.
  const std::vector<Case> cases = {
      {"wide: capped at 44", 1200, 44, true},
      {"exactly 36", 202 + 36 * 13, 36, true},
      {"just under 36: the word goes, the toggle counts 36", 202 + 36 * 13 - 1, 40, false},
      {"narrow: at least 30", 300, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With the word shown, s = (room − 202) / 13. Room 1200 gives 76.8, capped to 44; 670 gives
    // exactly 36, which still keeps the word. At 669 it is 35.9, so the toggle shrinks from 90 to
    // 36 and s becomes (669 − 148) / 13 = 40, larger than one pixel earlier. Room 300 gives 11.7
    // even without the word and is raised to 30.
    const auto f = TopBarModel::desktop_side(c.room, 90, 50, 12);
    EXPECT_EQ(f.side, c.side);
    EXPECT_EQ(f.toggle_word, c.word);
  }
}

// While the pictures are missing each button shows a few letters of its
// name: two buttons whose names start alike must still read apart.
TEST(TopBarModel, EveryButtonShowsItsOwnText) {
  struct Case {
    const char* id;
    const char* face;
  };
  // Mail and settings take three letters because both would read "Co" with two. Character reads
  // "St", since the first letters of its tooltip name, Personagem, would clash with "Pe" for pets.
  const std::vector<Case> cases = {
      {"character", "St"}, {"skills", "Ha"},   {"crafting", "Of"}, {"map", "Ma"},     {"pets", "Pe"},
      {"quests", "Mi"},    {"friends", "Am"},  {"guild", "Gu"},    {"ranking", "Ra"}, {"bestiary", "Be"},
      {"mail", "Cor"},     {"settings", "Con"}, {"bag", "Mo"},
  };
  // Ties the table to the entry list, so adding an entry fails here until it has a row with a face
  // of its own.
  ASSERT_EQ(cases.size(), TopBarModel::ENTRIES().size() + 1) << "every entry and the bag";
  std::set<std::string> faces;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(TopBarModel::face_text(c.id), c.face);
    // The set's insert reports false for a text it already holds, which is how a clash between two
    // buttons shows up.
    EXPECT_TRUE(faces.insert(TopBarModel::face_text(c.id)).second) << "drawn on another button too";
  }
  std::set<std::string> names;
  for (const auto& e : TopBarModel::ENTRIES()) {
    SCOPED_TRACE(e.id);
    EXPECT_TRUE(names.insert(TopBarModel::name_under(e)).second) << "named like another button";
  }
  EXPECT_EQ(TopBarModel::face_text("unknown"), "");
}

// Each button's picture is its own, and the art table of tools/fetch-art
// makes every one of them (a new entry without a row would stay text).
TEST(TopBarModel, EveryButtonHasAPictureTheArtTableMakes) {
  std::ifstream in("tools/art/art_map.json");
  ASSERT_TRUE(in) << "run from the source folder";
  // Reads the whole file into a string; the empty braces stand for the end-of-stream iterator.
  const auto table = engine::parse_object(std::string(std::istreambuf_iterator<char>(in), {}));
  // Both parts must hold before the loop, since it looks up "icons" in the parsed table for every
  // id.
  ASSERT_TRUE(table && table->contains("icons"));
  // The bag is a button but not one of ENTRIES, so it is added by hand.
  std::vector<std::string> ids{"bag"};
  for (const auto& e : TopBarModel::ENTRIES()) ids.emplace_back(e.id);
  std::set<std::string> paths;
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    const std::string path = TopBarModel::icon_path(id);
    EXPECT_TRUE(paths.insert(path).second) << "shared with another button";
    // The keys under "icons" are full picture paths, so the path from icon_path must match one
    // exactly, folder and extension included.
    EXPECT_TRUE(table->at("icons").contains(path)) << path;
  }
  EXPECT_EQ(TopBarModel::icon_path("bag"), "assets/ui/kit/menu_equipment.png");
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// The feed never holds a dead or nameless monster, and tells of a cleared
// target only when there was one.
TEST(TargetFeed, DeadMonstersAreNoTargetAndClearingNothingIsSilent) {
  TargetFeed feed;
  int changes = 0;
  feed.target_changed.connect([&](const TargetRecord&) { ++changes; });
  feed.clear_target();
  EXPECT_EQ(changes, 0);
  TargetMonster m;
  m.id = "m1";
  m.monster_name = "Lobo";
  feed.select_monster(m);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(feed.current_id(), "m1");
  struct Case {
    const char* what;
    const char* id;
    const char* state;
  };
  // The nameless case is the one with an empty id; its display name is still Lobo, copied from m,
  // so it is the id that decides.
  for (const Case c : {Case{"dead", "m2", "dead"}, Case{"nameless", "", "idle"}}) {
    SCOPED_TRACE(c.what);
    // Selecting the living monster again gives each case a held target to lose. The count is taken
    // afterwards, so only the signal caused by the bad monster is measured: exactly one.
    feed.select_monster(m);
    const int before = changes;
    TargetMonster bad = m;
    bad.id = c.id;
    bad.state = c.state;
    feed.select_monster(bad);
    EXPECT_TRUE(feed.record().empty());
    EXPECT_EQ(changes, before + 1) << "the held target is let go";
  }
  int released = 0;
  feed.target_released.connect([&] { ++released; });
  const int before = changes;
  // Releasing tells target_released even with nothing held, unlike target_changed, which stays
  // silent; listeners of the release signal can't assume there was a target.
  feed.release_target();
  EXPECT_EQ(changes, before) << "nothing held: nothing to tell";
  EXPECT_EQ(released, 1);
}

}  // namespace
}  // namespace client
