/*
 * Drives the minigame's model without any scene: a fake world says where the hero and the nodes
 * are, a fake clock sets the time and a recorder keeps what would go to the server. Frames make
 * the model look at the world, which yields the offered node and ends a run when the hero strays.
 * Keys turn into begin, attempt and cancel requests, and messages fed back start a run, score a
 * strike or close it. Since time moves only when a test advances the clock, marker positions,
 * cooldowns and closing delays can be checked to the millisecond.
 */
#include "client/windows/gathering/gather_minigame_model.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/clock.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::minigame {
namespace {

using engine::Dict;
using engine::Vector2;
using testing::RecordingRequests;

// The result is dereferenced unchecked, so the text must be valid JSON. Bad input for the model is
// therefore valid JSON with wrong types or missing fields.
Dict parse(const char* json) { return *engine::parse_json(json); }

// The hero and the nodes by id, as the layer would report them.
class FakeWorld : public MinigameWorld {
 public:
  bool has_layer() const override { return layer; }
  std::optional<Vector2> player_pos() const override { return player; }
  // Starts from max and compares strictly, so a node exactly at max is not offered, and of two
  // equally near ones the first by id wins. Without a hero the distance is taken from the origin.
  std::optional<Offer> nearest(float max) const override {
    std::optional<Offer> best;
    float best_d = max;
    for (const auto& [id, pos] : nodes) {
      const float d = (pos - player.value_or(Vector2{})).length();
      if (d < best_d) {
        best_d = d;
        // The last value is the tier, 1 here while START says 2, which lets the touch icon test
        // tell an offer from a run.
        best = Offer{id, kind, name, 1};
      }
    }
    return best;
  }
  std::optional<Vector2> node_pos(const std::string& id) const override {
    auto it = nodes.find(id);
    if (it == nodes.end()) return std::nullopt;
    return it->second;
  }
  bool inside_rift() const override { return rift; }
  bool layer = true, rift = false;
  std::optional<Vector2> player = Vector2{0, 0};
  std::map<std::string, Vector2> nodes{{"n1", Vector2{30, 0}}};
  std::string kind = "ore", name = "Cobre";
};

// A period of 1000 ms makes the sums easy: in the first sweep the marker stands at elapsed / 1000.
const char* START = R"({"sessionId":"s1","attempt":1,"nodeId":"n1","kind":"ore","tier":2,"periodMs":1000,
  "zone":{"center":0.6,"width":0.2},"maxHits":3,"maxMisses":2})";

class MinigameTest : public ::testing::Test {
 protected:
  void frame() { game.frame(0.016, &world); }
  // The frame comes first so the model has seen the world before the run starts. Clearing the
  // recorder means that a test counts only requests sent from here on.
  void start() {
    frame();
    game.on_message("gather_minigame_start", parse(START));
    net.sent.clear();
  }
  engine::FakeClock clock{10'000'000};
  RecordingRequests net;
  FakeWorld world;
  // Must stay below net and clock: members are built in the order of declaration, and the model is
  // handed both.
  GatherMinigameModel game{net, clock};
};

// The period is one sweep across, not there and back: 1500 ms of 1000 is halfway home, at 0.5, and
// 2000 is back at 0. A period of 50 behaves as 100, so 50 ms gives 0.5 and not 1.0.
TEST(MinigameMarker, SweepsBackAndForth) {
  struct Case {
    double e, period, pos;
  } cases[] = {{500, 1000, 0.5}, {1000, 1000, 1.0}, {1500, 1000, 0.5}, {2000, 1000, 0.0},
               {50, 50, 0.5},    {100, 50, 1.0},    {0, 1500, 0.0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.e) + " of " + std::to_string(k.period));
    EXPECT_NEAR(marker_at(k.e, k.period), k.pos, 1e-9);
  }
}

