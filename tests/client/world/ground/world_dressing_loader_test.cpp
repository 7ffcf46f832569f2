// The loader's dressing of the shipped demo capital: every piece, its
// triggers, animations, the statue, stalls, gates and lights, and the
// warnings for what is missing.
#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/world/ground/world_dressing.h"
#include "client/world/ground/world_dressing_nodes.h"
#include "client/world/ground/world_loader.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/animated_sprite_2d.h"
#include "engine/render/sprite_2d.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/client/world/ground/demo_loader_fixture.h"

namespace client {
namespace {

using test::DressedLoader;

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
  // has_meta adds 1 or 0, so a member of the light group counts only if it also carries a prop_id.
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
  // No frame runs between setting the flag and this call, so outlines() has to follow show_markers
  // at once.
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
  // No run() comes between the call and this check, so set_exterior_visible(true) itself has to
  // leave the planner on the player's chunk.
  EXPECT_EQ(l->planner().last_chunk(), world::chunk_of(player->get_global_position())) << "planned at once";
  for (engine::Node* n : tree.get_nodes_in_group(places::EXTERIOR_GROUP))
    if (auto* ci = dynamic_cast<engine::CanvasItem*>(n)) EXPECT_TRUE(ci->is_visible()) << n->get_name();
}

// Both bodies get the same shape and the same spot, the centre of tile (1040, 1000); membership of
// the "player" group is the difference under test. The first stays there while the second arrives,
// so the single record at the end also shows that neither the bystander nor the extra frames
// inside add another.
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
  // Joins the group before it gets its shape and position, so it already counts as a player when
  // the trigger first meets it.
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
  // Steps one frame at a time and stops at the first sign of play. A door plays through and then
  // rests at 0, so one check after a fixed number of frames could land in a rest. A frame above 0
  // counts too, as proof that it has moved.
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
  // Walking away may cut the door off partway through its run, so stopping it has to reset the
  // frame as well.
  EXPECT_EQ(door->get_frame(), 0);
}

TEST_F(DressedLoader, TheStatueAnswersAClickWithinItsReachAndPromptsInItsArea) {
  // The HUD is in place before enter(). The guard is declared after the HUD and is therefore
  // destroyed first, so the registration ends while the HUD still exists.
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
  // The reach is inclusive: 220 px still counts, 221 does not. One flag drives three checks
  // because the outcomes go together: in reach the signal fires, the press is marked handled and
  // no notice appears; out of reach it is the reverse.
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
    // The press is built by hand and emitted on the area itself, so no hit test takes part. Its
    // position stays on the statue in both cases; only the player's distance changes.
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
  // Prompts are recorded as title, bar, action, so a leading bar means an empty title whatever the
  // action says.
  EXPECT_EQ(prompts.back().substr(0, 1), "|") << "hidden";
}


// Stall variants with their image present and absent, the desert gate's
// base, and a lamp as a light holder, placed from a small objects file.
TEST_F(DressedLoader, StallVariantsTheGateBaseAndLightHolders) {
  put("data/world/tiles/primavera/objects.json", R"({"sheets":{"town":"assets/tilesets/demo_objects.png"},"objects":[
    {"id":"stall.4","sheet":"town","src":[6,0,3,3],"pos":[1020,1020],"village":"autumn","block":[0,1,3,1]},
    {"id":"stall.1","sheet":"town","src":[6,0,3,3],"pos":[1030,1020],"village":"autumn","block":[0,1,3,1]},
    {"id":"wild.desert_gate","sheet":"town","src":[0,0,6,5],"pos":[1000,1000],"village":"wild"},
    {"id":"lamp_post.1","sheet":"town","src":[13,0,1,3],"pos":[1010,1010],"village":"capital","block":[0,2,1,1],"flip":true}]})");
  // The width tells which source was used: this image is 40 px wide, while the cut from the sheet
  // that stall.1 must show is 3 tiles × 16 = 48.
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
    // Row 1020 + 3 puts the bottom at 1023 × 32. The block [0,1,3,1] ends one row above that, so
    // the sort point moves up by 32, plus 14, plus 18 for a stall: 64. Taking x from the sprite
    // itself leaves only y under test.
    EXPECT_EQ(s->get_position(), engine::Vector2(s->get_position().x, 1023 * 32 - 64)) << "the stall's sort point";
  }
  auto* base = dynamic_cast<engine::Sprite2D*>(world->get_node_or_null("gate_base"));
  ASSERT_NE(base, nullptr);
  // The gate's five rows from 1000 end at 1005 × 32, and the base reaches 18 px below. The gate is
  // 6 × 16 = 96 art pixels wide and the image 120, so an x offset of -12 spreads the surplus over
  // both sides; -20, the image's full height, puts its bottom edge on the position.
  EXPECT_EQ(base->get_position(), engine::Vector2(1000 * 32, 1005 * 32 + 18));
  EXPECT_EQ(base->get_offset(), engine::Vector2(-(120 - 96) / 2.0f, -20));
  EXPECT_EQ(base->get_z_index(), -5);
  auto* lamp = dynamic_cast<engine::Node2D*>(world->get_node_or_null("lamp_post.1"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_TRUE(lamp->is_in_group(world::LIGHT_GROUP));
  EXPECT_EQ(lamp->get_meta("prop_id"), engine::Dict("lamp_post.1"));
  // A light is a holder with the sprite as its one child. Group, prop_id and sort point belong to
  // the holder, mirroring to the sprite, so code that looks for lights must not expect the sprite
  // itself in the group.
  ASSERT_EQ(lamp->get_child_count(), 1);
  auto* sprite = dynamic_cast<engine::Sprite2D*>(lamp->get_child(0));
  ASSERT_NE(sprite, nullptr);
  EXPECT_TRUE(sprite->is_flipped_h());
  EXPECT_EQ(sprite->get_position(), engine::Vector2());
  // The block's row 2 is the last of 3, so no whole row is added: the bottom at 1013 × 32, less
  // 14.
  EXPECT_EQ(lamp->get_position(), engine::Vector2(1010 * 32, 1013 * 32 - 14));
}

// A missing sheet skips only its items, with one warning for its path; a
// malformed record is skipped with one warning for its file.
TEST_F(DressedLoader, AMissingSheetIsWarnedOnceAndMalformedRecordsOncePerFile) {
  // Two objects use the sheet that is not there, so two failures must give one warning, and fac.c
  // beside them must survive. The malformed pair is fac.d, with a two-number src and no pos, and
  // the last record, with neither id nor src.
  put("data/world/tiles/primavera/objects.json", R"({"sheets":{"town":"assets/tilesets/demo_objects.png","gone":"assets/gone.png"},
    "objects":[{"id":"fac.a","sheet":"gone","src":[0,0,6,5],"pos":[1012,1016]},
               {"id":"fac.b","sheet":"gone","src":[0,0,6,5],"pos":[1020,1016]},
               {"id":"fac.c","sheet":"town","src":[0,0,6,5],"pos":[1028,1016]},
               {"id":"fac.d","src":[0,0]},{"pos":[1,1]}]})");
  // Capturing starts before enter(), so warnings raised while the loader starts up are counted
  // too.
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

}  // namespace
}  // namespace client
