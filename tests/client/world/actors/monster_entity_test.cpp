// A monster node in a tree: placement and smoothing, facing, the look chain
// over fixture sheets, frames, the plate, the click area, the aura and ring.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "client/lpc/lpc_character.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/util/settings_store.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_entity_elemental.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/nameplate.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_2d.h"
#include "engine/ui/label.h"
#include "support/scoped_temp_dir.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

namespace m = monster;
using engine::Dict;
using engine::Rect2;
using engine::Vector2;

// Text that does not parse becomes an empty object, so a typo in a record shows up later as
// missing fields, not as an error here.
Dict json(const std::string& text) { return engine::parse_json(text).value_or(Dict::object()); }

// A world with a hero ("World/Player") and the monster manager, over a
// scratch data folder holding the fixture sheets.
class MonsterEntityTest : public ::testing::Test {
 protected:
  // The data folder is mounted before any node exists, since monsters look up their sheets there.
  // The tree owns the three nodes; the raw pointers stay valid until TearDown frees them.
  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    world = tree.get_root()->add_child<engine::Node2D>("World");
    player = world->add_child<test::BareHero>();
    manager = world->add_child<MonsterManager>();
  }
  // The nodes go first, while the file system they load from is still up.
  void TearDown() override {
    tree.get_root()->free_children();
    engine::vfs::deinit();
  }
  // A sheet of `cols` × `rows` square cells, each cell's drawn part inset by 4 px.
  void sheet(const std::string& path, int cell, int cols, int rows = 4) {
    // The image starts fully transparent, so the drawn part can be told from its cell: a 32 px
    // cell holds a 24 × 24 block at offset (4, 4).
    engine::Image img(cell * cols, cell * rows, 0x00000000u);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) img.fill_rect(c * cell + 4, r * cell + 4, cell - 8, cell - 8, 0x80c040ffu);
    const std::string disk = tmp.file(path);
    // The nested folders must exist before the PNG can be written. A failed assertion below ends
    // this helper but not the test that called it.
    std::filesystem::create_directories(std::filesystem::path(disk).parent_path());
    ASSERT_TRUE(img.save_png(disk));
  }
  void manifest(const std::string& text) { ASSERT_TRUE(tmp.put("assets/monsters/sprites/manifest.json", text)); }
  // Sends the record by the manager's own spawn handler, runs one step of zero length so that no
  // animation or gliding time passes, then looks the monster up by its id. An id already in use
  // updates the existing monster, which the tests below rely on when they send a second record.
  MonsterEntity* spawn(const std::string& record) {
    manager->_on_spawn(json(record));
    tree.step(0);
    return manager->get_monster(engine::get_str(json(record), "id"));
  }
  // Moves the fake clock and the tree by the same amount, because monsters are driven both by
  // clock readings and by the step's delta. At the default step, 60 frames make one second.
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      clock.advance_sec(dt);
      tree.step(dt);
    }
  }

  // Members are destroyed in reverse order: the tree goes before the clock override, the override
  // before the clock it refers to, and the scratch folder last. Keep this order when adding
  // members.
  engine::test::ScopedTempDir tmp;
  engine::FakeClock clock{5'000'000};
  engine::ClockOverride guard{clock};
  engine::SceneTree tree;
  engine::Node2D* world = nullptr;
  engine::Node2D* player = nullptr;
  MonsterManager* manager = nullptr;
};

TEST_F(MonsterEntityTest, TheSceneHasItsNamedParts) {
  // With nothing but an id in the record, the name and health checked below are the defaults.
  MonsterEntity* e = spawn(R"({"id":"m1"})");
  ASSERT_NE(e, nullptr);
  for (const char* child : {"Body", "LPCCharacter", "MonsterSprite", "StateLabel", "ClickArea"}) {
    SCOPED_TRACE(child);
    EXPECT_NE(e->get_node_or_null(child), nullptr);
  }
  EXPECT_NE(e->get_node_or_null("ClickArea/CollisionShape"), nullptr) << "a shape of its own";
  EXPECT_EQ(e->look(), "body") << "no visual id: the coloured rectangle";
  EXPECT_EQ(e->monster_name, "Monstro");
  EXPECT_EQ(e->current_hp, 30);
  EXPECT_EQ(e->max_hp, 30);
}

