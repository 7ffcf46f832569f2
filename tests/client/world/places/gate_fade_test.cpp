/*
 * Checks two kinds of see-through scenery: gate pieces that fade while the player's body box
 * overlaps an occluder, and a house roof that fades while someone is inside. The pure gate_fade
 * functions are tested first with plain numbers. The GateFadeTest fixture then writes a gate file,
 * places one piece inside the gate's search area and one on its edge, and advances the tree with
 * fixed time steps so that each alpha value is exact. The roof test needs no files and calls the
 * body callbacks directly.
 */
#include "client/world/places/gate_fade.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "tests/client/world/ground/world_fixture.h"
#include "tests/support/bare_hero.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;

TEST(GateFadeModel, BoxesEdgesAndSpeed) {
  // The point is the bottom centre of the box: 100 - 12 = 88 and 100 - 46 = 54, so the box spans x
  // 88 to 112 and y 54 to 100.
  const Rect2 body = gate_fade::body_box({100, 100});
  EXPECT_EQ(body.position, Vector2(88, 54));
  EXPECT_EQ(body.size, Vector2(24, 46));
  struct Case {
    // Shared edges do not count as overlap. An occluder starting at x 112 only touches the box,
    // while one starting at 111 covers one pixel of it; the same holds for y 100 and 99.
    Rect2 occluder;
    bool want;
  } cases[] = {{Rect2(112, 54, 10, 10), false}, {Rect2(111, 54, 10, 10), true}, {Rect2(60, 100, 50, 10), false},
               {Rect2(60, 99, 50, 10), true}, {Rect2(0, 0, 10, 10), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.occluder.position.x);
    EXPECT_EQ(gate_fade::overlaps(body, c.occluder), c.want);
  }
  EXPECT_FLOAT_EQ(gate_fade::step_alpha(1.0f, 0.4f, 0.05), 0.7f);
  // The speed is 6 per second, so 0.1 s could move the alpha by 0.6, but the step stops at the
  // target instead of passing it.
  EXPECT_FLOAT_EQ(gate_fade::step_alpha(0.7f, 0.4f, 0.1), 0.4f);
  EXPECT_FLOAT_EQ(gate_fade::step_alpha(0.4f, 1.0f, 0.1), 1.0f) << "0.4 back to 1.0 in 0.1 s";
  const Rect2 r(0, 0, 10, 10);
  // The search area includes its left and top edges and excludes its right and bottom ones.
  EXPECT_TRUE(gate_fade::in_search(r, {0, 0}));
  EXPECT_FALSE(gate_fade::in_search(r, {10, 5}));
  EXPECT_FALSE(gate_fade::in_search(r, {5, 10}));
  const auto gates = gate_fade::parse(engine::parse_json(
      R"({"gates":[{"id":"a","occluder_px":[0,0,10,10],"sprite_px":[0,0,20,20],"plaque_px":[2,2,4,2]},{"id":"b","sprite_px":[0,0,1,1]},{"id":"c","occluder_px":[0,0,1,1],"sprite_px":[0,0,1,1],"fade_alpha":0.2}]})").value());
  // Gate b has no occluder_px and is dropped, so gates[1] is c.
  ASSERT_EQ(gates.size(), 2u);
  EXPECT_TRUE(gates[0].plaque);
  // A gate without fade_alpha gets 0.4.
  EXPECT_FLOAT_EQ(gates[0].fade_alpha, 0.4f);
  EXPECT_FLOAT_EQ(gates[1].fade_alpha, 0.2f);
}

class GateFadeTest : public WorldDataFixture {
 protected:
  void SetUp() override {
    WorldDataFixture::SetUp();
    put("data/world/gates.json",
        R"({"gates":[{"id":"norte","occluder_px":[100,100,200,50],"sprite_px":[100,40,200,120],"plaque_px":[180,60,40,16]}]})");
    world = tree.get_root()->add_child<engine::Node2D>("World");
    player = world->add_child<test::BareHero>();
    player->set_global_position({0, 0});
    piece = world->add_child<engine::Node2D>("wild_gate_norte");
    piece->set_global_position({100, 40});
    auto* spr = piece->add_child<engine::Sprite2D>("Sprite");
    spr->set_texture(engine::Texture::create_from_image(engine::Image(256, 256, 0xffffffff)));
    spr->set_region_enabled(true);
    // At scale 2 the 100x60 region covers 200x120 px, the same area as the gate's sprite_px.
    spr->set_region_rect(Rect2(16, 32, 100, 60));
    spr->set_scale({2, 2});
    other = world->add_child<engine::Node2D>("wild_gate_far");
    // sprite_px ends at x 300 and the search area reaches 8 px further, to 308, which is itself
    // excluded.
    other->set_global_position({308, 40});  // on the grown right edge: outside
    fade = world->add_child<GateFade>();
    tree.step(0.05);  // reads the file
  }
  // The override refers to the clock, so the clock must be declared first. Members are destroyed
  // in reverse order, which lets the tree go while the fake time is still in place.
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::SceneTree tree;
  engine::Node2D* world = nullptr;
  engine::Node2D* player = nullptr;
  engine::Node2D* piece = nullptr;
  engine::Node2D* other = nullptr;
  GateFade* fade = nullptr;
};

