/*
 * Holds the page's state between calls and hands out finished values to draw. cards() and detail()
 * are built afresh from the stored bag, recipes and selection each time, so they need to be
 * fetched again after a call that changes any of these.
 */
#pragma once
// The disassembly page: the bag's gear made at this station and not worn,
// what comes back (40 % of each material, at least one), the confirmation
// for precious items, and the answers on the status line.
#include <map>
#include <string>
#include <vector>

#include "client/windows/crafting/craft_records.h"
#include "client/windows/crafting/craft_requests.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "engine/core/dict_value.h"

namespace client {

struct DisassemblyDetail {
  bool chosen = false;
  // recover is filled only for a chosen item, warning only when that item needs confirming, and
  // reason only when nothing is chosen.
  std::string title, recover, warning, reason;
  engine::Color title_color;
  bool confirm = false;  // "Confirmar: desmontar" and "Cancelar" in place of "Desmontar"
  bool button_enabled = false;
};

class DisassemblyPageModel {
 public:
  static constexpr double RECOVER = 0.4;
  static constexpr const char* EMPTY_LIST =
      "Nada para desmontar aqui. Só equipamentos feitos nesta bancada (e fora do corpo) aparecem na lista.";
  static constexpr const char* NOTHING_CHOSEN = "Escolha um equipamento da lista para ver o que você recupera.";
  static constexpr const char* CHOOSE_FIRST = "Escolha um item primeiro.";
  static constexpr const char* INFO =
      "Taxa: sem custo   •   Chance: garantido (40% dos materiais)   •   Rende XP de Encantamento";

  // The requests object is held by reference, not owned, and has to outlive the model.
  explicit DisassemblyPageModel(CraftRequests& requests) : _requests(requests) {}

  void setup(const std::string& station, const std::vector<RecipeRecord>& recipes);
  bool has_recipes() const { return !_recipes.empty(); }
  void set_inventory(const engine::Dict& items);
  void select(const std::string& id);
  void press_disassemble();
  void press_confirm();
  void press_cancel();
  bool message(const std::string& type, const engine::Dict& data);

  std::vector<GearCardRow> cards() const;
  DisassemblyDetail detail() const;
  const std::string& status() const { return _status; }
  bool status_warn() const { return _warn; }
  const std::string& selected() const { return _selected; }
  bool confirming() const { return _confirm; }

  static bool needs_confirm(const engine::Dict& item);
  static std::string recover_text(const RecipeRecord& r);
  static int recover_amount(int need);

 private:
  const RecipeRecord* _recipe_of(const engine::Dict& item) const;
  const engine::Dict* _chosen() const;
  void _check_choice();
  void _send();

  CraftRequests& _requests;
  std::string _station;
  // Keyed by recipe id, which is looked up with an item's templateId. Holds only armor and weapon
  // recipes of _station.
  std::map<std::string, RecipeRecord> _recipes;
  engine::Dict _inventory = engine::Dict::array();
  // Either empty or the id of an entry that _chosen() finds; each method that changes the bag, the
  // recipes or the selection checks this again.
  std::string _selected;
  bool _confirm = false;
  std::string _status;
  bool _warn = false;
};

}  // namespace client
