#include "engine/render/sprite_2d.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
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
  s.set_frame(6);
  EXPECT_EQ(s.get_source_rect(), Rect2(32, 16, 16, 16));
  EXPECT_EQ(s.get_frame_coords(), Vector2i(2, 1));
  s.set_frame(99);
  EXPECT_EQ(s.get_frame(), 7) << "clamped to the grid";
  EXPECT_EQ(s.get_rect(), Rect2(-8, -8, 16, 16));
  s.set_region_enabled(true);
  s.set_region_rect(Rect2(0, 0, 32, 16));
  s.set_frame(1);
  EXPECT_EQ(s.get_source_rect(), Rect2(8, 0, 8, 8));
  s.set_centered(false);
  s.set_offset({3, 4});
  s.set_flip_h(true);
  s.update_draw_list();
  ASSERT_EQ(s.draw_list().commands().size(), 1u);
  const auto& v = s.draw_list().vertices();
  EXPECT_TRUE(v[0].pos.is_equal_approx({3, 4}));
  EXPECT_GT(v[0].uv.x, v[1].uv.x) << "flipped horizontally";
}

TEST(AnimatedSprite2D, LoopsOneShotsAndRelativeDurations) {
  auto frames = std::make_shared<SpriteFrames>();
  frames->add_animation("walk");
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
  a.advance(1.0);
  EXPECT_EQ(a.get_frame(), 1) << "one-shot rests on its last frame";
  EXPECT_FALSE(a.is_playing());
  a.advance(1.0);
  EXPECT_EQ(finished, 1);

  LogCapture logs;
  a.play("nope");  // unknown: ignored
  EXPECT_EQ(a.get_animation(), "hit");
}
