#pragma once
// A whole-width tappable row with a text and a small drawn control (a check
// box, a radio button or a switch); the row is at least TOUCH_MIN high and
// a tap anywhere on it toggles it. The kinds draw their control; this lays
// out the room for it and draws the focus ring around it.
#include <memory>
#include <string>

#include "engine/ui/button.h"

namespace engine {
class Texture;
}

namespace client {

class MToggleRow : public engine::Button {
 public:
  static constexpr float FOCUS_RING_W = 1.0f;
  static constexpr float FOCUS_RING_GAP = 1.0f;

  explicit MToggleRow(std::string text = {});
  std::string_view get_class() const override { return "MToggleRow"; }

  void set_control_right(bool on);
  bool control_right() const { return _right; }

  virtual engine::Vector2 control_size() const;
  // Where the control is drawn in the row (whole pixels).
  engine::Rect2 control_rect() const;
  // The room the text keeps clear of the control: its width + SPACE_2.
  int control_room() const;

  // Where an image of `image` size is drawn in `rect`: the largest whole
  // scale (at least 1) that fits, centred, on whole pixels.
  static engine::Rect2 sprite_rect(engine::Vector2 image, engine::Rect2 rect);
  // `c` with its alpha at OPACITY_DISABLED while the row is disabled.
  engine::Color _c(engine::Color c) const;

 protected:
  void _draw(engine::DrawList& list) override;
  virtual void _draw_control(engine::DrawList& list, engine::Rect2 rect) {}
  void _draw_sprite(engine::DrawList& list, const std::shared_ptr<engine::Texture>& image, engine::Rect2 rect,
                    engine::Color tint = engine::Color::white());
  void _apply_layout();

 private:
  bool _right = false;
};

}  // namespace client
