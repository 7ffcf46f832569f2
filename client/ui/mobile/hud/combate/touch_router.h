#pragma once
// The combat area's rules without widgets: world-tap candidates by finger
// (a short, still press no control took), the touch scale, where the
// cluster docks, and what the attack button shows while gathering.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/input/touch_controls_model.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/math.h"

namespace client {

class TouchRouter {
 public:
  static constexpr int MOUSE_INDEX = 99;
  static constexpr int64_t TAP_MAX_MS = TouchControlsModel::TAP_MAX_MS;
  static constexpr float TAP_MAX_MOVE = TouchControlsModel::TAP_MAX_MOVE;  // raw viewport pixels
  static constexpr float CLUSTER_GAP = UITokens::SPACE_2;
  static constexpr float INTERACT_ABOVE = UITokens::SPACE_1;
  static constexpr double POLL_S = 0.25;
  struct KindTool {
    std::string_view kind, tool;
  };
  static constexpr std::array<KindTool, 4> KIND_TOOL_ID{
      {{"ore", "pickaxe"}, {"tree", "hatchet"}, {"herb", "sickle"}, {"fish", "rod"}}};

  // 0.8 + touch_scale × 0.6, the setting clamped to 0..1.
  static float btn_scale(double touch_scale);
  // Top-left of a control of `size` docked `offset` in from the bottom outer
  // corner of a safe area of `safe` size, scaled by k about that corner.
  static engine::Vector2 dock(engine::Vector2 safe, engine::Vector2 size, engine::Vector2 offset, float k,
                              bool mirror);
  static std::string gather_verb(std::string_view kind) { return kind == "fish" ? "Pescar" : "Coletar"; }
  // "%s_t%d" of the kind's tool and the tier (1 when below), "" for a kind with no tool.
  static std::string gather_icon_tid(std::string_view kind, int tier);

  // An unconsumed, unblocked press that the arc does not hold.
  void candidate(int index, engine::Vector2 viewport_pos, int64_t now_ms);
  void drag(int index, engine::Vector2 viewport_pos);
  // The world-tap position when the release ends a short, still press.
  std::optional<engine::Vector2> release(int index, engine::Vector2 viewport_pos, int64_t now_ms);
  bool has_candidate(int index) const { return _find(index) >= 0; }
  void clear() { _taps = {}; }

 private:
  struct Tap {
    int index = -1;
    engine::Vector2 pos;
    int64_t ms = 0;
    bool moved = false;
  };
  static constexpr int SLOTS = 11;  // ten fingers and the mouse
  int _find(int index) const;
  std::array<Tap, SLOTS> _taps{};
};

}  // namespace client
