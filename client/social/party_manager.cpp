/*
 * Mirrors the current party from hub and network events into one record, _party, and sends its own
 * signals on each change. _index maps usernames to positions in the members array, so hp, movement
 * and buff events patch a member without a search; code that replaces or extends that array must
 * call _reindex before the index is used again. _known_chars keeps character names seen earlier.
 * The ally target lives outside the record and is cleared when that member leaves or the party
 * disbands.
 */
#include "client/social/party_manager.h"

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;
using S = std::string;

PartyManager::PartyManager(AuthManager* auth, NetworkClient* net) : engine::Node(NODE_NAME), _net(net) {
  if (net) {
    net->party_name_received.connect(this, [this](const S& name) { on_party_name(name); });
    net->party_member_buffs_received.connect(this, [this](const S& id, const Dict& b) { on_buffs(id, b); });
    // Skill requests carry the ally target while this manager lives.
    net->neighbours.ally_target = [self = engine::make_ref(this)] {
      return self ? self->get_ally_target() : std::string();
    };
  }
  if (!auth) return;
  auth->party_update_received.connect(
      this, [this](const S& id, const S& leader, const Dict& members, const bool& exp, const bool& item) {
        on_update(id, leader, members, exp, item);
      });
  auth->party_member_joined.connect(this, [this](const Dict& m) { on_joined(m); });
  auth->party_member_left.connect(this, [this](const S& id, const S& reason, const S& leader) {
    on_left(id, reason, leader);
  });
  auth->party_member_hp_changed.connect(this, [this](const S& id, const int& hp, const int& mhp, const int& mp,
                                                     const int& mmp) { on_hp(id, hp, mhp, mp, mmp); });
  auth->party_member_moved.connect(this, [this](const S& id, const double& x, const double& y, const S& anim,
                                                const S& dir) { on_moved(id, x, y, anim, dir); });
  auth->party_disbanded.connect(this, [this](const S& reason) { on_disbanded(reason); });
  auth->party_invite_received.connect(this, [this](const S& from, const S& name) { invite_received.emit(from, name); });
  auth->party_error.connect(this, [this](const S& reason) { error_received.emit(reason); });
  const Dict& cached = auth->get_cached_party();
  if (cached.is_object() && !cached.empty()) {
    // The cache holds no party name: it stays empty until the next update.
    _pending_name.clear();
    // Goes through the same handler as a live update, so the index and the known names are filled
    // too. The defaults for missing flags match those in get_exp_share and get_item_share.
    on_update(engine::get_str(cached, "partyId"), engine::get_str(cached, "leader"),
              engine::get_array(cached, "members"), engine::get_bool(cached, "expShare", true),
              engine::get_bool(cached, "itemShare", false));
  }
}

Dict PartyManager::get_members() const {
  auto it = _party.find("members");
  return it != _party.end() && it->is_array() ? *it : Dict::array();
}

Dict PartyManager::get_member(const std::string& username) const {
  auto it = _index.find(username);
  if (it == _index.end()) return Dict::object();
  // The index hit is what makes this access valid: _reindex fills the map from this very array, so
  // the array exists and the position is in range.
  return _party["members"][it->second];
}

S PartyManager::get_leader() const { return engine::get_str(_party, "leader"); }
S PartyManager::get_party_id() const { return engine::get_str(_party, "partyId"); }
bool PartyManager::get_exp_share() const { return engine::get_bool(_party, "expShare", true); }
bool PartyManager::get_item_share() const { return engine::get_bool(_party, "itemShare", false); }

// Tries the member's current record, then the remembered name, then the username itself, so a
// non-empty username never gives an empty result. The second step also covers a listed member
// whose record lacks charName.
S PartyManager::get_member_char(const std::string& username) const {
  if (username.empty()) return {};
  if (auto it = _index.find(username); it != _index.end()) {
    S name = engine::get_str(_party["members"][it->second], "charName");
    if (!name.empty()) return name;
  }
  if (auto it = _known_chars.find(username); it != _known_chars.end()) return it->second;
  return username;
}

void PartyManager::set_ally_target(const std::string& username) {
  // A name outside the party is refused silently and the old target stays. The empty name passes
  // and clears the target. The signal is sent even if the target is unchanged.
  if (!username.empty() && !_index.contains(username)) return;
  _ally = username;
  ally_target_changed.emit(_ally);
}

void PartyManager::_reindex() {
  _index.clear();
  auto it = _party.find("members");
  if (it == _party.end() || !it->is_array()) return;
  for (size_t i = 0; i < it->size(); ++i) {
    const Dict& m = (*it)[i];
    // A skipped entry still takes up its position: for a record "a", a plain number and a record
    // "b", the index holds a at 0 and b at 2.
    if (!m.is_object()) continue;
    // A user listed twice is patched at his first entry, the one a join replaces.
    S user = engine::get_str(m, "username");
    if (!user.empty()) _index.try_emplace(user, i);
  }
}

