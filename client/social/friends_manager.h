#pragma once
// The player's friend list with each friend's online flag, following the
// session hub's friend relays. It holds its own copy of every list and
// record it is handed, so a later edit of the source never reaches it.
#include <string>

#include "client/faces/friends_face.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"

namespace client {

class AuthManager;

class FriendsManager : public engine::Node, public FriendsFace {
 public:
  // A null hub: nothing reaches it. The hub's cached list is taken at once.
  explicit FriendsManager(AuthManager* auth);
  std::string_view get_class() const override { return "FriendsManager"; }

  engine::Dict get_friends() const override { return _friends; }
  engine::Dict get_online_friends() const;
  // The record, or an empty one.
  engine::Dict get_friend(const std::string& username) const;
  bool is_friend(const std::string& username) const;

  void on_list(const engine::Dict& friends);
  void on_added(const engine::Dict& record);
  void on_removed(const std::string& username);
  void on_online(const std::string& username, bool online);

 private:
  engine::Dict _friends = engine::Dict::array();
};

}  // namespace client
