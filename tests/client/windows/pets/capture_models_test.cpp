// The taming wheel's, the timing strike's and the capture prompt's rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "client/windows/pets/capture_prompt_model.h"
#include "client/windows/pets/capture_strike_model.h"
#include "client/windows/pets/tame_wheel_model.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
// Angles are in radians, so this is the amount by which two equal wheel positions may differ.
constexpr double TURN = 2 * std::numbers::pi;

Dict parse(const char* text) { return *engine::parse_json(text); }

// Advances in steps of 1/60 s, as a running game would. Adding 0.5 before the cut to int rounds to
// the nearest step: 0.65 s gives 39 steps even if the product comes out just below 39.
void run(TameWheelModel& w, double seconds) {
  for (int i = 0; i < int(seconds * 60 + 0.5); ++i) w.advance(1.0 / 60);
}

// The wedge is drawn at random, so both outcomes are tried with 200 seeds each. Every run has its
// own generator, and the trace names the seed, so a failure can be repeated alone.
TEST(TameWheelModel, OutcomeWedgeUnderThePointerOverManySeeds) {
  for (bool success : {true, false}) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(std::string(success ? "success " : "failure ") + std::to_string(seed));
      engine::Rng rng(seed);
      TameWheelModel w;
      w.start();
      run(w, 0.4);
      w.start();  // the zone message starts a new spin
      run(w, 0.3);
      // The result arrives in mid-spin, and the wheel has to travel on from this angle by at least
      // three whole turns.
      const double from = w.angle();
      w.finish(Dict{{"success", success}}, rng);
      // The extra 0.05 s makes sure that the summed steps of 1/60 s reach the end of the spin.
      run(w, TameWheelModel::SPIN_SEC + 0.05);
      ASSERT_FALSE(w.spinning());
      EXPECT_GE(w.angle() - from, 3 * TURN - 1e-9);
      const int k = TameWheelModel::wedge_at_pointer(w.angle());
      // Even wedges mean success and odd ones failure.
      EXPECT_EQ(k % 2, success ? 0 : 1);
      // The middle of the wedge: half a wedge from either edge.
      const double mid = TameWheelModel::TOP - (k * TameWheelModel::WEDGE + TameWheelModel::WEDGE / 2);
      // The remainder drops whole turns and leaves the distance to the nearest equal position, so
      // the number of turns made does not matter.
      EXPECT_NEAR(std::remainder(w.angle() - mid, TURN), 0, 1e-9);
    }
  }
}

// Follows one wheel through its life: a spin without a result, the rest, the spin to the result,
// the hold with the text, and hiding.
TEST(TameWheelModel, SpinsHoldsAndHides) {
  engine::Rng rng(7);
  TameWheelModel w;
  EXPECT_FALSE(w.shown());
  w.start();
  EXPECT_TRUE(w.shown());
  EXPECT_TRUE(w.spinning());
  run(w, 0.65);
  // Ease-out cubic: at half the time 7/8 of the way.
  EXPECT_NEAR(w.angle(), 3 * TURN * 0.875, 0.2);
  run(w, 3.0);
  EXPECT_FALSE(w.spinning());
  EXPECT_TRUE(w.shown());  // at rest until a result or an abort
  EXPECT_NEAR(w.angle(), 3 * TURN, 1e-9);
  // The text is set at once but stays hidden until the wheel has landed, so it can't give the
  // outcome away early.
  w.finish(parse(R"({"success":true,"pet":{"name":"Lupo"}})"), rng);
  EXPECT_EQ(w.text(), "Domou Lupo!");
  EXPECT_FALSE(w.text_shown());
  run(w, TameWheelModel::SPIN_SEC + 0.02);
  EXPECT_TRUE(w.text_shown());
  // About 0.02 s of the hold has already passed, so this stops some 0.08 s before its end, and the
  // next 0.2 s cross it.
  run(w, TameWheelModel::HOLD_SEC - 0.1);
  EXPECT_TRUE(w.shown());
  run(w, 0.2);
  EXPECT_FALSE(w.shown());
}

