#pragma once
// A check box row, or a radio button row when `radio` (exclusive only in a
// one-of-many group the caller gives).
#include <string>

#include "client/ui/mobile/kit/m_toggle_row.h"

namespace client {

class MCheck : public MToggleRow {
 public:
  static constexpr const char* DIR = "assets/ui/mobile/hud/";

  explicit MCheck(std::string text = {}, bool radio = false);
  std::string_view get_class() const override { return "MCheck"; }

  void set_radio(bool on);
  bool radio() const { return _radio; }

  // The image (file name in DIR) and tint for a state: on and disabled at
  // alpha 0.45; off and disabled its own image at full strength.
  struct Look {
    std::string image;
    float alpha = 1;
  };
  static Look look(bool radio, bool on, bool disabled);
  Look current_look() const { return look(_radio, is_pressed(), is_disabled()); }

 protected:
  void _draw_control(engine::DrawList& list, engine::Rect2 rect) override;

 private:
  bool _radio;
};

// An on/off switch row.
class MSwitch : public MToggleRow {
 public:
  explicit MSwitch(std::string text = {});
  std::string_view get_class() const override { return "MSwitch"; }

  engine::Vector2 control_size() const override;
  static MCheck::Look look(bool on, bool disabled);
  MCheck::Look current_look() const { return look(is_pressed(), is_disabled()); }

 protected:
  void _draw_control(engine::DrawList& list, engine::Rect2 rect) override;
};

}  // namespace client
