#pragma once
// The "Cargos" section without widgets: rank rows, the editor's controls,
// edits of the working copy in place, a new rank's id and its record, and
// removal. The working copy itself lives in GuildScreenModel.
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client::guild_ranks {

inline constexpr int ALL_PERMS = 8;
inline constexpr const char* HINT =
    "Cargo 0 (Líder) é fixo. Quanto menor o número, maior a autoridade. Tributo = % do XP do membro que vai para a "
    "guilda.";
inline constexpr const char* HINT_READ_ONLY = " Só quem tem a permissão Editar cargos muda os cargos.";
inline constexpr const char* HEAD = "%d/%d CARGOS";
inline constexpr const char* NEW_RANK = "Novo cargo";
inline constexpr const char* EMPTY = "Nenhum cargo";
inline constexpr const char* NO_NAME = "(sem nome)";
inline constexpr const char* NAME_LABEL = "Nome";
inline constexpr const char* TAX_LABEL = "Tributo de XP %";
inline constexpr const char* PERMS_TITLE = "PERMISSÕES";
inline constexpr const char* NOT_GRANTABLE = "Você não tem esta permissão para conceder.";
inline constexpr const char* REMOVE = "Remover cargo…";
inline constexpr const char* NO_FREE_ID = "Não há número de cargo livre abaixo do seu.";

std::string hint(const engine::Dict& guild);
std::string head(const engine::Dict& working);
bool new_enabled(const engine::Dict& working);

struct Row {
  int id = 0;
  std::string title, subtitle, button;
  bool open = false, editable = false;
};
Row row(const engine::Dict& guild, const engine::Dict& rank, int open_id);

struct Check {
  std::string perm, label, tip;
  bool on = false, disabled = false;
};
struct Editor {
  bool editable = false, removable = false;
  std::string name;
  int tax = 0;
  std::vector<Check> checks;
};
Editor editor(const engine::Dict& guild, const engine::Dict& rank);

// Edits of one rank of the working copy.
void set_name(engine::Dict& rank, const std::string& typed);
void set_tax(engine::Dict& rank, int tax);
void set_perm(engine::Dict& rank, const std::string& perm, bool on);

// Index in the working copy of rank `id`, -1 for none.
int find(const engine::Dict& working, int id);
// The new rank's id from max(1, own + 1) up, -1 when none is free (or 20
// ranks are held).
int free_id(const engine::Dict& guild, const engine::Dict& working);
engine::Dict new_rank(const engine::Dict& guild, int id);
bool remove(engine::Dict& working, int id);

struct Confirm {
  std::string title, body, action;
};
Confirm remove_confirm(const engine::Dict& rank);
Confirm save_confirm();

}  // namespace client::guild_ranks