TEST_F(MonsterEntityTest, FirstPlacedThenGlidesNearOrJumpsFar) {
  MonsterEntity* e = spawn(R"({"id":"m1","x":100,"y":100})");
  EXPECT_EQ(e->get_position(), Vector2(100, 100)) << "the first record places it at once";
  // The same id again moves the monster that exists, so `e` stays valid. The target is now 150 px
  // away, and the position must not change until a frame runs.
  manager->_on_spawn(json(R"({"id":"m1","x":250,"y":100})"));
  EXPECT_EQ(e->get_position(), Vector2(100, 100)) << "150 px: smoothed";
  frames(2);
  EXPECT_GT(e->get_position().x, 100);
  EXPECT_LT(e->get_position().x, 250);
  // With the two frames above this makes 60, one second. The comparison is exact, so the glide has
  // to land on its target and not merely come close.
  frames(58);
  EXPECT_EQ(e->get_position(), Vector2(250, 100)) << "closed within a second";
  manager->_on_spawn(json(R"({"id":"m1","x":500,"y":100})"));
  EXPECT_EQ(e->get_position(), Vector2(500, 100)) << "250 px: a jump";
  // Only y changes, by 250 px, so the jump is shown to depend on distance along either axis.
  e->update_position(500, 350);
  EXPECT_EQ(e->get_position(), Vector2(500, 350)) << "a far position update jumps too";
  // One bad value in each coordinate: either is enough to drop the whole update, including the
  // coordinate that is a valid 0.
  e->update_position(std::nanf(""), 0);
  e->update_position(0, std::numeric_limits<float>::infinity());
  EXPECT_EQ(e->target_position(), Vector2(500, 350)) << "a position that is no number is dropped";

  // Dead: frozen where it is even when positions come.
  e->update_state("dead");
  // A living monster would glide these 60 px within the half second that follows.
  e->update_position(560, 350);
  frames(30);
  EXPECT_EQ(e->get_position(), Vector2(500, 350));
  // 1000 px is far beyond the 250 px that made a living monster jump.
  e->update_position(1500, 350);
  EXPECT_EQ(e->get_position(), Vector2(500, 350)) << "not even a far one moves the dead";
  EXPECT_FLOAT_EQ(e->get_modulate().a, m::DEAD_ALPHA);
}

TEST_F(MonsterEntityTest, SpeedEstimateAndFacingFollowTheUpdates) {
  MonsterEntity* e = spawn(R"({"id":"m1","x":0,"y":0})");
  // Each update is 10 px in 100 ms, a sample of 100 px/s. No frame runs in the loop, so speed and
  // facing come from the updates themselves and not from the smoothed movement of the node.
  for (int i = 1; i <= 10; ++i) {
    clock.advance_msec(100);
    e->update_position(10.0f * float(i), 0);
  }
  // Blending 70% of the old estimate with 30% of the new sample, from zero, gives 100 · (1 −
  // 0.7^n) after n samples. Ten updates hold nine intervals, so the estimate is about 95.96.
  EXPECT_NEAR(e->est_speed(), 100 * (1 - std::pow(0.7, 9)), 0.5) << "the first update only starts the clock";
  EXPECT_EQ(e->dir_row(), MonsterEntity::DIR_RIGHT);
  const double before = e->est_speed();
  // 10 px over 1.5 s would be a sample of about 6.7 px/s, which would drag the estimate down if it
  // were blended in.
  clock.advance_msec(1500);
  e->update_position(110, 0);
  EXPECT_DOUBLE_EQ(e->est_speed(), before) << "after a long gap the estimate stays";
  clock.advance_msec(100);
  // 0.3 px in 100 ms is really 3 px/s, but the move counts as zero: blending in the 3 would add
  // 0.9, far more than the tolerance below allows.
  e->update_position(110, 0.3f);
  EXPECT_NEAR(e->est_speed(), before * 0.7, 1e-6) << "a tiny move lowers it";
  EXPECT_EQ(e->dir_row(), MonsterEntity::DIR_RIGHT) << "and keeps the facing";
  clock.advance_msec(100);
  // Measured from the last update at (110, 0.3), the move is 10 across and 12 down. A plain
  // comparison would turn the monster down; the factor of 1.3 favours the sideways rows.
  e->update_position(120, 12.3f);
  EXPECT_EQ(e->dir_row(), MonsterEntity::DIR_RIGHT) << "sideways stays sideways: 10·1.3 > 12";
}

