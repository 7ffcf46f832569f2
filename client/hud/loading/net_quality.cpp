/*
 * Turns the network client's signals into a small drawn indicator. Level, attempt and connected
 * signals go straight into the model. Each frame then asks the model whether text is due, writes
 * it to the label and requests a redraw where the picture may have changed. Drawing measures the
 * label's current text, so the text has to be set before the strip behind it can fit.
 */
#include "client/hud/loading/net_quality.h"

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/label.h"

namespace client {

NetQuality::NetQuality(NetworkClient* net) : engine::Control(NODE_NAME), _net(net) {
  set_size(NetQualityModel::SIZE);
  set_custom_minimum_size(NetQualityModel::SIZE);
  auto label = std::make_unique<engine::Label>("Text");
  label->set_theme_type_variation("SmallLabel");
  label->add_theme_font_size_override("font_size", FONT_SIZE);
  label->add_theme_constant_override("outline_size", 3);
  label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0, 0.9f));
  label->set_horizontal_alignment(engine::HAlignment::Right);
  label->set_mouse_filter(engine::MouseFilter::Ignore);
  // The box ends at -118 + 114 = -4, so right-aligned text stops 4 px left of the indicator's
  // origin and grows leftwards.
  label->set_position({-118, 2});
  label->set_size({114, 14});
  _label = add_child(std::move(label));
}

int64_t NetQuality::_now() const { return static_cast<int64_t>(engine::clock().ticks_msec()); }

void NetQuality::_enter_tree() {
  engine::Control::_enter_tree();
  _touch = UIScaleManager::is_touch_compact();
  set_mouse_filter(_touch ? engine::MouseFilter::Ignore : engine::MouseFilter::Stop);
  if (!_net) _net = engine::services::get<NetworkClient>();
  // Handlers are connected once: without this guard, entering the tree again would add a second
  // set and run each handler twice. With no client found, _connected stays false and the next
  // entry tries again.
  if (!_net || _connected) return;
  _connected = true;
  _net->quality_changed.connect(this, [this](const int& level) { _on_level(level); });
  _net->reconnect_attempt.connect(this, [this](const int& attempt, const double&) { _model.set_attempt(attempt); });
  _net->connected.connect(this, [this] { _model.on_connected(); });
  // Seeds the level already in force, which no later signal need repeat. The model starts at -1,
  // so a first level of 0 is not a drop and raises no warning.
  _on_level(_net->quality());
}

void NetQuality::_on_level(int level) {
  if (_model.set_level(level, _now())) {
    if (auto* hud = engine::services::get<HUDManager>()) hud->notify(NetQualityModel::WARN_TEXT, Palette::HP_YELLOW, true);
  }
  queue_redraw();
}

NetReadings NetQuality::_readings() const {
  NetReadings r;
  if (_net) {
    r.rtt_ms = _net->rtt_ms;
    r.jitter_ms = _net->jitter_ms;
    r.last_rx_ms = _net->last_rx_ms();
    r.heartbeat_interval_s = NetworkClient::HEARTBEAT_INTERVAL;
  } else {
    // Makes the silence work out as zero when there is no client.
    r.last_rx_ms = _now();
  }
  return r;
}

void NetQuality::_process(double delta) {
  const int64_t now = _now();
  const NetReadings r = _readings();
  const bool visible = _model.text_visible(now);
  if (visible) {
    _label->set_text(_model.text(r, now));
    // The strip's width follows the text, so it is redrawn on each frame that shows text.
    queue_redraw();
  }
  if (visible != _label->is_visible()) {
    _label->set_visible(visible);
    queue_redraw();
  }
  set_tooltip_text(_touch ? std::string() : _model.hover_text(r, now));
  // At level 0 and below this asks for a redraw every frame, which keeps the pulse moving.
  if (_model.advance(delta)) queue_redraw();
}

void NetQuality::_draw(engine::DrawList& list) {
  const int64_t now = _now();
  if (_model.text_visible(now)) {
    float w = 0;
    if (const auto& font = _label->get_font()) w = font->string_width_utf8(_label->get_text());
    list.draw_rect(NetQualityModel::backing_rect(w), NetQualityModel::BACKING);
  }
  const int lit = NetQualityModel::bars_lit(_model.level());
  const engine::Color on = _model.lit_color();
  for (int i = 0; i < 4; ++i) {
    const engine::Rect2 body = NetQualityModel::bar_rect(i);
    list.draw_rect(engine::Rect2(body.position - engine::Vector2(1, 1), body.size + engine::Vector2(2, 2)),
                   NetQualityModel::OUTLINE);
    list.draw_rect(body, i < lit ? on : Palette::NET_BG);
  }
  if (_model.level() == -1) {
    list.draw_line({2, 2}, {32, 20}, NetQualityModel::CROSS, 2);
    list.draw_line({32, 2}, {2, 20}, NetQualityModel::CROSS, 2);
  }
}

void NetQuality::_gui_input(engine::InputEvent& event) {
  if (_touch) return;
  const bool press = (event.type == engine::InputType::MouseButton && event.pressed) ||
                     (event.type == engine::InputType::Touch && event.pressed);
  if (!press) return;
  _model.press(_now());
  queue_redraw();
  event.accept();
}

}  // namespace client