TEST(TameWheelModel, TextsAbortAndResultsWhileHidden) {
  struct Row {
    const char* result;
    const char* text;
    bool success;
  };
  // A success without a pet leaves the name blank, which gives "Domou !". A failure shows the
  // server's reason, or a default line when there is none.
  const Row rows[] = {{R"({"success":true})", "Domou !", true},
                      {R"({"success":true,"pet":{"name":"Rex"}})", "Domou Rex!", true},
                      {R"({"success":false})", "O animal fugiu", false},
                      {R"({"success":false,"reason":"Resistiu"})", "Resistiu", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.result);
    engine::Rng rng(3);
    TameWheelModel w;
    w.finish(parse(r.result), rng);
    EXPECT_EQ(w.text(), r.text);
    EXPECT_EQ(w.success(), r.success);
    EXPECT_FALSE(w.shown());  // a result while hidden shows nothing
    run(w, 4);
    EXPECT_FALSE(w.shown());
  }
  TameWheelModel hidden;
  hidden.abort("Longe");
  EXPECT_FALSE(hidden.shown());
  TameWheelModel w;
  w.start();
  run(w, 0.3);
  const double at = w.angle();
  // Unlike a result, an abort stops the wheel where it stands and shows its text immediately. The
  // wheel hides between 1.4 and 1.6 s later.
  w.abort("Longe demais");
  EXPECT_FALSE(w.spinning());
  EXPECT_DOUBLE_EQ(w.angle(), at);
  EXPECT_TRUE(w.text_shown());
  run(w, 1.4);
  EXPECT_TRUE(w.shown());
  run(w, 0.2);
  EXPECT_FALSE(w.shown());
}

// The marker runs from 0 to 1 in one period and back in the next: with 1000 ms it is at 0.5 after
// 500 ms and again after 1500 ms. A period of 40 is raised to 100, so 100 ms reaches 1. A missing
// or non-numeric period becomes 1900, so 950 ms gives 0.5.
TEST(CaptureStrikeModel, MarkerSweepsAndFreezes) {
  struct Row {
    const char* session;
    int64_t elapsed;
    double at;
  };
  const Row rows[] = {
      {R"({"periodMs":1000})", 0, 0},       {R"({"periodMs":1000})", 500, 0.5},  {R"({"periodMs":1000})", 1000, 1},
      {R"({"periodMs":1000})", 1500, 0.5},  {R"({"periodMs":1000})", 2000, 0},   {R"({"periodMs":40})", 100, 1},
      {R"({"periodMs":40})", 200, 0},       {R"({})", 1900, 1},                  {R"({"periodMs":"x"})", 950, 0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.session) + " at " + std::to_string(r.elapsed));
    CaptureStrikeModel m;
    // Starting at 5000 shows that the marker counts from the session's start and not from time
    // zero.
    m.start(parse(r.session), 5000);
    EXPECT_NEAR(m.marker(5000 + r.elapsed), r.at, 1e-9);
  }
  EXPECT_EQ(StrikeSessionRecord::read(parse(R"({"periodMs":40})")).period_ms, 100);
  const StrikeSessionRecord d = StrikeSessionRecord::read(parse("{}"));
  EXPECT_EQ(d.period_ms, 1900);
  EXPECT_DOUBLE_EQ(d.center, 0.5);
  EXPECT_DOUBLE_EQ(d.width, 0.2);
  EXPECT_EQ(d.idle_timeout_ms, 8000);
}

