/*
 * Checks sprites without a window or renderer, by reading back their rectangles, draw lists and
 * frame numbers. Still sprites are tested for how the frame grid cuts a texture or a region of it,
 * animated ones by advancing time by hand. The last test builds a small tree, steps it, and
 * compares a visual duplicate with its source. It then steps the tree again to show that the
 * source moves on while the copy stays as it was. Positions and frames there depend on the exact
 * number and length of the steps.
 */
#include "engine/render/sprite_2d.h"

#include <gtest/gtest.h>

#include "engine/core/dict_value.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/animated_sprite_2d.h"

using namespace engine;

namespace {
std::shared_ptr<Texture> tex(int w, int h) { return Texture::create_from_image(Image(w, h, 0xffffffffu)); }
}  // namespace

TEST(Sprite2D, FramesRegionsCentringAndFlips) {
  Sprite2D s;
  s.set_texture(tex(64, 32));
  s.set_hframes(4);
  s.set_vframes(2);
  // In a grid of 4 by 2 over 64x32, cells are 16x16. Frame 6 is column 6 % 4 = 2 and row 6 / 4 =
  // 1, so its cell starts at (32, 16).
  s.set_frame(6);
  EXPECT_EQ(s.get_source_rect(), Rect2(32, 16, 16, 16));
  EXPECT_EQ(s.get_frame_coords(), Vector2i(2, 1));
  s.set_frame(99);
  EXPECT_EQ(s.get_frame(), 7) << "clamped to the grid";
  EXPECT_EQ(s.get_rect(), Rect2(-8, -8, 16, 16));
  s.set_region_enabled(true);
  // With a region on, the grid divides the region and not the texture: 32x16 by 4 and 2 gives
  // cells of 8x8, and frame 1 starts at x 8.
  s.set_region_rect(Rect2(0, 0, 32, 16));
  s.set_frame(1);
  EXPECT_EQ(s.get_source_rect(), Rect2(8, 0, 8, 8));
  s.set_centered(false);
  s.set_offset({3, 4});
  s.set_flip_h(true);
  s.update_draw_list();
  ASSERT_EQ(s.draw_list().commands().size(), 1u);
  const auto& v = s.draw_list().vertices();
  // With centring off, the first corner sits at the offset itself. The flip swaps the texture
  // coordinates and leaves the corners where they are.
  EXPECT_TRUE(v[0].pos.is_equal_approx({3, 4}));
  EXPECT_GT(v[0].uv.x, v[1].uv.x) << "flipped horizontally";
}

TEST(AnimatedSprite2D, LoopsOneShotsAndRelativeDurations) {
  auto frames = std::make_shared<SpriteFrames>();
  frames->add_animation("walk");
  // The frames last 1, 2 and 1 units, so one round of the walk takes 0.4 s. At 0.45 s it is 0.05 s
  // into the next round, on frame 0 again.
  frames->set_animation_speed("walk", 10);  // 0.1 s per unit
  frames->add_frame("walk", tex(8, 8));
  frames->add_frame("walk", tex(8, 8), 2);  // twice as long
  frames->add_frame("walk", tex(8, 8));
  frames->add_animation("hit");
  frames->set_animation_loop("hit", false);
  frames->set_animation_speed("hit", 10);
  frames->add_frame("hit", tex(8, 8));
  frames->add_frame("hit", tex(8, 8));

  AnimatedSprite2D a;
  a.set_sprite_frames(frames);
  int finished = 0, looped = 0;
  a.animation_finished.connect([&] { ++finished; });
  a.animation_looped.connect([&] { ++looped; });
  a.play("walk");
  a.advance(0.05);
  EXPECT_EQ(a.get_frame(), 0);
  a.advance(0.1);  // 0.15: frame 1 (0.1..0.3)
  EXPECT_EQ(a.get_frame(), 1);
  a.advance(0.1);  // 0.25: still frame 1
  EXPECT_EQ(a.get_frame(), 1);
  a.advance(0.1);  // 0.35: frame 2
  EXPECT_EQ(a.get_frame(), 2);
  a.advance(0.1);  // 0.45: looped to 0
  EXPECT_EQ(a.get_frame(), 0);
  EXPECT_EQ(looped, 1);

  a.play("hit");
  EXPECT_EQ(a.get_frame(), 0);
  // Far more than the 0.2 s the animation lasts: the surplus must neither wrap round nor run past
  // the last frame.
  a.advance(1.0);
  EXPECT_EQ(a.get_frame(), 1) << "one-shot rests on its last frame";
  EXPECT_FALSE(a.is_playing());
  a.advance(1.0);
  // The second advance comes after the end, so the signal must have fired once, not once for each
  // call.
  EXPECT_EQ(finished, 1);

  LogCapture logs;
  a.play("nope");  // unknown: ignored
  EXPECT_EQ(a.get_animation(), "hit");
}

