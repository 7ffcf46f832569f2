#pragma once
// The context menu of another player ("PlayerContextMenu"), as the world
// scene and its combat open it and hear its choices.
#include <string>

#include "engine/core/signal.h"

namespace client {

class PlayerMenuFace {
 public:
  static constexpr const char* NODE_NAME = "PlayerContextMenu";
  static constexpr const char* FACE = "PlayerMenuFace";
  // Farther than this, the menu offers no trade.
  static constexpr float TRADE_RANGE = 320;
  virtual ~PlayerMenuFace() = default;
  virtual void show_for_player(const std::string& username, const std::string& char_name,
                               const std::string& char_class, int level, bool near) = 0;
  engine::Signal<std::string> inspect_requested, party_invite_requested, friend_add_requested, trade_requested,
      guild_invite_requested;
  engine::Signal<std::string, std::string> pm_requested;  // username, char name
};

}  // namespace client
