/*
 * Holds the indicator's decisions as plain state and arithmetic, with the time passed in by the
 * caller. A level change updates the state and decides on a warning, the frame step moves the
 * pulse phase, and the text and colour functions read the result without changing it.
 */
#include "client/hud/loading/net_quality_model.h"

#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/rounding.h"

namespace client {

int NetQualityModel::bars_lit(int level) {
  switch (level) {
    case 3: return 4;
    case 2: return 3;
    case 1: return 2;
    case 0: return 1;
    default: return 0;
  }
}

engine::Color NetQualityModel::color_for(int level) {
  switch (level) {
    case 3:
    case 2: return Palette::SUCCESS_GREEN;
    case 1: return Palette::NET_WARN;
    case 0: return Palette::NEGATIVE;
    case -1: return Palette::NET_OFF;
    default: return Palette::NET_BG;
  }
}

engine::Rect2 NetQualityModel::bar_rect(int i) {
  const float w = BAR_W * PX;
  const float h = HEIGHTS[static_cast<size_t>(i)] * PX;
  // Bars step by (3 + 1) * 2 = 8 px. Bar 3 starts at x = 26, is 6 wide and 18 high, and so spans y
  // 2 to 20. The index must be 0 to 3, since HEIGHTS is read unchecked.
  const float x = 2.0f + (BAR_W + GAP) * PX * i;
  return engine::Rect2({x, BASE_Y - h}, {w, h});
}

bool NetQualityModel::set_level(int level, int64_t now_ms) {
  const bool worse = level < _q;
  _q = level;
  // Only a fall to 0 from a higher level warns. After a warning at 50000 ms, a fall at 70000 stays
  // silent and one at 70001 warns; a silenced fall does not restart the gap.
  if (level == 0 && worse && now_ms - _last_warn_ms > WARN_GAP_MS) {
    _last_warn_ms = now_ms;
    return true;
  }
  return false;
}

bool NetQualityModel::advance(double delta) {
  if (_q > 0) return false;
  if (std::isfinite(delta) && delta > 0) _blink += delta;
  return true;
}

std::string NetQualityModel::text(const NetReadings& r, int64_t now_ms) const {
  if (_q < 0 && _attempt > 0) return engine::format("Reconectando… tentativa %d", {_attempt});
  if (_q < 0) return "Sem conexão";
  const int64_t silence = now_ms - r.last_rx_ms;
  // With a 4 s heartbeat the limit is 6000 ms: 7400 ms of silence reads as 7 s, the division
  // dropping the rest.
  if (static_cast<double>(silence) > 1.5 * r.heartbeat_interval_s * 1000.0)
    return engine::format("sem resposta há %d s", {silence / 1000});
  // Written as a negation so that NaN also counts as not measured.
  if (!(r.rtt_ms >= 0)) return "medindo…";
  return engine::format("%d ms", {static_cast<int64_t>(engine::round_half_away(r.rtt_ms))});
}

std::string NetQualityModel::hover_text(const NetReadings& r, int64_t now_ms) const {
  if (_q < 0) return text(r, now_ms);
  const double jitter = std::isfinite(r.jitter_ms) ? r.jitter_ms : 0.0;
  return engine::format("Ping %s · oscilação %d ms",
                        {text(r, now_ms), static_cast<int64_t>(engine::round_half_away(jitter))});
}

engine::Color NetQualityModel::lit_color() const {
  engine::Color c = color_for(_q);
  // Alpha swings between full and half: phase 0 gives 1.0, 0.25 gives 0.75 and 0.5 gives 0.5.
  if (_q == 0) c.a *= static_cast<float>(0.75 + 0.25 * std::cos(2.0 * M_PI * _blink));
  return c;
}

engine::Rect2 NetQualityModel::backing_rect(float text_w) {
  const float w = text_w + 10.0f;
  const float left = -(w + 2.0f);
  return engine::Rect2({left, 0}, {SIZE.x - 2.0f - left, SIZE.y});
}

}  // namespace client