namespace {

// A node with behaviour: it moves every frame.
struct Walker : engine::Node2D {
  using Node2D::Node2D;
  // One unit per step whatever the time passed, so the position counts the steps taken.
  void _process(double) override { translate({1, 0}); }
};

}  // namespace

TEST(DuplicateVisual, CopiesTheLookOfTheSubtreeAndNoneOfItsBehaviour) {
  using namespace engine;
  SceneTree tree;
  auto* actor = tree.get_root()->add_child<Walker>("Actor");
  actor->set_position({40, 20});
  actor->set_scale({-1, 1});
  actor->set_modulate(Color(1, 0.5f, 0.5f, 1));
  actor->set_z_index(3);
  // The group, the meta value and the input flag are not part of the look. They are set here so
  // that the copy can be shown to lack them.
  actor->add_to_group("light_source");
  actor->set_meta("kind", 1);
  actor->set_process_input(true);

  auto* body = actor->add_child<Sprite2D>("Body");
  body->set_texture(tex(64, 32));
  body->set_hframes(4);
  body->set_vframes(2);
  body->set_frame(6);
  body->set_flip_h(true);
  body->set_offset({0, -8});
  body->set_self_modulate(Color(0.2f, 0.4f, 0.6f, 0.8f));

  auto frames = std::make_shared<SpriteFrames>();
  frames->add_animation("walk");
  frames->set_animation_speed("walk", 10);
  for (int i = 0; i < 4; ++i) frames->add_frame("walk", tex(8, 8));
  // The holder is a plain Node that draws nothing. The copy has to keep it all the same, or the
  // path to the legs would not resolve.
  auto* legs = actor->add_child<Node>("Holder")->add_child<AnimatedSprite2D>("Legs");
  legs->set_sprite_frames(frames);
  legs->play("walk");
  // At 0.1 s per frame, 0.25 s lands on index 2. The same step moves the actor from x 40 to 41,
  // the position the copy then takes.
  tree.step(0.25);  // the walk is on its third frame
  ASSERT_EQ(legs->get_frame(), 2);
  int frame_signals = 0;
  body->frame_changed.connect([&] { ++frame_signals; });

  std::unique_ptr<Node> copy = actor->duplicate_visual();
  ASSERT_TRUE(copy);
  auto* c_actor = dynamic_cast<Node2D*>(copy.get());
  ASSERT_NE(c_actor, nullptr);
  EXPECT_EQ(dynamic_cast<Walker*>(copy.get()), nullptr) << "no behaviour of its class";
  EXPECT_EQ(c_actor->get_position(), actor->get_position());
  EXPECT_EQ(c_actor->get_scale(), actor->get_scale());
  EXPECT_EQ(c_actor->get_modulate(), actor->get_modulate());
  EXPECT_EQ(c_actor->get_z_index(), 3);
  EXPECT_FALSE(c_actor->has_meta("kind"));
  EXPECT_TRUE(c_actor->get_groups().empty());
  EXPECT_FALSE(c_actor->is_processing_input());

  auto* c_body = copy->get_node_or_null<Sprite2D>("Body");
  ASSERT_NE(c_body, nullptr);
  EXPECT_EQ(c_body->get_texture(), body->get_texture());
  EXPECT_EQ(c_body->get_frame(), 6);
  EXPECT_EQ(c_body->get_source_rect(), body->get_source_rect());
  EXPECT_EQ(c_body->get_rect(), body->get_rect());
  EXPECT_TRUE(c_body->is_flipped_h());
  EXPECT_EQ(c_body->get_self_modulate(), body->get_self_modulate());
  // The counter is wired to the source alone. A copy that had taken over the connection would
  // raise it with this change from 6 to 1.
  c_body->set_frame(1);
  EXPECT_EQ(frame_signals, 0) << "the source's connections stay with the source";

  auto* c_legs = copy->get_node_or_null<AnimatedSprite2D>("Holder/Legs");
  ASSERT_NE(c_legs, nullptr);
  EXPECT_EQ(c_legs->get_sprite_frames(), frames);
  EXPECT_EQ(c_legs->get_animation(), "walk");
  EXPECT_EQ(c_legs->get_frame(), 2);
  EXPECT_FALSE(c_legs->is_playing());

  // In the tree, the copy stands still while the source goes on.
  auto* placed = tree.get_root()->add_child(std::move(copy));
  // The source's walk is now at 0.45 s of a 0.4 s round, back on frame 0, and its second step
  // takes it to x 42. The copy keeps frame 2 and x 41.
  tree.step(0.2);
  EXPECT_EQ(placed->get_node_or_null<AnimatedSprite2D>("Holder/Legs")->get_frame(), 2);
  EXPECT_EQ(static_cast<Node2D*>(placed)->get_position(), Vector2(41, 20)) << "where the source was when copied";
  EXPECT_NE(legs->get_frame(), 2);
  EXPECT_EQ(actor->get_position(), Vector2(42, 20));
  EXPECT_EQ(tree.get_nodes_in_group("light_source"), std::vector<Node*>{actor});
}