TEST_F(MonsterEntityTest, RecordDefaultsPetScaleAndRememberedElement) {
  // The owner's name makes it a pet even though the record says `summoned` is false, and a pet's
  // scale is multiplied: 1.0 · 0.6 = 0.6.
  MonsterEntity* pet = spawn(R"({"id":"p1","ownerUsername":"ana","scale":1.0,"summoned":false,"name":"Rex"})");
  EXPECT_TRUE(pet->summoned);
  EXPECT_FLOAT_EQ(pet->scale_factor, 0.6f);
  // The product must be taken from the record's scale each time. Multiplying the stored 0.6 again
  // would shrink the pet with each record.
  manager->_on_spawn(json(R"({"id":"p1","ownerUsername":"ana","scale":1.0,"name":"Rex"})"));
  EXPECT_FLOAT_EQ(pet->scale_factor, 0.6f) << "a fresh product, not 0.36";
  ASSERT_NE(pet->plate(), nullptr);
  EXPECT_EQ(pet->plate()->text, "Rex");
  EXPECT_EQ(pet->plate()->name_color, Palette::MP_BLUE_BRT);

  // A null target has to read as the empty string, the same as no target.
  MonsterEntity* e = spawn(R"({"id":"e1","visualId":"mage_elemental","element":"fire","aggroTarget":null})");
  EXPECT_EQ(e->aggro_target, "");
  EXPECT_EQ(e->look(), "elemental");
  ASSERT_NE(e->elemental(), nullptr);
  EXPECT_EQ(e->elemental()->element(), "fire");
  EXPECT_FLOAT_EQ(e->elemental()->get_scale().x, 0.6f);
  EXPECT_FLOAT_EQ(e->_visual_top(), -66 * 0.6f);
  // Scaled by 0.6, the box starts at (-13.2, -39.6) and measures 26.4 × 36, and then goes through
  // the same click fitting as the other looks.
  EXPECT_EQ(e->hit_rect(), m::fit_click(Rect2(-22 * 0.6f, -66 * 0.6f, 44 * 0.6f, 60 * 0.6f)));
  manager->_on_spawn(json(R"({"id":"e1","visualId":"mage_elemental","state":"aggro"})"));
  EXPECT_EQ(e->element_name, "fire") << "a record without an element keeps the last one";
  EXPECT_EQ(e->elemental()->element(), "fire");
  e->update_state("dead");
  EXPECT_FALSE(e->elemental()->is_visible()) << "hidden while dead";
}

