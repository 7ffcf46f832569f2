#include "client/ui/mobile/screens/craft/oficios/craft_list_rules.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

int64_t CraftListRules::max_count(const RecipeRecord& r, int64_t gold) {
  int64_t n = MAX_COUNT;
  for (const RecipeMaterialRecord& m : r.materials) n = std::min<int64_t>(n, m.have / std::max(m.need, 1));
  if (r.fee > 0) n = std::min(n, gold / r.fee);
  return std::max<int64_t>(n, 0);
}

std::string CraftListRules::resolve_group(const std::string& group, const std::vector<RecipeRecord>& recipes) {
  if (group != "auto") return group;
  const bool any = std::any_of(recipes.begin(), recipes.end(), [](const RecipeRecord& r) { return r.can_craft; });
  return any ? "avail" : "all";
}

static int state_of(const RecipeRecord& r) { return r.can_craft ? 0 : r.level_ok ? 1 : 2; }

std::vector<RecipeRecord> CraftListRules::filtered(const std::string& group, const std::vector<RecipeRecord>& recipes) {
  const std::string key = resolve_group(group, recipes);
  std::vector<RecipeRecord> out;
  for (const RecipeRecord& r : recipes)
    if (key == "all" || (key == "avail" && r.can_craft) || r.group == key) out.push_back(r);
  std::stable_sort(out.begin(), out.end(), [](const RecipeRecord& a, const RecipeRecord& b) {
    if (state_of(a) != state_of(b)) return state_of(a) < state_of(b);
    if (a.level != b.level) return a.level < b.level;
    return a.name < b.name;
  });
  return out;
}

std::string CraftListRules::status(const RecipeRecord& r, const std::string& craft_name) {
  if (!r.level_ok) return "Requer " + craft_name + " Nv " + std::to_string(r.level);
  if (r.can_craft) return "Pronta para criar";
  std::vector<const RecipeMaterialRecord*> missing;
  for (const RecipeMaterialRecord& m : r.materials)
    if (m.have < m.need) missing.push_back(&m);
  if (missing.empty()) return "Falta ouro para a taxa";
  if (missing.size() > 1) return "Falta " + std::to_string(missing.size()) + " materiais";
  return "Falta: " + missing[0]->label() + " x" + std::to_string(missing[0]->need - missing[0]->have);
}

bool CraftListRules::rail_shown(const std::vector<CraftRecord>& crafts) {
  return std::count_if(crafts.begin(), crafts.end(), [](const CraftRecord& c) { return !c.is_gather(); }) >= RAIL_FROM;
}

std::string CraftListRules::path_key(const std::string& recipe_id, int count) {
  return recipe_id + "|" + std::to_string(count);
}

std::string CraftListRules::result_text(const Dict& data, bool& ok) {
  std::vector<std::string> products;
  const auto items = data.find("items");
  if (items != data.end() && items->is_array())
    for (const Dict& e : *items) {
      if (!e.is_object()) continue;
      const std::string name = engine::get_str(e, "name");
      products.push_back(std::to_string(engine::get_int64(e, "quantity", 1)) + "x " + (name.empty() ? "?" : name));
    }
  const int64_t crafted = engine::get_int64(data, "crafted");
  const int64_t requested = engine::get_int64(data, "requested", crafted);
  ok = crafted >= requested;
  std::string head = "Criado";
  if (!ok) {
    std::string reason = engine::get_str(data, "stopReason", "parou antes");
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    head = "Criados " + std::to_string(crafted) + " de " + std::to_string(requested) + " (" + reason + ")";
  }
  std::string text = head + ": " + (products.empty() ? "nada" : engine::join(products, ", ")) + " · +" +
                     std::to_string(engine::get_int64(data, "xpGained")) + " XP";
  if (engine::get_int(data, "levelsGained") > 0) text += " · Nível do ofício subiu!";
  return text;
}

std::string CraftListRules::capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

std::string CraftListRules::sources_text(const MaterialSourceRecord& s,
                                         const std::function<std::string(const std::string&)>& craft_name) {
  std::vector<std::string> parts;
  for (const GatherSource& g : s.gather)
    parts.push_back(craft_name(g.craft) + " em " + capitalised(g.biome) + " (" + std::to_string(g.count) + " nós)");
  if (!s.factions.empty()) {
    std::vector<std::string> f;
    for (const std::string& x : s.factions) f.push_back(capitalised(x));
    parts.push_back("Drop de " + engine::join(f, ", "));
  }
  if (!s.shops.empty()) parts.push_back("Loja: " + engine::join(s.shops, ", "));
  return "Onde conseguir: " + (parts.empty() ? std::string("sem fonte conhecida") : engine::join(parts, " · "));
}