// Fields of the wrong type count as missing and take the defaults, while numbers out of range are
// clamped: a centre of 1.7 becomes 1.0 and a width of -1 becomes 0.
TEST(MinigameRecord, DefaultsForBadFields) {
  struct Case {
    const char* json;
    double period, center, width;
    int max_hits, max_misses;
  } cases[] = {
      {"{}", 1500, 0.5, 0.2, 5, 3},
      {R"({"periodMs":"fast","zone":[1],"maxHits":"x","maxMisses":null})", 1500, 0.5, 0.2, 5, 3},
      {R"({"periodMs":800,"zone":{"center":1.7,"width":-1},"maxHits":4,"maxMisses":1})", 800, 1.0, 0.0, 4, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    const minigame::Run r = apply_fields(minigame::Run{}, parse(k.json));
    EXPECT_EQ(r.period_ms, k.period);
    EXPECT_EQ(r.zone.center, k.center);
    EXPECT_EQ(r.zone.width, k.width);
    EXPECT_EQ(r.max_hits, k.max_hits);
    EXPECT_EQ(r.max_misses, k.max_misses);
  }
}

TEST_F(MinigameTest, BeginOnlyWhenOfferedOutsideRiftsAndCooldowns) {
  frame();
  ASSERT_TRUE(game.hint());
  EXPECT_EQ(game.prompt(false, "Cobre"), "[F] Coletar  Cobre");
  EXPECT_EQ(game.prompt(false, ""), "[F] Coletar  recurso");
  EXPECT_EQ(game.prompt(true, "Cobre"), "");
  EXPECT_FALSE(game.key('f', true));  // typing in a field
  EXPECT_TRUE(net.sent.empty());
  EXPECT_TRUE(game.key('f', false));
  // Two presses send two begins. Only an attempt has a pending state that holds back a second
  // press.
  EXPECT_TRUE(game.key('e', false));  // no pending state for a begin
  EXPECT_EQ(net.types(), (std::vector<std::string>{"gather_minigame_begin", "gather_minigame_begin"}));
  EXPECT_EQ(engine::get_str(net.last(), "nodeId"), "n1");
  // A refused begin: its notice and cooldown.
  const auto fb = game.on_message("gather_error", parse(R"({"minigame":true,"cooldownMs":500})"));
  ASSERT_TRUE(fb);
  EXPECT_EQ(fb->notice, "Não deu para coletar.");
  net.sent.clear();
  // During the cooldown the key is still taken, so nothing else reacts to it, but no request goes
  // out.
  EXPECT_TRUE(game.key('f', false));
  EXPECT_TRUE(net.sent.empty());
  EXPECT_FALSE(game.touch_button_enabled());
  // The cooldown ends at exactly 500 ms, not one millisecond later.
  clock.advance_msec(500);
  game.key('f', false);
  EXPECT_EQ(net.sent.size(), 1u);
  // Gathering errors of the page leave the overlay alone.
  EXPECT_FALSE(game.on_message("gather_error", parse(R"({"cooldownMs":9000})")));
  EXPECT_FALSE(game.cooling());
  // Inside a rift nothing is offered and F is not taken.
  world.rift = true;
  frame();
  EXPECT_FALSE(game.hint());
  EXPECT_FALSE(game.key('f', false));
  world.kind = "fish";
  world.rift = false;
  frame();
  EXPECT_EQ(game.prompt(false, "Truta"), "[F] Pescar  Truta");
  // With touch controls on, the prompt drops the key and the verb and keeps just the node's name.
  game.set_touch(true);
  EXPECT_EQ(game.prompt(false, "Truta"), "Truta");
}

TEST_F(MinigameTest, AttemptsCarryTheElapsedTimeOnce) {
  start();
  EXPECT_TRUE(game.running());
  clock.advance_msec(730);
  EXPECT_NEAR(game.marker_pos(), 0.73, 1e-9);
  // The second press falls while the first waits for its answer, so one attempt is sent in all.
  EXPECT_TRUE(game.key('f', false));
  game.key('f', false);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.last(), (Dict{{"type", "gather_minigame_attempt"}, {"sessionId", "s1"}, {"attempt", 1},
                              {"elapsedMs", 730}}));
  EXPECT_FALSE(game.touch_button_enabled());
  clock.advance_msec(400);
  EXPECT_NEAR(game.marker_pos(), 0.73, 1e-9);  // frozen while pending
  // The answer unfreezes the marker, and its next block moves the zone and raises the attempt
  // number, which the following strike must carry.
  const auto fb = game.on_message(
      "gather_minigame_result",
      parse(R"({"hit":true,"markerPos":0.71,"items":[{"qty":2,"templateId":"ore_copper"}],"xpGained":0,"hits":1,
                "next":{"zone":{"center":0.3,"width":0.1},"attempt":2}})"));
  ASSERT_TRUE(fb);
  EXPECT_EQ(fb->sound, "click");
  EXPECT_EQ(fb->vibrate_ms, 0);  // no touch controls
  // The templateId stands in for a missing name, and an xpGained of 0 adds no XP part.
  EXPECT_EQ(game.text(), "Acertou!  +2 ore_copper");
  EXPECT_EQ(game.flash_kind(), "hit");
  EXPECT_EQ(game.pop_age('h', 0), 0);
  EXPECT_EQ(game.run()->zone.center, 0.3);
  ASSERT_TRUE(game.previous_zone());
  EXPECT_EQ(game.previous_zone()->center, 0.6);
  // The old zone fades out in 80 ms, so at 40 ms its 0.95 is halved to 0.475. The new one then
  // grows from 80 to 220 ms, fast at first: at 150 ms, halfway, it has 1 - 0.5^3 = 0.875 of its
  // width.
  struct ZoneStep {
    int64_t age;
    double old_alpha, width;
  } zone[] = {{0, 0.95, 0}, {40, 0.475, 0}, {80, 0, 0}, {150, 0, 0.1 * (1 - 0.125)}, {220, 0, 0.1}, {400, 0, 0.1}};
  for (const ZoneStep& z : zone) {
    SCOPED_TRACE(z.age);
    EXPECT_NEAR(old_zone_alpha(z.age), z.old_alpha, 1e-9);
    EXPECT_NEAR(zone_width(0.1, z.age), z.width, 1e-9);
  }
  // Elapsed time restarts with the new attempt: 250 ms, not the 1380 ms since the run began.
  clock.advance_msec(250);
  game.key('f', false);
  EXPECT_EQ(engine::get_int(net.last(), "attempt"), 2);
  EXPECT_EQ(engine::get_int(net.last(), "elapsedMs"), 250);
}

