#include "client/ui/mobile/screens/craft/oficios/craft_activity_model.h"

#include "client/ui/mobile/kit/coin_rules.h"
#include "client/ui/mobile/screens/craft/oficios/enchant_costs.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

std::set<std::string> CraftActivityModel::disassemblable(const std::string& station,
                                                         const std::vector<RecipeRecord>& recipes) {
  std::set<std::string> out;
  for (const RecipeRecord& r : recipes)
    if (r.craft == station && (r.group == "armor" || r.group == "weapon")) out.insert(r.id);
  return out;
}

std::vector<CraftMode> CraftActivityModel::modes(const std::string& station, const std::vector<RecipeRecord>& recipes) {
  if (station == ENCHANT_STATION) return {CraftMode::Craft, CraftMode::Enchant, CraftMode::Imbue};
  if (!station.empty() && !disassemblable(station, recipes).empty()) return {CraftMode::Craft, CraftMode::Disassemble};
  return {CraftMode::Craft};
}

bool CraftActivityModel::equipped(const Dict& item, const std::set<std::string>& equipped_ids) {
  const auto flag = item.find("equipped");
  if (flag != item.end() && flag->is_boolean() && flag->get<bool>()) return true;
  return equipped_ids.count(engine::get_str(item, "id")) > 0;
}

std::vector<Dict> CraftActivityModel::eligible(CraftMode mode, const Dict& bag, const std::set<std::string>& equipped_ids,
                                               const std::set<std::string>& disassemblable_ids) {
  std::vector<Dict> out;
  if (!bag.is_array()) return out;
  for (const Dict& item : bag) {
    if (!item.is_object() || equipped(item, equipped_ids)) continue;
    const bool ok = mode == CraftMode::Disassemble ? disassemblable_ids.count(EnchantCosts::template_of(item)) > 0
                                                   : !EnchantCosts::slot_of(item).empty();
    if (ok) out.push_back(item);
  }
  return out;
}

int64_t CraftActivityModel::count_of(const Dict& bag, const std::string& template_id) {
  int64_t n = 0;
  if (!bag.is_array()) return n;
  for (const Dict& item : bag)
    if (item.is_object() && EnchantCosts::template_of(item) == template_id) n += engine::get_int64(item, "quantity", 1);
  return n;
}

int64_t CraftActivityModel::scrolls(const Dict& bag, int tier) {
  return count_of(bag, "scroll_enchant_t" + std::to_string(tier));
}

int64_t CraftActivityModel::protections(const Dict& bag, int tier) {
  return count_of(bag, "scroll_enchant_protect_t" + std::to_string(tier));
}

int64_t CraftActivityModel::essences(const Dict& bag, const std::string& element) {
  return count_of(bag, "essence_" + element);
}

std::string CraftActivityModel::disassemble_reasons(const Dict& item) {
  std::vector<std::string> reasons;
  const std::string rarity = engine::to_lower_ascii(engine::get_str(item, "rarity"));
  if (rarity == "rare" || rarity == "epic" || rarity == "legendary") reasons.push_back("raro ou melhor");
  const int level = engine::get_int(item, "upgradeLevel");
  if (level > 0) reasons.push_back("aprimorado +" + std::to_string(level));
  if (!engine::get_str(item, "element").empty()) reasons.push_back("imbuído");
  return engine::join(reasons, ", ");
}

std::string CraftActivityModel::coin_text(int64_t copper) { return CoinRules::describe(copper); }

ActivityBar CraftActivityModel::enchant_bar(const Dict& item, const Dict& bag, int64_t gold) {
  const int level = engine::get_int(item, "upgradeLevel");
  const int tier = EnchantCosts::tier_of_item(item);
  std::string title = engine::get_str(item, "name");
  if (level > 0) title += " +" + std::to_string(level);
  if (level >= EnchantCosts::MAX_LEVEL)
    return {"Nível máximo", "Este item já está em +" + std::to_string(level) + ".", false};
  const int64_t cost = EnchantCosts::enchant_gold(tier, level);
  if (gold < cost)
    return {"Sem ouro", "Encantar custa " + coin_text(cost) + "; você tem " + coin_text(gold) + ".", false};
  if (scrolls(bag, tier) <= 0)
    return {"Sem pergaminho",
            "Precisa de Pergaminho de Encantamento T" + std::to_string(tier) + " (feito aqui, em Criar).", false};
  return {"Encantar (" + coin_text(cost) + ")", "Encantar " + title, true};
}

ActivityConfirm CraftActivityModel::enchant_confirm(const Dict& item, bool protect_chosen, const Dict& bag) {
  const int target = EnchantCosts::target_of(engine::get_int(item, "upgradeLevel"));
  const bool protected_use = protect_chosen && protections(bag, EnchantCosts::tier_of_item(item)) > 0;
  return target >= 4 && !protected_use ? ActivityConfirm::Destructive : ActivityConfirm::Plain;
}

ActivityConfirm CraftActivityModel::imbue_confirm(const Dict& item, const std::string& element) {
  const std::string current = engine::get_str(item, "element");
  return !current.empty() && current != element ? ActivityConfirm::Destructive : ActivityConfirm::None;
}

static std::string element_name(const std::string& id) {
  for (const auto& [eid, name] : EnchantPageModel::elements())
    if (id == eid) return name;
  return id;
}

