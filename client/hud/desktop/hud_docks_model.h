#pragma once
// The rules of the HUD docks without widgets: where the two docks stand,
// what a stored panel value means, when a press becomes a drag, where a
// dragged panel may go, which dock takes a dropped panel and at what index,
// and when the phone hides the docked quest tracker.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client {

class HudDocksModel {
 public:
  static constexpr float DOCK_W = 280;
  static constexpr float DRAG_START_PX = 8;
  static constexpr float DROP_MARGIN = 60;
  static constexpr float SEPARATION = 6;
  static constexpr float LOOT_H = 240;
  static constexpr float EDGE = 12;
  static constexpr float RIGHT_Y_DESKTOP = 216;
  static constexpr float RIGHT_Y_TOUCH = 180;
  static constexpr float LOOT_BOTTOM_GAP = 100;
  static constexpr engine::Vector2 FREE_KEEP{60, 30};
  static constexpr double PLACE_EVERY_S = 1.0;
  static constexpr const char* SECTION = "ui";
  static constexpr const char* KEY_PREFIX = "panel_";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* LOOT = "loot";

  static engine::Vector2 right_at(engine::Vector2 viewport, bool touch_compact);
  static engine::Vector2 loot_at(engine::Vector2 viewport);

  // A stored "panel_<id>" value read: a dock id, or a free corner. A
  // damaged "free:" value (not two whole numbers) reads as the default dock.
  struct Stored {
    std::optional<std::string> dock;       // "dock:<id>" as written
    std::optional<engine::Vector2> free;   // "free:x,y"
  };
  static Stored parse(std::string_view value);
  static std::string dock_value(std::string_view dock_id) { return "dock:" + std::string(dock_id); }
  // "free:%d,%d", fractions cut off.
  static std::string free_value(engine::Vector2 pos);

  // A free corner kept on screen: between (0, 0) and viewport − (60, 30).
  static engine::Vector2 clamp_free(engine::Vector2 pos, engine::Vector2 viewport);
  // A press becomes a drag past 8 px.
  static bool drag_starts(engine::Vector2 press, engine::Vector2 now);

  struct DockSpot {
    std::string id;
    engine::Rect2 rect;
    std::vector<float> other_centres_y;  // the dock's other panels
  };
  struct Drop {
    std::string dock;  // empty: dropped free
    int index = -1;
  };
  // The first dock (creation order) whose rectangle grown by 60 px holds
  // `centre`; the index counts its other panels whose centres lie higher.
  static Drop drop(engine::Vector2 centre, const std::vector<DockSpot>& docks);

  // On a phone the docked quest tracker gives way to an open window, the
  // rift plate, the boss bar and the expanded top bar.
  static bool quest_hidden(bool touch_compact, bool window_open, bool rift_plate, bool boss_bar, bool top_bar_open);
};

}  // namespace client
