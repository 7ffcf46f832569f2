#pragma once
// The crafting screen's gear activities without widgets: which modes a
// station offers, which bag items each mode may take, the scrolls and
// essences held, the protection tick, the warnings before a disassembly,
// the action bar's verdict and which confirmation a press asks for.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "client/windows/crafting/craft_records.h"
#include "engine/core/dict_value.h"

namespace client {

enum class CraftMode { Craft = 0, Enchant = 1, Imbue = 2, Disassemble = 3 };

struct ActivityBar {
  std::string label, hint;
  bool enabled = false;
};

enum class ActivityConfirm { None, Plain, Destructive };

struct EnchantLines {
  std::string step, fail, scrolls, cost;  // step alone at the top level
  bool fail_warn = false, scrolls_short = false, gold_short = false;
};

struct ConfirmText {
  std::string title, body;
};

class CraftActivityModel {
 public:
  static constexpr const char* ENCHANT_STATION = "encantamento";

  static std::vector<CraftMode> modes(const std::string& station, const std::vector<RecipeRecord>& recipes);
  // The station craft's "armor" and "weapon" recipe ids.
  static std::set<std::string> disassemblable(const std::string& station, const std::vector<RecipeRecord>& recipes);

  static bool equipped(const engine::Dict& item, const std::set<std::string>& equipped_ids);
  static std::vector<engine::Dict> eligible(CraftMode mode, const engine::Dict& bag,
                                            const std::set<std::string>& equipped_ids,
                                            const std::set<std::string>& disassemblable_ids);
  // The total quantity of bag items of exactly this template (else id).
  static int64_t count_of(const engine::Dict& bag, const std::string& template_id);
  static int64_t scrolls(const engine::Dict& bag, int tier);
  static int64_t protections(const engine::Dict& bag, int tier);
  static int64_t essences(const engine::Dict& bag, const std::string& element);

  // The protection tick: shown checked only when chosen, held and target >= 4.
  static bool protect_checked(bool chosen, int64_t held, int target) { return chosen && held > 0 && target >= 4; }
  static bool protect_enabled(int64_t held, int target, bool busy) { return held > 0 && target >= 4 && !busy; }
  // "raro ou melhor", "aprimorado +%d", "imbuído", joined by ", ".
  static std::string disassemble_reasons(const engine::Dict& item);

  // The enchant action bar when nothing is busy or syncing; `title` names the item.
  static ActivityBar enchant_bar(const engine::Dict& item, const engine::Dict& bag, int64_t gold);
  static ActivityConfirm enchant_confirm(const engine::Dict& item, bool protect_chosen, const engine::Dict& bag);
  static ActivityConfirm imbue_confirm(const engine::Dict& item, const std::string& element);

  // The imbue bar: `element` chosen (empty for none) with `held` essences of it.
  static ActivityBar imbue_bar(const engine::Dict& item, const std::string& element, int64_t held);
  // The line after an activity answer or error; `ok` tells its colour.
  static std::string result_text(const std::string& type, const engine::Dict& data,
                                 const std::vector<RecipeRecord>& recipes, bool& ok);

  static EnchantLines enchant_lines(const engine::Dict& item, const engine::Dict& bag, int64_t gold);
  static ConfirmText enchant_confirm_text(const engine::Dict& item, bool protect_chosen, const engine::Dict& bag);

  static std::string coin_text(int64_t copper);  // the kit's coin words
};

}  // namespace client
