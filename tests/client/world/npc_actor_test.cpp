/*
 * Checks the village characters in two layers. The free functions in npc_actor turn names,
 * distances and times into texts, opacities and directions, and need no scene. The fixture tests
 * place an actor beside a hero, move the hero and call tick(), then look at the greeting bubble,
 * the prompt, the label and the facing. Time comes from a fake clock, so the waits are simulated.
 */
#include "client/world/npc_actor.h"

#include <gtest/gtest.h>

#include "client/lpc/lpc_character.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "tests/client/world/village_fixture.h"

namespace client::test {
namespace {

using engine::Vector2;

// A title is joined to the person's name, or to the trade when no person is given. The trade is
// left out when the title already contains it in any letter case, as in "Grande MERCADOR";
// "Mercado da Praça" lacks the final r of "Mercador", so both parts appear.
TEST(NpcActorModel, LabelTexts) {
  struct Case {
    const char *person, *display, *title, *want;
  } titles[] = {
      {"Berta", "Mercador", "Armas", "Berta · Armas"},
      {"", "Mercador", "Mercado da Praça", "Mercador · Mercado da Praça"},
      {"", "Mercador", "Grande MERCADOR", "Grande MERCADOR"},
      {"", "Banqueiro", "Banco", "Banqueiro · Banco"},
  };
  for (const auto& c : titles) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(npc_actor::title_text(c.person, c.display, c.title), c.want);
  }
  EXPECT_EQ(npc_actor::name_text("Zé", "Guarda"), "Zé · Guarda");
  // Here the trade already contains the name, ignoring case, so the name stands alone.
  EXPECT_EQ(npc_actor::name_text("guarda", "Guarda Real"), "guarda");
  EXPECT_EQ(npc_actor::compact_text("Berta", ""), "Berta · Mercador");
  EXPECT_EQ(npc_actor::compact_text("Berta", "Banco"), "Berta · Banco");
  EXPECT_EQ(npc_actor::display_name("ferreiro"), "Ferreiro");
  // Capitalising the key is not enough for this one, because the cedilla has to be restored as
  // well.
  EXPECT_EQ(npc_actor::display_name("crianca"), "Criança");
}

TEST(NpcActorModel, OpacitiesAndDirections) {
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(190, false, false), 0);
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(160, false, false), 0.45f);
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(100, false, false), 0.9f);
  // Either flag gives full opacity at a distance where the label would otherwise be invisible.
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(500, true, false), 1);
  EXPECT_FLOAT_EQ(npc_actor::label_alpha(500, false, true), 1);
  EXPECT_FLOAT_EQ(npc_actor::prompt_alpha(0, 0), 0);
  EXPECT_NEAR(npc_actor::prompt_alpha(0.075, 0), 0.44f, 1e-5);
  EXPECT_FLOAT_EQ(npc_actor::prompt_drop(0), 8);
  EXPECT_FLOAT_EQ(npc_actor::prompt_drop(0.15), 0);
  struct Case {
    float dx, dy;
    const char* want;
  } dirs[] = {{0, 5, "down"}, {5, 5, "down"}, {0, -5, "up"}, {5, -5, "up"}, {6, 5, "right"}, {-6, 5, "left"}, {0, 0, "up"}};
  for (const auto& c : dirs) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(npc_actor::direction_of(c.dx, c.dy), c.want);
  }
  EXPECT_EQ(npc_actor::facing_direction("west"), "left");
  // An unknown facing falls back to down.
  EXPECT_EQ(npc_actor::facing_direction("sideways"), "down");
}

class NpcActorTest : public VillagePlacesTest {
 protected:
  NpcActor* vendor_at(Vector2 p) {
    auto* n = host->add_child<NpcActor>();
    n->set_global_position(p);
    n->setup_outdoor("mercador", "m1", "capital", "south", "idle", 0);
    n->set_meta("shop", true);
    return n;
  }
  engine::FakeClock clock{10'000'000};
  // The guard refers to the clock and must be declared after it, so that it is destroyed first.
  engine::ClockOverride clock_guard{clock};
  engine::RngOverride rng{7};
};

