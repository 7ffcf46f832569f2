// The desktop HUD's routing of menu ids to the windows, the window layer
// the world's windows move into, and the pet windows.
#include <gtest/gtest.h>

#include <functional>

#include "client/hud/top/game_menu_window.h"
#include "engine/ui/box_container.h"
#include "hud_desktop_suite.h"

namespace client::test {
namespace {

TEST_F(HudDesktopTest, RoutingReachesEveryWindowAndSkipsAbsentOnes) {
  build_world();
  auto* panel = world->add_child<DraggableWindow>("CharacterPanel");
  panel->set_position({40, 90});
  world->windows.push_back({"equipment", engine::Ref<engine::Node>(panel)});
  extras->_on_menu_action("noop");  // unknown ids do nothing
  frames(0.1);
  // A quest the player dismissed: the quests action brings it back, then
  // dismisses it again.
  hub->set_quest("Lobos", "Mate 3 lobos", "1 / 3");
  hub->set_quest_list({QuestListEntry{"q1", "Lobos", "Mate 3 lobos", "1 / 3", 1, 3, 1}});
  dynamic_cast<QuestTracker*>(hud->get_node_or_null("TopLeft/QuestTracker"))->toggle();
  // The world's windows move into the window layer where they stood.
  auto* moved_world = world;
  (void)moved_world;
  struct Case {
    const char* id;
    std::function<engine::CanvasItem*()> window;
  };
  const std::vector<Case> cases = {
      {"character", [&] { return extras->stats_window(); }},
      {"crafting", [&] { return extras->crafting(); }},
      {"map", [&] { return extras->world_map(); }},
      {"options", [&] { return extras->settings(); }},
      {"settings", [&] { return static_cast<engine::CanvasItem*>(extras->menu()); }},
      {"quests", [&] { return dynamic_cast<engine::CanvasItem*>(hud->get_node_or_null("TopLeft/QuestTracker")); }},
      // No pets known: the smart toggle opens the pet window.
      {"pets", [&] { return static_cast<engine::CanvasItem*>(extras->pets()->pet_window()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(c.window(), nullptr);
    extras->_on_menu_action(c.id);
    frames(0.3);
    EXPECT_TRUE(c.window()->is_visible());
    extras->_on_menu_action(c.id);
    frames(0.3);
    EXPECT_FALSE(c.window()->is_visible());
  }
  for (const char* absent : {"skills", "friends", "guild", "ranking", "mail", "bestiary"}) {
    SCOPED_TRACE(absent);
    extras->_on_menu_action(absent);  // no such window in this world: nothing happens
    frames(0.05);
  }
}

// The presenters' menu ids take the same road as the game menu's.
TEST_F(HudDesktopTest, PresenterMenuIdsAreRouted) {
  struct Source : MenuIdSource {
    engine::Signal<std::string> ids;
    engine::Signal<std::string>& menu_ids() override { return ids; }
  } source;
  engine::services::Scoped<MenuIdSource> guard(&source);
  build_world();
  source.ids.emit("settings");
  frames(0.3);
  EXPECT_TRUE(extras->menu()->is_open());
  source.ids.emit("character");
  frames(0.3);
  EXPECT_TRUE(extras->stats_window()->is_open());
}

TEST_F(HudDesktopTest, WorldWindowKeepsItsPlaceInTheWindowLayer) {
  auto w = std::make_unique<TestWorld>();
  world = w.get();
  tree->change_scene_to_node(std::move(w));
  step(0.016);
  extras = world->add_child<HudExtras>();
  auto* panel = world->add_child<DraggableWindow>("CharacterPanel");
  panel->set_position({40, 90});
  world->windows.push_back({"equipment", engine::Ref<engine::Node>(panel)});
  frames(0.1);
  EXPECT_EQ(panel->get_parent(), extras->layer());
  EXPECT_EQ(panel->get_position(), engine::Vector2(40, 90));
  EXPECT_EQ(extras->layer()->get_parent(), world);
  EXPECT_NE(world->get_node_or_null(HudExtras::TELEGRAPH), nullptr);
}

// The pet windows live in the window layer; the frame stands at (16, 200),
// or 8 px under a quest tracker shown at the time of placement; U and
// Shift+U open them.
TEST_F(HudDesktopTest, PetWindowsPlacedAndOpenedByU) {
  build_world();
  PetDisplays* pets = extras->pets();
  ASSERT_NE(pets, nullptr);
  ASSERT_NE(pets->pet_frame(), nullptr);
  for (engine::Node* n : std::initializer_list<engine::Node*>{pets->pet_frame(), pets->stable_window(),
                                                               pets->pet_window(), pets->capture_prompt()})
    EXPECT_EQ(n->get_parent(), extras->layer()) << n->get_name();
  EXPECT_EQ(pets->pet_frame()->get_name(), "PetFrame");
  EXPECT_EQ(pets->pet_frame()->get_position(), engine::Vector2(16, 200));
  EXPECT_EQ(pets->capture_prompt()->get_position(), engine::Vector2((1280 - 440) / 2, 720 - 160));
  EXPECT_FLOAT_EQ(pets->stable_window()->get_position().y, 60);

  auto* quests = hud->get_node<engine::Control>("TopLeft/QuestTracker");
  hub->set_quest("Lobos", "Mate 3 lobos", "1 / 3");
  frames(0.3);
  ASSERT_TRUE(quests->is_visible_in_tree());
  resize(1024, 600);  // a new size places them again
  frames(0.05);
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, quests->get_global_rect().end().y + 8);
  EXPECT_FLOAT_EQ(pets->capture_prompt()->get_position().x, (1024 - 440) / 2.0f);

  // The party's column in the same corner: the frame goes under it as it
  // grows with a second member, and back when the party ends.
  hub->set_quest("", "", "");
  frames(0.3);
  auto* party = world->add_child<engine::VBoxContainer>(HudExtras::PARTY_FRAMES);
  party->set_position({12, 150});
  resize(1280, 720);
  frames(0.05);
  ASSERT_FALSE(quests->is_visible_in_tree());
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, 200) << "an empty party column takes no room";
  party->set_custom_minimum_size({210, 124});
  frames(0.05);
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, 150 + 124 + 8);
  party->set_custom_minimum_size({210, 0});
  party->set_size({210, 0});
  frames(0.05);
  EXPECT_FLOAT_EQ(pets->pet_frame()->get_position().y, 200);

  struct Key {
    bool shift;
    std::function<DraggableWindow*()> window;
  };
  for (const Key& k : {Key{false, [&] { return pets->pet_window(); }}, Key{true, [&] { return pets->stable_window(); }}}) {
    SCOPED_TRACE(k.shift ? "Shift+U" : "U");
    key(HudExtras::KEY_U, k.shift);
    frames(0.3);
    EXPECT_TRUE(k.window()->is_open());
    key(HudExtras::KEY_U, k.shift);
    frames(0.3);
    EXPECT_FALSE(k.window()->is_visible());
  }
}

}  // namespace
}  // namespace client::test