TEST_F(MonsterEntityTest, ManifestSheetsFramesTintAndTheDeathThatHolds) {
  // Wolf has no Run, and the two tinted wolves have nothing but Idle; the fallbacks below depend
  // on these gaps. The frame counts must match the columns of the sheets drawn next.
  manifest(R"({"entries":{
    "wolf":{"anims":{"Idle":{"frames":4},"Walk":{"frames":2},"Death":{"frames":3}},"frame_size":32,"client_scale_hint":2},
    "red_wolf":{"anims":{"Idle":{"frames":4}},"frame_size":32,"tint":{"hue":0.5,"sat":0.8}},
    "blue_wolf":{"anims":{"Idle":{"frames":4}},"frame_size":32,"tint":{"hue":0.25,"sat":0.8}}}})");
  sheet("assets/monsters/sprites/wolf/Idle/wolf_Idle_full.png", 32, 4);
  sheet("assets/monsters/sprites/wolf/Walk/wolf_Walk_full.png", 32, 2);
  sheet("assets/monsters/sprites/wolf/Death/wolf_Death_full.png", 32, 3);
  sheet("assets/monsters/sprites/red_wolf/Idle/red_wolf_Idle_full.png", 32, 4);
  sheet("assets/monsters/sprites/blue_wolf/Idle/blue_wolf_Idle_full.png", 32, 4);

  // No visual id is given here, so the manifest entry is found by `templateId`.
  MonsterEntity* e = spawn(R"({"id":"w1","templateId":"wolf","scale":1.5,"x":0,"y":0})");
  ASSERT_EQ(e->look(), "manifest") << "the template names the look";
  EXPECT_TRUE(e->sprite()->is_visible());
  EXPECT_FALSE(e->body()->is_visible());
  EXPECT_EQ(e->sprite_frames(), 4);
  EXPECT_FLOAT_EQ(e->sprite()->get_scale().x, 3.0f) << "the hint times the monster's scale";
  EXPECT_EQ(e->sprite()->get_region_rect(), Rect2(0, 0, 32, 32)) << "row 0 faces down";
  EXPECT_EQ(e->sprite()->get_material(), nullptr);
  // Eight frames are long enough to move on one picture and too short to move on two.
  frames(8);  // 0.133 s
  EXPECT_EQ(e->sprite_frame(), 1);
  // The move to the left changes the row of the sheet at once, without a frame in between: row 2
  // of 32 px cells starts at y = 64.
  clock.advance_msec(100);
  e->update_position(-20, 0);
  EXPECT_EQ(e->dir_row(), MonsterEntity::DIR_LEFT);
  EXPECT_EQ(e->sprite()->get_region_rect().position.y, 64) << "row 2 faces left";
  e->update_state("patrol");
  EXPECT_EQ(e->sprite_path(), "assets/monsters/sprites/wolf/Walk/wolf_Walk_full.png");
  EXPECT_EQ(e->sprite_frame(), 0) << "a new sheet starts over";
  e->update_state("aggro");
  EXPECT_EQ(e->sprite_path(), "assets/monsters/sprites/wolf/Walk/wolf_Walk_full.png") << "no Run: Walk";
  EXPECT_TRUE(e->state_label()->is_visible()) << "the aggro marker";
  EXPECT_EQ(e->state_label()->get_text(), "!");
  e->update_state("dead");
  EXPECT_EQ(e->sprite_frames(), 3);
  // One second would carry a looping animation of three frames round again; the held one stays at
  // index 2, the last.
  frames(60);
  EXPECT_EQ(e->sprite_frame(), 2) << "the death plays once and holds";
  EXPECT_FALSE(e->state_label()->is_visible());

  // Its id is missing from the wolf entry's art, and the manifest gives it a tint; the plain wolf
  // above had no material at all.
  MonsterEntity* red = spawn(R"({"id":"r1","visualId":"red_wolf"})");
  ASSERT_EQ(red->look(), "manifest");
  ASSERT_NE(red->sprite()->get_material(), nullptr) << "a tinted entry gets the tint program";
  EXPECT_EQ(red->sprite()->get_material()->shader_path(), m::TINT_SHADER);
  // One material a tint: a crowd of one kind batches as one.
  EXPECT_EQ(spawn(R"({"id":"r2","visualId":"red_wolf"})")->sprite()->get_material(), red->sprite()->get_material());
  const auto& blue = spawn(R"({"id":"b1","visualId":"blue_wolf"})")->sprite()->get_material();
  ASSERT_NE(blue, nullptr);
  EXPECT_NE(blue, red->sprite()->get_material()) << "another tint, another material";
  ASSERT_NE(blue->uniform("hue_shift"), nullptr);
  EXPECT_EQ(*blue->uniform("hue_shift"), engine::UniformValue(0.25f));
  // A visual without an entry or a sheet falls to the older tables.
  MonsterEntity* lost = spawn(R"({"id":"x1","visualId":"ghost"})");
  EXPECT_EQ(lost->look(), "body");
  // A look with no art of its own and no older sheet takes its family's.
  MonsterEntity* ember = spawn(R"({"id":"x2","visualId":"ember_wolf","state":"patrol"})");
  EXPECT_EQ(ember->look(), "family");
  EXPECT_EQ(ember->sprite_path(), "assets/monsters/sprites/wolf/Walk/wolf_Walk_full.png");
  EXPECT_TRUE(ember->sprite()->is_visible());
  EXPECT_FALSE(ember->body()->is_visible());
}

// The effects' elemental when a spawner is installed, else the stand-in.
class FakeElemental : public ElementalNode {
 public:
  FakeElemental() : ElementalNode("FakeElemental") {}
  void set_element(const std::string& e) override { _e = e; }
  const std::string& element() const override { return _e; }
  std::string _e;
};
// Counts its calls and adds the new node under the given parent, which then owns it. The monster
// is expected to pass no owner.
class FakeSpawner : public ElementalSpawner {
 public:
  int spawned = 0;
  ElementalNode* spawn(engine::Node2D* parent, engine::Node* owner, const std::string& element) override {
    ++spawned;
    EXPECT_EQ(owner, nullptr);
    auto* e = parent->add_child<FakeElemental>();
    e->set_element(element);
    return e;
  }
};

