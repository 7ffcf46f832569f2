// The hub's links to the network client's party and friends signals, cached
// for later screens.
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using engine::get_str;

// The party and friend caches are changed before the matching signal goes out, so a slot that
// reads the cache while handling the signal already sees the new state.
void AuthManager::_connect_social(NetworkClient& n) {
  // Party.
  n.party_update_received.connect(this, [this](const S& id, const S& leader, const Dict& members, const bool& exp,
                                               const bool& item) {
    // Built afresh and swapped in whole, so a member missing from the update is gone from the
    // cache too.
    Dict p = Dict::object();
    p["partyId"] = id;
    p["leader"] = leader;
    p["members"] = members;
    p["expShare"] = exp;
    p["itemShare"] = item;
    _cached_party = std::move(p);
    party_update_received.emit(id, leader, members, exp, item);
  });
  n.party_disbanded.connect(this, [this](const S& id) {
    _cached_party = Dict::object();
    party_disbanded.emit(id);
  });

  // Friends.
  _relay_cached(n.friend_list_received, _cached_friends, friend_list_received);
  n.friend_added.connect(this, [this](const Dict& f) {
    _cached_friends.push_back(f);
    friend_added.emit(f);
  });
  n.friend_removed.connect(this, [this](const S& user) {
    // Removes each row with that name, even if the friend was added twice.
    _drop_user(_cached_friends, user);
    friend_removed.emit(user);
  });
  n.friend_online_changed.connect(this, [this](const S& user, const bool& online) {
    // Rows are edited in place by reference; an unknown name changes no row, yet the signal still
    // goes out.
    for (Dict& f : _cached_friends)
      if (f.is_object() && get_str(f, "username") == user) f["online"] = online;
    friend_online_changed.emit(user, online);
  });
  n.friend_request_received.connect(this, [this](const Dict&) { friend_requests_changed.emit(); });
  n.friend_request_result.connect(this, [this](const S& to, const bool& ok, const S& reason) {
    friend_request_result.emit(to, ok, ok ? S() : reason == "declined" ? S(REQUEST_DECLINED) : reason);
  });
  // Only a failed send is emitted, on the same signal that carries the other player's answer.
  n.friend_request_sent.connect(this, [this](const S& target, const bool& ok, const S& reason, const bool&) {
    if (!ok) friend_request_result.emit(target, false, reason);
  });
}

}  // namespace client
