// The placed world's rules as tables, and the loader's passes over the
// shipped demo capital: objects, decor, props, gates, animations, the
// outdoor world's visibility and staged unloading.
#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/world/ground/world_dressing.h"
#include "client/world/ground/world_dressing_nodes.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/animated_sprite_2d.h"
#include "engine/render/sprite_2d.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/wait_until.h"
#include "tests/support/world_writer.h"

namespace client {
namespace {

using world::ObjectRecord;

ObjectRecord obj(std::string id, int x, int y, int w, int h, std::string village = "",
                 std::optional<world::Block> block = std::nullopt, bool flip = false) {
  ObjectRecord o;
  o.id = std::move(id);
  o.x = x;
  o.y = y;
  o.src = {0, 0, float(w), float(h)};
  o.village = std::move(village);
  o.block = block;
  o.flip = flip;
  return o;
}

TEST(WorldDressing, ReservesAreFiledUnderEveryChunkTheyOverlap) {
  EXPECT_EQ(world::reserve_of(10, 20, 6, 5), engine::Rect2i(8, 18, 10, 12));
  struct Case {
    engine::Rect2i r;
    size_t chunks;
  } cases[] = {{{8, 18, 10, 12}, 1}, {{60, 10, 4, 4}, 1}, {{60, 10, 5, 4}, 2}, {{62, 62, 4, 4}, 4}, {{0, 0, 0, 3}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r.position.x * 1000 + c.r.size.x);
    EXPECT_EQ(world::chunks_of(c.r).size(), c.chunks);
  }
  EXPECT_FALSE(world::overlaps({0, 0, 2, 2}, {2, 0, 2, 2})) << "a shared edge is no overlap";
  EXPECT_TRUE(world::overlaps({0, 0, 3, 2}, {2, 0, 2, 2}));
}

TEST(WorldDressing, ObjectRulesAsATable) {
  // A landmark at (10, 20), 6 × 5: reserve (8, 18, 10, 12) in chunk (0, 0);
  // one at (62, 0) reaches into chunk (1, 0).
  std::vector<world::CollectedObject> in = {
      {obj("wild.temple_ruin", 10, 20, 6, 5, "wild"), 0},
      {obj("wild.witch_hut", 62, 0, 2, 2, "wild"), 0},
      {obj("wild.swamp_house", 70, 30, 2, 2, "wild"), 0},  // reserve (68, 28, 6, 9): chunk (1, 0) only
      {obj("wild.torch_post", 100, 100, 1, 3, "wild", world::Block{0, 2, 1, 1}), 0},
  };
  struct Case {
    const char* name;
    ObjectRecord o;
    bool kept;
    int dropped_more;
    int pads_more;
  } cases[] = {
      {"a tree overlapping the reserve", obj("wild.tree_oak", 9, 19, 2, 2, "wild"), false, 1, 0},
      {"a tree touching its edge stays", obj("wild.tree_oak", 18, 19, 2, 2, "wild"), true, 0, 0},
      {"a house in the reserve stays", obj("fac.casa", 9, 19, 2, 2, "capital"), true, 0, 0},
      {"a reserve filed under two chunks", obj("wild.bush_x", 64, 0, 2, 2, "wild"), false, 1, 0},
      {"only the top-left chunk's reserves count", obj("wild.bush_x", 62, 30, 8, 2, "wild"), true, 0, 0},
      {"wild bench removed", obj("bench.1", 300, 300, 2, 1, "wild"), false, 1, 0},
      {"wild stall removed", obj("stall.4", 300, 300, 3, 3, "wild"), false, 1, 0},
      {"village stall pads", obj("stall.4", 300, 300, 3, 3, "capital"), true, 0, 1},
      {"village well pads", obj("well.1", 300, 300, 2, 2, "capital"), true, 0, 1},
      {"no village, no pad", obj("planter.1", 300, 300, 2, 1, ""), true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto plan = world::plan_objects(in);
    const size_t d0 = plan.dropped.size(), p0 = plan.pads.size();
    auto kept = world::apply_object_rules(c.o, plan);
    EXPECT_EQ(kept.has_value(), c.kept);
    EXPECT_EQ(int(plan.dropped.size() - d0), c.dropped_more);
    EXPECT_EQ(int(plan.pads.size() - p0), c.pads_more);
  }
  // The bench without a block notes its bottom row, in art pixels.
  auto plan = world::plan_objects(in);
  world::apply_object_rules(obj("bench.1", 300, 300, 2, 1, "wild"), plan);
  EXPECT_EQ(plan.dropped.back(), (world::ArtRect{4800, 4800, 32, 16}));
  // The lamp post turned torch: bottoms aligned, mirroring kept, the
  // combined sheets.
  auto lamp = world::apply_object_rules(obj("lamp_post.1", 50, 50, 1, 4, "wild", std::nullopt, true), plan);
  ASSERT_TRUE(lamp);
  EXPECT_EQ(lamp->id, "wild.torch_post");
  EXPECT_EQ(lamp->y, 51);
  EXPECT_TRUE(lamp->flip);
  EXPECT_TRUE(lamp->swapped);
  in.push_back({obj("lamp_post.1", 50, 50, 1, 4, "wild"), 0});
  auto full = world::plan_objects(in);
  bool combined = false;
  for (const auto& c : full.by_chunk[{0, 0}]) combined |= c.rec.swapped && c.table == world::COMBINED;
  EXPECT_TRUE(combined);
  // Without a template, lamp posts stay.
  world::ObjectPlan none;
  EXPECT_EQ(world::apply_object_rules(obj("lamp_post.1", 50, 50, 1, 4, "wild"), none)->id, "lamp_post.1");
}

TEST(WorldDressing, SortBiasAndPlacementKeepTheBottomOnTheFootprint) {
  struct Case {
    float h;
    std::optional<world::Block> block;
    const char* id;
    float bias;
  } cases[] = {{5, std::nullopt, "fac.casa", 0},
               {5, world::Block{0, 2, 6, 3}, "fac.casa", 14},
               {5, world::Block{0, 2, 6, 1}, "fac.casa", 2 * 32 + 14},
               {3, world::Block{0, 1, 3, 1}, "stall.4", 32 + 14 + 18},
               {2, world::Block{0, 0, 1, 4}, "x", 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(world::sort_bias(c.h, c.block, c.id), c.bias);
  }
  const auto at = world::place_object(obj("stall.4", 10, 20, 3, 3, "capital", world::Block{0, 1, 3, 1}));
  EXPECT_EQ(at.base, engine::Vector2(320, 23 * 32));
  EXPECT_EQ(at.sort_point, at.base - engine::Vector2(0, 64));
  // Drawn at scale 2: the bottom edge is sort point + (offset.y + h × 16) × 2.
  EXPECT_EQ(at.sort_point.y + (at.offset.y + 48) * 2, at.base.y);
  EXPECT_TRUE(world::is_light("lamp_post.9"));
  EXPECT_TRUE(world::is_light("wild.torch_post"));
  EXPECT_FALSE(world::is_light("wild.torch_post2"));
  EXPECT_EQ(world::stall_variant("stall.4"), "a");
  EXPECT_EQ(world::stall_variant("stall.6"), "b");
  EXPECT_EQ(world::stall_variant("stall.2"), "");
}

TEST(WorldDressing, MalformedRecordsAreRefused) {
  struct Case {
    const char* json;
    bool ok;
  } cases[] = {{R"({"id":"a","src":[0,0,1,1],"pos":[1,2]})", true},
               {R"({"id":"a","src":[0,0,1,1],"pos":[1,2],"block":null})", true},
               {R"({"src":[0,0,1,1],"pos":[1,2]})", false},
               {R"({"id":3,"src":[0,0,1,1],"pos":[1,2]})", false},
               {R"({"id":"a","src":[0,0,1],"pos":[1,2]})", false},
               {R"({"id":"a","src":[0,0,1,1],"pos":"x"})", false},
               {R"({"id":"a","src":[0,0,1,1],"pos":[1,2],"block":[1,2]})", false},
               {R"([1,2])", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(world::read_object(engine::Dict::parse(c.json)).has_value(), c.ok);
  }
  int skipped = 0;
  auto entries = world::parse_decor_chunk(engine::Dict::parse(R"({"o":[[1,2,3],[1,2,3,"ore:ferro"],[1,2],"x",[1,2,"3"]]})"),
                                          &skipped);
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(skipped, 3);
}

TEST(WorldDressing, DecorFlatTestMirroringAndTallTrees) {
  world::DecorDef flower{6, {10, 0, 1, 1}, "flower", std::nullopt};
  world::DecorDef blocked = flower;
  blocked.block = world::Block{0, 0, 1, 1};
  world::DecorDef tree{1, {0, 0, 2, 8}, "tree", std::nullopt};
  world::DecorEntry e{6, 1030, 1040, ""}, ore{6, 1030, 1040, "ore:ferro"};
  EXPECT_TRUE(world::is_flat(flower, e));
  EXPECT_FALSE(world::is_flat(blocked, e)) << "a block makes a sprite";
  EXPECT_FALSE(world::is_flat(flower, ore)) << "an ore tag makes a sprite";
  EXPECT_FALSE(world::is_flat(tree, e));
  struct Mirror {
    int tx, ty, id;
  } mirrors[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 3, 7}, {1030, 1040, 6}};
  for (const auto& m : mirrors) {
    SCOPED_TRACE(m.tx * 100 + m.ty);
    const int64_t v = (int64_t(m.tx) * 1337 + int64_t(m.ty) * 8191) ^ m.id;
    EXPECT_EQ(world::mirrored(m.tx, m.ty, m.id), (v % 2) != 0);
  }
  // Batch items are in chunk coordinates, mirrored by a negative width.
  const engine::Vector2 chunk{16 * 2048, 16 * 2048};
  for (int tx : {1030, 1031}) {
    SCOPED_TRACE(tx);
    world::DecorEntry at{6, tx, 1040, ""};
    const auto it = world::flat_item(flower, at, chunk);
    EXPECT_EQ(it.src, engine::Rect2(160, 0, 16, 16));
    const bool m = world::mirrored(tx, 1040, 6);
    EXPECT_EQ(it.dest, engine::Rect2(float(tx * 32) - chunk.x + (m ? 32 : 0), float(1040 * 32) - chunk.y, m ? -32 : 32, 32));
  }
  // A tree 8 tiles tall is drawn at scale 1 and moved right by w × 8 px.
  const auto p = world::place_decor(tree, {1, 10, 20, ""});
  EXPECT_EQ(p.scale, engine::Vector2(1, 1));
  EXPECT_EQ(p.position, engine::Vector2(320 + 2 * 8, 28 * 32));
  EXPECT_TRUE(p.foliage);
  EXPECT_EQ(p.name, "tree_10_20");
  // Clearing: trees near a landmark, not flowers.
  const std::vector<engine::Rect2i> res = {{8, 18, 10, 12}};
  EXPECT_TRUE(world::decor_cleared(tree, {1, 9, 19, ""}, res));
  EXPECT_FALSE(world::decor_cleared(tree, {1, 18, 19, ""}, res)) << "along the edge";
  EXPECT_FALSE(world::decor_cleared(flower, {6, 9, 19, ""}, res));
}

TEST(WorldDressing, AnimationFramesLastTheirMilliseconds) {
  struct Case {
    const char* json;
    float fps;
    std::vector<float> durations;
    bool loop;
  } cases[] = {
      {R"({"sheet":"s.png","frame_size":[16,16],"frames":4,"ms":[100,200]})", 10, {1, 2, 2, 2}, true},
      {R"({"sheet":"s.png","frame_size":[16,16],"frames":2,"ms":[50],"class":"animated_door"})", 20, {1, 1}, false},
      {R"({"sheet":"s.png","frame_size":[16,16],"frames":3,"ms":[250,250,500],"loop":false})", 4, {1, 1, 2}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto d = world::parse_anim_def(engine::Dict::parse(c.json));
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(world::anim_fps(*d), c.fps);
    EXPECT_EQ(world::anim_durations(*d), c.durations);
    EXPECT_EQ(d->loop, c.loop);
  }
  EXPECT_FALSE(world::parse_anim_def(engine::Dict::parse(R"({"sheet":"s.png","frame_size":[16,16],"frames":2,"ms":[]})")));
  // Base lines from the objects file; no object_pos looks up (0, 0).
  const auto lines = world::base_lines(engine::Dict::parse(
      R"({"objects":[{"id":"a","src":[0,0,6,5],"pos":[10,20]},{"id":"b","src":[0,0,1,2],"pos":[0,0]}]})"));
  world::AnimDef d{"s.png", 16, 32, 4, {100}, true};
  auto a = world::parse_anim_instance(engine::Dict::parse(R"({"anim":"x","pos_px":[100,200],"object_pos":[10,20]})"));
  ASSERT_TRUE(a);
  EXPECT_EQ(world::anim_base_line(*a, d, lines), 25 * 16);
  auto b = world::parse_anim_instance(engine::Dict::parse(R"({"anim":"x","pos_px":[100,200]})"));
  EXPECT_EQ(world::anim_base_line(*b, d, lines), 2 * 16) << "the object at (0, 0)";
  EXPECT_EQ(world::anim_base_line(*b, d, {}), 232);
  const engine::Rect2 r(0, 0, 30, 40);  // diagonal 50
  EXPECT_FLOAT_EQ(world::anim_distance({15, 20 + 100}, r), 75);
  EXPECT_FLOAT_EQ(world::door_distance({15, 20}, r), 0);
  EXPECT_FLOAT_EQ(world::door_distance({15, 100}, r), 60);
}

// ---- the loader over the shipped demo capital

class DressedLoader : public test::WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    ASSERT_TRUE(engine::test::write_demo_world(tmp.path()));
    engine::vfs::init(tmp.path());
  }
  WorldLoader* enter() {
    auto* world = tree.get_root()->add_child<engine::Node2D>("World");
    world->set_y_sort_enabled(true);
    player = world->add_child<engine::Node2D>("Player");
    auto* l = world->add_child<WorldLoader>();
    l->hero = player;
    l->adaptive_view = false;
    l->debug_overlay = false;
    return l;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) tree.step(1.0 / 60.0);
  }
  void settle(WorldLoader* l) {
    engine::test::step_until(
        [&] { return l->planner().queue().empty() && l->step_runner().jobs().empty() && l->decor_queue_size() == 0; },
        [&] { run(1); });
  }
  engine::SceneTree tree;
  engine::Node2D* player = nullptr;
};

TEST_F(DressedLoader, TheCapitalIsDressedAndEveryPieceHidesWithTheOutdoors) {
  WorldLoader* l = enter();
  run(2);
  settle(l);
  engine::Node* world = l->get_parent();
  EXPECT_EQ(l->objects_root(), world) << "the y-sorted world scene is the objects root";
  // Objects: houses, stalls, the capital's lamps as light holders, the wild
  // torch that replaced a lamp post; the wild bench is gone.
  ASSERT_NE(world->get_node_or_null("fac.casa_1"), nullptr);
  EXPECT_EQ(world->get_node_or_null("bench.1"), nullptr);
  int lights = 0;
  for (engine::Node* n : tree.get_nodes_in_group(world::LIGHT_GROUP)) lights += n->has_meta("prop_id");
  EXPECT_GE(lights, 3);
  EXPECT_GE(l->tile_stats["dropped"], 1);
  EXPECT_FALSE(l->pads().empty());
  EXPECT_GT(l->tile_stats["decor"], 0);
  EXPECT_GT(l->tile_stats["flat_decor"], 0);
  EXPECT_EQ(l->tile_stats["ore_nodes"], 1);
  EXPECT_EQ(l->tile_stats["props"], 5);  // shadow, cave mouth, statue, sign, the gate's front
  EXPECT_EQ(l->tile_stats["caves"], 1);
  EXPECT_EQ(l->tile_stats["gates"], 1);
  EXPECT_EQ(l->tile_stats["anims"], 3);
  EXPECT_EQ(l->get_caves().size(), 1u);
  ASSERT_NE(l->get_node_or_null("CaveTrigger_gruta_norte"), nullptr);
  // Gate outlines only with markers on.
  l->show_markers = true;
  EXPECT_EQ(l->gates_node()->outlines().size(), 1u);
  l->show_markers = false;
  EXPECT_TRUE(l->gates_node()->outlines().empty());
  // The ore rock carries its record.
  auto ores = tree.get_nodes_in_group("ore_nodes");
  ASSERT_EQ(ores.size(), 1u);
  EXPECT_EQ(ores[0]->get_meta("ore"), engine::Dict("ferro"));
  EXPECT_EQ(engine::get_int(ores[0]->get_meta("ore_info"), "tier"), 1);
  // Hidden with the outdoors, back with streaming re-planned.
  l->set_exterior_visible(false);
  EXPECT_TRUE(l->streaming_suspended);
  for (engine::Node* n : tree.get_nodes_in_group(places::EXTERIOR_GROUP))
    if (auto* ci = dynamic_cast<engine::CanvasItem*>(n)) EXPECT_FALSE(ci->is_visible()) << n->get_name();
  l->set_exterior_visible(true);
  EXPECT_FALSE(l->streaming_suspended);
  EXPECT_EQ(l->planner().last_chunk(), world::chunk_of(player->get_global_position())) << "planned at once";
  for (engine::Node* n : tree.get_nodes_in_group(places::EXTERIOR_GROUP))
    if (auto* ci = dynamic_cast<engine::CanvasItem*>(n)) EXPECT_TRUE(ci->is_visible()) << n->get_name();
}

TEST_F(DressedLoader, CaveTriggersFireForPlayerBodiesOnly) {
  WorldLoader* l = enter();
  run(2);
  std::vector<std::string> caves;
  l->cave_entered.connect([&](const std::string& id, int level) { caves.push_back(id + ":" + std::to_string(level)); });
  auto* other = l->get_parent()->add_child<engine::CharacterBody2D>("Monstro");
  other->add_rect(engine::Rect2(-8, -8, 16, 16));
  other->set_global_position({1040 * 32 + 16, 1000 * 32 + 16});
  run(3);
  EXPECT_TRUE(caves.empty());
  auto* hero = l->get_parent()->add_child<engine::CharacterBody2D>("Heroi");
  hero->add_to_group("player");
  hero->add_rect(engine::Rect2(-8, -8, 16, 16));
  hero->set_global_position({1040 * 32 + 16, 1000 * 32 + 16});
  run(3);
  ASSERT_EQ(caves.size(), 1u);
  EXPECT_EQ(caves[0], "gruta_norte:5");
}

TEST_F(DressedLoader, AnimationsRunNearTheFocusAndDoorsRestAtFrameZero) {
  WorldLoader* l = enter();
  run(2);
  player->set_global_position(l->get_capital_px());
  run(20);
  ASSERT_EQ(l->anim_nodes().size(), 3u);
  engine::AnimatedSprite2D* door = nullptr;
  for (auto& a : l->anim_nodes())
    if (a->get_meta("door") == engine::Dict(true)) door = a.get();
  ASSERT_NE(door, nullptr);
  for (auto& a : l->anim_nodes()) EXPECT_TRUE(a->is_visible()) << "within 1300 px";
  EXPECT_FALSE(door->is_playing()) << "the focus is farther than 72 px";
  // Stand at the door: it plays, finishes, rests at 0 and plays again.
  const engine::Vector2 at = door->get_global_position() + engine::Vector2(16, 64);
  player->set_global_position(at);
  run(20);
  bool played = false;
  for (int i = 0; i < 120 && !played; ++i) {
    run(1);
    played = door->is_playing() || door->get_frame() > 0;
  }
  EXPECT_TRUE(played);
  // Far away: hidden and stopped.
  player->set_global_position(l->get_capital_px() + engine::Vector2(5000, 0));
  run(20);
  for (auto& a : l->anim_nodes()) {
    EXPECT_FALSE(a->is_visible());
    EXPECT_FALSE(a->is_playing());
  }
  EXPECT_EQ(door->get_frame(), 0);
}

TEST_F(DressedLoader, UnloadingIsSpreadOverFramesAndAChunkNeededAgainIsBuiltAnew) {
  WorldLoader* l = enter();
  l->record_frame_order = true;
  run(2);
  settle(l);
  const std::vector<std::string> order = {"stream", "steps", "focus", "unload", "decor"};
  std::vector<std::string> first(l->frame_order.begin(), l->frame_order.begin() + 5);
  EXPECT_EQ(first, order);
  const world::ChunkKey k{16, 16};
  ASSERT_TRUE(l->loaded().count(k));
  engine::Ref<engine::StaticBody2D> old = l->loaded().at(k);
  // Far away: the capital's chunks leave and queue to be freed.
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  EXPECT_GT(l->free_queue_size(), 0u);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->is_visible());
  EXPECT_TRUE(old->has_meta(world::META_DEAD));
  // Back before the pass reached it: built anew, the old body still freed.
  player->set_global_position(l->get_capital_px());
  l->_update_streaming();
  run(1);
  settle(l);
  ASSERT_TRUE(l->loaded().count(k));
  EXPECT_NE(l->loaded().at(k).get(), old.get());
  engine::test::step_until([&] { return l->free_queue_size() == 0; }, [&] { run(1); });
  run(1);
  EXPECT_FALSE(old) << "emptied and freed";
}

TEST_F(DressedLoader, TheStatueAnswersAClickWithinItsReachAndPromptsInItsArea) {
  HUDManager hud;
  engine::services::Scoped<HUDManager> guard{&hud};
  std::vector<std::string> notices, prompts;
  hud.log_line.connect([&](const std::string&, const std::string& t, engine::Color) { notices.push_back(t); });
  hud.interaction_changed.connect([&](const std::string& t, const std::string& a) { prompts.push_back(t + "|" + a); });
  WorldLoader* l = enter();
  run(2);
  auto statues = tree.get_nodes_in_group("statues");
  ASSERT_EQ(statues.size(), 1u);
  auto* statue = dynamic_cast<engine::Node2D*>(statues[0]);
  auto* area = dynamic_cast<engine::Area2D*>(statue->get_node_or_null("StatueInteractArea"));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(statue->get_meta("village"), engine::Dict("capital"));
  std::vector<std::string> attuned;
  l->statue_interacted.connect([&](const std::string& v, engine::Node* n) {
    attuned.push_back(v);
    EXPECT_EQ(n, statue);
  });
  struct Case {
    const char* name;
    float dx;
    bool signal;
  } cases[] = {{"at 220 px", 220, true}, {"at 221 px", 221, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    attuned.clear();
    notices.clear();
    player->set_global_position(statue->get_global_position() + engine::Vector2(c.dx, 0));
    engine::InputEvent press;
    press.type = engine::InputType::MouseButton;
    press.pressed = true;
    press.button = engine::MOUSE_LEFT;
    area->input_event.emit(&press, statue->get_global_position());
    EXPECT_EQ(attuned.size(), c.signal ? 1u : 0u);
    EXPECT_EQ(press.handled, c.signal);
    EXPECT_EQ(notices.empty(), c.signal);
    if (!c.signal) EXPECT_EQ(notices.back(), "Aproxime-se da estátua sagrada para interagir");
    tree.step(1.0);  // past the notice's repeat guard
  }
  // A player body walking into the area brings the prompt; leaving, it goes.
  auto* hero = l->get_parent()->add_child<engine::CharacterBody2D>("Heroi");
  hero->add_to_group("player");
  hero->add_rect(engine::Rect2(-8, -8, 16, 16));
  hero->set_global_position(statue->get_global_position() + engine::Vector2(32, -40));
  run(3);
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(prompts.back(), "Estátua Sagrada|Sintonizar Alma");
  hero->set_global_position(statue->get_global_position() + engine::Vector2(600, 0));
  run(3);
  EXPECT_EQ(prompts.back().substr(0, 1), "|") << "hidden";
}

// The decor pass: a turn spends at most its budget, the next frames go on
// where it stopped, and a job whose chunk went is dropped unmade.
TEST_F(DressedLoader, TheDecorPassResumesAcrossFramesAndDropsJobsOfUnloadedChunks) {
  WorldLoader* l = enter();
  run(2);
  settle(l);
  const int64_t made = l->tile_stats["decor"] + l->tile_stats["flat_decor"];
  ASSERT_GT(made, 100);
  // Rebuild the capital's chunk with a clock that moves 1000 µs per read:
  // a few entries per turn.
  const world::ChunkKey k{16, 16};
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  engine::test::step_until([&] { return l->free_queue_size() == 0; }, [&] { run(1); });
  struct SteppingClock : engine::Clock {
    mutable uint64_t us = 0;
    uint64_t ticks_msec() const override { return ticks_usec() / 1000; }
    uint64_t ticks_usec() const override { return us += 1000; }
    double unix_time() const override { return 0; }
    int64_t unix_time_ms() const override { return 0; }
    int utc_offset_minutes() const override { return 0; }
  } stepping;
  player->set_global_position(l->get_capital_px());
  l->_update_streaming();
  {
    // On the stepping clock a decor turn makes a few entries, so the job
    // stays queued across frames however fast the machine runs a frame.
    engine::ClockOverride over{stepping};
    ASSERT_TRUE(engine::test::step_until([&] { return l->decor_queue_size() > 0; }, [&] { run(1); }));
  }
  ASSERT_TRUE(l->loaded().count(k));
  {
    engine::ClockOverride over{stepping};
    const int64_t before = l->tile_stats["decor"] + l->tile_stats["flat_decor"];
    const size_t queued = l->decor_queue_size();
    l->_run_decor();
    const int64_t one_turn = l->tile_stats["decor"] + l->tile_stats["flat_decor"] - before;
    EXPECT_GE(one_turn, 1);
    EXPECT_LE(one_turn, 4) << "the clock is read before each entry";
    EXPECT_EQ(l->decor_queue_size(), queued) << "the job waits for the next frame";
    l->_run_decor();
    EXPECT_GT(l->tile_stats["decor"] + l->tile_stats["flat_decor"], before + one_turn) << "resumed";
  }
  // The chunks are unloaded before their jobs are done: the jobs go,
  // making nothing.
  ASSERT_GT(l->decor_queue_size(), 0u);
  const int64_t before = l->tile_stats["decor"] + l->tile_stats["flat_decor"];
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  EXPECT_GT(l->free_queue_size(), 0u);
  l->_run_decor();
  EXPECT_EQ(l->decor_queue_size(), 0u);
  EXPECT_EQ(l->tile_stats["decor"] + l->tile_stats["flat_decor"], before);
}

// Decor cleared near a landmark is noted as dropped, and the collision step
// leaves its collider out.
TEST_F(DressedLoader, ClearedDecorLeavesItsColliderOut) {
  put("data/world/tiles/primavera/decor/15_15.json", R"({"o":[[1,980,1002],[6,981,1002]]})");
  put("data/world/tiles/colliders/15_15.json", R"({"r":[[15696,16112,16,16],[100,100,16,16]]})");
  WorldLoader* l = enter();
  run(2);
  player->set_global_position({980 * 32, 1002 * 32});
  settle(l);
  EXPECT_GE(l->tile_stats["dropped_decor"], 1) << "the tree by the ruin";
  // The tree's block [1, 5, 1, 1] at (980, 1002): art (15696, 16112, 16, 16).
  const world::ArtRect r{15696, 16112, 16, 16};
  EXPECT_NE(std::find(l->dropped_px().begin(), l->dropped_px().end(), r), l->dropped_px().end());
  EXPECT_GE(l->tile_stats["dropped_rects"], 1);
}

// Stall variants with their image present and absent, the desert gate's
// base, and a lamp as a light holder, placed from a small objects file.
TEST_F(DressedLoader, StallVariantsTheGateBaseAndLightHolders) {
  put("data/world/tiles/primavera/objects.json", R"({"sheets":{"town":"assets/tilesets/demo_objects.png"},"objects":[
    {"id":"stall.4","sheet":"town","src":[6,0,3,3],"pos":[1020,1020],"village":"autumn","block":[0,1,3,1]},
    {"id":"stall.1","sheet":"town","src":[6,0,3,3],"pos":[1030,1020],"village":"autumn","block":[0,1,3,1]},
    {"id":"wild.desert_gate","sheet":"town","src":[0,0,6,5],"pos":[1000,1000],"village":"wild"},
    {"id":"lamp_post.1","sheet":"town","src":[13,0,1,3],"pos":[1010,1010],"village":"capital","block":[0,2,1,1],"flip":true}]})");
  put_png("assets/tilesets/generated/biome_props/stall_autumn_a.png", engine::Image(40, 50, 0xaa5500ffu));
  put_png("assets/tilesets/generated/biome_props/desert_gate_base.png", engine::Image(120, 20, 0x998877ffu));
  WorldLoader* l = enter();
  run(2);
  settle(l);
  engine::Node* world = l->get_parent();
  struct Case {
    const char* name;
    bool region;
    float w;
  } cases[] = {{"stall.4", false, 40}, {"stall.1", true, 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* s = dynamic_cast<engine::Sprite2D*>(world->get_node_or_null(c.name));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->is_region_enabled(), c.region) << "the variant image is used whole";
    EXPECT_EQ(s->get_rect().size.x, c.w);
    EXPECT_EQ(s->get_position(), engine::Vector2(s->get_position().x, 1023 * 32 - 64)) << "the stall's sort point";
  }
  auto* base = dynamic_cast<engine::Sprite2D*>(world->get_node_or_null("gate_base"));
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->get_position(), engine::Vector2(1000 * 32, 1005 * 32 + 18));
  EXPECT_EQ(base->get_offset(), engine::Vector2(-(120 - 96) / 2.0f, -20));
  EXPECT_EQ(base->get_z_index(), -5);
  auto* lamp = dynamic_cast<engine::Node2D*>(world->get_node_or_null("lamp_post.1"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_TRUE(lamp->is_in_group(world::LIGHT_GROUP));
  EXPECT_EQ(lamp->get_meta("prop_id"), engine::Dict("lamp_post.1"));
  ASSERT_EQ(lamp->get_child_count(), 1);
  auto* sprite = dynamic_cast<engine::Sprite2D*>(lamp->get_child(0));
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->is_flipped_h());
  EXPECT_EQ(sprite->get_position(), engine::Vector2());
  EXPECT_EQ(lamp->get_position(), engine::Vector2(1010 * 32, 1013 * 32 - 14));
}

