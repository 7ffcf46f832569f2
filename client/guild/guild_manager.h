#pragma once
// What the client knows of the local player's guild: the record the server
// sent last, the invitations waiting for an answer and the last guild chat
// lines. It sends every guild request and turns the server's guild messages
// into signals; the server decides everything else. Made by the world scene
// on each entry and freed with it.
#include <array>
#include <string>

#include "client/faces/guild_face.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace client {

class GuildManager : public engine::Node, public GuildFace {
 public:
  static constexpr int MAX_CHAT = 100;
  static constexpr std::array<const char*, 8> PERMS = {"invite",          "kick",        "edit_notice",
                                                       "edit_ranks",      "set_member_rank", "edit_emblem",
                                                       "use_storage",     "guild_chat"};
  static constexpr std::array<const char*, 8> PERM_LABELS = {
      "Convidar", "Expulsar", "Editar aviso", "Editar cargos", "Mudar cargo de membros", "Editar brasão",
      "Usar baú", "Chat da guilda"};

  static constexpr const char* LEVEL_UP = "A guilda subiu para o nível %d!";
  static constexpr const char* DISBANDED = "A guilda foi dissolvida.";
  static constexpr const char* SKILL_FAILED = "Não foi possível usar a skill.";

  GuildManager() : engine::Node(NODE_NAME) {}
  std::string_view get_class() const override { return "GuildManager"; }

  // ---- reads
  bool has_guild() const override { return !_guild.empty(); }
  engine::Dict guild() const override { return _guild; }
  bool loaded() const override { return _loaded; }
  engine::Dict pending_invites() const override { return _invites; }
  engine::Dict chat_log() const override { return _chat; }
  bool can(const std::string& perm) const override;
  bool is_leader() const override { return has_guild() && my_rank_id() == 0; }
  int my_rank_id() const override;
  std::string rank_name(int rank_id) const override;
  // The record's fields with their defaults.
  int level() const;
  int skill_reset_cost() const;
  int skill_reset_cooldown_sec() const;

  // ---- requests
  void request_info() override;
  void create(const std::string& name) override;
  void invite(const std::string& target) override;
  void respond_invite(const engine::Dict& guild_id, bool accept) override;
  void leave() override;
  void kick(const std::string& username, const std::string& reason) override;
  void set_rank(const std::string& username, int rank_id) override;
  void save_ranks(const engine::Dict& ranks) override;
  void set_notice(const std::string& title, const std::string& text) override;
  void set_emblem(const std::string& code) override;
  void skill_up(const std::string& skill_id) override;
  void skill_use(const std::string& skill_id) override;
  void skill_reset() override;
  void summon_respond(bool accept) override;
  void disband() override;
  void transfer_leader(const std::string& username) override;
  void send_chat(const std::string& text) override;

  // The "guild_" messages; other types are ignored.
  void on_message(const std::string& type, const engine::Dict& msg);

  void _enter_tree() override;

  // `notice` (GuildFace): a guild announcement for the player (level up,
  // dissolution, the server's).

 private:
  void _send(engine::Dict msg);
  void _merge_member(const engine::Dict& member);

  engine::Dict _guild = engine::Dict::object();
  engine::Dict _invites = engine::Dict::array();
  engine::Dict _chat = engine::Dict::array();
  bool _loaded = false;
  bool _hooked = false;
};

}  // namespace client
