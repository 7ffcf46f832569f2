/*
 * Keeps the local copy of the guild record, invitations and chat, and passes messages both ways. A
 * request builds a message with its type and hands it to _send without touching the guild record,
 * which changes only when on_message handles something from the server. Handlers write the state
 * first and emit afterwards, so a listener that reads back from a signal sees the new values.
 * _enter_tree makes the connections that bring those messages in.
 */
#include "client/guild/guild_manager.h"

#include "client/net/network_client.h"
#include "engine/core/log.h"
#include "engine/core/deferred.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

namespace {
engine::Dict typed(const char* type) { return engine::Dict{{"type", type}}; }

// Puts the number in place of the first "%d": LEVEL_UP with 7 ends in "nível 7!". A pattern
// without the mark comes back unchanged.
std::string with_number(const char* pattern, int n) {
  std::string out(pattern);
  const auto at = out.find("%d");
  if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
  return out;
}
}  // namespace

// ---- reads

int GuildManager::my_rank_id() const { return engine::get_int(_guild, "myRankId", 99); }

// The leader passes for any permission name, even one missing from myPerms; other members need an
// exact match in that list.
bool GuildManager::can(const std::string& perm) const {
  if (!has_guild()) return false;
  if (is_leader()) return true;
  for (const auto& p : engine::array_ref(_guild, "myPerms"))
    if (p.is_string() && p.get<std::string>() == perm) return true;
  return false;
}

std::string GuildManager::rank_name(int rank_id) const {
  // The id must be present before it is compared, or a rank without one could match through the
  // value get_int gives for a missing key.
  for (const auto& r : engine::array_ref(_guild, "ranks"))
    if (r.is_object() && engine::has(r, "id") && engine::get_int(r, "id") == rank_id) {
      const std::string name = engine::get_str(r, "name");
      return name.empty() ? "?" : name;
    }
  return "?";
}

int GuildManager::level() const { return engine::get_int(_guild, "level", 1); }

int GuildManager::skill_reset_cost() const {
  const int v = engine::get_int(_guild, "skillResetCost");
  // Zero and negative costs count as not sent, so a free reset cannot be expressed here.
  return v > 0 ? v : 50000;
}

int GuildManager::skill_reset_cooldown_sec() const {
  const int v = engine::get_int(_guild, "skillResetCooldownSec");
  // Falls back to 86400 seconds, one day, under the same rule as the cost.
  return v > 0 ? v : 86400;
}

// ---- requests

void GuildManager::_send(engine::Dict msg) {
  // Without a network client the message is dropped and the caller is not told.
  if (auto* net = engine::services::get<NetworkClient>()) net->send_guild(std::move(msg));
}

void GuildManager::request_info() { _send(typed("guild_info_request")); }

void GuildManager::create(const std::string& name) {
  auto m = typed("guild_create");
  m["name"] = engine::trim(name);
  _send(std::move(m));
}

void GuildManager::invite(const std::string& target) {
  auto m = typed("guild_invite");
  m["target"] = engine::trim(target);
  _send(std::move(m));
}

// Sends the answer and removes the invitation at once, without waiting for the server to confirm.
// The id goes out in the form it came in, but is compared as text.
void GuildManager::respond_invite(const engine::Dict& guild_id, bool accept) {
  auto m = typed("guild_invite_response");
  m["guildId"] = guild_id;
  m["accept"] = accept;
  _send(std::move(m));
  // Repeated invitations from one guild go together.
  const std::string id = engine::id_text(guild_id).value_or("");
  engine::Dict kept = engine::Dict::array();
  for (const auto& inv : _invites)
    if (engine::get_id_str(inv, "guildId") != id) kept.push_back(inv);
  _invites = std::move(kept);
  changed.emit();
}

void GuildManager::leave() { _send(typed("guild_leave")); }

void GuildManager::kick(const std::string& username, const std::string& reason) {
  auto m = typed("guild_kick");
  m["username"] = username;
  m["reason"] = reason;
  _send(std::move(m));
}

void GuildManager::set_rank(const std::string& username, int rank_id) {
  auto m = typed("guild_set_rank");
  m["username"] = username;
  m["rankId"] = rank_id;
  _send(std::move(m));
}

void GuildManager::save_ranks(const engine::Dict& ranks) {
  auto m = typed("guild_rank_save");
  // Anything but an array is sent as an empty list, so the message always carries an array.
  m["ranks"] = ranks.is_array() ? ranks : engine::Dict::array();
  _send(std::move(m));
}

void GuildManager::set_notice(const std::string& title, const std::string& text) {
  auto m = typed("guild_set_notice");
  m["title"] = title;
  m["text"] = text;
  _send(std::move(m));
}

void GuildManager::set_emblem(const std::string& code) {
  auto m = typed("guild_set_emblem");
  m["emblem"] = code;
  _send(std::move(m));
}

void GuildManager::skill_up(const std::string& skill_id) {
  auto m = typed("guild_skill_up");
  m["skillId"] = skill_id;
  _send(std::move(m));
}

void GuildManager::skill_use(const std::string& skill_id) {
  auto m = typed("guild_skill_use");
  m["skillId"] = skill_id;
  _send(std::move(m));
}

void GuildManager::skill_reset() { _send(typed("guild_skill_reset")); }

void GuildManager::summon_respond(bool accept) {
  auto m = typed("guild_summon_response");
  m["accept"] = accept;
  _send(std::move(m));
}

void GuildManager::disband() { _send(typed("guild_disband")); }

void GuildManager::transfer_leader(const std::string& username) {
  auto m = typed("guild_transfer_leader");
  m["username"] = username;
  _send(std::move(m));
}