TEST_F(NpcActorTest, AVendorGreetsAtOneFiftyPromptsAtItsRangeAndRests) {
  NpcActor* n = vendor_at({0, 0});
  // 149 is just inside the greeting distance of 150 but outside the prompt range, so only the
  // bubble may appear.
  host->player->set_global_position({0, 149});
  n->tick();
  ASSERT_TRUE(n->bubble());
  EXPECT_TRUE(n->bubble()->is_visible());
  EXPECT_FALSE(n->prompt() && n->prompt()->is_visible());
  EXPECT_EQ(n->facing(), "down");
  host->player->set_global_position({0, 95});
  n->tick();
  ASSERT_TRUE(n->prompt());
  EXPECT_TRUE(n->prompt()->is_visible());
  EXPECT_EQ(n->prompt()->get_text(), "[F] Comprar");
  EXPECT_GE(NpcActor::prompt_until, clock.ticks_msec() + 399);
  const std::string first = n->bubble()->get_text();
  // Away and back within 45 s: the prompt again, no new greeting.
  n->bubble()->hide();
  host->player->set_global_position({0, 400});
  // This tick with the hero far away ends the first visit; the next approach then counts as a new
  // one.
  n->tick();
  EXPECT_FALSE(n->prompt()->is_visible());
  clock.advance_msec(20000);
  host->player->set_global_position({0, 90});
  n->tick();
  EXPECT_TRUE(n->prompt()->is_visible());
  EXPECT_FALSE(n->bubble()->is_visible());
  // 20 s plus 26 s makes 46 s since the greeting, just past the 45 s rest.
  clock.advance_msec(26000);
  host->player->set_global_position({0, 400});
  n->tick();
  host->player->set_global_position({0, 90});
  n->tick();
  EXPECT_TRUE(n->bubble()->is_visible()) << "45 s later it greets again";
  // The prompt keeps the text it was made with.
  n->set_meta("shop_prompt", "outro");
  n->tick();
  EXPECT_EQ(n->prompt()->get_text(), "[F] Comprar");
}

TEST_F(NpcActorTest, ANearHeroIsFacedAndTheLabelFadesIn) {
  NpcActor* n = vendor_at({0, 0});
  ASSERT_TRUE(n->label());
  // The label starts fully transparent, before any tick has measured the hero's distance.
  EXPECT_FLOAT_EQ(n->label()->get_modulate().a, 0);
  host->player->set_global_position({100, 0});
  n->tick();
  EXPECT_EQ(n->facing(), "right");
  host->player->set_global_position({0, 300});
  n->tick();
  EXPECT_EQ(n->facing(), "down") << "back to its own facing";
  host->player->set_global_position({0, 160});
  n->tick();
  // The same value as label_alpha() gives for 160, reached in a single tick.
  EXPECT_NEAR(n->label()->get_modulate().a, 0.45f, 1e-5);
}

TEST_F(NpcActorTest, AWalkingPatrollerSkipsItsTick) {
  auto* n = host->add_child<NpcActor>();
  n->setup_outdoor("guarda", "p1", "capital", "south", "patrol", 3);
  host->player->set_global_position({50, 0});
  // The patroller may pause before it sets off, so this waits up to 120 steps for it to move.
  for (int i = 0; i < 120 && !n->moving(); ++i) step(1, 0.05);
  ASSERT_TRUE(n->moving());
  const std::string dir = n->facing();
  step(1, 0.05);
  // The hero stands 50 away, near enough to be faced, yet a walking actor must keep its walk
  // animation instead of stopping to turn.
  EXPECT_EQ(n->character()->current_anim(), "walk");
  // No position was set, so the patrol is centred on the origin and its distance from there is
  // bounded.
  EXPECT_LE((n->get_global_position() - Vector2()).length(), 96.5f);
  (void)dir;
}

}  // namespace
}  // namespace client::test
