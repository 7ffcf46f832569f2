#pragma once
// The party manager until the real one exists: no party until the session
// hub reports one (the maker of stand-ins feeds its events in); a member
// who left keeps his last known character name.
#include <map>
#include <string>

#include "client/faces/party_face.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"

namespace client {

class PartyManagerStandin : public engine::Node, public PartyFace {
 public:
  PartyManagerStandin() : engine::Node(NODE_NAME) {}
  std::string get_leader_char() const override;
  std::string get_member_char(const std::string& username) const override;
  bool has_party() const override;
  engine::Dict get_members() const override;
  engine::Dict get_party() const override { return _party; }
  bool is_leader(const std::string& username) const override;
  const engine::Dict& party() const { return _party; }

  // ---- the session hub's party events
  void on_update(const std::string& leader, const engine::Dict& members);
  void on_member_left(const std::string& member);
  void on_disbanded();

 private:
  engine::Dict _party = engine::Dict::object();
  std::map<std::string, std::string, std::less<>> _known;
};

}  // namespace client