ActivityBar CraftActivityModel::imbue_bar(const Dict& item, const std::string& element, int64_t held) {
  const int cost = EnchantCosts::imbue_cost(EnchantCosts::tier_of_item(item), EnchantCosts::slot_of(item));
  const std::string n = std::to_string(cost);
  if (element.empty() || held < cost)
    return {"Imbuir (" + n + " essências)", "Escolha um elemento com " + n + " essências ou mais.", false};
  std::string title = engine::get_str(item, "name");
  const int level = engine::get_int(item, "upgradeLevel");
  if (level > 0) title += " +" + std::to_string(level);
  return {"Imbuir " + element_name(element) + " (" + n + " essências)", "Imbuir " + title, true};
}

std::string CraftActivityModel::result_text(const std::string& type, const Dict& data,
                                            const std::vector<RecipeRecord>& recipes, bool& ok) {
  const std::string xp = std::to_string(engine::get_int64(data, "xpGained"));
  ok = true;
  if (type == "enchant_result") {
    const auto s = data.find("success");
    ok = s != data.end() && s->is_boolean() && s->get<bool>();
    if (ok) return "Sucesso! +" + std::to_string(engine::get_int(data, "after")) + " · +" + xp + " XP";
    const auto flag = [&](const char* key) {
      const auto f = data.find(key);
      return f != data.end() && f->is_boolean() && f->get<bool>();
    };
    if (flag("destroyed")) return "O item quebrou.";
    if (flag("reset")) return "Falhou: voltou para +0.";
    return std::string("Falhou. Protegido: ") + (flag("protectUsed") ? "sim" : "não");
  }
  if (type == "imbue_result")
    return "Imbuído: " + engine::get_str(data, "name") + " (" + std::to_string(engine::get_int(data, "cost")) +
           " essências) · +" + xp + " XP";
  if (type == "disassemble_result") {
    std::vector<std::string> parts;
    const auto mats = data.find("materials");
    if (mats != data.end() && mats->is_object())
      for (auto it = mats->begin(); it != mats->end(); ++it) {
        std::string name = it.key();
        for (const RecipeRecord& r : recipes)
          for (const RecipeMaterialRecord& m : r.materials)
            if (m.id == it.key() && !m.name.empty()) name = m.name;
        const int64_t n = it->is_number() ? it->get<int64_t>() : 0;
        parts.push_back(std::to_string(n) + "x " + name);
      }
    return "Desmontado: " + engine::join(parts, ", ") + " · +" + xp + " XP";
  }
  ok = false;
  return engine::get_str(data, "reason", "Erro");
}

static std::string title_of(const Dict& item) {
  std::string title = engine::get_str(item, "name");
  const int level = engine::get_int(item, "upgradeLevel");
  if (level > 0) title += " +" + std::to_string(level);
  return title;
}

EnchantLines CraftActivityModel::enchant_lines(const Dict& item, const Dict& bag, int64_t gold) {
  EnchantLines l;
  const int level = engine::get_int(item, "upgradeLevel");
  if (level >= EnchantCosts::MAX_LEVEL) {
    l.step = "Nível máximo (+" + std::to_string(level) + ").";
    return l;
  }
  const int target = EnchantCosts::target_of(level), tier = EnchantCosts::tier_of_item(item);
  l.step = "+" + std::to_string(level) + " → +" + std::to_string(target) + " · chance " +
           std::to_string(EnchantCosts::chance_percent(target)) + "%";
  l.fail = EnchantCosts::fail_line(target);
  l.fail_warn = EnchantCosts::fail_warns(target);
  const int64_t s = scrolls(bag, tier), p = protections(bag, tier);
  const std::string t = std::to_string(tier);
  l.scrolls = "Pergaminhos T" + t + ": " + std::to_string(s) + " · Proteção T" + t + ": " + std::to_string(p);
  l.scrolls_short = s <= 0;
  const int64_t cost = EnchantCosts::enchant_gold(tier, level);
  l.cost = "Custo: " + coin_text(cost) + " (gasto mesmo se falhar) · você tem " + coin_text(gold);
  l.gold_short = gold < cost;
  return l;
}

ConfirmText CraftActivityModel::enchant_confirm_text(const Dict& item, bool protect_chosen, const Dict& bag) {
  const int level = engine::get_int(item, "upgradeLevel");
  const int target = EnchantCosts::target_of(level), tier = EnchantCosts::tier_of_item(item);
  const std::string chance = "Chance de " + std::to_string(EnchantCosts::chance_percent(target)) + "%. ";
  const std::string price = "Custa " + coin_text(EnchantCosts::enchant_gold(tier, level)) +
                            " e 1 Pergaminho de Encantamento T" + std::to_string(tier) +
                            ": o ouro é gasto mesmo se falhar.";
  const std::string title = title_of(item);
  if (enchant_confirm(item, protect_chosen, bag) == ActivityConfirm::Destructive) {
    const std::string loss = target >= 7 ? title + " quebra e some"
                                         : title + " volta para +0 (perde o +" + std::to_string(level) + ")";
    return {"Encantar sem proteção?", chance + "Se falhar, " + loss + ". " + price};
  }
  return {"Encantar " + title + "?", chance + price};
}

}  // namespace client
