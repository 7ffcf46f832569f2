#pragma once
// The guild's skill cards without widgets: missing requirements, the "+1"
// button's reason table, the "Usar" button, and the duration text of the
// reset confirmation. Fed with the guild record.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client::guild_skills {

inline constexpr const char* POINTS = "Pontos de skill";
inline constexpr const char* EMPTY_TITLE = "Nenhuma skill disponível";
inline constexpr const char* EMPTY_TEXT = "Esta guilda ainda não tem skills disponíveis.";
inline constexpr const char* ACTIVE = "Ativa";
inline constexpr const char* PASSIVE = "Passiva";
inline constexpr const char* AT_MAX = "Skill já está no nível máximo.";
inline constexpr const char* DISABLED = "Skill indisponível no momento.";
inline constexpr const char* NO_POINTS = "Sem pontos de skill: a guilda ganha 1 ponto por nível.";
inline constexpr const char* SPEND = "Gastar 1 ponto nesta skill";
inline constexpr const char* USE_FAILED = "Não foi possível usar a skill.";
inline constexpr const char* RESET_TITLE = "Redefinir as skills da guilda?";
inline constexpr const char* RESET_ACTION = "Redefinir";

// "guilda Nv %d", then "%s Nv %d" per unmet skill, in order.
std::vector<std::string> missing(const engine::Dict& skill, const engine::Dict& guild);

struct Card {
  std::string id, name, level_text, kind, description, needs;  // "" or "Requer: a, b"
  bool up_shown = false, up_enabled = false;
  std::string up_text, up_tip;
  bool use_shown = false, use_enabled = false;
  std::string use_text;
};
// The record's skills in order (entries that are not records skipped).
std::vector<Card> cards(const engine::Dict& guild, bool leader);

// "%d h" on whole hours from 3600, else "%d min" rounded up, at least 1.
std::string duration(int64_t seconds);
std::string reset_text(int64_t cooldown_s);

}  // namespace client::guild_skills