TEST_F(MonsterEntityTest, TheElementalComesFromTheInstalledSpawnerOnce) {
  FakeSpawner spawner;
  // Registered for this scope only, and declared after the spawner so that it is withdrawn first.
  // The nodes it made live on until TearDown and hold no pointer back to the spawner.
  engine::services::Scoped<ElementalSpawner> installed(&spawner);
  MonsterEntity* e = spawn(R"({"id":"e1","visualId":"mage_elemental","element":"ice"})");
  ASSERT_NE(dynamic_cast<FakeElemental*>(e->elemental()), nullptr);
  // A change of state and then a fresh record both reach the look again; neither may ask the
  // spawner for a second node.
  e->update_state("attack");
  manager->_on_spawn(json(R"({"id":"e1","visualId":"mage_elemental","element":"fire"})"));
  EXPECT_EQ(spawner.spawned, 1) << "made once, told its element on each rebuild";
  EXPECT_EQ(e->elemental()->element(), "fire");
}

TEST_F(MonsterEntityTest, InAggroItFacesTheHeroWithinRange) {
  manifest(R"({"entries":{"wolf":{"anims":{"Idle":{"frames":1},"Walk":{"frames":1}},"frame_size":32}}})");
  sheet("assets/monsters/sprites/wolf/Idle/wolf_Idle_full.png", 32, 1);
  sheet("assets/monsters/sprites/wolf/Walk/wolf_Walk_full.png", 32, 1);
  auto* net = engine::services::add(tree, std::make_unique<NetworkClient>(NetConfig{}));
  // The login gives this client the name "ana", which is what `aggroTarget` is compared with to
  // decide that the hero is the one being fought.
  net->send_login("ana", "segredo");
  MonsterEntity* e = spawn(R"({"id":"w1","visualId":"wolf","state":"aggro","aggroTarget":"ana","x":0,"y":0})");
  ASSERT_EQ(e->look(), "manifest");
  struct Case {
    const char* name;
    Vector2 hero;
    int want;
  };
  // The cases share one monster and run in order, each starting from the facing the last one left.
  // The two rows where nothing changes expect up because the second row set it; reordering them
  // changes the wanted values.
  const Case cases[] = {
      {"to the right, mostly sideways", {100, 30}, MonsterEntity::DIR_RIGHT},
      {"above", {20, -150}, MonsterEntity::DIR_UP},
      {"beyond 170 px nothing changes", {0, 300}, MonsterEntity::DIR_UP},
      {"nearer than 2 px nothing changes", {1, 0}, MonsterEntity::DIR_UP},
      {"to the left within range", {-169, 0}, MonsterEntity::DIR_LEFT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->set_position(c.hero);
    frames(8);
    EXPECT_EQ(e->dir_row(), c.want);
  }
  // The hero is put 100 px to the right, well within range, so a monster still following him would
  // turn right.
  e->update_state("aggro", "bruno");
  player->set_position({100, 0});
  frames(8);
  EXPECT_EQ(e->dir_row(), MonsterEntity::DIR_LEFT) << "another player's fight, and no such player here";
  // The target matches again and the hero has not moved, which leaves the state as the one reason
  // not to turn.
  e->update_state("idle", "ana");
  frames(8);
  EXPECT_EQ(e->dir_row(), MonsterEntity::DIR_LEFT) << "only in aggro";
}

TEST_F(MonsterEntityTest, OlderTablesSkeletonAndTheCloneOfTheHero) {
  sheet("assets/monsters/source/slimes/PNG/Slime1/Idle/Slime1_Idle_full.png", 32, 3, 1);
  sheet("assets/lpc/monsters/lpc-monsters/bat.png", 64, 2, 1);
  // Three separate images, not one sheet: this look swaps whole textures, where the others move a
  // region across one.
  for (int n : {1, 2, 3}) sheet("assets/monsters/source/rpg_monsters/PNG/demon/Idle" + std::to_string(n) + ".png", 40, 1, 1);

  MonsterEntity* slime = spawn(R"({"id":"s1","visualId":"slime1"})");
  EXPECT_EQ(slime->look(), "legacy");
  EXPECT_EQ(slime->sprite_frames(), 3) << "96 px wide over 32 px cells";
  EXPECT_FLOAT_EQ(slime->sprite()->get_scale().x, 0.75f);
  slime->update_state("attack");
  EXPECT_EQ(slime->look(), "body") << "no attack sheet: the rectangle";

  MonsterEntity* bat = spawn(R"({"id":"b1","visualId":"bat"})");
  // The 128 px sheet gives two frames of 64 px; read with the slime's 32 px cells it would give
  // four.
  EXPECT_EQ(bat->look(), "legacy");
  EXPECT_EQ(bat->sprite_frames(), 2) << "cells of 64 px";

  MonsterEntity* demon = spawn(R"({"id":"d1","visualId":"rpg_demon"})");
  EXPECT_EQ(demon->look(), "legacy");
  ASSERT_EQ(demon->imported_frames().size(), 3u) << "only the frames that exist";
  EXPECT_FALSE(demon->sprite()->is_region_enabled()) << "whole images";
  // Keeps the first image to compare with after eight frames, long enough for the next one to come
  // up.
  const auto first = demon->sprite()->get_texture();
  frames(8);
  EXPECT_NE(demon->sprite()->get_texture(), first) << "the next imported image";

  // Both ids are given and the visual id decides the look.
  MonsterEntity* bones = spawn(R"({"id":"k1","visualId":"lpc_skeleton","templateId":"dark_mage"})");
  EXPECT_EQ(bones->look(), "skeleton");
  EXPECT_TRUE(bones->character()->is_visible());
  EXPECT_FALSE(bones->body()->is_visible());
  EXPECT_EQ(bones->character()->current_anim(), "idle");
  // The box starts at (-24, -56) and measures 48 × 56, so its lower edge lies at y = 0, the
  // monster's own position.
  EXPECT_EQ(bones->hit_rect(), m::fit_click(Rect2(Vector2(-32, -60) + Vector2(8, 4), {48, 56})));

  MonsterEntity* clone = spawn(R"({"id":"c1","visualId":"player_clone","state":"aggro"})");
  EXPECT_EQ(clone->look(), "clone");
  EXPECT_EQ(clone->character()->get_modulate(), m::TINT_CLONE);
  // In aggro the clone plays the walk, even though it has not moved.
  EXPECT_EQ(clone->character()->current_anim(), "walk");

  MonsterEntity* odd = spawn(R"({"id":"o1","visualId":"../../etc/x"})");
  EXPECT_EQ(odd->look(), "body") << "an id that is no plain name reads no file";
}

TEST_F(MonsterEntityTest, PlateTextBarAndVisibility) {
  player->set_position({0, 0});
  MonsterEntity* e = spawn(R"({"id":"m1","name":"Lobo","level":4,"maxHp":40,"currentHp":40,"x":100,"y":0})");
  Nameplate* plate = e->plate();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->text, "Nv. 4  Lobo");
  EXPECT_EQ(plate->name_color, m::rank_color("normal"));
  EXPECT_FALSE(plate->show_bar) << "full health, not targeted, not in aggro";
  EXPECT_TRUE(plate->is_visible());
  // The click area reaches `CLICK_MARGIN` below the drawn art, so taking the margin off gives the
  // art's lower edge, where the plate is placed.
  EXPECT_FLOAT_EQ(plate->bottom_y, e->hit_rect().end().y - m::CLICK_MARGIN);
  EXPECT_FLOAT_EQ(plate->top_y, e->_visual_top());

  e->set_targeted(true);
  EXPECT_TRUE(plate->show_bar);
  e->set_targeted(false);
  e->update_hp(30, 40);
  EXPECT_TRUE(plate->show_bar);
  EXPECT_FLOAT_EQ(plate->hp_ratio, 0.75f);
  EXPECT_EQ(plate->fill_color, Palette::hp_color_for_pct(0.75));
  // The record gives no largest shield, so the highest value seen stands in for it: 40 fills the
  // bar, and then 10 of 40 is 0.25.
  e->update_shield(40);
  e->update_shield(10);
  EXPECT_FLOAT_EQ(plate->shield_ratio, 0.25f) << "against the largest shield seen";
  // A negative shield is stored as 0 and never reaches the bar as a negative ratio.
  e->update_shield(-5);
  EXPECT_EQ(e->shield_hp, 0);
  EXPECT_FLOAT_EQ(plate->shield_ratio, 0.0f);
  // Full health again, so that a shown bar cannot be what keeps the plate visible in the distance
  // checks that follow.
  e->update_hp(40, 40);

  // Beyond 460 px of the hero the name goes, unless something keeps it.
  player->set_position({-400, 0});
  e->_check_on_screen();
  EXPECT_FALSE(e->name_near());
  EXPECT_FALSE(plate->is_visible());
  e->update_state("aggro");
  e->_check_on_screen();
  EXPECT_TRUE(plate->is_visible()) << "in aggro";
  EXPECT_TRUE(plate->show_bar);

  // An elite: gold name and fill, whatever the health.
  MonsterEntity* elite = spawn(R"({"id":"el","name":"Chefe","elite":true,"currentHp":5,"x":50})");
  EXPECT_EQ(elite->plate()->name_color, Palette::GOLD_BRIGHT);
  EXPECT_EQ(elite->plate()->fill_color, Palette::GOLD);

  // The setting hides pets that fight no one.
  SettingsStore::set_value("ui", "hide_other_pets", engine::ConfigValue(true));
  // The pet stands exactly where the hero is, so distance cannot be the reason its plate is
  // hidden.
  MonsterEntity* pet = spawn(R"({"id":"p1","ownerUsername":"ana","x":-400})");
  EXPECT_FALSE(pet->plate()->is_visible());
  pet->update_state("aggro", "bruno");
  EXPECT_TRUE(pet->plate()->is_visible()) << "once it fights";
  SettingsStore::set_value("ui", "hide_other_pets", engine::ConfigValue(false));
}

