#include "client/world/world_scene.h"

#include <gtest/gtest.h>

#include "client/faces/outdoor_npcs_view.h"
#include "client/faces/world_loader_view.h"
#include "client/hud/hud_manager.h"
#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/session/game_session.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/world/audio_hooks.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_presence.h"
#include "engine/core/services.h"
#include "engine/io/vfs.h"
#include "engine/render/canvas_item.h"
#include "engine/render/node_2d.h"
#include "tests/support/wait_until.h"
#include "world_stage_fixture.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace client {
namespace {

using test::WorldStage;

// Entering the world lands on a scene the loading overlay recognises.
TEST(WorldScene, RegisteredSceneIsAWorldWithAPlayer) {
  WorldStage stage;
  engine::SceneTree& tree = stage.tree;
  engine::SceneRegistry& registry = stage.registry;
  // The shipped demo world, as the client sees it.
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
  ASSERT_TRUE(engine::vfs::init(src ? src : "."));
  ASSERT_TRUE(registry.has("scenes/world/world"));
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  tree.step(0);
  ASSERT_NE(tree.current_scene(), nullptr);
  EXPECT_EQ(tree.current_scene()->get_name(), "World");
  EXPECT_NE(tree.current_scene()->get_node_or_null("Player"), nullptr);
  // The streamed ground around the capital completes the view within a
  // few seconds of frames; no NPCs to wait for.
  auto* loader = dynamic_cast<WorldLoaderView*>(tree.get_first_node_in_group(WorldLoaderView::GROUP));
  ASSERT_NE(loader, nullptr);
  engine::test::step_until([&] { return loader->view_progress({640, 360}) >= 1.0; }, [&] { tree.step(1.0 / 60); });
  EXPECT_EQ(loader->view_progress({640, 360}), 1.0);
  EXPECT_FALSE(loader->map_data_missing());
  auto* npcs = dynamic_cast<OutdoorNpcsView*>(tree.get_first_node_in_group(OutdoorNpcsView::GROUP));
  ASSERT_NE(npcs, nullptr);
  EXPECT_TRUE(npcs->is_settled());
  // The HUD widgets that other widgets and presenters find by name.
  EXPECT_NE(tree.current_scene()->find_child("PotionSlots", true), nullptr);
  EXPECT_NE(tree.current_scene()->find_child("LootManager", true), nullptr);
  EXPECT_NE(tree.get_first_node_in_group("quick_use_bar"), nullptr);
}

// The ambience hears the villages of the world it stands in: the sound
// world read from the scene lists the loader's village markers.
TEST(WorldScene, TheSoundWorldHearsTheLoadersVillages) {
  WorldStage stage;
  engine::SceneTree& tree = stage.tree;
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
  ASSERT_TRUE(engine::vfs::init(src ? src : "."));
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  tree.step(0);
  auto* scene = dynamic_cast<WorldScene*>(tree.current_scene());
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->world_loader(), nullptr);
  std::vector<engine::Vector2> villages;
  for (const auto& m : scene->world_loader()->markers().list)
    if (m.kind == "vila") villages.push_back(m.pos);
  ASSERT_FALSE(villages.empty()) << "the shipped world has its capital and villages";
  const AudioHooks::World heard = AudioHooks::scene_world(*scene);
  ASSERT_TRUE(heard.villages);
  EXPECT_EQ(heard.villages(), villages);
}

// The placeholder hero walks over the shipped demo terrain: the chunks
// around it build, far ones drop, and walking back and forth over a border
// rebuilds nothing.
TEST(WorldScene, ThePlaceholderHeroStreamsTheShippedTerrain) {
  WorldStage stage;
  engine::SceneTree& tree = stage.tree;
  const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
  ASSERT_TRUE(engine::vfs::init(src ? src : "."));
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  tree.step(0);
  auto* loader = dynamic_cast<WorldLoader*>(tree.current_scene()->get_node_or_null("WorldLoader"));
  auto* hero = dynamic_cast<engine::Node2D*>(tree.current_scene()->get_node_or_null("Player"));
  ASSERT_TRUE(loader && hero);
  loader->adaptive_view = false;
  const auto step = [&] { tree.step(1.0 / 60); };
  const auto settled = [&] { return loader->planner().queue().empty() && loader->step_runner().jobs().empty(); };
  engine::test::step_until([&] { return loader->loaded().size() == 25 && settled(); }, step);
  ASSERT_EQ(hero->get_position(), loader->get_capital_px());
  ASSERT_TRUE(loader->can_walk_world(hero->get_position()));
  // East over the border of chunks 16 and 17, in steps the hero could walk.
  for (float x = hero->get_position().x; x < 17 * 2048 + 600; x += 96) {
    if (loader->can_walk_world({x, hero->get_position().y})) hero->set_position({x, hero->get_position().y});
    step();
  }
  for (int f = 0; f < 15; ++f) step();  // the next 0.2 s plan
  engine::test::step_until(settled, step);
  EXPECT_TRUE(loader->loaded().count({19, 16})) << "the next column came in";
  EXPECT_TRUE(loader->loaded().count({14, 16})) << "within the margin, kept";
  const int builds = loader->builds_total();
  for (int i = 0; i < 8; ++i) {
    hero->set_position({i % 2 ? 17 * 2048 + 40.0f : 17 * 2048 - 40.0f, hero->get_position().y});
    for (int f = 0; f < 15; ++f) step();
  }
  EXPECT_EQ(loader->builds_total(), builds) << "no rebuilds across the same border";
  hero->set_position({20 * 2048 + 100.0f, hero->get_position().y});
  engine::test::step_until([&] { return !loader->loaded().count({16, 16}) && settled(); }, step);
  EXPECT_FALSE(loader->loaded().count({16, 16})) << "far chunks drop";
  EXPECT_FALSE(loader->map_data_missing());
  engine::vfs::deinit();
}