TEST(CaptureStrikeModel, OneStrikePerSessionEscapeAndAbort) {
  CaptureStrikeModel m;
  EXPECT_FALSE(m.strike(0).has_value());  // nothing open
  m.abort("nada", 0);                     // nothing open: nothing happens
  EXPECT_FALSE(m.shown());
  EXPECT_EQ(m.result_text(), "");
  m.start(parse(R"({"sessionId":"s1","periodMs":1000})"), 0);
  // A strike returns the session id to send and stops the marker at 250 / 1000 = 0.25. At 900 it
  // would otherwise stand at 0.9.
  EXPECT_EQ(m.strike(250), std::optional<std::string>("s1"));
  EXPECT_TRUE(m.pending());
  EXPECT_FALSE(m.strike(300).has_value());  // a second key while pending
  EXPECT_NEAR(m.marker(900), 0.25, 1e-9);   // frozen
  m.abort("Alvo sumiu", 1000);
  EXPECT_FALSE(m.open());
  EXPECT_EQ(m.result_text(), "Alvo sumiu");
  // The abort came at 1000 and its text lasts 1500 ms, so 2499 is the last shown moment.
  EXPECT_TRUE(m.tick(2499));
  EXPECT_FALSE(m.tick(2500));
  // Escape closes at once and sends nothing.
  m.start(parse(R"({"sessionId":"s2"})"), 3000);
  // The return value tells whether there was something to close, which is why the second escape
  // below gives false.
  EXPECT_TRUE(m.escape());
  EXPECT_FALSE(m.shown());
  EXPECT_FALSE(m.strike(3100).has_value());
  EXPECT_FALSE(m.escape());
}

TEST(CaptureStrikeModel, ResultLinesAndSounds) {
  struct Row {
    const char* result;
    const char* line;
    const char* sound;
  };
  // The line joins the strike's word, the outcome and the chance with two spaces. An unknown word
  // leaves its part empty but keeps the spaces, a missing chance drops the percentage, and 0.255
  // rounds up to 26%.
  const Row rows[] = {
      {R"({"success":true,"minigame":"perfect","chance":0.4})", "Perfeito!  Capturou!  (40%)", "click"},
      {R"({"success":false,"minigame":"miss"})", "Errou  Escapou", "error"},
      {R"({"success":false,"minigame":"hit","reason":"Fugiu","chance":0.255})", "Boa!  Fugiu  (26%)", "error"},
      {R"({"success":true,"minigame":"odd"})", "  Capturou!", "click"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.result);
    CaptureStrikeModel m;
    m.start(parse(R"({"sessionId":"s"})"), 0);
    m.strike(10);
    EXPECT_EQ(m.finish(parse(r.result), 100), r.sound);
    EXPECT_EQ(m.result_text(), r.line);
    EXPECT_FALSE(m.pending());
    EXPECT_FALSE(m.open());
    // The result came at 100 and stays for 1800 ms, so it ends exactly at 1900.
    EXPECT_TRUE(m.tick(1899));
    EXPECT_FALSE(m.tick(1900));
  }
}

TEST(CapturePromptView, TitleChanceAndReason) {
  struct Row {
    const char* record;
    const char* title;
    double pct;
    bool can;
    const char* info;
  };
  // The chance is limited to 0 to 100%, so 1.7 gives 100 and -0.5 gives 0. Missing fields read as
  // name "?", level 1, full health and capture allowed. When capture is not allowed, the reason or
  // a default line replaces the whole info text.
  const Row rows[] = {
      {R"({"name":"Lobo","level":3,"chance":0.42,"hpPct":0.3,"itemName":"Coleira"})", "Capturar Lobo Nv 3", 42, true,
       "Chance 42%  HP do alvo 30%  Coleira"},
      {R"({"chance":1.7})", "Capturar ? Nv 1", 100, true, "Chance 100%  HP do alvo 100%  "},
      {R"({"chance":-0.5,"name":"Urso"})", "Capturar Urso Nv 1", 0, true, "Chance 0%  HP do alvo 100%  "},
      {R"({"canCapture":false,"reason":"Vida alta demais","chance":0.5})", "Capturar ? Nv 1", 50, false,
       "Vida alta demais"},
      {R"({"canCapture":false})", "Capturar ? Nv 1", 0, false, "Não pode capturar"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.record);
    const CapturePromptView v = CapturePromptView::of(parse(r.record));
    EXPECT_EQ(v.title, r.title);
    EXPECT_DOUBLE_EQ(v.chance_pct, r.pct);
    EXPECT_EQ(v.can_capture, r.can);
    EXPECT_EQ(v.info, r.info);
  }
}

}  // namespace
}  // namespace client