TEST_F(GateFadeTest, FadesThePiecesBehindTheGateAndKeepsThePlaque) {
  ASSERT_EQ(fade->gates().size(), 1u);
  // The body box is now x 188 to 212 and y 94 to 140, which overlaps the occluder at x 100 to 300
  // and y 100 to 150.
  player->set_global_position({200, 140});
  tree.step(0.05);
  EXPECT_FLOAT_EQ(fade->alpha_of("norte"), 0.7f);
  EXPECT_FLOAT_EQ(piece->get_modulate().a, 0.7f);
  EXPECT_FLOAT_EQ(other->get_modulate().a, 1.0f);
  tree.step(0.05);
  EXPECT_FLOAT_EQ(fade->alpha_of("norte"), 0.4f);
  auto* plaque = fade->plaque_of("norte");
  ASSERT_TRUE(plaque);
  // The plaque starts 80 px right of and 20 px below the piece. Divided by the scale of 2 that is
  // 40 and 10 texture pixels, added to the region's own origin.
  EXPECT_EQ(plaque->get_region_rect().position, Vector2(16 + 40, 32 + 10));
  EXPECT_EQ(plaque->get_region_rect().size, Vector2(20, 8));
  EXPECT_EQ(plaque->get_global_position(), Vector2(180, 60));
  EXPECT_TRUE(plaque->is_set_as_top_level());
  player->set_global_position({0, 0});
  tree.step(0.1);
  EXPECT_FLOAT_EQ(fade->alpha_of("norte"), 1.0f);
}

TEST(VillageHouseRoof, TwoBodiesAndTheThresholdOfItsSignals) {
  engine::SceneTree tree;
  auto owned = std::make_unique<VillageHouseRoof>();
  // The Roof child is attached before the house joins the tree, so it is already there when the
  // house enters.
  auto* roof = owned->add_child<engine::Node2D>("Roof");
  auto* house = tree.get_root()->add_child(std::move(owned));
  std::vector<std::string> events;
  house->roof_faded_out.connect([&] { events.push_back("out"); });
  house->roof_faded_in.connect([&] { events.push_back("in"); });
  auto* a = tree.get_root()->add_child<engine::Node2D>("Player");
  auto* b = tree.get_root()->add_child<engine::CharacterBody2D>("Friend");
  auto* rock = tree.get_root()->add_child<engine::Node2D>("Rock");
  // The rock has the same node type as the player's body and is still not counted.
  house->on_body_entered(rock);
  EXPECT_EQ(house->inside_count(), 0u);
  house->on_body_entered(a);
  house->on_body_entered(b);
  // A body that enters twice counts once.
  house->on_body_entered(a);
  EXPECT_EQ(house->inside_count(), 2u);
  // Twenty steps of 0.02 s give each fade 0.4 s to finish.
  for (int i = 0; i < 20; ++i) tree.step(0.02);
  EXPECT_FLOAT_EQ(roof->get_modulate().a, 0.0f);
  house->on_body_exited(a);
  for (int i = 0; i < 20; ++i) tree.step(0.02);
  EXPECT_FLOAT_EQ(roof->get_modulate().a, 0.0f) << "still one inside";
  house->on_body_exited(b);
  for (int i = 0; i < 20; ++i) tree.step(0.02);
  EXPECT_FLOAT_EQ(roof->get_modulate().a, 1.0f);
  // The roof reports out twice although it stays hidden after the first body leaves, so a listener
  // must accept repeated signals.
  EXPECT_EQ(events, (std::vector<std::string>{"out", "out", "in"}));
  events.clear();
  // An inside target of 0.05 still reports out, though the roof never becomes fully transparent.
  house->target_alpha_inside = 0.05f;
  house->on_body_entered(a);
  for (int i = 0; i < 20; ++i) tree.step(0.02);
  house->on_body_exited(a);
  house->target_alpha_outside = 0.06f;
  for (int i = 0; i < 20; ++i) tree.step(0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"out", "in"}));
}

}  // namespace
}  // namespace client::test
