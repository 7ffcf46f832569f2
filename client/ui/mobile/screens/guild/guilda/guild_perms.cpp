/*
 * Answers permission questions from the guild record and a member record, without keeping state.
 * Named permissions go through has(): a missing or empty record holds none, rank 0 holds each one,
 * and other ranks need the string in "myPerms". Actions on a member or a rank add the comparison
 * in manageable().
 */
#include "client/ui/mobile/screens/guild/guilda/guild_perms.h"

#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::guild_perms {

bool held(const engine::Dict& g) { return g.is_object() && !g.empty(); }

int own_rank(const engine::Dict& g) { return engine::get_int(g, "myRankId", NO_RANK); }

int member_rank(const engine::Dict& m) { return engine::get_int(m, "rankId", MEMBER_RANK); }

bool leader(const engine::Dict& g) { return held(g) && own_rank(g) == 0; }

bool has(const engine::Dict& g, std::string_view perm) {
  if (!held(g)) return false;
  if (own_rank(g) == 0) return true;
  for (const auto& p : engine::array_ref(g, "myPerms"))
    if (p.is_string() && p.get<std::string>() == perm) return true;
  return false;
}

// Strictly greater: a player of rank 3 manages rank 4, but neither a fellow 3 nor a 2.
bool manageable(const engine::Dict& g, int rank) { return rank > own_rank(g) && rank != 0; }

std::string rank_name(const engine::Dict& g, int rank) {
  // An entry without "id" is skipped, so it can't pass for a real rank.
  for (const auto& r : engine::array_ref(g, "ranks"))
    if (r.is_object() && engine::has(r, "id") && engine::get_int(r, "id") == rank) {
      const std::string name = engine::get_str(r, "name");
      return engine::trim(name).empty() ? "?" : name;
    }
  return "?";
}

bool edit_notice(const engine::Dict& g) { return has(g, "edit_notice"); }
bool dissolve(const engine::Dict& g) { return leader(g); }
bool invite(const engine::Dict& g) { return has(g, "invite"); }

// Also serves change_rank, transfer and kick as their test that the target is somebody else.
bool whisper(const engine::Dict& m, const std::string& me) { return engine::get_str(m, "username") != me; }

bool change_rank(const engine::Dict& g, const engine::Dict& m, const std::string& me) {
  return whisper(m, me) && manageable(g, member_rank(m)) && has(g, "set_member_rank");
}
bool transfer(const engine::Dict& g, const engine::Dict& m, const std::string& me) {
  return whisper(m, me) && leader(g);
}
bool kick(const engine::Dict& g, const engine::Dict& m, const std::string& me) {
  return whisper(m, me) && manageable(g, member_rank(m)) && has(g, "kick");
}

bool edit_ranks(const engine::Dict& g) { return has(g, "edit_ranks"); }
bool rank_editable(const engine::Dict& g, int rank) { return edit_ranks(g) && manageable(g, rank); }
bool grant(const engine::Dict& g, std::string_view perm) { return has(g, perm); }
// Ranks 1 and 19 stay even for the leader, who may still edit them.
bool remove_rank(const engine::Dict& g, int rank) {
  return rank_editable(g, rank) && rank != 0 && rank != 1 && rank != 19;
}

bool skill_controls(const engine::Dict& g) { return leader(g); }
bool emblem_pad(const engine::Dict& g) { return has(g, "edit_emblem"); }
bool chat_field(const engine::Dict& g) { return has(g, "guild_chat"); }

}  // namespace client::guild_perms