// A miss shows the server's reason, or a fixed word when the reason is empty. Vibration is asked
// for only with touch controls on: 80 ms for a miss, 30 for a perfect hit.
TEST_F(MinigameTest, ResultTextsAndVibrations) {
  struct Case {
    const char* result;
    bool touch;
    const char* text;
    bool miss;
    int vibrate;
    const char* sound;
  } cases[] = {
      {R"({"hit":false,"reason":"","misses":1})", true, "Errou.", true, 80, "error"},
      {R"({"hit":false,"reason":"Cedo demais","misses":1})", false, "Cedo demais", true, 0, "error"},
      {R"({"hit":true,"perfect":true,"items":[{"quantity":1,"name":"Cobre"}],"xpGained":12})", true,
       "Perfeito!  +1 Cobre  +12 XP", false, 30, "click"},
      {R"({"hit":true,"items":[{}]})", false, "Acertou!  +1 item", false, 0, "click"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.result);
    game.set_touch(k.touch);
    // The same model serves each case, so this start replaces the run and the text left by the one
    // before.
    start();
    game.key('f', false);
    const auto fb = game.on_message("gather_minigame_result", parse(k.result));
    ASSERT_TRUE(fb);
    EXPECT_EQ(game.text(), k.text);
    EXPECT_EQ(game.text_miss(), k.miss);
    EXPECT_EQ(fb->vibrate_ms, k.vibrate);
    EXPECT_EQ(fb->sound, k.sound);
    EXPECT_FALSE(game.waiting());
  }
}