// The line is not added to the local log here; it appears once the server sends it back as a
// guild_chat_message.
void GuildManager::send_chat(const std::string& text) {
  const std::string line = engine::trim(text);
  if (line.empty()) return;
  auto m = typed("guild_chat");
  m["text"] = line;
  _send(std::move(m));
}

// ---- messages

void GuildManager::_enter_tree() {
  // Entering the tree a second time would otherwise connect twice and handle each message twice.
  // The flag stays false when there is no client yet, so a later entry tries again.
  if (_hooked) return;
  auto* net = engine::services::get<NetworkClient>();
  if (!net) return;
  _hooked = true;
  net->guild_message.connect(this, [this](const std::string& type, const engine::Dict& msg) { on_message(type, msg); });
  // Asked once the session serves: a request on a new link before it is lost.
  net->session_ready.connect(this, [this] { request_info(); });
  // A session that is already up may have given its ready signal before this connection was made,
  // so the first request is made here. It is deferred, and the reference is checked because the
  // manager may be freed before the call runs.
  if (net->has_session()) {
    engine::Ref<GuildManager> self(this);
    engine::call_deferred([self] {
      if (GuildManager* g = self.get()) g->request_info();
    });
  }
}

// Swaps in the whole record of the member with the same username, or appends it when none matches.
// Fields missing from the new record are not carried over from the old one.
void GuildManager::_merge_member(const engine::Dict& member) {
  // With no guild, writing members below would make the empty record non-empty, and has_guild
  // would turn true.
  if (!member.is_object() || member.empty() || !has_guild()) return;
  engine::Dict& members = _guild["members"];
  if (!members.is_array()) members = engine::Dict::array();
  const std::string user = engine::get_str(member, "username");
  bool replaced = false;
  for (auto& m : members)
    if (m.is_object() && engine::get_str(m, "username") == user) {
      m = member;
      replaced = true;
      break;
    }
  if (!replaced) members.push_back(member);
  // Recounted from the list, so the count follows it after both a swap and an addition.
  _guild["memberCount"] = static_cast<int64_t>(members.size());
  changed.emit();
}

void GuildManager::on_message(const std::string& type, const engine::Dict& msg) {
  if (type == "guild_info") {
    _guild = engine::dict_ref(msg, "guild");
    // Members that are not records are dropped, with one warning.
    if (engine::Dict* members = _guild.is_object() && _guild.contains("members") ? &_guild["members"] : nullptr;
        members && members->is_array()) {
      engine::Dict kept = engine::Dict::array();
      for (const auto& m : *members)
        if (m.is_object()) kept.push_back(m);
      if (kept.size() != members->size()) engine::log_warning("[GuildManager] membro ignorado: não é um registro");
      *members = std::move(kept);
    }
    // Means that an answer has arrived, not that there is a guild; guild_none sets it as well.
    _loaded = true;
    changed.emit();
  } else if (type == "guild_none") {
    // The chat goes with the guild, but waiting invitations are kept, since a player without a
    // guild can still answer them.
    _guild = engine::Dict::object();
    _chat = engine::Dict::array();
    _loaded = true;
    changed.emit();
  } else if (type == "guild_invite_received") {
    _invites.push_back(msg);
    invite_received.emit(msg);
    changed.emit();
  } else if (type == "guild_error") {
    error_received.emit(engine::get_str(msg, "reason"));
  } else if (type == "guild_member_update") {
    _merge_member(engine::dict_ref(msg, "member"));
  } else if (type == "guild_member_left") {
    // A late message after leaving must not write into the empty record, which would then count as
    // a guild; the level branch below guards itself for the same reason.
    if (!has_guild()) return;
    const std::string user = engine::get_str(msg, "username");
    engine::Dict kept = engine::Dict::array();
    for (const auto& m : engine::array_ref(_guild, "members"))
      if (!m.is_object() || engine::get_str(m, "username") != user) kept.push_back(m);
    // The size is taken before the next line moves the list away.
    _guild["memberCount"] = static_cast<int64_t>(kept.size());
    _guild["members"] = std::move(kept);
    changed.emit();
  } else if (type == "guild_level_up") {
    if (!has_guild()) return;
    // A message without a level keeps the current one, and the announcement still goes out with
    // it.
    const int lv = engine::get_int(msg, "level", level());
    _guild["level"] = lv;
    notice.emit(with_number(LEVEL_UP, lv));
    changed.emit();
  } else if (type == "guild_chat_message") {
    // The new line goes in first and the oldest is then dropped: with 100 lines held, the 101st
    // pushes out the first. Chat emits only its own signal, not `changed`.
    _chat.push_back(msg);
    while (_chat.size() > size_t(MAX_CHAT)) _chat.erase(_chat.begin());
    chat_received.emit(msg);
  } else if (type == "guild_skill_result") {
    // A result without "ok" counts as a success, and successes are silent here.
    if (engine::get_bool(msg, "ok", true)) return;
    const std::string reason = engine::get_str(msg, "reason");
    error_received.emit(reason.empty() ? std::string(SKILL_FAILED) : reason);
  } else if (type == "guild_summon") {
    summon_received.emit(msg);
  } else if (type == "guild_notice") {
    notice.emit(engine::get_str(msg, "text"));
  } else if (type == "guild_disbanded") {
    // Cleared before the notice, so whoever reacts to the announcement already finds no guild.
    _guild = engine::Dict::object();
    _chat = engine::Dict::array();
    notice.emit(DISBANDED);
    changed.emit();
  }
}

}  // namespace client
