// Using the crafting workbenches: F, clicks and taps ask for crafting or
// say why not; finished and levelled crafts play their effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/craft_stations_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using test::CraftStationsTest;

// The hero's distance decides the answer. From far off, F is left unhandled for others to use,
// while a click on the forge is consumed and answered with a notice. From the forge's use cell a
// tap and F each ask once, which gives the two entries at the end.
TEST_F(CraftStationsTest, FClicksAndTapsAskForCraftingOrExplain) {
  stations = enter();
  std::vector<std::string> asked;
  hud.craft_station_requested.connect([&](const std::string& c) { asked.push_back(c); });
  // The middle of the forge's two tiles across, 48 px below its top point at y 10 * 32 - 6.
  const Vector2 forge_click{11 * 32, 10 * 32 - 6 + 48};
  at({0, 0});
  press(engine::InputEvent::key('f', true));
  EXPECT_FALSE(consumed);
  press(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, forge_click.x, forge_click.y));
  EXPECT_TRUE(consumed);
  EXPECT_EQ(notices, (std::vector<std::string>{"Chegue mais perto da bancada"}));
  at(Vector2(11 * 32 + 16, 12 * 32 + 16));
  press(engine::InputEvent::touch(0, true, forge_click.x, forge_click.y));
  EXPECT_TRUE(consumed);
  press(engine::InputEvent::key('f', true));
  EXPECT_EQ(asked, (std::vector<std::string>{"ferraria", "ferraria"}));
}

TEST_F(CraftStationsTest, AFinishedCraftPlaysItsStationEffectFourTimes) {
  stations = enter();
  const auto& alembic = stations->stations()[1];
  const Vector2 base = alembic.holder->get_global_position() + Vector2(0, alembic.bias);
  // The distance is measured from the workbench's foot, its holder's position plus the sort bias,
  // and must be less than 700 px: 699 plays the effect and the 700 further down does not.
  at(base + Vector2(0, 699));
  stations->on_craft_message("craft_result", engine::parse_json(R"({"craft":"alquimia"})").value());
  // The four effects are spread over time, so the tree is stepped in small pieces until all of
  // them have come.
  for (int i = 0; i < 40; ++i) step(1, 0.05);  // 2 s
  ASSERT_EQ(fx.calls.size(), 4u);
  for (const auto& c : fx.calls) {
    EXPECT_EQ(c.name, "station_fx_alquimia");
    EXPECT_EQ(c.pos, base - Vector2(0, 56));
    EXPECT_EQ(c.z, 4);
    EXPECT_FALSE(c.additive);
  }
  fx.calls.clear();
  at(base + Vector2(0, 700));
  stations->on_craft_message("craft_result", engine::parse_json(R"({"craft":"alquimia"})").value());
  step(40);
  EXPECT_TRUE(fx.calls.empty()) << "no alchemy workbench closer than 700 px";
}

TEST_F(CraftStationsTest, ALevelUpNotifiesAndFloatsItsText) {
  stations = enter();
  at({500, 500});
  // The message carries no craft; its type alone makes it Encantamento. The text starts 88 px
  // above the hero and is centred on him, so its position plus half its width gives his x.
  stations->on_craft_message("enchant_result", engine::parse_json(R"({"levelsGained":1,"craftLevel":12})").value());
  EXPECT_EQ(toasts, (std::vector<std::string>{"★ Encantamento Nv 12!"}));
  ASSERT_EQ(fx.calls.size(), 1u);
  EXPECT_EQ(fx.calls[0].name, "craft_levelup");
  EXPECT_EQ(fx.calls[0].pos, Vector2(500, 500));
  EXPECT_TRUE(fx.calls[0].additive);
  auto* label = stations->get_node_or_null<engine::Label>("CraftLevelUp");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->get_text(), "Encantamento Nv 12!");
  EXPECT_NEAR(label->get_position().y, 500 - 88, 0.01);
  EXPECT_NEAR(label->get_position().x + label->get_size().x / 2, 500, 0.01);
  step(20);  // 1 s: risen, not yet fading
  EXPECT_LT(label->get_position().y, 500 - 88 - 20);
  EXPECT_EQ(label->get_modulate().a, 1.0f);
  // Steps are 0.05 s by default, so this completes two seconds, by which time the label has
  // removed itself from the node.
  step(20);
  EXPECT_EQ(stations->get_node_or_null("CraftLevelUp"), nullptr) << "freed at the end";
  // An unlisted gather without a level: the craft's generic name, in gold.
  clock.advance_sec(1);
  step(20);
  stations->on_craft_message("gather_result", engine::parse_json(R"({"levelsGained":1})").value());
  EXPECT_EQ(toasts.back(), "★ Ofício subiu de nível!");
}

// The broken file must be in place before enter(), because the node reads it on entering. Without
// workbenches there is no prompt label, but level-ups do not depend on the file.
TEST_F(CraftStationsTest, WithoutTheFileTheNodeStillCelebratesLevels) {
  put("data/world/services.json", "not json");
  stations = enter();
  EXPECT_EQ(stations->prompt_label(), nullptr);
  at({0, 0});
  stations->level_up_fx("pesca", 3);
  EXPECT_EQ(toasts, (std::vector<std::string>{"★ Pesca Nv 3!"}));
}

}  // namespace
}  // namespace client
