#pragma once
// The cast alerts' rules with no widget: whose cast the one bar shows, which
// monster casts are ignored, the bar's timeline (filling, failed, fading) on
// times in milliseconds, the toast, the layout and the reason texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

class CastAlertsModel {
 public:
  static constexpr int64_t FADE_MS = 250;
  static constexpr int64_t FAILED_MS = 500;
  static constexpr int64_t TOAST_HOLD_MS = 1400;
  static constexpr int64_t TOAST_FADE_MS = 500;
  static constexpr engine::Color TOAST_GOLD{0.95f, 0.82f, 0.29f};
  static constexpr engine::Color FAILED_RED{0.7f, 0.25f, 0.2f};
  static constexpr const char* PLAYER = "player";

  enum class Phase : uint8_t { HIDDEN, FILLING, FAILED, FADING };

  struct Bar {
    Phase phase = Phase::HIDDEN;
    std::string text;
    engine::Color color;
    double progress = 0;  // 0 … 1
    double alpha = 0;
    bool icon = false;
  };
  struct Toast {
    std::string text;
    engine::Color color;
    double alpha = 0;
  };
  struct Layout {
    engine::Rect2 bar;
    int toast_font = 26;
    float toast_top = 176;
  };
  // What the monster cast needs to know of the world.
  struct MobContext {
    bool new_mobile_hud = false;
    bool concerns_player = false;  // known, and selected or aggro on the hero
    bool compact = false;
    bool rift_plate_visible = false;
  };

  static std::string reason_text(std::string_view reason);
  // The bar's rectangle, the toast's size and top for a window; a visible
  // badge under the bar pushes it up.
  static Layout layout(bool compact, engine::Vector2 window, std::optional<engine::Rect2> badge);
  // A skill's display name and the record its icon is drawn from.
  static std::pair<std::string, engine::Dict> skill_for(std::string_view skill_id, const engine::Dict& cached_skills);

  // Each returns true when the bar was (re)started.
  bool on_mob_cast(std::string_view type, const engine::Dict& msg, const MobContext& ctx, int64_t now_ms);
  bool on_player_cast_started(const std::string& name, int64_t cast_ms, int64_t now_ms);
  void on_player_cast_ended(bool success, std::string_view reason, int64_t now_ms);

  Bar bar(int64_t now_ms) const;
  Toast toast(int64_t now_ms) const;
  const std::string& owner() const { return _owner; }
  // True while the bar shows the hero's own cast (its fade included).
  bool own_cast_showing(int64_t now_ms) const;

 private:
  void show_bar(std::string text, double seconds, engine::Color color, int64_t now_ms);
  void hide_bar(int64_t now_ms);
  void show_toast(std::string text, engine::Color color, int64_t now_ms);
  double progress_at(int64_t now_ms) const;

  std::string _owner;
  Phase _phase = Phase::HIDDEN;
  std::string _text;
  engine::Color _color;
  bool _icon = false;
  int64_t _start_ms = 0, _duration_ms = 0;
  int64_t _phase_at_ms = 0;   // when FAILED or FADING began
  double _frozen = 0;         // progress when the fill stopped
  std::string _toast;
  engine::Color _toast_color;
  std::optional<int64_t> _toast_at_ms;
};

}  // namespace client
