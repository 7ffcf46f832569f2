// The world scene in play: its skill bar and its target, keys and health.
#include "client/world/world_scene.h"

#include <gtest/gtest.h>

#include "client/faces/minimap_host.h"
#include "client/faces/skill_feedback_face.h"
#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/frames/target_feed.h"
#include "client/hud/hud_manager.h"
#include "client/player/health_component.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_item.h"
#include "engine/render/node_2d.h"
#include "skill_keys_fixture.h"
#include "world_stage_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace client {
namespace {

using test::WorldStage;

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
