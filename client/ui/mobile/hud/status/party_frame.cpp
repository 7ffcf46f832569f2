/*
 * Copies a member's data into the frame's lines and draws the stripe and target ring over the tap
 * frame's own drawing. `set_member` starts or stops the MP bar's blink only when the low-mana
 * state changes, so repeated updates don't restart it. While a blink runs, a child node calls
 * `_step` on each process tick to advance the clock and set the bar's opacity.
 */
#include "client/ui/mobile/hud/status/party_frame.h"

#include <algorithm>
#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/status_rules.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/class_icon.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;

namespace {
double blink_length() {
  double s = 0;
  for (const StatusRules::BlinkStep& b : StatusRules::MANA_BLINK) s += b.seconds;
  return s;
}
}  // namespace

// The blink's clock, apart from the frame's own gesture processing.
class MPartyFrame::Blinker : public engine::Node {
 public:
  explicit Blinker(MPartyFrame& owner) : engine::Node("Blinker"), _owner(owner) { set_process(false); }
  void _process(double delta) override { _owner._step(delta); }

 private:
  MPartyFrame& _owner;
};

MPartyFrame::MPartyFrame() {
  _blinker = add_child(std::make_unique<Blinker>(*this));
  set_name("MPartyFrame");
  set_custom_minimum_size({float(T::HUD_STATUS_W), float(T::HUD_STATUS_H)});
  _lines = FrameLines::build(*this);
  _lines.name->add_theme_color_override("font_color", T::NP_PARTY);
}

void MPartyFrame::set_member(const engine::Dict& m) {
  username = engine::get_str(m, "username");
  std::string name = engine::get_str(m, "charName");
  _lines.name->set_text(name.empty() ? username : name);
  const std::string klass = engine::get_str(m, "class");
  auto icon = ClassIcon::for_class(klass);
  _lines.portrait->set_texture(icon);
  // The class initial stands in only when there is no icon.
  _lines.portrait->set_mark_text(icon ? "" : StatusRules::class_initial(klass));
  _lines.level->set_text(StatusRules::level_text(engine::get_int(m, "level", 0)));
  const int64_t mp = engine::get_int64(m, "currentMp", 0), max_mp = engine::get_int64(m, "maxMp", 0);
  _lines.hp->set_values(double(engine::get_int64(m, "currentHp", 0)), double(engine::get_int64(m, "maxHp", 1)));
  // An absent `maxMp` gives the bar a maximum of 1, while `mana_low` is passed 0.
  _lines.mp->set_values(double(mp), double(m.contains("maxMp") ? max_mp : 1));
  const bool low = StatusRules::mana_low(mp, max_mp);
  if (low != _mana_low) {
    _mana_low = low;
    _blink();
  }
}

// Recovery restores full opacity at once, cutting short a running blink; going low starts from the
// opacity the bar has now.
void MPartyFrame::_blink() {
  engine::Color c = _lines.mp->get_modulate();
  if (!_mana_low) {
    _blink_t = -1;
    c.a = 1;
    _lines.mp->set_modulate(c);
    _blinker->set_process(false);
    return;
  }
  _blink_from = c.a;
  _blink_t = 0;
  _blinker->set_process(true);
}

float MPartyFrame::mp_alpha() const { return _lines.mp->get_modulate().a; }

void MPartyFrame::_step(double delta) {
  if (_blink_t < 0) return;
  _blink_t += delta;
  engine::Color c = _lines.mp->get_modulate();
  c.a = StatusRules::mana_blink_alpha(_blink_from, _blink_t);
  _lines.mp->set_modulate(c);
  // The alpha set just above is kept when the clock stops, so the bar holds its last blink value
  // until mana recovers.
  if (_blink_t >= blink_length()) {
    _blink_t = -1;
    _blinker->set_process(false);
  }
}

void MPartyFrame::set_far(bool far) {
  _far = far;
  // Fades the whole frame and leaves the MP bar's own modulate alone, so distance and blink don't
  // overwrite each other.
  engine::Color c = get_modulate();
  c.a = far ? T::OPACITY_FAR : 1.0f;
  set_modulate(c);
}

void MPartyFrame::set_targeted(bool on) {
  if (on == _targeted) return;
  _targeted = on;
  queue_redraw();
}

void MPartyFrame::_draw(engine::DrawList& list) {
  MTapFrame::_draw(list);
  const engine::Vector2 s = get_size();
  list.draw_rect(engine::Rect2(0, 0, 2, s.y), T::NP_PARTY);
  if (_targeted) {
    const float w = MobileTheme::SELECT_RING_W;
    // Inset by half the stroke on each side: with a width of 2, a 100 by 40 frame gets a 98 by 38
    // rectangle starting at 1, 1.
    list.draw_rect(engine::Rect2(w / 2, w / 2, s.x - w, s.y - w), T::GOLD_500, false, w);
  }
}

}  // namespace client
