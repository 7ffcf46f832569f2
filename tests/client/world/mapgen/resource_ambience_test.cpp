// The resource node's sprite and foot bar, and the season ambience on a
// hand-driven clock.
#include <gtest/gtest.h>

#include "client/world/mapgen/map_generator.h"
#include "client/world/mapgen/resource_node.h"
#include "client/world/mapgen/season_ambience.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_tint.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client::mapgen {
namespace {

using engine::Rect2;
using engine::Vector2;

TEST(ResourceNodeSetup, SpriteOnTheBottomCentreAndAFootBar) {
  auto tex = engine::Texture::create_from_image(engine::Image(256, 256, 0xffffffff));
  // The node's origin is the bottom centre of the sprite: 3 by 2 tiles are 48 by 32 pixels, drawn
  // from (−24, −32). The bar is 0.4 of the width but at least 8, so a single tile's 6.4 is raised
  // to 8.
  struct Case {
    engine::Rect2i rect;
    Rect2 sprite;  // the sprite's span around the origin
    float bar;
  } cases[] = {
      {{3, 4, 1, 1}, {-8, -16, 16, 16}, 8.0f},    // the minimum
      {{0, 0, 3, 2}, {-24, -32, 48, 32}, 19.2f},  // 0.4 × 48
      {{1, 5, 2, 3}, {-16, -48, 32, 48}, 12.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rect.size.x << "x" << c.rect.size.y);
    ResourceNode node;
    node.setup("tree_4_9", "tree", tex, c.rect, 16);
    EXPECT_EQ(node.node_id, "tree_4_9");
    EXPECT_EQ(node.kind, "tree");
    EXPECT_EQ(node.atlas_rect, c.rect);
    const engine::Sprite2D* s = node.sprite();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->get_position(), c.sprite.position);
    EXPECT_EQ(s->get_region_rect(), Rect2(float(c.rect.position.x * 16), float(c.rect.position.y * 16), c.sprite.size.x, c.sprite.size.y));
    // With centring on, the position above would mean the sprite's middle instead of its top-left
    // corner.
    EXPECT_FALSE(s->is_centered());
    EXPECT_EQ(s->get_texture_filter(), engine::TextureFilter::Nearest);
    EXPECT_NEAR(node.foot().size.x, c.bar, 1e-4);
    EXPECT_EQ(node.foot().size.y, 6.0f);
    EXPECT_NEAR(node.foot().position.x + node.foot().size.x / 2, 0.0f, 1e-4);
    // The bar is 6 high with its middle at −4, so it spans −7 to −1, just above the origin.
    EXPECT_NEAR(node.foot().position.y + 3, -4.0f, 1e-4);
    ASSERT_TRUE(node.body());
    EXPECT_EQ(node.body()->get_shape_count(), 1);
  }
  for (auto k : RESOURCE_KINDS) EXPECT_TRUE(is_resource_kind(k));
  EXPECT_FALSE(is_resource_kind("flower"));
}

class Ambience : public ::testing::Test {
 protected:
  void SetUp() override {
    gen.map_width = 100;
    gen.map_height = 100;
    camera = root.add_child<engine::Camera2D>("Camera");
    amb = root.add_child<SeasonAmbience>();
    // A fixed view in place of a real window, so that the emitter placement can be worked out by
    // hand.
    amb->viewport_size = [] { return Vector2(1280, 720); };
    amb->tick(0);  // builds the children
  }
  // A cell's centre in pixels for the season wanted on row 10.
  Vector2 column_of(const char* season) const {
    // Asking for the season at x and again three columns on keeps the returned column, x + 1, off
    // a border where the next season begins. A season missing from row 10 yields the origin, so
    // ask only for those it holds.
    for (int x = 0; x < 100; ++x)
      if (gen._season_at({x, 10}) == season && gen._season_at({x + 3, 10}) == season)
        return {float(x + 1) * 16 + 8, 10 * 16 + 8};
    return {};
  }
  // Declared before root, so it outlives the ambience node that is given its address.
  MapGenerator gen;
  engine::Node2D root;
  engine::Camera2D* camera = nullptr;
  SeasonAmbience* amb = nullptr;
};