// The pointer leads into the members array and becomes invalid once that array grows or is
// replaced, so use it at once and do not keep it.
Dict* PartyManager::_indexed(const std::string& username) {
  auto it = _index.find(username);
  return it == _index.end() ? nullptr : &_party["members"][it->second];
}

void PartyManager::_remember(const Dict& member) {
  if (!member.is_object()) return;
  S user = engine::get_str(member, "username");
  S name = engine::get_str(member, "charName");
  if (!user.empty() && !name.empty()) _known_chars[user] = name;
}

void PartyManager::on_update(const std::string& party_id, const std::string& leader, const Dict& members,
                             bool exp_share, bool item_share) {
  Dict p = Dict::object();
  p["partyId"] = party_id;
  p["leader"] = leader;
  p["members"] = members.is_array() ? members : Dict::array();
  p["expShare"] = exp_share;
  p["itemShare"] = item_share;
  // The update itself carries no name, so the record takes what _pending_name holds at this
  // moment.
  p["partyName"] = _pending_name;
  _party = std::move(p);
  for (const Dict& m : _party["members"])
    if (!m.is_object()) {
      engine::log_warning("[PartyManager] membro que não é um registro fica sem atualizações");
      break;
    }
  // Index and known names are renewed before the signals, so listeners can already look up the new
  // members. settings_changed is sent on each update, even if neither flag changed.
  _reindex();
  for (const Dict& m : _party["members"]) _remember(m);
  settings_changed.emit(exp_share, item_share);
  party_changed.emit(_party);
}

void PartyManager::on_joined(const Dict& member) {
  S user = member.is_object() ? engine::get_str(member, "username") : S();
  if (!user.empty()) {
    // A join can arrive while the record has no members array, as after a disband; creating it
    // keeps the member from being lost.
    if (!_party.contains("members") || !_party["members"].is_array()) _party["members"] = Dict::array();
    if (Dict* old = _indexed(user))
      *old = member;
    else
      _party["members"].push_back(member);
    _reindex();
    _remember(member);
  }
  // Sent even when the member had no username and was ignored.
  party_changed.emit(_party);
}

void PartyManager::on_left(const std::string& member_id, const std::string& reason, const std::string& new_leader) {
  // Runs before the removal, so listeners of ally_target_changed still find the member in the
  // party.
  if (!member_id.empty() && member_id == _ally) set_ally_target("");
  auto it = _party.find("members");
  if (it != _party.end() && it->is_array()) {
    Dict kept = Dict::array();
    for (const Dict& m : *it)
      if (!m.is_object() || engine::get_str(m, "username") != member_id) kept.push_back(m);
    *it = std::move(kept);
  }
  // Removal shifts the later members: when a leaves a, b, c, b moves from 1 to 0. With the old
  // index, an hp event for b would be written into c.
  _reindex();
  // An empty new_leader means that the leader stays as it was.
  if (!new_leader.empty()) _party["leader"] = new_leader;
  member_left.emit(member_id, reason);
  party_changed.emit(_party);
}

void PartyManager::on_hp(const std::string& member_id, int hp, int max_hp, int mp, int max_mp) {
  // For an unknown member nothing is stored, but the signal is still sent. party_changed is not
  // emitted, so a listener that shows hp has to follow member_hp_changed.
  if (Dict* m = _indexed(member_id)) {
    (*m)["currentHp"] = hp;
    (*m)["maxHp"] = max_hp;
    (*m)["currentMp"] = mp;
    (*m)["maxMp"] = max_mp;
  }
  member_hp_changed.emit(member_id, hp, max_hp, mp, max_mp);
}

void PartyManager::on_moved(const std::string& member_id, double x, double y, const std::string& anim,
                            const std::string& dir) {
  if (Dict* m = _indexed(member_id)) {
    (*m)["x"] = x;
    (*m)["y"] = y;
    (*m)["anim"] = anim;
    (*m)["dir"] = dir;
  }
  member_moved.emit(member_id, x, y, anim, dir);
}

void PartyManager::on_buffs(const std::string& member_id, const Dict& buffs) {
  // Anything but an array is stored as an empty list. The signal carries the id alone, so a
  // listener fetches the buffs through get_member.
  if (Dict* m = _indexed(member_id)) (*m)["buffs"] = buffs.is_array() ? buffs : Dict::array();
  member_buffs_changed.emit(member_id);
}

void PartyManager::on_disbanded(const std::string& reason) {
  // The record and index are emptied before the first signal, so listeners already see no party.
  // _known_chars is kept, which lets get_member_char still name former members.
  _party = Dict::object();
  _index.clear();
  set_ally_target("");
  party_changed.emit(_party);
  party_disbanded.emit(reason);
}

}  // namespace client