// The world carries the desktop HUD, built in the world's order.
TEST(WorldScene, CarriesTheDesktopHudInItsOrder) {
  // The docks store their panels' places: in this test's own folder.
  WorldStage stage;
  engine::SceneTree& tree = stage.tree;
  engine::SceneRegistry& registry = stage.registry;
  for (const char* path : {"scenes/hud/hud", "scenes/hud/hud_mobile", "scenes/hud/target_frame"}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(registry.has(path));
  }
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  for (int i = 0; i < 3; ++i) tree.step(1.0 / 60.0);
  engine::Node* world = tree.current_scene();
  ASSERT_NE(world, nullptr);
  std::vector<std::string> order;
  for (auto* c : world->get_children())
    for (const char* name : {"HUD", "HudExtras", "TargetExtras", "HudDocks", "HudClean", "Vignette", "WindowLayer"})
      if (c->get_name() == name) order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"HUD", "HudExtras", "TargetExtras", "HudDocks", "HudClean", "Vignette",
                                             "WindowLayer"}));
  EXPECT_NE(world->get_node_or_null("HUD/Dock_right"), nullptr);
  EXPECT_NE(world->get_node_or_null("HUD/Dock_loot"), nullptr);
  EXPECT_NE(world->get_node_or_null("HUD/TargetEffectRow"), nullptr);
  EXPECT_NE(world->get_node_or_null("HUD/BossBar"), nullptr);
  auto* frame = world->get_node_or_null<engine::CanvasItem>("HUD/TargetFrame");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->is_visible());
  EXPECT_NE(world->get_node_or_null("HUD/XpBar"), nullptr);
  EXPECT_NE(world->get_node_or_null("WindowLayer/MenuBar"), nullptr);
  EXPECT_NE(world->get_node_or_null("WindowLayer/GameMenuWindow"), nullptr);
  // The auctioneer's and the vendors' windows open on that layer too, above the HUD.
  WindowHost* host = engine::services::has<WindowHost>() ? engine::services::get<WindowHost>() : nullptr;
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->window_parent(), nullptr);
  EXPECT_EQ(host->window_parent(), world->get_node_or_null("WindowLayer"));
}

// In mobile mode with the older HUD the world carries the phone layout
// (under the same node name) and its overlay; with the new mobile HUD neither.
TEST(WorldScene, MobileModeCarriesThePhoneLayout) {
  struct Case {
    bool new_hud;
    bool phone;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.new_hud);
    test::UiModeFake mode;
    mode.is_mobile = true;
    mode.new_mobile_hud = c.new_hud;
    WorldStage stage;
    engine::SceneTree& tree = stage.tree;
    ASSERT_TRUE(tree.change_scene("scenes/world/world"));
    for (int i = 0; i < 12; ++i) tree.step(1.0 / 60.0);
    engine::Node* world = tree.current_scene();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(dynamic_cast<HudCleanMobile*>(world->get_node_or_null("HudClean")) != nullptr, c.phone);
    EXPECT_EQ(world->get_node_or_null("MobileWireLayer/HudMobileWire") != nullptr, c.phone);
    EXPECT_NE(world->get_node_or_null("HudDocks"), nullptr);
  }
}

// The world's start shows in the presence: the HUD's player name, level 1
// without a chosen character.
TEST(WorldScene, TellsThePresenceTheWorldHasStarted) {
  struct Presence : WorldPresence {
    std::vector<std::pair<std::string, int>> seen;
    void set_world(const std::string& name, int level) override { seen.emplace_back(name, level); }
  } presence;
  engine::services::Scoped<WorldPresence> guard(&presence);
  WorldStage stage;
  engine::SceneTree& tree = stage.tree;
  auto* hud = engine::services::add(tree, std::make_unique<HUDManager>());
  // Without a chosen character the hub takes the session's name.
  auto* session = engine::services::add(tree, std::make_unique<GameSession>());
  session->player_name = "Aria";
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  tree.step(0);
  EXPECT_EQ(presence.seen, (std::vector<std::pair<std::string, int>>{{"Aria", 1}}));
  EXPECT_EQ(hud->player_name, "Aria");
  tree.get_root()->free_children();
}

}  // namespace
}  // namespace client