TEST_F(MinigameTest, DoneClosesCoolsDownAndReportsForcedEnds) {
  start();
  game.key('f', false);
  auto fb = game.on_message("gather_minigame_result",
                            parse(R"({"hit":false,"done":true,"endReason":"timeout","reason":"Tempo esgotado"})"));
  ASSERT_TRUE(fb);
  EXPECT_EQ(fb->notice, "Tempo esgotado");
  EXPECT_FALSE(game.running());
  net.sent.clear();
  // 1000 ms is inside the 1400 ms the closed bar stays and the further 600 is past it. While it
  // stays F sends nothing; once it is gone F asks for a new run.
  clock.advance_msec(1000);
  frame();
  EXPECT_TRUE(game.run());  // the bar stays 1400 ms
  game.key('f', false);
  EXPECT_TRUE(net.sent.empty());
  clock.advance_msec(600);
  frame();
  EXPECT_FALSE(game.run());
  game.key('f', false);
  EXPECT_EQ(net.types(), (std::vector<std::string>{"gather_minigame_begin"}));
  // An ordinary end reports nothing.
  start();
  game.key('f', false);
  // No endReason is given, so the reason "x" does not become a notice.
  fb = game.on_message("gather_minigame_result", parse(R"({"hit":true,"done":true,"reason":"x","cooldownMs":100})"));
  EXPECT_EQ(fb->notice, "");
}

// The node lies at x = 30, so a hero at -40 is 70 px away and one at -43 is 73 px away; the limit
// falls between the two. A world that can no longer answer, with no node, hero or layer, counts as
// out of range.
TEST_F(MinigameTest, RangeWatchCancelsOnce) {
  struct Case {
    const char* what;
    std::function<void(FakeWorld&)> change;
    bool cancels;
  } cases[] = {
      {"near", [](FakeWorld& w) { w.player = Vector2{-40, 0}; }, false},  // 70 px from the node
      {"73 px", [](FakeWorld& w) { w.player = Vector2{-43, 0}; }, true},
      {"node gone", [](FakeWorld& w) { w.nodes.clear(); }, true},
      {"no hero", [](FakeWorld& w) { w.player.reset(); }, true},
      {"no layer", [](FakeWorld& w) { w.layer = false; }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    world = FakeWorld{};
    start();
    k.change(world);
    // Two frames out of range must send a single cancel: the first ends the run and the second
    // finds nothing left to cancel.
    frame();
    frame();
    EXPECT_EQ(net.types(), k.cancels ? std::vector<std::string>{"gather_minigame_cancel"} : std::vector<std::string>{});
    EXPECT_EQ(game.running(), !k.cancels);
    if (k.cancels) {
      // A cancelled bar goes after 200 ms, much sooner than one the server closed: still there at
      // 199, gone at 200.
      clock.advance_msec(199);
      frame();
      EXPECT_TRUE(game.run());
      clock.advance_msec(1);
      frame();
      EXPECT_FALSE(game.run());
      EXPECT_FALSE(game.cooling());  // a cancel sets no cooldown
    } else {
      game.cancel();
    }
  }
  // Escape cancels a run and is not taken outside one.
  world = FakeWorld{};
  start();
  EXPECT_TRUE(game.key('\x1b', false));
  // The bar is still on screen at this point, but the run has ended, so the second Escape is left
  // to others.
  EXPECT_FALSE(game.key('\x1b', false));
  EXPECT_EQ(net.types(), (std::vector<std::string>{"gather_minigame_cancel"}));
}

// The first argument says whether touch controls are shown and the second whether a window is
// open. An open window hides the button for an offer but not during a run, when it is needed to
// strike.
TEST_F(MinigameTest, TouchButtonStates) {
  frame();
  EXPECT_FALSE(game.touch_button_visible(false, false));
  EXPECT_TRUE(game.touch_button_visible(true, false));
  EXPECT_FALSE(game.touch_button_visible(true, true));  // a window is open
  EXPECT_EQ(game.touch_icon(), "pickaxe_t1");
  start();
  EXPECT_TRUE(game.touch_button_visible(true, true));
  EXPECT_EQ(game.touch_icon(), "pickaxe_t2");
  EXPECT_TRUE(game.touch_button_enabled());
}

}  // namespace
}  // namespace client::minigame
