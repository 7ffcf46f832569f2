/*
 * Checks how the door prompt words its label, which door it offers and what the F key does. The
 * fixture tests move the hero without stepping the tree, so no door trigger reports and refresh()
 * alone decides the offer. An F press then goes through the prompt to the interior manager, which
 * enters by itself here because no bridge is started.
 */
#include "client/world/places/door_prompt.h"

#include <gtest/gtest.h>
#include <algorithm>

#include "client/net/network_client.h"
#include "engine/core/clock.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/village_fixture.h"
#include "tests/support/bare_hero.h"
#include "tests/client/world/places/interior_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

TEST(DoorPromptModel, TitlesAndTexts) {
  EXPECT_EQ(door_prompt::title(engine::parse_json(R"({"title":"Casa da Praça"})").value(), "x"), "Casa da Praça");
  // Without a title the interior id is used, with underscores as spaces and each word capitalised.
  EXPECT_EQ(door_prompt::title(Dict::object(), "casa_velha"), "Casa Velha");
  EXPECT_EQ(door_prompt::title(Dict::object(), "loja"), "Loja");
  EXPECT_EQ(door_prompt::text("Loja", false), "[F] Entrar  Loja");
  EXPECT_EQ(door_prompt::text("Loja", true), "Toque Entrar  Loja");
}

TEST_F(DoorPromptTest, OffersTheNearestDoorStrictlyInRangeAndEntersOnF) {
  const engine::Vector2 door(336, 336);
  struct Case {
    float dx;
    bool offered;
  } cases[] = {{84, false}, {83, true}, {0, true}, {200, false}};
  // The limit is 84 px and strict: 84 offers nothing, 83 does.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    hero->set_global_position(door + engine::Vector2(c.dx, 0));
    prompt->refresh();
    EXPECT_EQ(prompt->door() != nullptr, c.offered);
    EXPECT_EQ(prompt->label()->is_visible(), c.offered);
  }
  // The feet would be 91 px away here, so the distance must run from the hero's origin.
  hero->set_global_position(door + engine::Vector2(0, 83));
  prompt->refresh();
  ASSERT_TRUE(prompt->door());
  EXPECT_EQ(prompt->label()->get_text(), "[F] Entrar  Casa");
  EXPECT_EQ(actions.calls.back(), "Entrar Casa");
  auto f = engine::InputEvent::key('f', true);
  prompt->_unhandled_input(f);
  EXPECT_TRUE(f.handled);
  step();
  EXPECT_TRUE(mgr->is_inside());
  prompt->refresh();
  EXPECT_FALSE(prompt->door()) << "nothing while inside";
  EXPECT_EQ(actions.calls.back(), "clear");
  // With no door on offer the key stays unhandled and can reach other listeners.
  auto again = engine::InputEvent::key('f', true);
  prompt->_unhandled_input(again);
  EXPECT_FALSE(again.handled);
}

TEST(MapOffset, ZeroWithoutALoader) {
  engine::SceneTree tree;
  EXPECT_EQ(map_offset_current(tree), engine::Vector2());
}

}  // namespace
}  // namespace client::test
