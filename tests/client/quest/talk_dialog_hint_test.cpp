/*
 * Tests the rules under the quest client without building its scene: whom to talk to, how dialogue
 * lines advance and where the box sits, and when a hint is shown. Time, positions and screen sizes
 * are passed in as plain values, so limits can be hit exactly. Only the hint file tests touch the
 * disk, in a directory of their own, because remembering a hint across a restart goes through
 * load_file and save_file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/quest/dialog_model.h"
#include "client/quest/hint_book.h"
#include "client/quest/quest_book.h"
#include "client/quest/talk_targeting.h"
#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"

namespace client {
namespace {

engine::Dict J(const char* text) { return *engine::parse_json(text); }

// Names four NPCs and leaves "nameless" out, so that one is never a candidate whatever its marker
// says.
QuestBook book_with(const char* markers) {
  QuestBook b;
  engine::Dict msg = J(R"({"npcs":{"near":"Perto","far":"Longe","shop":"Loja","edge":"Borda"}})");
  msg["markers"] = J(markers);
  b.apply_list(msg);
  return b;
}

// A mark that counts beats distance: far at 100 px wins over near at 40. A dim mark does not
// count, and between two counting marks the nearer wins.
TEST(TalkTargeting, ChoosesTheMarkedOneUnlessDim) {
  const engine::Vector2 player(0, 0);
  // The shop at 5 px and the nameless one at 1 px are the closest, so an answer of near proves
  // they were filtered out and not merely outranked.
  std::vector<TalkNpc> npcs = {{"far", {100, 0}}, {"near", {40, 0}}, {"shop", {5, 0}, true}, {"nameless", {1, 0}}};
  struct Case {
    const char* name;
    const char* markers;
    const char* chosen;
    const char* marked;
  } cases[] = {
      {"farther one offers a quest", R"({"far":"!"})", "far", "far"},
      {"farther one dim", R"({"far":"?-"})", "near", ""},
      {"no marks", R"({})", "near", ""},
      {"shop and unnamed skipped even when marked", R"({"shop":"!","nameless":"!"})", "near", ""},
      {"both marked: nearer", R"({"far":"?","near":"!"})", "near", "near"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestBook b = book_with(c.markers);
    TalkChoice t = choose_talk(npcs, player, b);
    EXPECT_EQ(t.chosen(), c.chosen);
    // nearest_marked stays empty when the choice was made by distance alone, which tells the two
    // reasons apart.
    EXPECT_EQ(t.nearest_marked, c.marked);
  }
}

// Two distances are in play: player to NPC, and click to a point 26 px above the NPC's position.
// At y -56 the click is 30 px off and still hits, at -57 it is 31 and misses; touch widens this to
// 48, so -74 hits and -75 does not.
TEST(TalkTargeting, ReachOfPromptAndClick) {
  QuestBook b = book_with(R"({"edge":"!"})");
  const engine::Vector2 player(0, 0);
  struct Case {
    const char* name;
    float npc_x;
    engine::Vector2 click;
    bool touch;
    bool prompt;
    TalkClick::Kind click_kind;
  } cases[] = {
      {"exactly 120: no prompt, a click talks", 120, {120, -26}, false, false, TalkClick::Kind::Talk},
      {"119: prompt", 119, {119, -26}, false, true, TalkClick::Kind::Talk},
      {"121: too far", 121, {121, -26}, false, false, TalkClick::Kind::TooFar},
      {"click 30 px from the body hits", 100, {100, -56}, false, true, TalkClick::Kind::Talk},
      {"click 31 px misses", 100, {100, -57}, false, true, TalkClick::Kind::None},
      {"touch reaches 48 px", 100, {100, -74}, true, true, TalkClick::Kind::Talk},
      {"touch 49 px misses", 100, {100, -75}, true, true, TalkClick::Kind::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TalkNpc> npcs = {{"edge", {c.npc_x, 0}}};
    // The prompt stops short of 120 px while a click talks at 120 inclusive, so the first row has
    // no prompt and still talks.
    EXPECT_EQ(!choose_talk(npcs, player, b).chosen().empty(), c.prompt);
    TalkClick k = click_talk(npcs, player, c.click, c.touch, b);
    EXPECT_EQ(k.kind, c.click_kind);
    // The id is meaningful only for a hit, including one that is too far.
    if (k.kind != TalkClick::Kind::None) {
      EXPECT_EQ(k.npc_id, "edge");
    }
  }
  EXPECT_EQ(talk_prompt_text(false), "[F] Falar");
  EXPECT_EQ(talk_prompt_text(true), "Toque para falar");
}

// The boost undoes the scene tint channel by channel as 1 / tint, capped at 3. For 0.2, 0.4 and
// 0.5 that gives 5 cut to 3, then 2.5 and 2. No tint leaves the colour alone.
TEST(TalkTargeting, NightBoost) {
  struct Case {
    const char* name;
    std::optional<engine::Color> tint;
    float r, g, b;
  } cases[] = {
      {"no tint", std::nullopt, 1, 1, 1},
      {"day", engine::Color(1, 1, 1), 1, 1, 1},
      {"dusk", engine::Color(0.5f, 0.5f, 1), 2, 2, 1},
      {"night capped at 3", engine::Color(0.2f, 0.4f, 0.5f), 3, 2.5f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Color k = night_boost(c.tint);
    EXPECT_NEAR(k.r, c.r, 1e-4);
    EXPECT_NEAR(k.g, c.g, 1e-4);
    EXPECT_NEAR(k.b, c.b, 1e-4);
  }
}

// An advance counts once 250 ms have passed since the last accepted one: after 1000, 1100 is
// ignored and 1250 is taken. Escape jumps to the last line before the debounce is judged, so at
// 1249 it closes nothing but leaves index 2, and the next accepted advance closes.
TEST(DialogModel, AdvancesWithDebounceAndEscape) {
  using A = DialogModel::Advance;
  struct Step {
    int64_t at_ms;
    bool escape;
    A result;
    size_t index;
    bool open;
    const char* button;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"three lines",
       {{1000, false, A::Next, 1, true, "Continuar"},
        {1100, false, A::Ignored, 1, true, "Continuar"},
        {1250, false, A::Next, 2, true, "Fechar"},
        {1500, false, A::Closed, 2, false, ""}}},
      {"escape closes at once", {{1000, true, A::Closed, 2, false, ""}}},
      {"escape inside the debounce closes on the next advance",
       {{1000, false, A::Next, 1, true, "Continuar"},
        {1249, true, A::Ignored, 2, true, "Fechar"},
        {1600, false, A::Closed, 2, false, ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogModel d;
    d.open({"a", "b", "c"});
    EXPECT_EQ(d.line(), "a");
    EXPECT_EQ(d.button_text(), "Continuar");
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.at_ms);
      EXPECT_EQ(d.advance(s.at_ms, s.escape), s.result);
      EXPECT_EQ(d.is_open(), s.open);
      // Index and button are compared only while the box is open; the values in the closing rows
      // are not checked.
      if (s.open) {
        EXPECT_EQ(d.index(), s.index);
        EXPECT_EQ(d.button_text(), s.button);
      }
    }
  }
}

// Entries that are not strings are dropped, and an empty name becomes three dots. Opening with no
// lines leaves the model closed, and advancing it then is ignored rather than reported as closed.
TEST(DialogModel, LinesNameAndLayout) {
  EXPECT_TRUE(DialogModel::lines_of(J(R"({"lines":[]})")).empty());
  EXPECT_EQ(DialogModel::lines_of(J(R"({"lines":["a",3,null,"b"]})")), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(DialogModel::name_of(J(R"({"name":""})")), "...");
  DialogModel one;
  one.open({"só"});
  EXPECT_EQ(one.button_text(), "Fechar");
  DialogModel none;
  none.open({});
  EXPECT_FALSE(none.is_open());
  EXPECT_EQ(none.advance(0), DialogModel::Advance::Ignored);

  // Width is at most 720 with 16 px kept on each side, so 600 gives 568. Height is the content but
  // at least 140. The bottom gap is 150, or 8 in mobile mode or below 480 px of height: 720 - 150
  // - 140 = 430, and 479 - 8 - 140 = 331.
  struct Case {
    const char* name;
    engine::Vector2 screen;
    float content;
    bool mobile;
    engine::Rect2 rect;
  } cases[] = {
      {"desktop", {1280, 720}, 100, false, {280, 430, 720, 140}},
      {"narrow", {600, 720}, 180, false, {16, 390, 568, 180}},
      {"low screen", {960, 479}, 100, false, {120, 331, 720, 140}},
      {"480 high keeps 150", {960, 480}, 100, false, {120, 190, 720, 140}},
      {"mobile mode", {960, 540}, 100, true, {120, 392, 720, 140}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Rect2 r = dialog_rect(c.screen, c.content, c.mobile);
    EXPECT_FLOAT_EQ(r.position.x, c.rect.position.x);
    EXPECT_FLOAT_EQ(r.position.y, c.rect.position.y);
    EXPECT_FLOAT_EQ(r.size.x, c.rect.size.x);
    EXPECT_FLOAT_EQ(r.size.y, c.rect.size.y);
  }
  EXPECT_EQ(dialog_tip(true), "toque para continuar");
  EXPECT_EQ(dialog_tip(false), "F / Enter para continuar");
}

// Gives each test an empty user directory. The process id in the name keeps parallel runs apart,
// and a leftover directory of the same name is removed first.
class HintFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    _dir = std::filesystem::temp_directory_path() / ("quest_hints_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    _guard = std::make_unique<engine::user_dir::ScopedOverride>(_dir.string());
  }
  void TearDown() override {
    // The override ends before the directory it points to is deleted.
    _guard.reset();
    std::filesystem::remove_all(_dir);
  }
  std::filesystem::path _dir;
  std::unique_ptr<engine::user_dir::ScopedOverride> _guard;
};

// The inner block ends the first book's life, so the second can know about the hint only through
// the file.
TEST_F(HintFiles, ShownOncePerCharacterAcrossARestart) {
  {
    HintBook first;
    first.load_file();
    ASSERT_TRUE(first.queue("Ana", "q1", "Use F"));
    // Taking the hint is what records it as shown, under the character and quest joined by a
    // colon; queueing alone does not.
    auto h = first.take();
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->key, "Ana:q1");
    first.save_file();
  }
  HintBook after;
  after.load_file();
  struct Case {
    const char* name;
    const char* character;
    const char* quest;
    const char* text;
    bool queued;
  } cases[] = {
      {"same character after restart", "Ana", "q1", "Use F", false},
      {"another character", "Bia", "q1", "Use F", true},
      {"empty text", "Ana", "q2", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(after.queue(c.character, c.quest, c.text), c.queued);
  }
  // Bia's hint was queued but not taken, so it is absent from the saved text and would be offered
  // again after a restart.
  EXPECT_EQ(after.save_text(), R"({"Ana:q1":true})");
}

// A hints file that cannot be read whole is said so once in the log, with
// what was kept; one larger than the settings file's cap is not read at all.
TEST_F(HintFiles, AnUnreadableFileIsLoggedWithWhatWasKept) {
  struct Case {
    const char* why;
    std::string text;
    const char* logged;  // nullptr: nothing
    std::string saved;
  } cases[] = {
      {"a fair file", R"({"Ana:q1":true})", nullptr, R"({"Ana:q1":true})"},
      {"truncated", R"({"Ana:q1":tr)", "não é um objeto JSON", "{}"},
      {"garbage", "\x01\x02lixo", "não é um objeto JSON", "{}"},
      {"an array", "[1,2]", "não é um objeto JSON", "{}"},
      {"wrongly typed entries", R"({"Ana:q1":true,"Ana:q2":"sim","Ana:q3":7,"Bia:q1":false})",
       "2 entradas ignoradas, 1 mantidas", R"({"Ana:q1":true})"},
      {"over the cap", "{\"Ana:q1\":true}" + std::string(engine::ConfigFile::MAX_FILE_BYTES, ' '), "ilegível", "{}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(engine::files::write_atomic(engine::user_dir::path(HINTS_FILE), c.text).ok);
    // A new capture per row keeps one load's messages from being counted in the next.
    engine::LogCapture logs;
    HintBook b;
    b.load_file();
    EXPECT_EQ(b.save_text(), c.saved);
    if (c.logged) {
      EXPECT_EQ(logs.count(c.logged), 1u) << logs.joined();
      // The total is checked too, so a second message with other wording would fail as well.
      EXPECT_EQ(logs.entries().size(), 1u) << logs.joined();
    } else {
      EXPECT_TRUE(logs.entries().empty()) << logs.joined();
    }
  }
  // The last row's file is removed to reach the case of no file, which must stay silent, unlike an
  // unreadable one.
  std::filesystem::remove(engine::user_dir::path(HINTS_FILE));
  engine::LogCapture logs;
  HintBook none;
  none.load_file();
  EXPECT_TRUE(logs.entries().empty()) << "a first start has no file and nothing to say";
}

// Only one hint can be pending. Queueing q2 replaces q1, which was never taken, so it does not
// count as shown and can be queued again later.
TEST(HintBook, PendingIsReplacedByANewerHintAndBadFilesReadEmpty) {
  HintBook b;
  EXPECT_TRUE(b.queue("Ana", "q1", "um"));
  EXPECT_FALSE(b.queue("Ana", "q1", "um"));  // already pending
  EXPECT_TRUE(b.queue("Ana", "q2", "dois"));
  auto h = b.take();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->quest_id, "q2");
  EXPECT_FALSE(b.take());
  EXPECT_FALSE(b.shown("Ana:q1"));
  // Text that is empty, truncated or not an object leaves an empty book, which saves as an empty
  // object and not as an empty string.
  for (const char* bad : {"", "[1,2]", "not json", "{\"a\":"}) {
    SCOPED_TRACE(bad);
    HintBook f;
    f.load(bad);
    EXPECT_EQ(f.save_text(), "{}");
  }
}

// The toast fades in over 0.25 s, so 0.125 gives half, is still full at 6.0 and back to half at
// 6.45. No value, as opposed to alpha 0, means its time is over; at t = 0 it is transparent but
// alive.
TEST(HintBook, ToastFadeAndSurvival) {
  struct Fade {
    double t;
    std::optional<float> alpha;
  } fades[] = {{0, 0.0f}, {0.125, 0.5f}, {0.25, 1.0f}, {6.0, 1.0f}, {6.45, 0.5f}, {6.66, std::nullopt}};
  for (const auto& f : fades) {
    SCOPED_TRACE(f.t);
    auto a = hint_toast_alpha(f.t);
    ASSERT_EQ(a.has_value(), f.alpha.has_value());
    if (a) {
      EXPECT_NEAR(*a, *f.alpha, 1e-4);
    }
  }
  // The toast lives only while its quest is in the list with no progress and not ready to hand in;
  // any of the three changes removes it.
  struct Case {
    const char* name;
    const char* quests;
    bool survives;
  } cases[] = {
      {"untouched", R"([{"id":"q"}])", true},
      {"progress made", R"([{"id":"q","progress":1}])", false},
      {"ready", R"([{"id":"q","status":2}])", false},
      {"gone", R"([{"id":"other"}])", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hint_toast_survives("q", J(c.quests)), c.survives);
  }
}

}  // namespace
}  // namespace client