// A missing sheet skips only its items, with one warning for its path; a
// malformed record is skipped with one warning for its file.
TEST_F(DressedLoader, AMissingSheetIsWarnedOnceAndMalformedRecordsOncePerFile) {
  put("data/world/tiles/primavera/objects.json", R"({"sheets":{"town":"assets/tilesets/demo_objects.png","gone":"assets/gone.png"},
    "objects":[{"id":"fac.a","sheet":"gone","src":[0,0,6,5],"pos":[1012,1016]},
               {"id":"fac.b","sheet":"gone","src":[0,0,6,5],"pos":[1020,1016]},
               {"id":"fac.c","sheet":"town","src":[0,0,6,5],"pos":[1028,1016]},
               {"id":"fac.d","src":[0,0]},{"pos":[1,1]}]})");
  engine::LogCapture log;
  WorldLoader* l = enter();
  run(2);
  settle(l);
  EXPECT_EQ(log.count("[WorldLoaderTiles] planilha assets/gone.png não carregou"), 1u);
  EXPECT_EQ(log.count("primavera/objects.json: 2 registro(s) malformado(s) ignorado(s)"), 1u);
  engine::Node* world = l->get_parent();
  EXPECT_EQ(world->get_node_or_null("fac.a"), nullptr);
  EXPECT_EQ(world->get_node_or_null("fac.b"), nullptr);
  EXPECT_NE(world->get_node_or_null("fac.c"), nullptr);
}