TEST_F(MonsterEntityTest, HitFlashClickAreaAuraAndRing) {
  sheet("assets/monsters/source/slimes/PNG/Slime1/Idle/Slime1_Idle_full.png", 32, 3, 1);
  // The first affix is one the client does not know, so the aura must pass over it and take its
  // colour from the second.
  MonsterEntity* e = spawn(R"({"id":"m1","visualId":"slime1","maxHp":50,"currentHp":50,"elite":true,
                                "affixes":["desconhecido","Maldito"],"scale":2})");
  e->update_hp(40, 50);
  EXPECT_EQ(e->sprite()->get_self_modulate(), m::FLASH);
  // 15 frames are 0.25 s, just past the end of the flash.
  frames(15);
  EXPECT_EQ(e->sprite()->get_self_modulate(), engine::Color(1, 1, 1)) << "back to white after 0.2 s";

  const Rect2 hit = e->hit_rect();
  EXPECT_GE(hit.size.x, m::CLICK_MIN);
  EXPECT_GE(hit.size.y, m::CLICK_MIN);
  auto* shape = e->get_node<engine::CollisionShape2D>("ClickArea/CollisionShape");
  // The collision shape is placed by its centre while the click rectangle is kept by its corner,
  // hence `hit.center()`.
  EXPECT_EQ(shape->get_rect_size(), hit.size);
  EXPECT_EQ(shape->get_position(), hit.center());
  // `hit_rect()` is relative to the monster, so moving the node shifts the global rectangle and
  // leaves `hit` correct.
  e->set_position({300, 200});
  EXPECT_EQ(e->hit_rect_global(4), Rect2(hit.position + Vector2(300, 200), hit.size).grow(4));

  // A left press or a touch reports the point; other buttons do not.
  std::vector<Vector2> got;
  e->clicked.connect(e, [&got](const Vector2& at) { got.push_back(at); });
  // The events themselves carry (0, 0), so the points collected below can only come from the
  // position sent along with the signal.
  auto press = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 0, 0);
  auto right = engine::InputEvent::mouse_button(engine::MOUSE_RIGHT, true, 0, 0);
  auto touch = engine::InputEvent::touch(0, true, 0, 0);
  e->click_area()->input_event.emit(&press, Vector2(301, 199));
  e->click_area()->input_event.emit(&right, Vector2(1, 1));
  e->click_area()->input_event.emit(&touch, Vector2(305, 205));
  EXPECT_EQ(got, (std::vector<Vector2>{{301, 199}, {305, 205}}));

  // The aura takes the first known affix's colour; the ring shows while targeted.
  e->update_draw_list();
  // Keeps just the shape commands, in drawing order, as the aura and ring are made of shapes; the
  // sprite's commands would upset the counts.
  const auto circles = [&] {
    std::vector<engine::DrawCommand> out;
    for (const auto& c : e->draw_list().commands())
      if (c.type == engine::DrawCommandType::Circle || c.type == engine::DrawCommandType::Arc ||
          c.type == engine::DrawCommandType::Polyline || c.type == engine::DrawCommandType::Polygon)
        out.push_back(c);
    return out;
  };
  auto drawn = circles();
  ASSERT_FALSE(drawn.empty());
  EXPECT_NEAR(drawn[0].color.r, Palette::ELEM_SHADOW.r, 1e-5);
  // The width is a diameter: 2 · 26 · 2 = 104 px for a monster of scale 2.
  EXPECT_NEAR(drawn[0].bounds.size.x, 2 * m::AURA_R * 2, 1.0) << "26 px times the scale";
  const size_t untargeted = drawn.size();
  e->set_targeted(true);
  e->update_draw_list();
  drawn = circles();
  ASSERT_GT(drawn.size(), untargeted);
  // The ring is the last shape drawn, so it lies over the aura.
  EXPECT_EQ(drawn.back().color, m::RING_COLOR);
  e->update_state("dead");
  e->update_draw_list();
  EXPECT_TRUE(circles().empty()) << "no aura or ring on the dead";
}

