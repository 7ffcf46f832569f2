#pragma once
// The HUD layer's notification pills without widgets: where the area may
// stand (clear of the top band, open windows and the right dock), whether it
// is blocked, the pending list and its one retry loop, and each pill's
// hold and fade.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

// What the fit reads of the screen, gathered by the view each time.
struct NotificationScene {
  engine::Vector2 viewport;
  bool touch_compact = false;
  bool new_mobile_hud = false;
  // The restyling node is present; without it the area is never blocked.
  bool has_top_band = false;
  std::vector<engine::Rect2> top_used;   // its last placement
  std::vector<engine::Rect2> windows;    // visible HUD windows
  std::optional<engine::Rect2> right_dock;  // when it exists (visible or not)
  bool right_dock_visible = false;
  bool top_bar_row_visible = false;
};

struct NotificationArea {
  // Horizontal offsets from the screen centre; vertical from the top.
  float left = 0, right = 0, top = 6, bottom = 100;
  bool visible = true;
  bool blocked = false;
};

class NotificationModel {
 public:
  static constexpr double HOLD_S = 3.0;
  static constexpr double FADE_S = 1.0;
  static constexpr int LAYER = 70;
  static constexpr double RETRY_S = 0.5;
  static constexpr int MAX_RETRIES = 40;
  static constexpr int SHOW_LAST = 3;
  static constexpr float HALF_WIDTH = 190;
  static constexpr float LEFT_CLEAR = 316;
  static constexpr float RIGHT_CLEAR = 200;
  static constexpr float PROBE_H = 60;
  static constexpr float AREA_H = 94;
  static constexpr float TOP_DESKTOP = 6;
  static constexpr float TOP_TOUCH = 100;
  static constexpr float BOTTOM_RESERVE = 70;
  static constexpr float BOTTOM_GAP = 4;

  static NotificationArea fit(const NotificationScene& scene);

  struct Pill {
    uint64_t id = 0;
    std::string text;
    engine::Color color;
    double age = 0;
  };
  // 1 while held, then down to 0 over the fade.
  static float alpha(double age);

  // Fits the area again and answers whether it is blocked.
  std::function<bool()> refit;
  // A pill was added (the view builds it) or has ended (the view frees it).
  std::function<void(const Pill&)> on_added;
  std::function<void(uint64_t id)> on_removed;

  void notify(const std::string& text, engine::Color color);
  void process(double delta);

  const std::vector<Pill>& pills() const { return _pills; }
  const std::vector<std::pair<std::string, engine::Color>>& pending() const { return _pending; }
  int retry_count() const { return _retries; }
  bool retrying() const { return _retrying; }

 private:
  bool _blocked() { return refit ? refit() : false; }
  void _end_retry(bool still_blocked);

  std::vector<Pill> _pills;
  std::vector<std::pair<std::string, engine::Color>> _pending;
  int _retries = 0;
  bool _retrying = false;
  double _retry_wait = 0;
  uint64_t _next_id = 1;
};

}  // namespace client
