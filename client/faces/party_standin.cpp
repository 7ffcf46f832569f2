/*
 * Keeps the last reported party in one record, which the hub's events change before party_changed
 * goes out, so a listener that reads back finds the new state. The membership reads look into that
 * record. Character names are also copied into a map that no event clears, so they outlast both
 * leaving and disbanding.
 */
#include "client/faces/party_standin.h"

#include "engine/io/dict.h"

namespace client {

bool PartyManagerStandin::has_party() const { return !engine::array_ref(_party, "members").empty(); }
engine::Dict PartyManagerStandin::get_members() const { return engine::get_array(_party, "members"); }
bool PartyManagerStandin::is_leader(const std::string& username) const {
  return engine::get_str(_party, "leader") == username;
}

void PartyManagerStandin::on_update(const std::string& leader, const engine::Dict& members) {
  _party = engine::Dict::object();
  _party["leader"] = leader;
  // Anything but an array becomes an empty list, and has_party() then answers false.
  _party["members"] = members.is_array() ? members : engine::Dict::array();
  for (const auto& m : engine::array_ref(_party, "members")) {
    const std::string user = engine::get_str(m, "username"), name = engine::get_str(m, "charName");
    // An empty name never overwrites a known one.
    if (!user.empty() && !name.empty()) _known[user] = name;
  }
  party_changed.emit(_party);
}

void PartyManagerStandin::on_member_left(const std::string& member) {
  // Built apart, because the old list is still being walked.
  engine::Dict kept = engine::Dict::array();
  for (const auto& m : engine::array_ref(_party, "members"))
    if (engine::get_str(m, "username") != member) kept.push_back(m);
  _party["members"] = kept;
  party_changed.emit(_party);
}

void PartyManagerStandin::on_disbanded() {
  _party = engine::Dict::object();
  party_changed.emit(_party);
}

std::string PartyManagerStandin::get_leader_char() const { return get_member_char(engine::get_str(_party, "leader")); }

std::string PartyManagerStandin::get_member_char(const std::string& username) const {
  for (const auto& m : engine::array_ref(_party, "members"))
    if (engine::get_str(m, "username") == username && !engine::get_str(m, "charName").empty())
      return engine::get_str(m, "charName");
  if (auto it = _known.find(username); it != _known.end()) return it->second;
  return username;
}

}  // namespace client