TEST_F(MonsterEntityTest, DeclutterShowsOneGroupedLabelAndHidesFullHealthDuplicates) {
  player->set_position({0, 0});
  std::vector<MonsterEntity*> wolves;
  // The four stand close together and well within 460 px of the hero, so a plate that hides does
  // so because of the grouping and not the distance.
  const Vector2 at[] = {{200, 0}, {240, 30}, {260, -20}, {210, 60}};
  for (int i = 0; i < 4; ++i)
    wolves.push_back(spawn(R"({"id":"w)" + std::to_string(i) + R"(","name":"Lobo","level":3,"x":)" +
                           std::to_string(at[i].x) + R"(,"y":)" + std::to_string(at[i].y) + "}"));
  // Hurt to 10 of the default 30, so one member of the group has a bar worth keeping while its
  // name is still a duplicate.
  wolves[3]->update_hp(10, 30);
  // Each wolf reads the grouping when it checks itself, so all four have to check before their
  // plates can be compared.
  for (MonsterEntity* w : wolves) w->_check_on_screen();
  // The count takes in the whole group: the wolf that carries the label, the two hidden ones and
  // the hurt one.
  EXPECT_EQ(wolves[0]->plate()->suffix, " x4");
  EXPECT_FALSE(wolves[0]->plate()->name_hidden);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(wolves[size_t(i)]->plate()->is_visible()) << "a full-health duplicate hides its plate";
    EXPECT_TRUE(wolves[size_t(i)]->declutter_hidden());
  }
  EXPECT_TRUE(wolves[3]->plate()->is_visible()) << "a hurt duplicate keeps its bar";
  EXPECT_TRUE(wolves[3]->plate()->name_hidden) << "without a name";

  // Within 200 ms the table is reused: a newly targeted wolf changes nothing yet.
  manager->set_target("w2");
  wolves[2]->_check_on_screen();
  EXPECT_TRUE(wolves[2]->plate()->is_visible()) << "a targeted duplicate shows again";
  EXPECT_TRUE(wolves[2]->plate()->name_hidden) << "but by the table of this window";
  clock.advance_msec(50);
  wolves[0]->_check_on_screen();
  EXPECT_EQ(wolves[0]->plate()->suffix, " x4") << "the table of 50 ms ago";
  // 250 ms after the grouping was made, its 200 ms are over, so the first check in the loop works
  // it out anew with the target known.
  clock.advance_msec(200);
  for (MonsterEntity* w : wolves) w->_check_on_screen();
  EXPECT_EQ(wolves[2]->plate()->suffix, "") << "the target shows its whole plate";
  EXPECT_TRUE(wolves[2]->plate()->is_visible());
  // The targeted wolf is still part of the four, though its own plate now stands outside the
  // grouping.
  EXPECT_EQ(wolves[0]->plate()->suffix, " x4") << "the target counts no group and marks no name";
}

}  // namespace
}  // namespace client
