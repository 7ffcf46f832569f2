/*
 * Works out where notification pills may stand and runs their lifetimes. A notice becomes a pill
 * at once when refit reports room; otherwise it waits in the pending list until a retry finds the
 * area free or the tries run out. Ageing and retries both advance in process, so it has to be
 * called regularly.
 */
#include "client/hud/notices/notification_model.h"

#include <algorithm>

#include "client/hud/top/top_band.h"

namespace client {

NotificationArea NotificationModel::fit(const NotificationScene& s) {
  NotificationArea a;
  const float half = s.viewport.x / 2;
  // At width 1280 the offsets are -190 and 190; at 900 half is 450, so the left one moves in to
  // -134 and the first 316 pixels stay clear.
  a.left = std::max(-HALF_WIDTH, LEFT_CLEAR - half);
  a.right = std::min(HALF_WIDTH, half - RIGHT_CLEAR);
  a.top = TOP_DESKTOP;
  a.bottom = TOP_DESKTOP + AREA_H;
  if (s.touch_compact) {
    a.left = 12 - half;
    a.right = half - 190;
    a.top = 100;
    a.bottom = 200;
  }
  if (s.new_mobile_hud) {
    a.left = -170;
    a.right = 170;
    a.top = 30;
    a.bottom = 130;
  }
  if (!s.has_top_band) return a;

  std::vector<engine::Rect2> obstacles = s.top_used;
  obstacles.insert(obstacles.end(), s.windows.begin(), s.windows.end());
  if (s.right_dock && s.right_dock_visible) obstacles.push_back(*s.right_dock);
  if (s.touch_compact && s.right_dock) {
    a.left = s.right_dock->position.x - half;
    a.right = s.right_dock->end().x - half;
  }
  a.visible = !(s.touch_compact && s.top_bar_row_visible);
  const float y = s.touch_compact ? TOP_TOUCH : TOP_DESKTOP;
  // The offsets count from the centre, so half is added back to probe in screen coordinates.
  const engine::Rect2 probe = TopBand::below({half + a.left, y, a.right - a.left, PROBE_H}, obstacles);
  a.top = probe.position.y;
  a.bottom = probe.position.y + AREA_H;
  a.blocked = probe.end().y + BOTTOM_GAP > s.viewport.y - BOTTOM_RESERVE;
  return a;
}

float NotificationModel::alpha(double age) {
  if (age <= HOLD_S) return 1.0f;
  return float(std::clamp(1.0 - (age - HOLD_S) / FADE_S, 0.0, 1.0));
}

void NotificationModel::notify(const std::string& text, engine::Color color) {
  if (_blocked()) {
    _pending.emplace_back(text, color);
    if (_pending.size() == 1 && !_retrying) {
      _retries = 0;
      _retrying = true;
      _retry_wait = 0;
    }
    return;
  }
  Pill p{_next_id++, text, color, 0};
  _pills.push_back(p);
  if (on_added) on_added(p);
}

void NotificationModel::_end_retry(bool still_blocked) {
  // Flag and list are reset before notify runs again, so a notice that finds the area blocked once
  // more can queue and start a new loop.
  _retrying = false;
  auto taken = std::move(_pending);
  _pending.clear();
  if (still_blocked) return;  // forty tries spent: the waiting pills are dropped
  const size_t from = taken.size() > size_t(SHOW_LAST) ? taken.size() - SHOW_LAST : 0;
  for (size_t i = from; i < taken.size(); ++i) notify(taken[i].first, taken[i].second);
}

void NotificationModel::process(double delta) {
  for (auto it = _pills.begin(); it != _pills.end();) {
    it->age += delta;
    if (it->age >= HOLD_S + FADE_S) {
      const uint64_t id = it->id;
      it = _pills.erase(it);
      if (on_removed) on_removed(id);
    } else {
      ++it;
    }
  }
  if (!_retrying) return;
  _retry_wait += delta;
  // The tolerance keeps rounding in summed frame times from delaying a try by a frame.
  if (_retry_wait + 1e-9 < RETRY_S) return;
  _retry_wait = 0;
  ++_retries;
  const bool blocked = _blocked();
  if (!blocked || _retries >= MAX_RETRIES) _end_retry(blocked);
}

}  // namespace client
