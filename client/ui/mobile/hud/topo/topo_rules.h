#pragma once
// The top area's rules without widgets: where the chat peek fits between
// the stick and the combat cluster, the peek's line texts, the ping bars,
// the experience text and its numbers pill, the bag count and mail badge,
// the reconnect banner and the pills pointing at allies off screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/combate/arc_model.h"
#include "client/ui/mobile/hud/combate/quick_model.h"
#include "client/ui/mobile/hud/combate/stick_model.h"
#include "client/ui/mobile/hud/combate/touch_router.h"
#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client {

struct TopoRules {
  // ---- chat peek
  static constexpr float CHAT_H = 48;
  static constexpr float CHAT_W_MAX = 300;
  static constexpr int CHAT_LINES = 3;
  static constexpr float CHAT_PANEL_MIN = 80;
  // The bands the stick and the cluster keep clear along the bottom edge.
  static constexpr float STICK_BAND = StickModel::REST_INSET + UITokens::HUD_JOY + UITokens::SPACE_2;
  static constexpr float CLUSTER_BAND =
      ArcModel::arc_width() + TouchRouter::CLUSTER_GAP + QuickModel::width() + UITokens::SPACE_2;

  // In safe-area coordinates; mirrored (left hand) the cluster is on the left.
  static engine::Rect2 chat_rect(engine::Vector2 safe, bool mirrored);
  // The glass panel's least width in a peek `width` wide (the button and gap off).
  static float chat_panel_width(float width);
  // The channel's short tag: the chat tabs' short labels, "Sus" for whispers,
  // "Ger" for any channel it does not know.
  static std::string_view chat_tag(std::string_view channel);
  // "[Ger] [GM] Ana: oi": the channel tag, the staff tag above level 0, the sender when known.
  static std::string chat_line(std::string_view tag, int staff_level, std::string_view who, std::string_view text);

  // ---- ping
  struct Ping {
    int bars = 0;
    engine::Color color;
    std::string text;
  };
  static constexpr int PING_GOOD_MS = 120;
  static constexpr int PING_FAIR_MS = 300;
  // Below 0 is no measurement.
  static Ping ping(int ms);

  // ---- experience
  static constexpr double XP_SHOW_S = 2.0;
  static constexpr float XP_H = 6;
  static constexpr float XP_TOUCH_H = 24;
  // "Nv 3 · 2.500 / 10.000 · 25%"; a maximum under 1 counts as 1.
  static std::string xp_text(int level, int64_t current, int64_t maximum);

  // ---- bag and menu
  static constexpr int BAG_CAPACITY = 36;
  static std::string bag_text(int used, int capacity) { return std::to_string(used) + "/" + std::to_string(capacity); }
  static bool bag_full(int used, int capacity) { return used >= capacity; }
  // "" when the badge hides; at most "99".
  static std::string mail_badge(int unread);
  // Over the menu button's top-right corner.
  static engine::Vector2 badge_position(engine::Vector2 badge_size);

  static std::string reconnect_text(int attempt);

  // ---- allies off screen
  static constexpr float ALLY_MIN_TILES = 8.0f;
  // Whether an ally `tiles` away at `pos` (layer coordinates) gets a pill.
  static bool ally_pill_shown(float tiles, engine::Vector2 pos, engine::Rect2 layer);
  // The pill's top-left: its centre on the border of `area` shrunk by half
  // the pill, along the line from `centre` towards `pos`.
  static engine::Vector2 ally_pill_position(engine::Rect2 area, engine::Vector2 centre, engine::Vector2 pos,
                                            engine::Vector2 pill_size);
  static std::string ally_distance(float tiles);
};

// The experience numbers stay up for a full XP_SHOW_S after the latest tap.
class XpNumbersTimer {
 public:
  void tap();
  bool shown() const;

 private:
  bool _ever = false;
  uint64_t _tap_usec = 0;
};

}  // namespace client
