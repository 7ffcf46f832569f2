/*
 * Checks the death window's rules on the model alone, with no widgets: records of deaths, refusals
 * and respawns go in, and texts, a state, a grey amount and a result to act on come out. on_died
 * opens the model, wait turns the modal into the waiting state, and on_respawn closes it; on_error
 * closes it or keeps it open, depending on the reason. Time is handed in as milliseconds with the
 * calls that need it, so tests use a FakeClock or plain numbers and never sleep. Most tests are
 * tables whose case name is put in the failure trace.
 */
#include "client/windows/combat/death_window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;
using M = DeathWindowModel;

// The model does not read this clock itself, so each query in a test has to be given the current
// value again.
int64_t now(const engine::FakeClock& c) { return static_cast<int64_t>(c.ticks_msec()); }

TEST(DeathWindowModel, TheCountdownRoundsUpThenOffersTheStatue) {
  struct Step {
    // Counted from the step before, not from the death: 0 + 1000 + 1000 + 999 + 1 reaches exactly
    // 3000 ms in the first case.
    uint64_t after_ms;
    const char* respawn;
    const char* banner;
    bool enabled;
  };
  struct Case {
    const char* name;
    Dict msg;
    std::vector<Step> steps;
  };
  // Remaining time is rounded up to whole seconds, so 2001 ms shows 3 s and the last single
  // millisecond still shows 1 s; the button unlocks only at zero. In the options list the number 5
  // and the mode "here" are passed over, and of the two village entries the later one gives the
  // name. That name goes on the modal's button but not on the banner.
  const std::vector<Case> cases = {
      {"3000 ms",
       Dict{{"respawnDelayMs", 3000}},
       {{0, "Ressuscitar em 3s", "Ressuscitar em 3s", false},
        {1000, "Ressuscitar em 2s", "Ressuscitar em 2s", false},
        {1000, "Ressuscitar em 1s", "Ressuscitar em 1s", false},
        {999, "Ressuscitar em 1s", "Ressuscitar em 1s", false},
        {1, "Ressuscitar na estátua", "Ressuscitar na estátua", true}}},
      {"2001 ms shows 3 s", Dict{{"respawnDelayMs", 2001}}, {{0, "Ressuscitar em 3s", "Ressuscitar em 3s", false}}},
      {"no delay field: 3 s", Dict::object(), {{0, "Ressuscitar em 3s", "Ressuscitar em 3s", false}}},
      {"village on the modal button only",
       Dict{{"respawnDelayMs", 0},
            {"options", Dict::array({Dict{{"mode", "village"}, {"village", "x"}}, 5,
                                     Dict{{"mode", "village"}, {"village", "vale_sombrio"}}, Dict{{"mode", "here"}}})}},
       {{0, "Ressuscitar na estátua\n(vila Vale Sombrio)", "Ressuscitar na estátua", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clock starts far from zero, so a model that took the delay for an absolute time would be
    // ready at once and fail the first step.
    engine::FakeClock clock(7'000'000);
    M m;
    m.on_died(c.msg, now(clock));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      clock.advance_msec(c.steps[i].after_ms);
      EXPECT_EQ(m.buttons(now(clock)), (M::Buttons{c.steps[i].respawn, c.steps[i].banner, c.steps[i].enabled}));
    }
  }
}

TEST(DeathWindowModel, CauseAndPenaltyTexts) {
  struct Case {
    const char* name;
    Dict msg;
    const char* cause;
    const char* penalty;
  };
  // An empty killer counts as none, and the "cause" field does not reach the text. Each loss gets
  // its own line, and a loss that is absent gets no line at all. Gold is split by hundreds: 12050
  // = 1 * 10000 + 20 * 100 + 50, so 1 ouro 20 prata 50 cobre, and units that are zero are left
  // out, as 5 shows.
  const std::vector<Case> cases = {
      {"nothing", Dict::object(), "Você foi derrotado.", "Nenhuma penalidade."},
      {"empty killer", Dict{{"killer", ""}, {"cause", "fall"}}, "Você foi derrotado.", "Nenhuma penalidade."},
      {"killer and losses", Dict{{"killer", "Lobo [Alfa]"}, {"xpLost", 120}, {"goldLost", 12050}},
       "Você foi derrotado por Lobo [Alfa].", "Você perdeu 120 de experiência.\nVocê perdeu 1 ouro 20 prata 50 cobre."},
      {"gold only", Dict{{"goldLost", 5}}, "Você foi derrotado.", "Você perdeu 5 cobre."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    // Time 0 will do, because cause, penalty and state are read without a time.
    m.on_died(c.msg, 0);
    EXPECT_EQ(m.cause(), c.cause);
    EXPECT_EQ(m.penalty(), c.penalty);
    EXPECT_EQ(m.state(), M::State::MODAL);
  }
}

TEST(DeathWindowModel, VillageNamesAreWordsInTitleCase) {
  struct Case {
    const char* raw;
    const char* shown;
  };
  // Words break at underscores and where a small letter meets a capital. A run of capitals stays
  // one word, and empty pieces from doubled or outer underscores vanish, so "_a__b_" gives "A B".
  for (const Case& c : std::vector<Case>{{"vale_sombrio", "Vale Sombrio"}, {"VALE_SOMBRIO", "Vale Sombrio"},
                                         {"valeSombrio", "Vale Sombrio"}, {"porto", "Porto"}, {"_a__b_", "A B"}}) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(M::village_name(c.raw), c.shown);
  }
}

TEST(DeathWindowModel, RefusalsByReason) {
  struct Case {
    const char* name;
    Dict msg;
    bool closes;
    const char* message;
    // nullptr where the refusal closes the window and there is no button text left to check.
    const char* button_after_half_s;
  };
  // A refusal at 10000 with 1500 ms left runs to 11500, so at 10500 there are 1000 ms to go and
  // the button shows 1 s. Without a time the model uses a fallback of its own that also shows 1 s
  // at that moment. "not_dead" closes the window without a message, while an unknown reason leaves
  // a message and the button still usable.
  const std::vector<Case> cases = {
      {"too soon", Dict{{"reason", "too_soon"}, {"remainingMs", 1500}}, false, "", "Ressuscitar em 1s"},
      {"too soon without time", Dict{{"reason", "too_soon"}}, false, "", "Ressuscitar em 1s"},
      {"not dead", Dict{{"reason", "not_dead"}}, true, "", nullptr},
      {"other", Dict{{"reason", "busy"}}, false, "Não foi possível ressuscitar agora.", "Ressuscitar na estátua"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    // With no delay the button is ready before the refusal, so a countdown seen afterwards can
    // only come from on_error.
    m.on_died(Dict{{"respawnDelayMs", 0}}, 10'000);
    EXPECT_EQ(m.on_error(c.msg, 10'000), c.closes);
    EXPECT_EQ(m.open(), !c.closes);
    EXPECT_EQ(m.message(), c.message);
    if (c.button_after_half_s) {
      EXPECT_EQ(m.buttons(10'500).respawn, c.button_after_half_s);
    }
  }
}

TEST(DeathWindowModel, RespawnAndRevival) {
  const engine::Vector2 body(300, 400);
  struct Case {
    const char* name;
    Dict msg;
    // True when the hero is inside an interior: the coordinates in the message are then not
    // applied.
    bool inside;
    const char* notice;  // nullptr: none
    bool important;
    bool moves;
    engine::Vector2 to;
  };
  // The percentage is hp over maxHp, 50 / 200 = 25%, and 100% when no maximum is sent. Square
  // brackets in the reviver's name become [lb] and [rb], so a name cannot open a markup tag in the
  // notice. A missing coordinate is taken from the body: x = 10 alone moves to (10, 400). An empty
  // record still closes the window, with no notice and no move.
  const std::vector<Case> cases = {
      {"revival", Dict{{"mode", "revive"}, {"hp", 50}, {"maxHp", 200}, {"by", "Ana"}}, false,
       "Você foi ressuscitado por Ana (vida 25%)", true, false, {}},
      {"revival with xp back", Dict{{"mode", "revive"}, {"hp", 50}, {"maxHp", 200}, {"xpRestored", 10}}, false,
       "Você foi ressuscitado por um aliado (vida 25%) — XP e ouro devolvidos", true, false, {}},
      {"revival, reviver escaped, no maximum", Dict{{"mode", "revive"}, {"hp", 1}, {"by", "[b]x"}}, false,
       "Você foi ressuscitado por [lb]b[rb]x (vida 100%)", true, false, {}},
      {"statue", Dict{{"mode", "village"}, {"x", 10}, {"y", 20}, {"village", "vale_sombrio"}}, false,
       "Você ressuscitou em Vale Sombrio.", false, true, {10, 20}},
      {"statue, one coordinate", Dict{{"mode", "village"}, {"x", 10}}, false, nullptr, false, true, {10, 400}},
      {"inside an interior", Dict{{"mode", "village"}, {"x", 10}, {"y", 20}}, true, nullptr, false, false, {}},
      {"empty record after a reconnection", Dict::object(), false, nullptr, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    m.on_died(Dict::object(), 0);
    // Closing is tested from the waiting state, so on_respawn has to end that too and not just the
    // modal.
    m.wait();
    const auto r = m.on_respawn(c.msg, c.inside, body);
    EXPECT_FALSE(m.open());
    EXPECT_EQ(r.notice.has_value(), c.notice != nullptr);
    // Both sides are checked, so a mismatch reported above does not go on to read an empty
    // optional or a null text.
    if (r.notice && c.notice) {
      EXPECT_EQ(r.notice->text, c.notice);
      EXPECT_EQ(r.notice->important, c.important);
      EXPECT_EQ(r.notice->color, c.important ? Palette::HP_YELLOW : Palette::TEXT);
    }
    EXPECT_EQ(r.move_to.has_value(), c.moves);
    if (r.move_to && c.moves) {
      EXPECT_EQ(r.move_to->x, c.to.x);
      EXPECT_EQ(r.move_to->y, c.to.y);
    }
  }
}

TEST(DeathWindowModel, WaitingRemovesTheGreyAndANewDeathBringsTheModalBack) {
  engine::FakeClock clock;
  M m;
  m.on_died(Dict::object(), now(clock));
  EXPECT_EQ(m.grey(now(clock)), 0.0);
  // Half grey after 400 ms; the later check at 2000 ms finds it complete and held at 1.0.
  clock.advance_msec(400);
  EXPECT_NEAR(m.grey(now(clock)), 0.5, 1e-9);
  m.wait();  // within the fade
  EXPECT_EQ(m.state(), M::State::WAITING);
  // These steps reach 1600 ms after the death, well beyond the fade, so a grey that had only been
  // paused by wait would show up again.
  for (int i = 0; i < 3; ++i) {
    clock.advance_msec(400);
    EXPECT_EQ(m.grey(now(clock)), 0.0);
  }
  // A second death arrives with no respawn in between. It must bring back the modal and start the
  // fade anew, though the player had chosen to wait.
  m.on_died(Dict{{"killer", "Lobo"}}, now(clock));
  EXPECT_EQ(m.state(), M::State::MODAL);
  clock.advance_msec(2000);
  EXPECT_EQ(m.grey(now(clock)), 1.0);
  EXPECT_EQ(M::respawn_request(), (Dict{{"type", "respawn"}, {"mode", "village"}}));
}

}  // namespace
}  // namespace client