// With a clock that moves 1000 µs at every read, one unloading pass frees
// only a node or two: the rest waits for the next frames.
TEST_F(DressedLoader, TheUnloadingPassKeepsToItsBudget) {
  WorldLoader* l = enter();
  run(2);
  settle(l);
  player->set_global_position({20 * 2048 + 1024, 20 * 2048 + 1024});
  l->_update_streaming();
  const size_t queued = l->free_queue_size();
  ASSERT_GT(queued, 0u);
  struct SteppingClock : engine::Clock {
    mutable uint64_t us = 0;
    uint64_t ticks_msec() const override { return ticks_usec() / 1000; }
    uint64_t ticks_usec() const override { return us += 1000; }
    double unix_time() const override { return 0; }
    int64_t unix_time_ms() const override { return 0; }
    int utc_offset_minutes() const override { return 0; }
  } stepping;
  int passes = 0;
  {
    engine::ClockOverride over{stepping};
    l->_run_unload();
    ++passes;
    EXPECT_EQ(l->free_queue_size(), queued) << "the first body is not emptied in one pass";
    while (l->free_queue_size() > 0 && passes < 100000) {
      l->_run_unload();
      ++passes;
    }
  }
  EXPECT_EQ(l->free_queue_size(), 0u);
  EXPECT_GT(passes, int(queued) * 2);
  run(1);
}

}  // namespace
}  // namespace client
