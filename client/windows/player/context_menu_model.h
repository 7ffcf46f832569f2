#pragma once
// The player context menu without widgets: the stored player, its two
// lines, whether trade is offered, where the menu goes, and which request
// each entry stands for.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace client::player_menu {

inline constexpr float TRADE_RANGE = 320;
inline constexpr engine::Vector2 MENU_SIZE{248, 440};
inline constexpr float EDGE_MARGIN = 4;
inline constexpr const char* TRADE_TOO_FAR = "Chegue mais perto para trocar";

enum class Entry { Inspect, Message, Party, Friend, Trade, Guild, Close };
// Top to bottom.
inline constexpr Entry ENTRIES[] = {Entry::Inspect, Entry::Message, Entry::Party, Entry::Friend,
                                    Entry::Trade,   Entry::Guild,   Entry::Close};
const char* caption(Entry e);

// Inclusive: a player exactly at the range can be offered a trade.
bool in_trade_range(float distance);

// The mouse position moved back inside the screen (its left and top edges
// never below 0, also on a screen smaller than the menu).
engine::Vector2 place(engine::Vector2 mouse, engine::Vector2 screen);

struct Choice {
  Entry entry;
  std::string username;
  std::string char_name;  // the user name when the character name is empty
};

class ContextMenuModel {
 public:
  void show(const std::string& username, const std::string& char_name, const std::string& char_class, int level,
            bool near);
  const std::string& name_line() const { return _name; }
  const std::string& info_line() const { return _info; }
  bool trade_enabled() const { return _near; }
  std::string trade_tooltip() const { return _near ? "" : TRADE_TOO_FAR; }
  // An entry pressed: the request it makes (none for close or without a
  // stored player, nor for trade out of range).
  std::optional<Choice> choose(Entry e) const;
  bool has_player() const { return !_user.empty(); }

 private:
  std::string _user, _char, _name, _info;
  bool _near = false;
};

}  // namespace client::player_menu
