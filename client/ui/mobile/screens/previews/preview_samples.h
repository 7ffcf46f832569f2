#pragma once
// The sample records the touch-screen previews feed, as the server would
// send them; plain builders, so a test reads exactly what a scene shows.
// Records with times take the clock's now (seconds or milliseconds since
// the epoch, as the record's field is).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client::preview_samples {

inline constexpr const char* ME = "lia";
inline constexpr const char* ME_CHAR = "Lia Ventoverde";
inline constexpr int64_t PURSE = 1131954;
inline constexpr int64_t MERCHANT_PURSE = 113195402;

// The bag i1..i7, the three worn items keyed by slot, and bag rows by id.
engine::Dict bag();
engine::Dict equipped();
engine::Dict bag_rows(const std::vector<std::string>& ids);

engine::Dict friends();
// The first `n` of the three requests, expiring in three days less a
// minute, in five hours and a minute ago from `now_ms`.
engine::Dict requests(int n, int64_t now_ms);
// Led by the own user when `own_lead`, else by another member.
engine::Dict party(bool own_lead);

engine::Dict bestiary_entries();
engine::Dict bestiary_totals();
engine::Dict bestiary_detail();

// Seven lines, one per channel, 14:58 to 15:04.
engine::Dict chat_history();

engine::Dict mails(int64_t now_s);
engine::Dict notices(int64_t now_s);

engine::Dict priest_dialogue();
// Both paragraphs, or only the second.
engine::Dict captain_dialogue(bool both);

engine::Dict guild(bool member_view);
engine::Dict guild_chat();
engine::Dict guild_invites();

engine::Dict skill_tree();
engine::Dict subclasses();
inline constexpr int SKILLS_LEVEL = 70;
inline constexpr int64_t SKILLS_GOLD = 25000;
inline constexpr int64_t SUBCLASS_RESET = 12000;
inline constexpr const char* LEARNABLE_TRAP = "arq_armadilha_espinhos";
inline constexpr const char* SECOND_ACTIVE = "arq_chuva_flechas";

inline constexpr const char* INSPECTED = "kael";
engine::Dict inspected();

// The armourer's four bag rows with their values and its state.
engine::Dict shop_bag();
engine::Dict shop_state(bool empty);

engine::Dict quests();
engine::Dict tracked();
engine::Dict completed_quests();

// Default rows, page 1 of 3 with the own row.
engine::Dict ranking();
// Crafting ranks, page 2 of 3 with the own row.
engine::Dict ranking_craft();
// PvP with no rows, page 1 of 1 and no own row.
engine::Dict ranking_empty();

// The auction bag (7 leather, the rune sword b2, 4 health potions), the
// results page 0 of 3 with four listings of 24, and the own listings with
// one bid.
engine::Dict auction_bag();
engine::Dict auction_results();
engine::Dict auction_mine();

inline constexpr const char* TRADE_PARTNER = "Ravi Pedrafria";
engine::Dict trade_bag();
engine::Dict trade_mine();
engine::Dict trade_theirs();

}  // namespace client::preview_samples
