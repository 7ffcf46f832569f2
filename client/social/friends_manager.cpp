/*
 * Keeps a local list of friend records and turns the hub's friend events into changes of that list
 * followed by signals. The handlers update _friends first and emit afterwards, so a listener that
 * queries the manager sees the new state. Errors are passed on without touching the list.
 */
#include "client/social/friends_manager.h"

#include "client/session/auth_manager.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

namespace {
bool is_user(const Dict& record, const std::string& username) {
  return record.is_object() && engine::get_str(record, "username") == username;
}
}  // namespace

FriendsManager::FriendsManager(AuthManager* auth) : engine::Node(NODE_NAME) {
  if (!auth) return;
  auth->friend_list_received.connect(this, [this](const Dict& list) { on_list(list); });
  auth->friend_added.connect(this, [this](const Dict& f) { on_added(f); });
  auth->friend_removed.connect(this, [this](const std::string& u) { on_removed(u); });
  auth->friend_online_changed.connect(this, [this](const std::string& u, const bool& on) { on_online(u, on); });
  auth->friend_error.connect(this, [this](const std::string& reason) { error_received.emit(reason); });
  // Picks up a list that arrived before the connections above existed. An empty cache is skipped
  // and emits nothing.
  const Dict& cached = auth->get_cached_friends();
  if (cached.is_array() && !cached.empty()) on_list(cached);
}

Dict FriendsManager::get_online_friends() const {
  Dict out = Dict::array();
  for (const Dict& f : _friends)
    if (f.is_object() && engine::get_bool(f, "online", false)) out.push_back(f);
  return out;
}

Dict FriendsManager::get_friend(const std::string& username) const {
  for (const Dict& f : _friends)
    if (is_user(f, username)) return f;
  return Dict::object();
}

bool FriendsManager::is_friend(const std::string& username) const {
  for (const Dict& f : _friends)
    if (is_user(f, username)) return true;
  return false;
}

void FriendsManager::on_list(const Dict& friends) {
  // The list is replaced as a whole: input that is not an array leaves it empty, without a
  // warning. Bad entries in an array are dropped with a single warning, however many there are.
  _friends = Dict::array();  // copies
  bool skipped = false;
  if (friends.is_array())
    for (const Dict& f : friends) {
      if (f.is_object())
        _friends.push_back(f);
      else
        skipped = true;
    }
  if (skipped) engine::log_warning("[FriendsManager] entrada da lista de amigos que não é um registro ignorada");
  friends_changed.emit(_friends);
}

void FriendsManager::on_added(const Dict& record) {
  if (!record.is_object() || record.empty()) {
    engine::log_warning("[FriendsManager] amigo adicionado sem registro ignorado");
    return;
  }
  const std::string user = engine::get_str(record, "username");
  bool replaced = false;
  // Replacing the first record of the same username keeps its place and avoids a duplicate on a
  // repeated add. A record without a username matches nothing and is appended.
  for (Dict& f : _friends)
    if (!user.empty() && is_user(f, user) && !replaced) {
      f = record;
      replaced = true;
    }
  if (!replaced) _friends.push_back(record);
  friend_added.emit(record);
  friends_changed.emit(_friends);
}

void FriendsManager::on_removed(const std::string& username) {
  // Drops each record of that username. Both signals go out even if none matched.
  Dict kept = Dict::array();
  for (const Dict& f : _friends)
    if (!is_user(f, username)) kept.push_back(f);
  _friends = std::move(kept);
  friend_removed.emit(username);
  friends_changed.emit(_friends);
}

void FriendsManager::on_online(const std::string& username, bool online) {
  // An unknown username changes nothing in the list, yet both signals are still sent.
  for (Dict& f : _friends)
    if (is_user(f, username)) f["online"] = online;
  friend_online_changed.emit(username, online);
  friends_changed.emit(_friends);
}

}  // namespace client
