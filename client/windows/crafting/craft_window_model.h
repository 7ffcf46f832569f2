#pragma once
// The crafting window's state and rules: the held records, consultation and
// station mode, tabs and pages, the craft list, the group buttons, the
// recipe cards, the station header and the result line, all as rows of
// data. The view reads what changed (`take_dirty`) and rebuilds only that.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/crafting/craft_records.h"
#include "client/windows/crafting/craft_requests.h"
#include "client/windows/crafting/disassembly_page_model.h"
#include "client/windows/crafting/enchant_page_model.h"
#include "client/windows/crafting/recipe_detail_model.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {


// The first-use tip's file; read each time the header is built.
class CraftTipStore {
 public:
  virtual ~CraftTipStore() = default;
  virtual bool seen() = 0;
  virtual void dismiss() = 0;
};

// `craft_tips.cfg` in the user folder, in the settings file's format.
class CraftTipFile : public CraftTipStore {
 public:
  static constexpr const char* FILE = "craft_tips.cfg";
  bool seen() override;
  void dismiss() override;
};

enum CraftDirty : uint32_t {
  DIRTY_GOLD = 1u << 0,
  DIRTY_TABS = 1u << 1,
  DIRTY_MODE = 1u << 2,  // the page shown and the mode header
  DIRTY_STATION_HEAD = 1u << 3,
  DIRTY_CRAFTS = 1u << 4,
  DIRTY_RECIPES = 1u << 5,
  DIRTY_SELECTION = 1u << 6,  // only the selected card changed
  DIRTY_DETAIL = 1u << 7,     // the detail column and the tree
  DIRTY_ACTIONS = 1u << 8,
  DIRTY_RESULT = 1u << 9,
  DIRTY_FILL = 1u << 10,
  DIRTY_SEARCH = 1u << 11,  // the search field's text was cleared
  DIRTY_ENCHANT = 1u << 12,
  DIRTY_DISASSEMBLY = 1u << 13,
  DIRTY_ALL = 0xffffffffu,
};

struct CraftHeader {
  std::string icon;  // the craft's icon path, "" for none
  std::string line;
  bool has_bar = false;
  CraftXpBar bar;
  std::string tooltip;
};

struct CraftButtonRow {
  std::string id, label, icon;
  bool pressed = false;
  CraftXpBar bar;
};

struct GroupButtonRow {
  std::string id, label;
  bool pressed = false, gold = false;
};

struct RecipeCardRow {
  std::string id, icon, name, status, level;
  engine::Color name_color, status_color, level_color;
  bool selected = false;
  bool locked = false;  // the icon darkened: the level does not suffice
};

struct GatherCell {
  std::string id, icon, line, tooltip;
  CraftXpBar bar;
};

struct ToolCell {
  std::string kind, icon_item, label, tooltip;
  float opacity = 1;
  bool gold = false;
};

struct StationHead {
  std::string hint;  // consultation mode
  bool has_header = false;
  CraftHeader header;
  std::string description;
  std::vector<GatherCell> gather;
  std::vector<ToolCell> tools;
  bool tip = false;
};

struct WindowTabs {
  bool row = false, enchant = false, disassembly = false;
  int pressed = 0;
};

class CraftWindowModel {
 public:
  static constexpr const char* TIP_TEXT =
      "Dica: 'Disponíveis' é o que você já pode criar. Falta algo? Toque na receita: o Caminho de materiais diz onde "
      "conseguir. Ferramentas ficam na mochila.";
  static constexpr const char* CONSULT_HINT =
      "Modo consulta: você vê todas as receitas, mas só cria perto da bancada do ofício (Forja dos ferreiros ou "
      "Guilda dos Ofícios).";
  static constexpr const char* AVAIL_EMPTY =
      "Você ainda não tem materiais para criar nada aqui. Veja a categoria Refino ou Ferramentas e toque numa "
      "receita: o 'Caminho de materiais' mostra onde conseguir o que falta.";
  // A request without an answer ends the busy state after this long.
  static constexpr double BUSY_TIMEOUT_S = 10.0;

  CraftWindowModel(CraftRequests& requests, CraftTipStore& tips, bool compact = false);

  // ---- state (the detail reads and writes it)
  std::vector<CraftRecord> crafts;
  std::vector<RecipeRecord> recipes;
  int64_t gold = 0;
  ToolMap tools;
  std::string station, craft, group = "auto", search_text, selected;
  int count = 1, mode = 0;
  bool busy = false;
  int auto_steps = 0;
  StashMap stash;
  SourceMap sources;
  bool stash_known = false;
  std::string path_key;
  std::map<std::string, bool> tree_open;
  std::string result_text;
  bool result_warn = false;
  bool compact = false;
  // A refusal about the station, for the HUD's log; the view posts and clears it.
  std::string pending_notice;

  // ---- events
  void opened();
  void closed();
  // A station use on the desktop; true when the window must be opened.
  bool station_use(const std::string& c, bool window_open);
  void message(const std::string& type, const engine::Dict& data);
  // As if a "craft_recipes" had arrived, without the chain's step.
  void set_data(const engine::Dict& data);
  void set_search(const std::string& text);
  void press_tab(int mode);
  void press_craft(const std::string& id);
  void press_group(const std::string& id);
  void press_recipe(const std::string& id);
  void dismiss_tip();
  // The connection dropped or came back: nothing sent before will be answered.
  void connection_changed();
  // The fill and the busy time-out, from the tree's clock.
  void update();
  void set_inventory(const engine::Dict& items);

  // ---- what the view shows
  uint32_t take_dirty() {
    const uint32_t d = _dirty;
    _dirty = 0;
    return d;
  }
  void mark(uint32_t d) { _dirty |= d; }
  std::string gold_line() const;
  WindowTabs tabs() const;
  bool mode_header_visible() const;
  CraftHeader mode_header() const;
  CraftHeader craft_header(const std::string& id, const std::string& title) const;
  bool craft_list_visible() const { return station.empty(); }
  std::vector<CraftButtonRow> craft_list() const;
  std::vector<GroupButtonRow> group_buttons() const { return _groups; }
  const std::vector<RecipeCardRow>& recipe_cards() const { return _cards; }
  const std::string& empty_text() const { return _empty_text; }
  StationHead station_head() const;
  engine::Color result_color() const;
  bool gold_line_visible() const { return !(compact && mode == 2); }

  // ---- rules the detail and the tests share
  const RecipeRecord* find_recipe(const std::string& id) const;
  const CraftRecord* find_craft(const std::string& id) const;
  int craft_level(const std::string& id) const;
  // The record's name, else the id in title case.
  std::string craft_name(const std::string& id) const;
  std::string row_status(const RecipeRecord& r) const;
  static std::string missing_text(const RecipeRecord& r, int limit = 99);
  static int sort_state(const RecipeRecord& r);
  void set_result(std::string text, bool warn);
  void refresh_recipes();

  RecipeDetailModel& detail() { return _detail; }
  EnchantPageModel& enchant() { return _enchant; }
  DisassemblyPageModel& disassembly() { return _disassembly; }
  CraftRequests& requests() { return _requests; }

 private:
  void _apply(const CraftData& d);
  void _apply_station_tabs();
  void _set_mode(int m);

  CraftRequests& _requests;
  CraftTipStore& _tips;
  RecipeDetailModel _detail;
  EnchantPageModel _enchant;
  DisassemblyPageModel _disassembly;
  std::vector<GroupButtonRow> _groups;
  std::vector<RecipeCardRow> _cards;
  std::string _empty_text;
  uint32_t _dirty = DIRTY_ALL;
};

}  // namespace client
