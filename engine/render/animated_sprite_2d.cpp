/*
 * Keeps a position (frame plus 0..1 progress) inside a named animation, moves it with time and
 * draws the matching texture. play() sets the direction through the sign of the custom speed,
 * advance() then turns elapsed time into frame steps and emits the signals, and _draw() only reads
 * the result. Steps that change the picture queue a redraw.
 */
#include "engine/render/animated_sprite_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void AnimatedSprite2D::set_sprite_frames(std::shared_ptr<SpriteFrames> f) {
  _frames = std::move(f);
  _frame = 0;
  _progress = 0;
  queue_redraw();
}

// The same name returns early and keeps the position, which lets play() resume a paused animation
// where it stood.
void AnimatedSprite2D::set_animation(const std::string& name) {
  if (name == _animation) return;
  _animation = name;
  _frame = 0;
  _progress = 0;
  queue_redraw();
  animation_changed.emit();
}

void AnimatedSprite2D::play(const std::string& name, float custom_speed, bool from_end) {
  std::string n = name.empty() ? _animation : name;
  if (!_frames || !_frames->has_animation(n)) {
    log_warning_once("AnimatedSprite2D:" + n, "[AnimatedSprite2D] no such animation: " + n);
    return;
  }
  // Must be read before set_animation() overwrites _animation.
  bool changed = n != _animation;
  set_animation(n);
  _custom_speed = custom_speed == 0 ? 1 : custom_speed;
  int count = _frames->get_frame_count(n);
  // An animation already running keeps its place, so repeated play_backwards() calls don't throw
  // it back to the end.
  if (changed || !_playing) {
    if (from_end && count > 0) {
      _frame = count - 1;
      _progress = 1;
    }
  }
  _playing = true;
  queue_redraw();
}

void AnimatedSprite2D::stop() {
  _playing = false;
  _frame = 0;
  _progress = 0;
  queue_redraw();
}

void AnimatedSprite2D::set_frame(int f) {
  int count = _frames ? _frames->get_frame_count(_animation) : 0;
  f = count > 0 ? std::clamp(f, 0, count - 1) : 0;
  _progress = 0;
  if (f == _frame) return;
  _frame = f;
  queue_redraw();
  frame_changed.emit();
}

void AnimatedSprite2D::advance(double delta) {
  if (!_playing || !_frames) return;
  AnimationStep step;
  const SpriteFrames::Animation* a = _frames->find(_animation);
  if (!a || a->frames.empty() || a->fps <= 0) return;
  float speed = _speed_scale * _custom_speed;
  if (speed == 0) return;
  // At 10 fps and speed 1, a delta of 0.25 gives 2.5 units: from the start of a frame, two frames
  // of duration 1 pass and the third stands at 0.5.
  double remaining = delta * std::fabs(speed) * a->fps;  // in "duration units"
  int count = int(a->frames.size());
  bool forward = speed > 0;
  int guard = 0;
  // Zero-duration frames use up no time, so the guard ends a loop made only of them. _playing is
  // tested again because signal handlers may pause or stop the sprite.
  while (remaining > 0 && _playing && guard++ < 10000) {
    float dur = a->frames[size_t(_frame)].duration;
    float left = forward ? (1 - _progress) * dur : _progress * dur;
    if (remaining < left) {
      _progress += float(remaining / dur) * (forward ? 1 : -1);
      break;
    }
    remaining -= left;
    int next = _frame + (forward ? 1 : -1);
    if (next >= count || next < 0) {
      if (!a->loop) {
        _progress = forward ? 1 : 0;
        _playing = false;
        animation_finished.emit();
        break;
      }
      next = forward ? 0 : count - 1;
      animation_looped.emit();
    }
    _frame = next;
    _progress = forward ? 0 : 1;
    queue_redraw();
    frame_changed.emit();
  }
}

void AnimatedSprite2D::_draw(DrawList& list) {
  if (!_frames) return;
  auto tex = _frames->get_frame_texture(_animation, _frame);
  if (!tex) return;
  Vector2 size = tex->size();
  // Flooring keeps the centering shift whole: a width of 5 moves the sprite left by 2, not 2.5.
  Vector2 pos = _offset - (_centered ? (size * 0.5f).floor() : Vector2());
  list.draw_texture_rect_region(tex, Rect2(pos, size), Rect2(), Color::white(), _flip_h, _flip_v);
}

std::unique_ptr<Node> AnimatedSprite2D::_visual_copy() const {
  auto out = std::make_unique<AnimatedSprite2D>(get_name());
  Node2D::_copy_look(*out);
  out->_frames = _frames;
  out->_animation = _animation;
  out->_frame = _frame;
  out->_progress = _progress;
  out->_speed_scale = _speed_scale;
  out->_custom_speed = _custom_speed;
  out->_playing = false;
  out->_centered = _centered;
  out->_flip_h = _flip_h;
  out->_flip_v = _flip_v;
  out->_offset = _offset;
  return out;
}

}  // namespace engine
