// Loot on the ground's rules: labels, protection and blink, the request rule.
#include "client/world/actors/ground_drops_model.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/math.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;
namespace gd = ground_drops;

// Reads the drop out of drop_of's optional without a check, so the JSON has to carry a dropId. The
// times in the record count from now, in milliseconds.
gd::Drop drop(const char* json, int64_t now = 1000) { return *gd::drop_of(Dict::parse(json), now, {}); }

TEST(GroundDropsModel, RecordsLabelsAndBlink) {
  EXPECT_FALSE(gd::drop_of(Dict::parse(R"({"item":{}})"), 0, {})) << "no id, no drop";
  const auto moved = gd::drop_of(Dict::parse(R"({"dropId":"d","x":10,"y":20})"), 0, {-16384, -16384});
  EXPECT_EQ(moved->pos, Vector2(-16374, -16364)) << "inside an interior, at the interior origin";
  struct Case {
    const char* json;
    // The remaining protection is rounded up to whole seconds, so 1500 ms reads 2s. A quantity of
    // 1 adds no suffix, and a protected drop without an owner's name says Dono.
    const char* text;
  } cases[] = {
      {R"({"dropId":"a","item":{"name":"Poção","quantity":1}})", "Poção"},
      {R"({"dropId":"a","item":{"name":"Flecha","quantity":3}})", "Flecha x3"},
      {R"({"dropId":"a","item":{}})", "?"},
      {R"({"dropId":"a","item":{"name":"Anel"},"ownerName":"Lia","protectedMs":1500})", "Anel\n[Lia (2s)]"},
      {R"({"dropId":"a","item":{"name":"Anel"},"protectedMs":1000})", "Anel\n[Dono (1s)]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(gd::label_text(drop(c.json), 1000), c.text);
  }
  // Made at 1000 with 1500 ms of protection, the drop is free at exactly 2500, and the second line
  // goes.
  EXPECT_EQ(gd::label_text(drop(R"({"dropId":"a","item":{"name":"Anel"},"protectedMs":1500})"), 2500), "Anel");
  // Expires at 20000, so 9999 leaves 10001 ms and is still steady. Inside the last 10 s the drop
  // dims and returns in turns, as 10250 and 10500 show.
  const gd::Drop fading = drop(R"({"dropId":"a","expiresInMs":20000})", 0);
  EXPECT_EQ(gd::blink(fading, 9999), 1.0f) << "more than 10 s left";
  EXPECT_EQ(gd::blink(fading, 10'250), 0.55f);
  EXPECT_EQ(gd::blink(fading, 10'500), 1.0f);
  EXPECT_EQ(gd::blink(drop(R"({"dropId":"a"})"), 99'999), 1.0f) << "no expiry known";
  // The first point is the pointer, with a reach of 28 px, and the second the player, with a reach
  // of 80 px. Either one is enough, and both limits are inclusive.
  EXPECT_TRUE(gd::label_visible(drop(R"({"dropId":"a"})"), {0, 28}, {999, 999}));
  EXPECT_FALSE(gd::label_visible(drop(R"({"dropId":"a"})"), {0, 29}, {0, 81}));
  EXPECT_TRUE(gd::label_visible(drop(R"({"dropId":"a"})"), {0, 29}, {0, 80}));
}

TEST(GroundDropsModel, RefusalsAndTheRequestGate) {
  EXPECT_EQ(gd::refusal_notice("inventory_full"), "Inventário cheio.");
  EXPECT_EQ(gd::refusal_notice("too_far"), "Chegue mais perto do item.");
  EXPECT_EQ(gd::refusal_notice("not_owner"), "Este item pertence temporariamente a outro jogador.");
  EXPECT_EQ(gd::refusal_notice("protected"), gd::refusal_notice("not_owner"));
  // An empty notice tells the caller to show nothing for this reason.
  EXPECT_EQ(gd::refusal_notice("gone"), "");
  gd::RequestGate gate;
  EXPECT_TRUE(gate.allow("a", 5));
  // The gate holds each id for 900 ms from the last request it allowed: 5 + 900 = 905. A refusal
  // does not restart the wait, or the call at 905 would fail as well.
  EXPECT_FALSE(gate.allow("a", 904));
  EXPECT_TRUE(gate.allow("a", 905));
  EXPECT_TRUE(gate.allow("b", 905));
  // Forgetting an id clears its wait, so it passes at 906, just 1 ms after it was last allowed.
  gate.forget("a");
  EXPECT_TRUE(gate.allow("a", 906));
}

}  // namespace
}  // namespace client
