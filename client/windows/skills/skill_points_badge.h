#pragma once
// The pulsing gold button over the ability bar while the hero has unspent
// skill points; pressing it opens the skill tree. It also keeps the tree
// fresh: a request at start, after every skill list and every level-up, at
// most one per 2.5 s.
#include <cstdint>
#include <optional>
#include <string>

#include "client/faces/skill_points_mark.h"
#include "client/faces/window_faces.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"

namespace client {

class SkillPointsBadge : public engine::Button, public ChatCovered, public SkillPointsMark {
 public:
  static constexpr const char* NODE_NAME = "SkillPointsBadge";
  static constexpr int64_t THROTTLE_MS = 2500;
  static constexpr float MIN_H = 44, ABOVE_BAR = 6, FROM_BOTTOM = 120;

  static std::string text(int points);
  // Whether a request may go now (`last` < 0: never sent).
  static bool due(int64_t now_ms, int64_t last_ms) { return last_ms < 0 || now_ms - last_ms >= THROTTLE_MS; }
  // The badge's top-left corner: over the bar's left edge, else centred low.
  static engine::Vector2 place(std::optional<engine::Rect2> bar, engine::Vector2 viewport, engine::Vector2 size);
  static engine::Color pulse(double t);

  SkillPointsBadge();
  std::string_view get_class() const override { return "SkillPointsBadge"; }

  void apply_tree(const engine::Dict& msg);
  // Sends a tree request unless one went less than 2.5 s ago.
  bool request();
  void set_hidden_by_chat(bool hidden) override;
  bool hidden_by_chat() const { return _hidden_by_chat; }
  int points() const { return _points; }
  int requests() const { return _requests; }
  void place_now();
  std::optional<engine::Rect2> shown_rect() const override;

  void _enter_tree() override;
  void _ready() override;
  void _process(double dt) override;

 private:
  void _show_state();
  int _points = 0;
  bool _hidden_by_chat = false;
  int64_t _last_ms = -1;
  int _requests = 0;
  double _t = 0;
};

}  // namespace client
