#pragma once
// Who may do what in the guild screen, read from the guild record alone
// (the same test the guild manager answers), one function per control so
// no view decides a permission. A lower rank number means more authority;
// 0 is the leader.
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"

namespace client::guild_perms {

inline constexpr int NO_RANK = 99;      // "myRankId" missing
inline constexpr int MEMBER_RANK = 9;   // "rankId" missing

bool held(const engine::Dict& guild);
int own_rank(const engine::Dict& guild);
int member_rank(const engine::Dict& member);
bool has(const engine::Dict& guild, std::string_view perm);
bool leader(const engine::Dict& guild);
// Rank above the own one and not 0.
bool manageable(const engine::Dict& guild, int rank);
// The rank's name in the record, "?" when absent or blank.
std::string rank_name(const engine::Dict& guild, int rank);

// ---- the controls
bool edit_notice(const engine::Dict& guild);
bool dissolve(const engine::Dict& guild);  // else "Sair da guilda…"
bool invite(const engine::Dict& guild);
bool whisper(const engine::Dict& member, const std::string& me);
bool change_rank(const engine::Dict& guild, const engine::Dict& member, const std::string& me);
bool transfer(const engine::Dict& guild, const engine::Dict& member, const std::string& me);
bool kick(const engine::Dict& guild, const engine::Dict& member, const std::string& me);
bool edit_ranks(const engine::Dict& guild);
bool rank_editable(const engine::Dict& guild, int rank);
// Turning a permission on; turning one off only needs the rank editable.
bool grant(const engine::Dict& guild, std::string_view perm);
bool remove_rank(const engine::Dict& guild, int rank);
bool skill_controls(const engine::Dict& guild);
bool emblem_pad(const engine::Dict& guild);
bool chat_field(const engine::Dict& guild);

}  // namespace client::guild_perms
