/*
 * Computes the top area's positions, texts and thresholds from plain values. The TopoRules
 * functions keep no state, so their results depend on the arguments and constants alone.
 * XpNumbersTimer is the exception: it remembers the latest tap and compares it with the engine
 * clock when asked.
 */
#include "client/ui/mobile/hud/topo/topo_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "client/hud/hud_format.h"
#include "client/windows/chat/chat_log_model.h"
#include "client/ui_kit/staff_tag.h"
#include "engine/core/clock.h"

namespace client {

using engine::Rect2;
using engine::Vector2;

Rect2 TopoRules::chat_rect(Vector2 safe, bool mirrored) {
  const float low = mirrored ? CLUSTER_BAND : STICK_BAND;
  const float high = safe.x - (mirrored ? STICK_BAND : CLUSTER_BAND);
  // A safe area too narrow for both bands leaves no room rather than a negative width.
  const float w = std::max(0.0f, std::min(CHAT_W_MAX, high - low));
  // Centred in the safe area, then pushed out of the bands. With bands of 200 and 300 in a width
  // of 700 the peek is 200 wide, and its centred x of 250 moves to 200. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp does not allow.
  const float x = std::round(std::clamp((safe.x - w) / 2, low, std::max(low, high - w)));
  return Rect2(x, safe.y - CHAT_H, w, CHAT_H);
}

float TopoRules::chat_panel_width(float width) {
  return std::max(width - UITokens::HUD_SMALL - UITokens::SPACE_1, CHAT_PANEL_MIN);
}

std::string_view TopoRules::chat_tag(std::string_view channel) {
  if (channel == "pm") return "Sus";
  for (const ChatLogModel::TabInfo& t : ChatLogModel::TABS)
    if (t.id == channel) return t.short_label;
  return "Ger";
}

std::string TopoRules::chat_line(std::string_view tag, int staff_level, std::string_view who, std::string_view text) {
  std::string out = "[" + std::string(tag) + "] ";
  // The upper check keeps an unexpected level from indexing past the table; such a line simply
  // goes without a staff tag.
  if (staff_level > 0 && staff_level < int(StaffTags::LEVELS.size())) {
    out += StaffTags::LEVELS[size_t(staff_level)].text;
    out += ' ';
  }
  if (!who.empty()) {
    out += who;
    out += ": ";
  }
  out += text;
  return out;
}

TopoRules::Ping TopoRules::ping(int ms) {
  if (ms < 0) return {0, UITokens::TEXT_300, "-- ms"};
  const std::string text = std::to_string(ms) + " ms";
  // Both limits are inclusive: 120 ms still gives three bars, 121 gives two, and 301 gives one.
  if (ms <= PING_GOOD_MS) return {3, UITokens::SUCCESS, text};
  if (ms <= PING_FAIR_MS) return {2, UITokens::WARNING, text};
  return {1, UITokens::DANGER, text};
}

std::string TopoRules::xp_text(int level, int64_t current, int64_t maximum) {
  // Guards the division below. The percentage is then cut, not rounded, so 9,999 of 10,000 reads
  // 99% and 100% waits for the full amount.
  maximum = std::max<int64_t>(maximum, 1);
  // In double: 100 × a large experience total would overflow in integers.
  const double pct = std::trunc(100.0 * double(current) / double(maximum));
  return "Nv " + std::to_string(level) + " · " + HudFormat::grouped(current) + " / " + HudFormat::grouped(maximum) +
         " · " + std::to_string(int64_t(pct)) + "%";
}

std::string TopoRules::mail_badge(int unread) {
  if (unread <= 0) return "";
  return std::to_string(std::min(unread, 99));
}

Vector2 TopoRules::badge_position(Vector2 badge_size) {
  // Leaves 40% of the badge beyond the button's right and top edges: one of 20 by 10 sticks out by
  // 8 and 4.
  return Vector2(UITokens::HUD_SMALL - 0.6f * badge_size.x, -0.4f * badge_size.y);
}

std::string TopoRules::reconnect_text(int attempt) {
  if (attempt > 0) return "Reconectando… tentativa " + std::to_string(attempt);
  return "Reconectando…";
}

bool TopoRules::ally_pill_shown(float tiles, Vector2 pos, Rect2 layer) {
  // Exactly ALLY_MIN_TILES is far enough, but an ally inside the layer gets no pill at any
  // distance.
  return !(tiles < ALLY_MIN_TILES) && !layer.has_point(pos);
}

Vector2 TopoRules::ally_pill_position(Rect2 area, Vector2 centre, Vector2 pos, Vector2 pill_size) {
  // Shrinking the area by half a pill lets the rest work on the pill's centre while the whole pill
  // stays inside.
  const Vector2 half = pill_size * 0.5f;
  const float left = area.position.x + half.x, right = area.end().x - half.x;
  const float top = area.position.y + half.y, bottom = area.end().y - half.y;
  Vector2 d = pos - centre;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len > 0) d = d * (1.0f / len);
  // t is the distance along the unit direction to the nearest border ahead. Near-zero components
  // are skipped, as dividing by them would blow up. For an area of 200 by 100 at the origin,
  // centre (100, 50), a pill of 20 by 10 and an ally straight to the right, t is 190 - 100 = 90
  // and the top-left is (180, 45).
  float t = std::numeric_limits<float>::max();
  if (d.x > 0.001f) t = std::min(t, (right - centre.x) / d.x);
  if (d.x < -0.001f) t = std::min(t, (left - centre.x) / d.x);
  if (d.y > 0.001f) t = std::min(t, (bottom - centre.y) / d.y);
  if (d.y < -0.001f) t = std::min(t, (top - centre.y) / d.y);
  // An ally exactly at the centre has no direction: its pill sits there.
  if (t == std::numeric_limits<float>::max()) t = 0;
  return centre + d * t - half;
}

std::string TopoRules::ally_distance(float tiles) { return std::to_string(int64_t(std::lround(tiles))); }

void XpNumbersTimer::tap() {
  _ever = true;
  _tap_usec = engine::clock().ticks_usec();
}

bool XpNumbersTimer::shown() const {
  // _ever is needed because _tap_usec starts at 0: a clock reading under two seconds would
  // otherwise look like a recent tap.
  return _ever && engine::clock().ticks_usec() - _tap_usec < uint64_t(TopoRules::XP_SHOW_S * 1e6);
}

}  // namespace client
