#pragma once
// The "Membros" section without widgets: the member order, each row's
// texts, the per-member sheet by the permission table and the rank sheet.
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client::guild_members {

inline constexpr const char* HEAD = "%d ONLINE · %d MEMBROS";
inline constexpr const char* EMPTY_TITLE = "Nenhum membro";
inline constexpr const char* EMPTY_TEXT = "Convide jogadores pelo nome de usuário no campo acima.";
inline constexpr const char* INVITE = "Convidar";
inline constexpr const char* WHISPER = "Sussurrar";
inline constexpr const char* CHANGE_RANK = "Mudar cargo";
inline constexpr const char* TRANSFER = "Passar liderança…";
inline constexpr const char* KICK = "Expulsar…";
inline constexpr const char* RANK_SHEET = "Cargo de %s";

// Online first, then by rank, then by "charName" in code-point order; the
// record's own list untouched, non-records skipped.
std::vector<engine::Dict> order(const engine::Dict& guild);
std::string head(const engine::Dict& guild);

struct Row {
  std::string username, title, subtitle, rank, class_id;
  bool online = false, leader = false, more = false;
};
Row row(const engine::Dict& guild, const engine::Dict& member, const std::string& me);

enum class Action { Whisper, ChangeRank, Transfer, Kick };
struct Entry {
  Action action;
  std::string text;
  bool danger = false;
};
std::vector<Entry> sheet(const engine::Dict& guild, const engine::Dict& member, const std::string& me);
// The sheet's records for SocialActionSheet.
engine::Dict sheet_items(const std::vector<Entry>& entries);

struct RankChoice {
  int id = 0;
  std::string text;
  bool current = false;
};
// The record's ranks above the own one, in the record's order.
std::vector<RankChoice> rank_choices(const engine::Dict& guild, const engine::Dict& member);
engine::Dict rank_items(const std::vector<RankChoice>& choices);

struct Confirm {
  std::string title, body, action;
};
Confirm transfer_confirm(const engine::Dict& member);
Confirm kick_confirm(const engine::Dict& member);
std::string char_name(const engine::Dict& member);

}  // namespace client::guild_members
