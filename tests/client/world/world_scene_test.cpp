#include "client/world/world_scene.h"

#include <gtest/gtest.h>

#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/hud/hud_manager.h"
#include "client/session/game_session.h"
#include "client/faces/skill_feedback_face.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/desktop/hud_placeholders.h"
#include "client/faces/minimap_host.h"
#include "client/hud/frames/target_feed.h"
#include "client/player/health_component.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/core/input_event.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/dict.h"
#include "client/faces/outdoor_npcs_view.h"
#include "client/faces/world_loader_view.h"
#include "client/world/audio_hooks.h"
#include "client/world/ground/world_loader.h"
#include "client/world/world_presence.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "skill_keys_fixture.h"
#include "support/scoped_temp_dir.h"
#include "engine/render/canvas_item.h"
#include "engine/core/input_event.h"
#include "engine/input/input_router.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "support/world_node_placeholders.h"
#include "tests/support/wait_until.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace client {
namespace {

// A world scene's stage: the docks store their panels' places in the test's
// own folder, and the tree knows the world's scenes.
struct WorldStage {
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  engine::SceneRegistry registry;
  engine::SceneTree tree;
  WorldStage() {
    register_world_scene(registry);
    tree.set_scene_registry(&registry);
  }
};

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

struct FeedbackRecorder : SkillFeedbackFace {
  std::vector<std::pair<std::string, std::string>> uses;
  bool request_use(const std::string& skill, const std::string& target) override {
    uses.emplace_back(skill, target);
    return true;
  }
};

engine::Dict json(const char* text) { return *engine::parse_json(text); }

// The skill list fills the bar by slots; a bar position becomes a use of its
// first record, on the monster target or, for support, the nearest ally.
TEST(WorldScene, BarPositionsUseTheirSkillsWithTheTargetRules) {
  FeedbackRecorder feedback;
  engine::services::Scoped<SkillFeedbackFace> guard(&feedback);
  test::SkillKeys skill_keys;
  WorldStage stage;
  engine::SceneTree& tree = stage.tree;
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  tree.step(0);
  auto* world = dynamic_cast<WorldScene*>(tree.current_scene());
  ASSERT_NE(world, nullptr);
  world->get_node<engine::Node2D>("Player")->set_position({300, 200});
  world->_on_skill_list_received(json(R"([
    {"id": "bolt", "slot": 0}, {"id": "cura", "slot": 1, "category": "heal"},
    {"id": "old", "slot": 2}, {"id": "new", "slot": 2}, {"id": "far", "slot": 9}, "junk",
    {"id": "aura", "slot": 3, "target": "SELF", "baseHeal": 10}])"));
  ASSERT_EQ(world->server_skills().size(), 6u) << "the entry that is not a record is skipped";
  auto* bar = world->find_child(AbilityBar::NODE_NAME, true);
  ASSERT_NE(dynamic_cast<AbilityBar*>(bar), nullptr);
  const auto on_bar = [bar](int p) {
    const auto& a = static_cast<AbilityBar*>(bar)->slot(p)->ability();
    return a ? a->id : std::string("-");
  };
  EXPECT_EQ(on_bar(2), "new") << "a later record replaces an earlier one on its position";
  EXPECT_EQ(on_bar(7), "far") << "slot 9 lands on the last position";
  EXPECT_EQ(on_bar(4), "-");

  // The scene hands the bar positions to its combat, which aims them with
  // the world's own monster manager (the rules' table is the combat's).
  MonsterManager* monsters = world->monster_manager();
  ASSERT_NE(monsters, nullptr);
  monsters->_on_spawn(json(R"({"id": "m1", "name": "Lobo", "x": 400, "y": 200})"));
  monsters->_on_spawn(json(R"({"id": "pet", "name": "Rex", "x": 320, "y": 200, "summoned": true})"));
  struct Case {
    const char* name;
    int position;
    const char* target;
    std::vector<std::pair<std::string, std::string>> want;
  };
  const Case cases[] = {
      {"attack on the target", 0, "m1", {{"bolt", "m1"}}},
      {"the record the bar shows in the slot", 2, "", {{"new", ""}}},
      {"a heal without target goes to the ally", 1, "", {{"cura", "pet"}}},
      {"a heal keeps a monster target", 1, "m1", {{"cura", "m1"}}},
      {"an empty position uses nothing", 4, "m1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feedback.uses.clear();
    SkillUseRule::of(&tree).clear();  // nothing cooling: this case is about the targets
    monsters->set_target(c.target);
    world->use_skill_slot(c.position);
    EXPECT_EQ(feedback.uses, c.want);
  }
  // Number keys use their positions; a repeat does not.
  struct Key {
    int code;
    bool echo;
    std::vector<std::pair<std::string, std::string>> want;
  };
  monsters->set_target("m1");
  const Key keys[] = {{'1', false, {{"bolt", "m1"}}}, {'3', false, {{"new", "m1"}}}, {'1', true, {}}, {'9', false, {}}};
  for (const Key& k : keys) {
    SCOPED_TRACE(testing::Message() << char(k.code) << (k.echo ? " echo" : ""));
    feedback.uses.clear();
    SkillUseRule::of(&tree).clear();  // nothing cooling: this case is about the keys
    engine::InputEvent e = k.code == '9' ? engine::InputEvent::key(k.code, true) : test::SkillKeys::key(k.code - '0');
    e.echo = k.echo;
    engine::input_router().dispatch(tree, e);
    EXPECT_EQ(feedback.uses, k.want);
  }
  tree.get_root()->free_children();
}

// What the HUD hands the minimap it asks the factory for.
struct RecordedMinimap : engine::Control, MinimapInputs {
  RecordedMinimap() : engine::Control(MinimapInputs::NODE_NAME) {}
  void set_inputs(engine::Ref<engine::Node> m, engine::Ref<engine::Node> p) override {
    monsters = std::move(m);
    player = std::move(p);
  }
  engine::Ref<engine::Node> monsters, player;
};

// The world's monster manager feeds the target frame; Esc drops the target
// first, and only then opens the game menu; the player's health follows
// the HUD hub.
TEST(WorldScene, FeedsTheTargetDropsItOnEscAndFollowsTheHerosHealth) {
  WorldStage stage;
  engine::SceneTree& tree = stage.tree;
  engine::input_map().add_ui_defaults();
  auto* hub = engine::services::add(tree, std::make_unique<HUDManager>());
  auto* feed = engine::services::add(tree, std::make_unique<TargetFeed>());
  tree.state<MinimapFactory>().make = [] { return std::make_unique<RecordedMinimap>(); };
  hub->set_health(70, 140);
  ASSERT_TRUE(tree.change_scene("scenes/world/world"));
  for (int i = 0; i < 3; ++i) tree.step(1.0 / 60.0);
  auto* world = dynamic_cast<WorldScene*>(tree.current_scene());
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player(), nullptr);
  // Without a chosen character the world seeds the hub with a fresh hero.
  EXPECT_EQ(world->player()->health()->current_health, 100);
  hub->set_health(20, 150);
  EXPECT_EQ(world->player()->health()->current_health, 20);
  EXPECT_EQ(world->player()->health()->max_health, 150);

  MonsterManager* mm = world->monster_manager();
  ASSERT_NE(mm, nullptr);
  // The minimap's dots hold the monsters and the player.
  auto* dots = world->get_node_or_null<RecordedMinimap>("HUD/TopRight/MinimapPanel/MinimapBG/MinimapDots");
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->monsters.get(), mm);
  EXPECT_EQ(dots->player.get(), world->player());
  EXPECT_EQ(tree.current_scene()->get_node_or_null("MonsterManager"), mm);
  struct Record {
    const char* json;
    bool kept;
  };
  for (const Record r : {Record{R"({"name":"Sem id","level":3})", false},
                         Record{R"({"id":"m1","name":"Lobo","level":4,"maxHp":90,"rank":"alpha","elite":true})", true},
                         Record{R"({"id":"m2","name":"Javali","currentHp":10,"maxHp":40,"state":"dead"})", true}}) {
    SCOPED_TRACE(r.json);
    const size_t before = mm->get_all().size();
    mm->_on_spawn(engine::parse_json(r.json).value_or(engine::Dict::object()));
    EXPECT_EQ(mm->get_all().size(), before + (r.kept ? 1 : 0));
  }
  const MonsterEntity* wolf = mm->get_monster("m1");
  ASSERT_NE(wolf, nullptr);
  EXPECT_EQ(wolf->current_hp, 30) << "no current health: the record's default";
  EXPECT_EQ(wolf->max_hp, 90);
  EXPECT_TRUE(wolf->is_elite);
  mm->set_target("nobody");
  EXPECT_TRUE(feed->record().empty());
  mm->set_target("m1");
  EXPECT_EQ(feed->current_id(), "m1");
  EXPECT_EQ(engine::get_str(feed->record().fields, "rank"), "alpha");

  auto* menu = world->get_node_or_null<engine::CanvasItem>("WindowLayer/GameMenuWindow");
  ASSERT_NE(menu, nullptr);
  auto esc = [&] {
    engine::InputEvent e;
    e.type = engine::InputType::Key;
    e.pressed = true;
    e.keycode = HudExtras::KEY_ESC;
    engine::input_router().dispatch(tree, e);
    for (int i = 0; i < 20; ++i) tree.step(1.0 / 60.0);
  };
  esc();
  EXPECT_EQ(mm->target_entity(), nullptr) << "the first Esc drops the target";
  EXPECT_TRUE(feed->record().empty());
  EXPECT_FALSE(menu->is_visible());
  esc();
  EXPECT_TRUE(menu->is_visible()) << "the second opens the menu";

  // Letting go of the target in the frame lets go of the monster too; a
  // despawn of the target clears it.
  mm->set_target("m1");
  feed->release_target();
  EXPECT_EQ(mm->target_entity(), nullptr);
  mm->set_target("m1");
  mm->_on_despawn("m1");
  EXPECT_EQ(mm->target_entity(), nullptr);
  EXPECT_TRUE(feed->record().empty());
  tree.get_root()->free_children();
}

}  // namespace
}  // namespace client
