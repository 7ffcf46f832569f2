#pragma once
// The guild manager ("GuildManager") as the presenters, the world scene and
// its combat use it. A request a part does not override does nothing; a read
// gives the neutral answer (no guild).
#include <string>

#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

class GuildFace {
 public:
  static constexpr const char* NODE_NAME = "GuildManager";
  static constexpr const char* FACE = "GuildFace";
  virtual ~GuildFace() = default;

  // ---- reads
  virtual bool has_guild() const { return false; }
  // {name, emblem, myRankId, ranks, ...}
  virtual engine::Dict guild() const;
  virtual bool loaded() const { return false; }
  virtual engine::Dict pending_invites() const;
  virtual engine::Dict chat_log() const;
  virtual bool can(const std::string& /*permission*/) const { return false; }
  virtual bool is_leader() const { return false; }
  virtual int my_rank_id() const { return 99; }
  virtual std::string rank_name(int /*rank_id*/) const { return "?"; }

  // ---- requests
  virtual void send_chat(const std::string& /*text*/) {}
  virtual void invite(const std::string& /*username*/) {}
  virtual void request_info() {}
  virtual void create(const std::string& /*name*/) {}
  // The id as the server sent it (a number or a text).
  virtual void respond_invite(const engine::Dict& /*guild_id*/, bool /*accept*/) {}
  virtual void summon_respond(bool /*accept*/) {}
  virtual void leave() {}
  virtual void kick(const std::string& /*username*/, const std::string& /*reason*/) {}
  virtual void set_rank(const std::string& /*username*/, int /*rank_id*/) {}
  virtual void save_ranks(const engine::Dict& /*ranks*/) {}
  virtual void set_notice(const std::string& /*title*/, const std::string& /*text*/) {}
  virtual void set_emblem(const std::string& /*code*/) {}
  virtual void skill_up(const std::string& /*skill_id*/) {}
  virtual void skill_use(const std::string& /*skill_id*/) {}
  virtual void skill_reset() {}
  virtual void disband() {}
  virtual void transfer_leader(const std::string& /*username*/) {}

  engine::Signal<> changed;
  engine::Signal<std::string> error_received;
  engine::Signal<engine::Dict> chat_received;
  engine::Signal<engine::Dict> invite_received;  // from, guildName, guildId
  engine::Signal<engine::Dict> summon_received;  // from, guildName, expiresSec
  engine::Signal<std::string> notice;            // a line for the player
};

}  // namespace client
