#pragma once
// The client's view of the player's party: the record, its members with
// live health, mana, position and buffs, and the ally target (the member the
// player's support skills aim at, carried by every skill request). It sends
// nothing; it follows the session hub's party relays and two of the network
// client's own signals, patches its records and says what changed.
#include <map>
#include <string>

#include "client/faces/party_face.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace client {

class AuthManager;
class NetworkClient;

class PartyManager : public engine::Node, public PartyFace {
 public:
  // Both neighbours may be null (then nothing reaches the manager); the
  // hub's cached party is taken at once.
  PartyManager(AuthManager* auth, NetworkClient* net);
  std::string_view get_class() const override { return "PartyManager"; }

  // ---- queries
  bool has_party() const override { return !_party.empty(); }
  engine::Dict get_party() const override { return _party; }
  engine::Dict get_members() const override;
  engine::Dict get_member(const std::string& username) const override;
  bool is_leader(const std::string& username) const override { return get_leader() == username; }
  std::string get_leader() const override;
  std::string get_member_char(const std::string& username) const override;
  std::string get_leader_char() const override { return get_member_char(get_leader()); }
  std::string get_party_id() const;
  bool get_exp_share() const override;
  bool get_item_share() const override;
  std::string get_ally_target() const override { return _ally; }
  // A non-empty name outside the party is ignored; otherwise stored (empty
  // clears) and announced, even when unchanged.
  void set_ally_target(const std::string& username) override;

  // ---- what reaches it (public for the relays; tests go through the wire)
  void on_party_name(const std::string& name) { _pending_name = name; }
  void on_update(const std::string& party_id, const std::string& leader, const engine::Dict& members, bool exp_share,
                 bool item_share);
  void on_joined(const engine::Dict& member);
  void on_left(const std::string& member_id, const std::string& reason, const std::string& new_leader);
  void on_hp(const std::string& member_id, int hp, int max_hp, int mp, int max_mp);
  void on_moved(const std::string& member_id, double x, double y, const std::string& anim, const std::string& dir);
  void on_buffs(const std::string& member_id, const engine::Dict& buffs);
  void on_disbanded(const std::string& reason);

  // ---- signals beyond the face's
  engine::Signal<std::string, double, double, std::string, std::string> member_moved;  // id, x, y, anim, dir
  engine::Signal<std::string, std::string> invite_received;  // from user name, from character name
  engine::Signal<std::string> member_buffs_changed;

 private:
  void _reindex();
  engine::Dict* _indexed(const std::string& username);
  void _remember(const engine::Dict& member);

  engine::Dict _party = engine::Dict::object();
  // User name → position in "members": only dictionaries with a user name.
  std::map<std::string, size_t, std::less<>> _index;
  // User name → the last non-empty character name seen; never forgotten.
  std::map<std::string, std::string, std::less<>> _known_chars;
  std::string _pending_name;
  std::string _ally;
  NetworkClient* _net = nullptr;
};

}  // namespace client
