/*
 * Turns a buff record into texts and colours, and counts its duration down to a single expiry.
 */
#include "client/hud/bars/buff_model.h"

#include "client/tokens/palette.h"

namespace client {

BuffLook buff_look(const BuffData& buff) {
  BuffLook look;
  look.stack_text = buff.stacks > 1 ? std::to_string(buff.stacks) : "";
  look.color = buff.is_debuff ? Palette::BUFF_BAD : Palette::BUFF_GOOD;
  look.square = look.color.darkened(0.5f);
  look.frame_tint = look.color.lightened(0.6f);
  return look;
}

bool BuffCountdown::step(double dt) {
  if (_expired || _remaining <= 0) return false;
  _remaining -= dt;
  if (_remaining > 0) return false;
  // The last step usually overshoots, as with 0.01 s left and a 0.016 s frame, so the rest is set
  // to exactly zero.
  _remaining = 0;
  _expired = true;
  return true;
}

double BuffCountdown::fraction() const {
  // Tested first, because an expired timer and one without a duration both have zero remaining.
  if (_expired) return 0;
  if (_remaining <= 0 && !_expired) return 1;  // no duration: a full ring for good
  return _total > 0 ? _remaining / _total : 0;
}

}  // namespace client
