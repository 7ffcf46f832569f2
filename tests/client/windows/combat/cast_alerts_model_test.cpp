/*
 * Feeds cast events to the alerts model and reads back its cast bar and toast at chosen moments.
 * The hero and the monsters share a single bar, so many cases are about who owns it and when it is
 * free again. Each event and each query carries its own time in milliseconds, so phases, progress
 * and fading are checked without waiting. The layout and the skill name lookup are static
 * functions tested apart from that state.
 */
#include "client/windows/combat/cast_alerts_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;
using M = CastAlertsModel;
using Phase = M::Phase;

// The flags go by position, so their order matters: the first stands for the new mobile HUD, the
// second says that the monster concerns the hero. The rift case below sets the last two as well.
const M::MobContext CONCERNS{false, true, false, false};

// A null name leaves the key out of the message altogether, which is how the fallback to the skill
// id "slam" is reached.
Dict mob_start(const char* mob, const char* name, int cast_ms, const char* element = "") {
  Dict d{{"mobId", mob}, {"castMs", cast_ms}, {"element", element}, {"skillId", "slam"}};
  if (name) d["name"] = name;
  return d;
}

// The bar stays taken for 250 ms of fading after the own cast. Ended at 500 it is busy at 600 and
// free at 760; left to run its full 1000 it is free at 1300.
TEST(CastAlertsModel, MonsterCastsDuringTheOwnBarAreIgnoredToastIncluded) {
  struct Case {
    const char* name;
    int64_t mob_at_ms;     // after the own 1 s cast began
    bool own_success;      // the own cast ends (at 500 ms) with success
    bool shown;
  };
  const std::vector<Case> cases = {
      {"while filling", 300, false, false},
      {"while its fade runs", 600, true, false},
      {"after the fade", 760, true, true},
      {"after the fill's own end and fade", 1300, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts far from zero, so that a time wrongly treated as counted from zero would show up.
    engine::FakeClock clock(1'000'000);
    auto now = [&clock] { return static_cast<int64_t>(clock.ticks_msec()); };
    const int64_t t0 = now();
    M m;
    ASSERT_TRUE(m.on_player_cast_started("Bola de Fogo", 1000, now()));
    if (c.own_success) {
      clock.advance_msec(500);
      m.on_player_cast_ended(true, "", now());
    }
    // Advances by what is left until the monster's cast: 600 - 500 = 100 after an early end. The
    // difference is cast to unsigned, so with own_success a case's mob_at_ms must not be below
    // 500.
    clock.advance_msec(static_cast<uint64_t>(t0 + c.mob_at_ms - now()));
    EXPECT_EQ(m.on_mob_cast("mob_cast_start", mob_start("9", "Rugido", 800), CONCERNS, now()), c.shown);
    EXPECT_EQ(m.toast(now()).alpha > 0, c.shown);
    EXPECT_EQ(m.owner(), c.shown ? "9" : "player");
  }
}

TEST(CastAlertsModel, MonsterCastsThatDoNotConcernTheHeroAreIgnored) {
  struct Case {
    const char* name;
    M::MobContext ctx;
    const char* type;
    bool bar;
  };
  // The lock is refused although its monster concerns the hero, so the message type is checked
  // apart from the context.
  const std::vector<Case> cases = {
      {"concerns", CONCERNS, "mob_cast_start", true},
      {"new mobile hud", {true, true, false, false}, "mob_cast_start", false},
      {"unknown or unrelated monster", {false, false, false, false}, "mob_cast_start", false},
      {"a lock", CONCERNS, "mob_cast_lock", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    EXPECT_EQ(m.on_mob_cast(c.type, mob_start("4", "Rugido", 900), c.ctx, 0), c.bar);
    EXPECT_EQ(m.bar(10).phase, c.bar ? Phase::FILLING : Phase::HIDDEN);
  }
}

// The two parts depend on different fields: a cast time gives a bar, a name gives a toast. A
// nameless cast still gets a bar, labelled with its skill id, and the element "none" is coloured
// like no element at all.
TEST(CastAlertsModel, NameAndTimeDecideBarAndToast) {
  struct Case {
    const char* name;
    Dict msg;
    bool bar, toast;
    const char* text;
    engine::Color color;
  };
  const std::vector<Case> cases = {
      {"name without time", mob_start("1", "Rugido", 0), false, true, "", Palette::XP_GOLD},
      {"time without name", mob_start("1", nullptr, 1200), true, false, "slam", Palette::XP_GOLD},
      {"element colour", mob_start("1", "Chama", 1200, "fire"), true, true, "Chama", Palette::element_color("fire")},
      {"element none", mob_start("1", "Golpe", 1200, "none"), true, true, "Golpe", Palette::XP_GOLD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    m.on_mob_cast("mob_cast_start", c.msg, CONCERNS, 0);
    const auto bar = m.bar(100);
    EXPECT_EQ(bar.phase != Phase::HIDDEN, c.bar);
    EXPECT_FALSE(bar.icon);
    if (c.bar) {
      EXPECT_EQ(bar.text, c.text);
      EXPECT_EQ(bar.color, c.color);
      EXPECT_NEAR(bar.progress, 100.0 / 1200.0, 1e-9);
    }
    EXPECT_EQ(m.toast(100).alpha > 0, c.toast);
    if (c.toast) {
      // The toast's colour is the halfway mix of the bar's expected colour and the toast gold.
      EXPECT_EQ(m.toast(100).color, c.color.lerp(M::TOAST_GOLD, 0.5f));
    }
  }
  M m;
  m.on_mob_cast("mob_cast_start", mob_start("1", "Rugido", 0), CONCERNS, 0);
  // The toast is still full at 1400, half gone at 1650 and out at 1900, which matches an even fade
  // of 500 ms.
  EXPECT_EQ(m.toast(1400).alpha, 0.0 + 1.0);
  EXPECT_NEAR(m.toast(1650).alpha, 0.5, 1e-9);
  EXPECT_EQ(m.toast(1900).alpha, 0.0);
  M rift;
  // The same message that raised a toast above raises none in this context, although the monster
  // concerns the hero.
  rift.on_mob_cast("mob_cast_start", mob_start("1", "Rugido", 0), {false, true, true, true}, 0);
  EXPECT_EQ(rift.toast(10).alpha, 0.0);
}

TEST(CastAlertsModel, APlayerCastTakesTheBarFromAMonster) {
  M m;
  m.on_mob_cast("mob_cast_start", mob_start("5", "Rugido", 3000), CONCERNS, 0);
  ASSERT_TRUE(m.on_player_cast_started("Cura", 1000, 100));
  EXPECT_EQ(m.owner(), "player");
  // The monster's end arrives after the player took the bar, so it must leave the player's cast
  // running.
  m.on_mob_cast("mob_cast_end", Dict{{"mobId", 5}}, CONCERNS, 200);
  EXPECT_EQ(m.bar(200).phase, Phase::FILLING);
  EXPECT_EQ(m.bar(200).text, "Cura");
  EXPECT_TRUE(m.bar(200).icon);
  // A cast without duration is refused and leaves the running one untouched.
  EXPECT_FALSE(m.on_player_cast_started("Nada", 0, 300));
  EXPECT_EQ(m.bar(300).text, "Cura");

  // A successful own end while a monster's cast is on the bar changes nothing.
  M mob;
  mob.on_mob_cast("mob_cast_start", mob_start("5", "Rugido", 3000), CONCERNS, 0);
  mob.on_player_cast_ended(true, "", 100);
  EXPECT_EQ(mob.bar(100).phase, Phase::FILLING);
  // Cancelled at 200, the bar fades for 250 ms and so is gone at exactly 450.
  mob.on_mob_cast("mob_cast_cancel", Dict{{"mobId", "5"}}, CONCERNS, 200);
  EXPECT_EQ(mob.bar(200).phase, Phase::FADING);
  EXPECT_EQ(mob.bar(450).phase, Phase::HIDDEN);
}

// Progress stops where the cast failed: 500 of 2000 ms is 0.25 at each moment asked. The bar is
// red until 1000, fades from there and is hidden at 1250. A reason the model does not know reads
// as a plain "Cancelado".
TEST(CastAlertsModel, AFailedCastFreezesRedForHalfASecond) {
  struct Case {
    const char* reason;
    const char* text;
  };
  const std::vector<Case> cases = {{"moved", "Cancelado: você se moveu"}, {"cancelled", "Cancelado"},
                                   {"control", "Interrompido"}, {"dead", "Interrompido"}, {"whatever", "Cancelado"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    M m;
    m.on_player_cast_started("Bola", 2000, 0);
    m.on_player_cast_ended(false, c.reason, 500);
    for (int64_t t : {500, 700, 999}) {
      SCOPED_TRACE(t);
      const auto b = m.bar(t);
      EXPECT_EQ(b.phase, Phase::FAILED);
      EXPECT_EQ(b.text, c.text);
      EXPECT_EQ(b.color, M::FAILED_RED);
      EXPECT_DOUBLE_EQ(b.progress, 0.25);
    }
    EXPECT_EQ(m.bar(1100).phase, Phase::FADING);
    EXPECT_EQ(m.bar(1250).phase, Phase::HIDDEN);
  }
}

// The bar is centred: (1280 - 260) / 2 = 510, and (960 - 220) / 2 = 370 when compact. Its top lies
// 128 px above the window's bottom edge, or 112 when compact. A badge in the way lifts it by 24,
// from 592 to 568. The last badge ends at x 471, well short of the bar at 510, yet still counts
// because the icon's area is included.
TEST(CastAlertsModel, LayoutByWindowAndBadge) {
  struct Case {
    const char* name;
    bool compact;
    engine::Vector2 window;
    std::optional<engine::Rect2> badge;
    engine::Rect2 bar;
    int font;
    float toast_top;
  };
  const std::vector<Case> cases = {
      {"desktop", false, {1280, 720}, std::nullopt, {510, 592, 260, 20}, 26, 176},
      {"under 600 px", false, {800, 560}, std::nullopt, {270, 432, 260, 20}, 18, 96},
      {"compact", true, {960, 540}, std::nullopt, {370, 428, 220, 20}, 18, 46},
      {"a badge under the bar", false, {1280, 720}, engine::Rect2(600, 600, 40, 40), {510, 568, 260, 20}, 26, 176},
      {"a badge far away", false, {1280, 720}, engine::Rect2(10, 10, 40, 40), {510, 592, 260, 20}, 26, 176},
      {"a badge touching the icon's area when grown", false, {1280, 720}, engine::Rect2(441, 600, 30, 30),
       {510, 568, 260, 20}, 26, 176},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto l = M::layout(c.compact, c.window, c.badge);
    EXPECT_EQ(l.bar, c.bar);
    EXPECT_EQ(l.toast_font, c.font);
    EXPECT_EQ(l.toast_top, c.toast_top);
  }
}

TEST(CastAlertsModel, SkillNamesFromTheCachedListLastMatchWins) {
  // The bare 3 is not a record and has to be passed over without ending the search; the later
  // fireball then wins, which its rank shows.
  const Dict skills = Dict::array({Dict{{"id", "fireball"}, {"name", "A"}}, 3, Dict{{"id", "fireball"}, {"name", "B"}, {"rank", 2}}});
  const auto [name, record] = M::skill_for("fireball", skills);
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(record.value("rank", 0), 2);
  // An unknown id serves as its own name, and the record holds nothing but that id, so callers
  // still get something to show.
  const auto [raw, only_id] = M::skill_for("unknown_skill", skills);
  EXPECT_EQ(raw, "unknown_skill");
  EXPECT_EQ(only_id, (Dict{{"id", "unknown_skill"}}));
}

}  // namespace
}  // namespace client
