/*
 * Draws the timing strike and feeds it input, while CaptureStrikeModel keeps its state and timing.
 * start, finish and abort pass the current clock time to the model and then call _sync, which
 * matches visibility, processing and input to the new state. Each frame either redraws the moving
 * marker or, once the result has had its time, hides the control. A strike sends the session id
 * and waits for finish or abort.
 */
#include "client/windows/pets/capture_strike.h"

#include <algorithm>

#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"
#include "engine/ui/theme.h"

namespace client {

using namespace engine;
using S = CaptureStrikeModel;

CaptureStrike::CaptureStrike() : Control(NODE_NAME) {
  set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  set_mouse_filter(MouseFilter::Ignore);
  set_visible(false);
  // Idle until _sync finds a strike to show, so a closed one costs no frame work.
  set_process(false);
}

int64_t CaptureStrike::_now() const { return int64_t(engine::clock().ticks_msec()); }

// Call after any change to the model's open or shown state. Input follows open and drawing follows
// shown, so a result stays on screen without taking keys or touches.
void CaptureStrike::_sync() {
  set_visible(_model.shown());
  set_process(_model.shown());
  set_process_input(_model.open());
  set_process_unhandled_key_input(_model.open());
  queue_redraw();
}

void CaptureStrike::start(const Dict& session) {
  _model.start(session, _now());
  _sync();
}

void CaptureStrike::finish(const Dict& result) {
  UiSounds::play(_model.finish(result, _now()));
  _sync();
}

void CaptureStrike::abort(const std::string& reason) {
  _model.abort(reason, _now());
  _sync();
}

void CaptureStrike::_strike() {
  const auto id = _model.strike(_now());
  // No id means the strike is closed or one is already waiting for its result; nothing is sent
  // twice.
  if (!id) return;
  if (send) send(*id);
  else if (auto* net = services::get<NetworkClient>()) net->send_pet_capture_strike(*id);
  queue_redraw();
}

void CaptureStrike::_process(double) {
  // When tick reports the end, _sync hides the control and stops this processing as well.
  if (!_model.tick(_now())) _sync();
  else queue_redraw();
}

void CaptureStrike::_input(InputEvent& e) {
  if (!_model.open() || e.type != InputType::Touch || !e.pressed || _model.pending()) return;
  SceneTree* tree = get_tree();
  const float w = tree ? Gui::of(*tree).viewport_rect().size.x : get_size().x;
  // On a 1280-wide viewport, touches from x = 640 rightwards strike.
  if (e.x >= w / 2) _strike();  // the touch goes on to the others
}

void CaptureStrike::_unhandled_key_input(InputEvent& e) {
  // Echoes are dropped, so holding a key counts as one press.
  if (!_model.open() || e.type != InputType::Key || !e.pressed || e.echo) return;
  if (input_map().event_is_action(e, "ui_cancel")) {
    _model.escape();
    e.accept();
    _sync();
    return;
  }
  // The key is accepted even while a strike is pending, when _strike itself does nothing.
  if (e.is_key_press('f') || e.is_key_press('e')) {
    _strike();
    e.accept();
  }
}

void CaptureStrike::_draw(DrawList& list) {
  const Vector2 screen = get_size();
  const Rect2 bar{std::round((screen.x - S::BAR_W) / 2), std::round(screen.y * 0.72f), S::BAR_W, S::BAR_H};
  ThemePtr theme = HudTheme::get();
  auto font = theme ? theme->default_font() : nullptr;
  if (_model.open()) {
    const StrikeSessionRecord& s = _model.session();
    list.draw_rect(bar.grow(3), Color(0.04f, 0.03f, 0.02f, 0.9f));
    list.draw_rect(bar, Color(0.16f, 0.12f, 0.09f));
    // The zone's centre and width are fractions of the bar. With centre 0.5 and width 0.2 on 240
    // pixels, it is 48 wide and spans 96 to 144 from the left edge.
    const float hit_w = float(s.width) * bar.size.x;
    const float cx = bar.position.x + float(s.center) * bar.size.x;
    list.draw_rect({cx - hit_w / 2, bar.position.y, hit_w, bar.size.y}, Color(0.3f, 0.8f, 0.35f, 0.95f));
    // The bright middle takes a quarter of the zone, 12 pixels out of 48, and at least 2 so that
    // it stays visible.
    const float perfect = std::max(2.0f, hit_w / 4);
    list.draw_rect({cx - perfect / 2, bar.position.y, perfect, bar.size.y}, Color(0.95f, 0.98f, 0.55f));
    const float mx = bar.position.x + float(_model.marker(_now())) * bar.size.x;
    list.draw_rect({mx - 2, bar.position.y - 4, 4, bar.size.y + 8}, Color(1, 0.92f, 0.6f));
    list.draw_rect(bar.grow(3), Palette::GOLD, false, 1.5f);
    if (font) {
      const std::string cap = _model.pending() ? S::CAPTION_PENDING : S::CAPTION;
      auto f = font->variant(14, 0);
      const float w = f->string_width_utf8(cap);
      list.draw_text(f, {bar.position.x + (bar.size.x - w) / 2, bar.end().y + 20}, cap, 14, Palette::TEXT);
    }
  }
  // Drawn outside the open branch because finish and abort close the strike: the bar goes and this
  // line remains above its place.
  if (!_model.result_text().empty() && font) {
    auto f = font->variant(16, 0);
    const float w = f->string_width_utf8(_model.result_text());
    list.draw_text(f, {bar.position.x + (bar.size.x - w) / 2, bar.position.y - 12}, _model.result_text(), 16,
                   _model.success() ? Palette::GOLD_BRIGHT : Palette::NEGATIVE, 4, Color(0, 0, 0));
  }
}

}  // namespace client
