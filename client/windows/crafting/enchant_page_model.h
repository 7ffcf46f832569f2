#pragma once
// The enchanting and imbuing page: the bag's gear, the next step's chance
// and penalty, the scrolls and essences counted by the item's tier, the
// protection tick that carries over, and the answers on the status line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/windows/crafting/craft_requests.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct GearCardRow {
  std::string id, name, level;
  engine::Dict item;  // for its icon
  engine::Color name_color;
  bool selected = false;

  // The card of one bag item: rarity colour, "+N" when upgraded.
  static GearCardRow of(const engine::Dict& item, const std::string& selected_id);
};

struct ElementButtonRow {
  std::string id, label;
  bool enabled = false;
};

struct EnchantDetail {
  bool chosen = false;
  std::string title;
  bool at_max = false;
  std::string max_text, chance_line, fail_line, scroll_line;
  bool fail_warn = false;
  bool protect_enabled = false, protect_checked = false, enchant_enabled = false;
  std::vector<ElementButtonRow> elements;
};

struct ChanceRow {
  int target;
  int percent;
  const char* fail;
  bool warn;
};

class EnchantPageModel {
 public:
  static constexpr int MAX_LEVEL = 10;
  static constexpr const char* PROTECT_TEXT = "Usar proteção (só gasta se falhar)";
  static constexpr const char* EMPTY_LIST = "Sem equipamento no inventário.";
  static constexpr const char* NOTHING_CHOSEN = "Escolha um equipamento.";

  explicit EnchantPageModel(CraftRequests& requests) : _requests(requests) {}

  void set_inventory(const engine::Dict& items);
  void select(const std::string& id);
  void set_protect(bool on) { _protect = on; }
  void press_enchant();
  void press_element(const std::string& element);
  // The craft family's answers; other types are ignored. True when the
  // status line changed.
  bool message(const std::string& type, const engine::Dict& data);

  std::vector<GearCardRow> gear_cards() const;
  EnchantDetail detail() const;
  const std::string& status() const { return _status; }
  bool status_warn() const { return _warn; }
  bool protect() const { return _protect; }
  const std::string& selected() const { return _selected; }

  static const std::vector<ChanceRow>& chances();
  static const std::vector<std::pair<const char*, const char*>>& elements();
  static bool is_gear(const engine::Dict& item);
  // The number after the last "_t" of the template id when it is a whole
  // number that fits (at least 1); else the item's tier field, at least 1.
  static int tier_of(const engine::Dict& item);
  // The quantities of the bag entries of exactly this template id.
  int count_of(std::string_view template_id) const;

 private:
  const engine::Dict* _chosen() const;

  CraftRequests& _requests;
  engine::Dict _inventory = engine::Dict::array();
  std::string _selected;
  bool _protect = false;
  std::string _status;
  bool _warn = false;
};

}  // namespace client
