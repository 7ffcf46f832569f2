#pragma once
#include <memory>
#include <string>

#include "engine/render/node_2d.h"
#include "engine/render/sprite_frames.h"

namespace engine {

// Plays SpriteFrames animations from _process. A non-looping animation stops
// on its last frame (first, when playing backwards) and emits
// animation_finished once.
class AnimatedSprite2D : public Node2D {
 public:
  explicit AnimatedSprite2D(std::string name = {}) : Node2D(std::move(name)) {}
  std::string_view get_class() const override { return "AnimatedSprite2D"; }

  void set_sprite_frames(std::shared_ptr<SpriteFrames> f);
  const std::shared_ptr<SpriteFrames>& get_sprite_frames() const { return _frames; }
  // Switches animation without playing; frame back to 0.
  void set_animation(const std::string& name);
  const std::string& get_animation() const { return _animation; }
  // Plays `name` (empty: the current one). Unknown names are logged and ignored.
  void play(const std::string& name = {}, float custom_speed = 1, bool from_end = false);
  void play_backwards(const std::string& name = {}) { play(name, -1, true); }
  void pause() { _playing = false; }
  void stop();
  bool is_playing() const { return _playing; }
  void set_frame(int f);
  int get_frame() const { return _frame; }
  float get_frame_progress() const { return _progress; }
  void set_speed_scale(float s) { _speed_scale = s; }
  float get_speed_scale() const { return _speed_scale; }
  void set_centered(bool c) { _centered = c; queue_redraw(); }
  void set_offset(Vector2 o) { _offset = o; queue_redraw(); }
  void set_flip_h(bool f) { _flip_h = f; queue_redraw(); }
  void set_flip_v(bool f) { _flip_v = f; queue_redraw(); }
  bool is_flipped_h() const { return _flip_h; }

  // Advances the animation (the tree calls it through _process).
  void advance(double delta);
  void _process(double delta) override { advance(delta); }

  Signal<> animation_finished;
  Signal<> animation_looped;
  Signal<> frame_changed;
  Signal<> animation_changed;

 protected:
  void _draw(DrawList& list) override;
  // Stands still on the current frame of the current animation.
  std::unique_ptr<Node> _visual_copy() const override;

 private:
  std::shared_ptr<SpriteFrames> _frames;
  std::string _animation = "default";
  int _frame = 0;
  float _progress = 0;  // 0..1 within the frame
  float _speed_scale = 1, _custom_speed = 1;
  bool _playing = false;
  bool _centered = true, _flip_h = false, _flip_v = false;
  Vector2 _offset;
};

}  // namespace engine
