/*
 * Turns rank records into row texts and editor controls, and edits the caller's working copy in
 * place. What the player may touch comes from guild_perms with the guild record, while names, tax
 * and permissions come from the rank being shown. Nothing here sends or saves: edits stay in the
 * working array the caller passes in.
 */
#include "client/ui/mobile/screens/guild/guilda/guild_ranks_model.h"

#include <algorithm>

#include "client/guild/guild_manager.h"
#include "client/ui/mobile/screens/guild/guilda/guild_perms.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen_model.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::guild_ranks {

namespace gp = guild_perms;

namespace {

bool holds(const engine::Dict& rank, const std::string& perm) {
  if (engine::get_int(rank, "id") == 0) return true;
  for (const auto& p : engine::array_ref(rank, "perms"))
    if (p.is_string() && p.get<std::string>() == perm) return true;
  return false;
}

// Counts known permissions, not entries of "perms", so an unknown or repeated string doesn't raise
// the number. Rank 0 reports 8 whatever its list says.
int count(const engine::Dict& rank) {
  if (engine::get_int(rank, "id") == 0) return ALL_PERMS;
  int n = 0;
  for (const char* p : GuildManager::PERMS) n += holds(rank, p) ? 1 : 0;
  return n;
}

}  // namespace

std::string hint(const engine::Dict& guild) {
  return std::string(HINT) + (gp::edit_ranks(guild) ? "" : HINT_READ_ONLY);
}

std::string head(const engine::Dict& working) {
  return engine::format(HEAD, {int(working.size()), GuildScreenModel::MAX_RANKS});
}

bool new_enabled(const engine::Dict& working) { return int(working.size()) < GuildScreenModel::MAX_RANKS; }

Row row(const engine::Dict& guild, const engine::Dict& rank, int open_id) {
  Row r;
  r.id = engine::get_int(rank, "id");
  const std::string name = engine::get_str(rank, "name");
  r.title = engine::trim(name).empty() ? NO_NAME : name;
  r.subtitle = engine::format("#%d · %d de %d permissões · Tributo %d%%",
                              {r.id, count(rank), ALL_PERMS, engine::get_int(rank, "expTax")});
  r.open = r.id == open_id;
  r.editable = gp::rank_editable(guild, r.id);
  r.button = r.open ? "Fechar" : r.editable ? "Editar" : "Ver";
  return r;
}

Editor editor(const engine::Dict& guild, const engine::Dict& rank) {
  Editor e;
  const int id = engine::get_int(rank, "id");
  e.editable = gp::rank_editable(guild, id);
  e.removable = gp::remove_rank(guild, id);
  e.name = engine::get_str(rank, "name");
  e.tax = std::clamp(engine::get_int(rank, "expTax"), 0, GuildScreenModel::MAX_EXP_TAX);
  for (size_t i = 0; i < GuildManager::PERMS.size(); ++i) {
    Check c;
    c.perm = GuildManager::PERMS[i];
    c.label = GuildManager::PERM_LABELS[i];
    c.on = holds(rank, c.perm);
    // The player can't switch on a permission they lack, but one that is already on stays enabled
    // and can be switched off. Without "kick", an unset kick box is disabled with the tip, a set
    // one is not.
    const bool ungrantable = !c.on && !gp::grant(guild, c.perm);
    c.disabled = !e.editable || ungrantable;
    if (e.editable && ungrantable) c.tip = NOT_GRANTABLE;
    e.checks.push_back(std::move(c));
  }
  return e;
}

void set_name(engine::Dict& rank, const std::string& typed) { rank["name"] = typed; }

void set_tax(engine::Dict& rank, int tax) { rank["expTax"] = std::clamp(tax, 0, GuildScreenModel::MAX_EXP_TAX); }

// Rebuilds the list, dropping non-strings and repeats of this permission and keeping the other
// strings in order. Switching "kick" on in [invite, kick, kick] gives [invite, kick]; switching it
// off gives [invite].
void set_perm(engine::Dict& rank, const std::string& perm, bool on) {
  engine::Dict kept = engine::Dict::array();
  bool found = false;
  for (const auto& p : engine::array_ref(rank, "perms")) {
    if (!p.is_string()) continue;
    if (p.get<std::string>() == perm) {
      if (!on || found) continue;
      found = true;
    }
    kept.push_back(p);
  }
  if (on && !found) kept.push_back(perm);
  rank["perms"] = std::move(kept);
}

int find(const engine::Dict& working, int id) {
  for (size_t i = 0; i < working.size(); ++i)
    if (working[i].is_object() && engine::get_int(working[i], "id") == id) return int(i);
  return -1;
}

int free_id(const engine::Dict& guild, const engine::Dict& working) {
  if (!new_enabled(working)) return -1;
  // Starts right below the player's own authority: own rank 3 with 4 and 5 taken gives 6. The
  // leader starts at 1, because 0 is the leader's own.
  int id = std::max(1, gp::own_rank(guild) + 1);
  while (find(working, id) >= 0) ++id;
  return id >= GuildScreenModel::MAX_RANKS ? -1 : id;
}

engine::Dict new_rank(const engine::Dict& guild, int id) {
  engine::Dict perms = engine::Dict::array();
  // The chat permission is given only if the creator holds it, in line with the editor's rule on
  // granting.
  if (gp::chat_field(guild)) perms.push_back("guild_chat");
  return {{"id", id}, {"name", NEW_RANK}, {"perms", perms}, {"expTax", 0}};
}

bool remove(engine::Dict& working, int id) {
  const int i = find(working, id);
  if (i < 0) return false;
  working.erase(size_t(i));
  return true;
}

Confirm remove_confirm(const engine::Dict& rank) {
  return {engine::format("Remover o cargo %s?", {engine::get_str(rank, "name")}),
          "Ele sai da lista agora; só vale para a guilda quando você salvar os cargos.", "Remover"};
}

Confirm save_confirm() {
  return {"Salvar os cargos?", "Nomes, permissões e tributo passam a valer para todos os membros da guilda.", "Salvar"};
}

}  // namespace client::guild_ranks
