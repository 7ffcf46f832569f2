#pragma once
// A party member's frame: the own frame's look with the party colour, a
// stripe, a gold ring while the member is the ally target, half opacity
// while far, and an MP bar that blinks twice and stays dim when mana runs low.
#include <string>
#include <string_view>

#include "client/ui/mobile/hud/status/status_frame.h"
#include "client/ui/mobile/hud/status/tap_frame.h"
#include "engine/core/types.h"

namespace client {

class MPartyFrame : public MTapFrame {
 public:
  MPartyFrame();
  std::string_view get_class() const override { return "MPartyFrame"; }

  void set_member(const engine::Dict& member);
  void set_far(bool far);
  void set_targeted(bool on);

  std::string username;
  const FrameLines& lines() const { return _lines; }
  bool targeted() const { return _targeted; }
  bool far() const { return _far; }
  bool mana_low() const { return _mana_low; }
  // The MP bar's opacity now.
  float mp_alpha() const;

  void _draw(engine::DrawList& list) override;
  void _theme_changed() override { FrameLines::pad(*this); }
  engine::Vector2 _get_minimum_size() const override { return FrameLines::held(MTapFrame::_get_minimum_size()); }

 private:
  class Blinker;
  void _blink();
  void _step(double delta);
  Blinker* _blinker = nullptr;
  FrameLines _lines;
  bool _targeted = false, _far = false, _mana_low = false;
  double _blink_t = -1;  // seconds into the blink, negative when none runs
  float _blink_from = 1;
};

}  // namespace client
