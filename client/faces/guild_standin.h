/*
 * Keeps a guild record that the reads consult and a list to which the overridden requests append
 * one text line per call, in call order. The other requests keep the base class's empty bodies.
 */
#pragma once
// The guild manager until the real one exists: no guild; invitations and
// answers recorded.
#include <string>
#include <vector>

#include "client/faces/guild_face.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"

namespace client {

class GuildManagerStandin : public engine::Node, public GuildFace {
 public:
  GuildManagerStandin() : engine::Node(NODE_NAME) {}
  engine::Dict guild() const override { return _guild; }
  bool has_guild() const override { return !_guild.empty(); }
  int my_rank_id() const override;
  std::string rank_name(int) const override { return "?"; }
  void summon_respond(bool accept) override { asked.push_back(accept ? "summon_respond yes" : "summon_respond no"); }
  void invite(const std::string& username) override { asked.push_back("invite " + username); }
  void respond_invite(const engine::Dict& guild_id, bool accept) override;
  // has_guild() only tests whether this is empty, so putting in one key of any name turns it true.
  engine::Dict _guild = engine::Dict::object();
  std::vector<std::string> asked;
};

}  // namespace client