TEST_F(Ambience, WithoutAGeneratorNothingChanges) {
  amb->camera = camera;
  // A colour set by hand, so that any blending during the three seconds of ticks would show.
  amb->tint()->set_color({0.5f, 0.5f, 0.5f});
  for (int i = 0; i < 30; ++i) amb->tick(0.1);
  EXPECT_EQ(amb->tint()->get_color(), engine::Color(0.5f, 0.5f, 0.5f));
  EXPECT_FALSE(amb->leaves()->is_emitting());
  EXPECT_FALSE(amb->snow()->is_emitting());
}

TEST_F(Ambience, TintBlendsAndFallsFollowTheSeasonUnderTheCamera) {
  amb->generator = &gen;
  amb->camera = camera;
  // Settings common to both, and each one's own.
  for (auto [e, s] : {std::pair{amb->leaves(), LEAVES}, std::pair{amb->snow(), SNOW}}) {
    EXPECT_EQ(e->get_amount(), s.amount);
    EXPECT_EQ(e->get_lifetime(), s.lifetime);
    EXPECT_EQ(e->get_preprocess(), s.lifetime);
    EXPECT_EQ(e->get_gravity(), s.gravity);
    EXPECT_FALSE(e->get_local_coords());
    EXPECT_EQ(e->get_z_index(), 10);
    EXPECT_EQ(e->get_scale_amount(), Vector2(s.size, s.size * 1.6f));
    EXPECT_EQ(e->get_angular_velocity(), Vector2(-s.spin, s.spin));
    // Full transparency at the end of life lets a particle fade out instead of vanishing.
    EXPECT_EQ(e->get_color_ramp().sample(1.0f).a, 0.0f);
  }
  camera->set_position(column_of("autumn"));
  for (int i = 0; i < 600; ++i) amb->tick(1.0 / 60);  // settled on autumn
  EXPECT_NEAR(amb->tint()->get_color().b, 0.82f, 1e-3);
  EXPECT_TRUE(amb->leaves()->is_emitting());
  EXPECT_FALSE(amb->snow()->is_emitting());
  // Emitters a little above the view, as wide as it.
  EXPECT_EQ(amb->leaves()->get_global_position(), camera->get_position() - Vector2(0, 0.6f * 720));
  EXPECT_EQ(amb->leaves()->get_emission_rect_extents(), Vector2(0.6f * 1280, 8));
  camera->set_zoom({2, 2});
  // A tick of no length moves the emitters without advancing the blend. Zoom 2 halves the visible
  // width to 640, for the snow too, although it is not falling.
  amb->tick(0);
  EXPECT_EQ(amb->snow()->get_emission_rect_extents(), Vector2(0.6f * 640, 8));
  for (int i = 0; i < 60; ++i) amb->leaves()->advance(1.0 / 60);
  ASSERT_GT(amb->leaves()->get_alive_count(), 0);

  camera->set_position(column_of("winter"));
  for (int i = 0; i < 40; ++i) amb->tick(1.0 / 60);  // two thirds of a second
  const engine::Color from = season_tint("autumn"), to = season_tint("winter"), now = amb->tint()->get_color();
  // The share of the way covered, taken from red; it needs two tints whose red differs, or it
  // divides by zero.
  const float done = (now.r - from.r) / (to.r - from.r);
  // Close to 1 − 1/e, the share an exponential approach covers in one time constant.
  EXPECT_NEAR(done, 0.63f, 0.02f);
  EXPECT_NEAR((now.g - from.g) / (to.g - from.g), done, 1e-3);
  EXPECT_FALSE(amb->leaves()->is_emitting());
  EXPECT_TRUE(amb->snow()->is_emitting());
  // The leaves already falling finish their lives.
  EXPECT_GT(amb->leaves()->get_alive_count(), 0);
  // Eight seconds must outlast LEAVES.lifetime, or some leaves would still be alive at the check.
  for (int i = 0; i < 8 * 60; ++i) amb->leaves()->advance(1.0 / 60);
  EXPECT_EQ(amb->leaves()->get_alive_count(), 0);
  // Season transition off: spring everywhere, white.
  gen.season_transition = false;
  // The camera still stands in the former winter column, so the return to white comes from the
  // flag alone.
  for (int i = 0; i < 600; ++i) amb->tick(1.0 / 60);
  EXPECT_NEAR(amb->tint()->get_color().b, 1.0f, 1e-3);
  EXPECT_FALSE(amb->snow()->is_emitting());
  EXPECT_EQ(season_tint("monsoon"), engine::Color::white());
}

}  // namespace
}  // namespace client::mapgen
