#pragma once
// The chat feed's rules, without widgets: the 60 lines kept, the filter and
// its chips, which three lines show, tags and colours, the unread badge
// while collapsed, fading when idle and the placement beside the ability
// bar on screens that are not touch-compact.
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

class ChatFeedModel {
 public:
  static constexpr size_t LINES = 3;
  static constexpr size_t MAX_KEPT = 60;
  static constexpr double FADE_AFTER = 12.0;
  static constexpr float FADE_ALPHA = 0.4f;
  static constexpr float FADE_ALPHA_PC = 0.65f;
  static constexpr float FADE_RATE = 2.0f;  // opacity per second
  static constexpr float PC_W_MIN = 300, PC_W_MAX = 460;
  static constexpr int PC_FONT = 15, TOUCH_FONT = 14;
  static constexpr double VISIBILITY_S = 0.25;
  static constexpr float WHO_MAX_W = 96;
  static constexpr const char* CHAT_HINT = "Abrir o chat completo (Enter)";
  static constexpr const char* TOGGLE_HINT = "Recolher / expandir o chat";
  struct Chip {
    std::string_view id, label;
  };
  static constexpr std::array<Chip, 4> FILTERS = {{{"all", "Ger"}, {"party", "Grp"}, {"guild", "Gld"}, {"system", "Sis"}}};
  static constexpr std::array<std::string_view, 5> ALL_CHANNELS = {"all", "local", "party", "guild", "pm"};

  struct Line {
    std::string ch, who, text;
  };

  explicit ChatFeedModel(bool touch_compact = false);
  std::function<bool(std::string_view channel)> shown_in_all;

  // `account` is compared with `own` for the unread count.
  void push(std::string_view ch, std::string_view who, std::string_view text, std::string_view account,
            std::string_view own);
  bool matches(const Line& l) const;
  // The last three matching lines, oldest first.
  std::vector<const Line*> visible() const;
  const std::deque<Line>& kept() const { return _lines; }

  void set_filter(std::string_view id);
  const std::string& filter() const { return _filter; }
  std::string chip_label(std::string_view id) const;
  void set_collapsed(bool on);
  bool collapsed() const { return _collapsed; }

  int unread() const { return _unread; }
  bool badge_shown() const { return _collapsed && _unread > 0; }
  std::string badge_text() const;
  engine::Color badge_colour() const;
  void clear_unread();

  std::string tag(std::string_view ch) const;
  static engine::Color channel_colour(std::string_view ch);
  static engine::Color who_colour(std::string_view ch);

  // Idle time and the rows' opacity; returns the opacity after `dt`.
  float advance(double dt);
  void reset_idle() { _idle = 0; }
  double idle() const { return _idle; }
  float opacity() const { return _alpha; }

  struct PlaceIn {
    engine::Vector2 screen;
    bool bar_visible = false;
    float bar_left = 0, bar_top = 0;
    float content_h = 0;
  };
  struct Placed {
    engine::Vector2 position;
    float width = 0;
  };
  static Placed place_pc(const PlaceIn& in);

 private:
  bool _touch;
  std::deque<Line> _lines;
  std::string _filter = "all";
  bool _collapsed = false;
  bool _party_dot = false;
  int _unread = 0, _party_unread = 0;
  double _idle = 0;
  float _alpha = 1;
};

}  // namespace client
