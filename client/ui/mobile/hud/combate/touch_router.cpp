/*
 * Decides whether a finger's press counts as a world tap, and does the scaling and docking sums
 * for the combat controls. candidate stores the press in a fixed table, drag marks it once it
 * strays, and release frees the entry and returns a position only for a short, still press.
 */
#include "client/ui/mobile/hud/combate/touch_router.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace client {

float TouchRouter::btn_scale(double touch_scale) {
  // std::clamp lets NaN through, so non-finite settings become 0 first and give the smallest
  // scale, 0.8.
  if (!std::isfinite(touch_scale)) touch_scale = 0;
  return float(0.8 + std::clamp(touch_scale, 0.0, 1.0) * 0.6);
}

engine::Vector2 TouchRouter::dock(engine::Vector2 safe, engine::Vector2 size, engine::Vector2 offset, float k,
                                  bool mirror) {
  const float y = safe.y - offset.y - size.y * k;
  return {mirror ? offset.x : safe.x - offset.x - size.x * k, y};
}

std::string TouchRouter::gather_icon_tid(std::string_view kind, int tier) {
  for (const KindTool& kt : KIND_TOOL_ID) {
    if (kt.kind != kind) continue;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*s_t%d", int(kt.tool.size()), kt.tool.data(), std::max(1, tier));
    return buf;
  }
  return {};
}

int TouchRouter::_find(int index) const {
  for (int i = 0; i < SLOTS; ++i)
    if (_taps[size_t(i)].index == index) return i;
  return -1;
}

void TouchRouter::candidate(int index, engine::Vector2 viewport_pos, int64_t now_ms) {
  int at = _find(index);
  // Free entries have index -1, so the same search finds one. A finger already in the table has
  // its entry overwritten, not duplicated.
  if (at < 0) at = _find(-1);
  if (at < 0) return;  // more fingers than a hand has: no tap for this one
  _taps[size_t(at)] = {index, viewport_pos, now_ms, false};
}

void TouchRouter::drag(int index, engine::Vector2 viewport_pos) {
  const int at = _find(index);
  if (at < 0) return;
  Tap& t = _taps[size_t(at)];
  // The mark stays set, so a finger that wanders off and comes back to its start is still no tap.
  if ((viewport_pos - t.pos).length() > TAP_MAX_MOVE) t.moved = true;
}

std::optional<engine::Vector2> TouchRouter::release(int index, engine::Vector2 viewport_pos, int64_t now_ms) {
  const int at = _find(index);
  if (at < 0) return std::nullopt;
  const Tap t = _taps[size_t(at)];
  _taps[size_t(at)] = {};
  if (t.moved || now_ms - t.ms > TAP_MAX_MS || (viewport_pos - t.pos).length() > TAP_MAX_MOVE) return std::nullopt;
  return viewport_pos;
}

}  // namespace client
