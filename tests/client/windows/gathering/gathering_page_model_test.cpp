/*
 * Checks the gathering page's rules without its widgets: node records and craft levels become
 * ready-made card texts and flags, and server answers become a status line and a cooldown. Levels
 * are set before the nodes arrive, as the cards depend on both. Requests land in a recorder and
 * time comes from a fake clock, so the cooldown can be read at exact moments.
 */
#include "client/windows/gathering/gathering_page_model.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::gathering {
namespace {

using engine::Dict;
using testing::RecordingRequests;

Dict parse(const char* json) { return *engine::parse_json(json); }

class GatheringPageTest : public ::testing::Test {
 protected:
  engine::FakeClock clock{5'000'000};
  RecordingRequests net;
  GatheringPageModel page{net, clock};
};

TEST_F(GatheringPageTest, CardsByNode) {
  // The list holds an entry without a level and a bare number, which must not upset the reading of
  // mineracao at level 5.
  page.set_levels(parse(R"([{"id":"mineracao","level":5},{"id":"pesca"},3])"));
  page.on_message("gather_nodes", parse(R"({"nodes":[
    {"id":"n1","kind":"ore","tier":2,"name":"Cobre","rich":true,"level":3,"craft":"mineracao","charges":2,"maxCharges":4},
    {"id":"n2","infinite":true,"charges":0,"level":1},
    {"id":"n3","level":10,"craft":"mineracao","charges":1},
    {"id":"n4","charges":0,"maxCharges":3,"respawnInMs":12999},
    {"id":"n5"},
    "junk",
    {"id":"n6","level":2,"craft":"lenhador","charges":1,"kind":"tree"}]})"));
  struct Case {
    const char* id;
    const char* icon;
    const char* name;
    const char* line;
    const char* button;
    // warn marks a node above the player's level in its craft and also disables the button, as for
    // n3 with 10 against 5. A depleted node is disabled without a warning, and its button shows
    // whole seconds rounded down: 12999 ms gives 12s.
    bool warn, enabled;
  } cases[] = {
      {"n1", "ore_t2", "Cobre (rico)", "Nv 3   cargas 2/4", "Coletar", false, true},
      {"n2", "ore_t1", "?", "Nv 1   cargas infinito", "Coletar", false, true},
      {"n3", "ore_t1", "?", "Nv 10   cargas 1/1", "Coletar", true, false},
      {"n4", "ore_t1", "?", "Nv 1   cargas 0/3", "12s", false, false},
      {"n5", "ore_t1", "?", "Nv 1   cargas 0/1", "Coletar", false, true},  // no charges: not depleted
      {"n6", "tree_t1", "?", "Nv 2   cargas 1/1", "Coletar", true, false},  // a craft not known counts 1
  };
  // Seven entries came in and six cards go out, as "junk" is dropped. The loop below pairs cards
  // and cases by index, so the sizes must match first.
  ASSERT_EQ(page.cards().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    SCOPED_TRACE(k.id);
    const Card& card = page.cards()[i];
    EXPECT_EQ(card.id, k.id);
    EXPECT_EQ(card.icon_template, k.icon);
    EXPECT_EQ(card.name, k.name);
    EXPECT_EQ(card.line, k.line);
    EXPECT_EQ(card.button, k.button);
    EXPECT_EQ(card.warn, k.warn);
    EXPECT_EQ(card.enabled, k.enabled);
  }
  EXPECT_FALSE(page.empty_list());
  page.on_message("gather_nodes", parse(R"({"nodes":[]})"));
  EXPECT_TRUE(page.empty_list());
  page.gather("n1");
  EXPECT_EQ(net.last(), (Dict{{"type", "gather_start"}, {"nodeId", "n1"}}));
}

// XP is shown within the level: 130 - 100 = 30 out of 200 - 100 = 100. An item with no fields
// still counts, as 1x ?.
TEST_F(GatheringPageTest, ResultLineCooldownAndReRequest) {
  const auto fx = page.on_message("gather_result", parse(R"({"items":[{"quantity":2,"name":"Cobre"},{}],
      "xpGained":15,"level":4,"xp":130,"xpCurrentLevel":100,"xpNextLevel":200,"levelsGained":1,"depleted":true,
      "cooldownMs":4000,"kind":"ore"})"));
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->tool_kind, "ore");
  EXPECT_EQ(page.status().text,
            "Coletado: 2x Cobre, 1x ?   +15 XP (Nv 4, 30/100)   Nível do ofício subiu!   Nó esgotado");
  EXPECT_FALSE(page.status().warning);
  EXPECT_EQ(net.last(), (Dict{{"type", "gather_nodes_request"}, {"radius", 1600}}));
  // Each wait adds to the ones before. Of the 4 s cooldown at most 2.5 are shown, so the value
  // holds at 2.5 until 1.5 s have passed, then falls to 1.5 and to 0, and never goes below.
  struct Step {
    double after_s;
    double left;
  } steps[] = {{0, 2.5}, {1.5, 2.5}, {1.0, 1.5}, {1.5, 0.0}, {5, 0.0}};
  for (const Step& s : steps) {
    clock.advance_sec(s.after_s);
    SCOPED_TRACE(s.after_s);
    EXPECT_NEAR(page.cooldown_left(), s.left, 1e-6);
  }
  page.on_message("gather_result", parse("{}"));
  EXPECT_NEAR(page.cooldown_left(), 2.5, 1e-6);  // default 2500 ms: full at once
}

TEST_F(GatheringPageTest, RefusalsWarnAndMayCoolDown) {
  page.on_message("gather_error", parse(R"({"reason":"Longe demais"})"));
  EXPECT_EQ(page.status().text, "Longe demais");
  EXPECT_TRUE(page.status().warning);
  EXPECT_EQ(page.cooldown_left(), 0);
  // The page also heeds errors flagged for the minigame, cooldown included, unlike the overlay,
  // which ignores those without the flag. With no reason given the text is a plain "Erro".
  page.on_message("gather_error", parse(R"({"cooldownMs":1000,"minigame":true})"));
  EXPECT_EQ(page.status().text, "Erro");
  EXPECT_NEAR(page.cooldown_left(), 1.0, 1e-6);
  // Not a message of this page, so its reason must not replace the status.
  page.on_message("craft_result", parse(R"({"reason":"x"})"));
  EXPECT_EQ(page.status().text, "Erro");
}

}  // namespace
}  // namespace client::gathering
