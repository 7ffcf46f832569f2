#pragma once
// The friends manager ("FriendsManager") as the presenters and the world
// scene reach it.
#include <string>

#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

class FriendsFace {
 public:
  static constexpr const char* NODE_NAME = "FriendsManager";
  static constexpr const char* FACE = "FriendsFace";
  virtual ~FriendsFace() = default;
  virtual engine::Dict get_friends() const = 0;
  engine::Signal<engine::Dict> friends_changed;
  engine::Signal<engine::Dict> friend_added;
  engine::Signal<std::string> friend_removed;
  engine::Signal<std::string, bool> friend_online_changed;
  engine::Signal<std::string> error_received;
};

}  // namespace client