MaterialCardText CraftListRules::material_card(const RecipeMaterialRecord& m, int count, const StashMap& stash,
                                               const std::map<std::string, MaterialSourceRecord>& sources,
                                               const std::function<std::string(const std::string&)>& craft_name) {
  MaterialCardText t;
  const int64_t need = static_cast<int64_t>(m.need) * count;
  t.short_of = m.have < need;
  t.line = "Precisa " + std::to_string(need) + " · mochila " + std::to_string(m.have);
  if (auto it = stash.find(m.id); it != stash.end()) t.line += " · banco " + std::to_string(it->second);
  t.ratio = std::to_string(m.have) + "/" + std::to_string(need);
  if (auto it = sources.find(m.id); t.short_of && it != sources.end()) t.sources = sources_text(it->second, craft_name);
  return t;
}

CraftBar CraftListRules::create_bar(const RecipeRecord& r, const std::string& station, const std::string& craft_name,
                                    const std::string& station_title, int64_t max_count, bool busy,
                                    const std::string& sync, int count) {
  if (r.craft != station)
    return {"Criar", "Use uma bancada de " + craft_name + " (" + (station_title.empty() ? craft_name : station_title) + ").",
            false};
  if (!r.level_ok) return {"Requer Nv " + std::to_string(r.level), "Suba " + craft_name + " para criar.", false};
  if (!r.can_craft || max_count < 1) {
    const bool missing = std::any_of(r.materials.begin(), r.materials.end(),
                                     [](const RecipeMaterialRecord& m) { return m.have < m.need; });
    return {missing ? "Falta material" : "Falta ouro", "Junte o que falta para criar.", false};
  }
  const std::string n = std::to_string(count);
  const std::string name = r.name.empty() ? "?" : r.name;
  if (busy && sync.empty()) return {"Criando…", "Criando " + name + " x" + n + "…", false};
  if (!sync.empty())
    return {sync, busy ? "Conferindo a mochila com o servidor…" : "Atualizando materiais…", false};
  return {"Criar x" + n, "Criar " + name + " x" + n, true};
}

std::vector<GroupInfo> CraftListRules::groups() {
  std::vector<GroupInfo> out;
  for (const GroupInfo& g : CraftTables::groups())
    if (std::string_view(g.id) != "pet") out.push_back(g);
  return out;
}

std::vector<CraftChip> CraftListRules::chips(const std::string& group, const std::vector<RecipeRecord>& recipes) {
  const std::string key = resolve_group(group, recipes);
  const auto count = [&](auto keep) { return std::count_if(recipes.begin(), recipes.end(), keep); };
  std::vector<CraftChip> out;
  out.push_back({"avail", "Posso criar (" + std::to_string(count([](const RecipeRecord& r) { return r.can_craft; })) + ")"});
  out.push_back({"all", "Todas (" + std::to_string(recipes.size()) + ")"});
  for (const GroupInfo& g : groups()) {
    const auto n = count([&](const RecipeRecord& r) { return r.group == g.id; });
    if (n > 0) out.push_back({g.id, std::string(g.label) + " (" + std::to_string(n) + ")"});
  }
  for (CraftChip& c : out) c.on = c.key == key;
  return out;
}

std::string CraftListRules::craft_name(const CraftRecord& c) {
  return c.name.empty() ? capitalised(c.id) : c.name;
}

std::string CraftListRules::context_line(const CraftRecord& c, const std::string& station) {
  std::string name = craft_name(c);
  if (!station.empty() && c.id == station) {
    if (const StationInfo* info = CraftTables::station(c.id)) name = info->title;
  }
  const int64_t span = std::max<int64_t>(c.xp_next_level - c.xp_current_level, 1);
  const int64_t xp = std::clamp<int64_t>(c.xp - c.xp_current_level, 0, span);
  return name + " · Nv " + std::to_string(c.level) + " · XP " + std::to_string(xp) + "/" + std::to_string(span);
}

}  // namespace client
