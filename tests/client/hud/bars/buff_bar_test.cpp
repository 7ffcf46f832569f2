/*
 * Builds a buff bar in a small scene tree and moves time by hand with tree.step, then reads the
 * icons as the bar's children in order. Records come in through the hub's add_buff or the bar's
 * own, and the ring's uniforms show how much time is left. A bar only hears the hub if the hub was
 * a service when the bar was made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/hud/bars/buff_bar.h"
#include "client/hud/bars/buff_icon.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/material.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client {
namespace {

class BuffBarView : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  BuffBar* bar = nullptr;

  void SetUp() override {
    engine::Gui::of(tree).set_viewport_size({640, 200});
    auto world = std::make_unique<engine::Node>("World");
    auto* root = world->add_child<engine::Control>("HUD");
    root->set_theme(HudTheme::get());
    root->set_size({640, 200});
    bar = root->add_child(std::make_unique<BuffBar>());
    bar->set_position({20, 40});
    tree.change_scene_to_node(std::move(world));
    tree.step(0.016);
  }
  void TearDown() override { tree.get_root()->free_children(); }
  // The small tolerance stops the summed steps from falling just short of the end and adding one
  // more: 5 s at 1/30 is 150 steps.
  void run(double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t < seconds - 1e-9; t += dt) tree.step(dt);
  }
  BuffIcon* icon(int i) const { return dynamic_cast<BuffIcon*>(bar->get_child(i)); }
  // The share of time left that the shader draws: 1 is a full ring, 0.5 half the duration.
  static float ring(const BuffIcon& b) {
    return std::get<float>(*b.ring().uniform("ring_countdown"));
  }
};

TEST_F(BuffBarView, EachRecordGetsItsOwnIconAndTimer) {
  HUDManager* hub = engine::services::add(tree, std::make_unique<HUDManager>());
  // A bar made after the hub listens to it.
  bar->queue_free();
  // The bar from SetUp was made without a hub. It goes during this step, and `bar` must not be
  // used until it is set again.
  tree.step(0.016);
  bar = tree.get_root()->get_node_or_null<engine::Control>("World/HUD")->add_child(std::make_unique<BuffBar>());
  BuffData b;
  b.duration = 10;
  hub->add_buff(b);
  // The same record twice gives two icons: records are not merged by id.
  hub->add_buff(b);
  EXPECT_EQ(bar->icon_count(), 2u);
  BuffData stay;
  // A duration of 0 means the buff does not run out; its ring stays full.
  stay.duration = 0;
  stay.stacks = 3;
  stay.is_debuff = true;
  bar->add_buff(stay);
  ASSERT_EQ(bar->icon_count(), 3u);
  EXPECT_EQ(icon(2)->get_node_or_null<engine::Label>("StackLabel")->get_text(), "3");
  EXPECT_FALSE(icon(0)->get_node_or_null<engine::Label>("StackLabel")->is_visible());
  EXPECT_EQ(std::get<engine::Color>(*icon(2)->ring().uniform("ring_color")), Palette::BUFF_BAD);
  run(5.0);
  EXPECT_NEAR(ring(*icon(0)), 0.5f, 0.01f);
  // 10.1 s have now passed, so both 10 s icons are gone and the lasting one has moved from index 2
  // to index 0.
  run(5.1);
  EXPECT_EQ(bar->icon_count(), 1u);
  EXPECT_EQ(ring(*icon(0)), 1.0f);
}

TEST_F(BuffBarView, SpacingFollowsTheScale) {
  UIScaleManager scale;
  // The scale is a service for this scope only and must be there before the bar is made, as the
  // bar takes its separation from it.
  engine::services::Scoped<UIScaleManager> guard(&scale);
  auto* other = tree.get_root()->add_child(std::make_unique<BuffBar>());
  EXPECT_EQ(other->get_theme_constant("separation"), scale.separation());
}

}  // namespace
}  // namespace client
