/*
 * Turns the guild record into what the member list shows: the sorted members, the text of each
 * row, the action sheet and the confirmation texts. The functions keep no state and work from the
 * records passed in, with permissions decided by guild_perms. row() asks sheet() whether there is
 * anything to offer, so the row's button and the opened sheet follow the same rules.
 */
#include "client/ui/mobile/screens/guild/guilda/guild_members_model.h"

#include <algorithm>

#include "client/ui/mobile/screens/guild/guilda/guild_perms.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::guild_members {

namespace gp = guild_perms;

std::string char_name(const engine::Dict& m) {
  const std::string name = engine::get_str(m, "charName");
  return name.empty() ? engine::get_str(m, "username") : name;
}

std::vector<engine::Dict> order(const engine::Dict& guild) {
  std::vector<engine::Dict> out;
  for (const auto& m : engine::array_ref(guild, "members")) {
    if (m.is_object())
      out.push_back(m);
    else
      engine::log_warning_once("guild.member", "[GuildScreen] a member that is no record skipped");
  }
  // Online members come first, then the lower rank id, then the name: an online member of rank 3
  // stands above an offline one of rank 0. Full ties keep the order of the server's list.
  std::stable_sort(out.begin(), out.end(), [](const engine::Dict& a, const engine::Dict& b) {
    const bool oa = engine::get_bool(a, "online"), ob = engine::get_bool(b, "online");
    if (oa != ob) return oa;
    const int ra = gp::member_rank(a), rb = gp::member_rank(b);
    if (ra != rb) return ra < rb;
    return engine::get_str(a, "charName") < engine::get_str(b, "charName");
  });
  return out;
}

std::string head(const engine::Dict& guild) {
  // Counts from order() so that skipped entries are missing from the total as well as from the
  // list.
  const auto members = order(guild);
  const int online = int(std::count_if(members.begin(), members.end(),
                                       [](const engine::Dict& m) { return engine::get_bool(m, "online"); }));
  return engine::format(HEAD, {online, int(members.size())});
}

Row row(const engine::Dict& guild, const engine::Dict& m, const std::string& me) {
  Row r;
  r.username = engine::get_str(m, "username");
  const bool mine = r.username == me;
  r.title = char_name(m) + (mine ? " (você)" : "");
  r.class_id = engine::get_str(m, "class");
  r.online = engine::get_bool(m, "online");
  std::vector<std::string> parts{engine::format("Nv %d", {engine::get_int(m, "level", 1)})};
  if (!r.class_id.empty()) parts.push_back(I18nPt::klass(r.class_id));
  parts.push_back(r.online ? "online" : "offline");
  r.subtitle = engine::join(parts, " · ");
  r.rank = gp::rank_name(guild, gp::member_rank(m));
  // The empty test matters when neither the member nor the guild names a user: two empty strings
  // would match and mark the member as leader.
  r.leader = !r.username.empty() && r.username == engine::get_str(guild, "leader");
  r.more = !sheet(guild, m, me).empty();
  return r;
}

std::vector<Entry> sheet(const engine::Dict& guild, const engine::Dict& m, const std::string& me) {
  std::vector<Entry> out;
  // Whisper is the gate for the whole sheet: when it is refused, no other action is offered,
  // whatever the rank permits.
  if (!gp::whisper(m, me)) return out;
  out.push_back({Action::Whisper, WHISPER});
  if (gp::change_rank(guild, m, me)) out.push_back({Action::ChangeRank, CHANGE_RANK});
  if (gp::transfer(guild, m, me)) out.push_back({Action::Transfer, TRANSFER, true});
  if (gp::kick(guild, m, me)) out.push_back({Action::Kick, KICK, true});
  return out;
}

engine::Dict sheet_items(const std::vector<Entry>& entries) {
  engine::Dict out = engine::Dict::array();
  // Keeps the order and count of the entries, so a picked index leads back to its Action.
  for (const auto& e : entries) out.push_back({{"text", e.text}, {"danger", e.danger}});
  return out;
}

std::vector<RankChoice> rank_choices(const engine::Dict& guild, const engine::Dict& member) {
  std::vector<RankChoice> out;
  const int own = gp::own_rank(guild), current = gp::member_rank(member);
  for (const auto& r : engine::array_ref(guild, "ranks")) {
    if (!r.is_object()) continue;
    const int id = engine::get_int(r, "id");
    // A smaller id is a higher rank, and only ranks below one's own can be given. With own rank 1
    // and ranks 0 to 4, the choices are 2, 3 and 4.
    if (id <= own) continue;
    out.push_back({id, engine::get_str(r, "name", "?"), id == current});
  }
  return out;
}

engine::Dict rank_items(const std::vector<RankChoice>& choices) {
  engine::Dict out = engine::Dict::array();
  // The member's present rank stays visible but cannot be picked, which also keeps indexes aligned
  // with the choices.
  for (const auto& c : choices) out.push_back({{"text", c.text}, {"disabled", c.current}});
  return out;
}

Confirm transfer_confirm(const engine::Dict& m) {
  return {engine::format("Passar a liderança para %s?", {char_name(m)}),
          "Você deixa de ser líder e perde o controle de cargos, brasão e dissolução.", "Passar"};
}

Confirm kick_confirm(const engine::Dict& m) {
  return {engine::format("Expulsar %s?", {char_name(m)}),
          "Ele sai da guilda na hora. Para voltar, precisa de um convite novo.", "Expulsar"};
}

}  // namespace client::guild_members
