#pragma once
// The rules of the character select screen without its widgets: the layout
// for a window size, the texts, the selection and what play and delete may do.
#include <cstdint>
#include <string>

#include "engine/core/dict_value.h"

namespace client {

class CharSelectModel {
 public:
  static constexpr const char* SELECT_PROMPT = "Selecione um personagem";
  // "Criar" while hero creation is not part of this build: disabled, with
  // this tooltip, rather than a button that leads nowhere.
  static constexpr const char* CREATE_UNAVAILABLE_TIP = "A criação de personagens ainda não está disponível";
  static constexpr const char* EMPTY_NOTE = "Nenhum personagem.\nClique em \"Criar\" para começar.";
  static constexpr const char* WORLDS_TEXT = "Mundos";
  static constexpr double PANEL_MAX_W = 800.0, PANEL_MAX_H = 576.0;
  static constexpr double PANEL_SIDE_ROOM = 24.0, PANEL_TOP_ROOM = 16.0;
  static constexpr double GRID_UP_TO_W = 820.0;
  // The compact info text keeps race, class, sex and level on one line from this width.
  static constexpr double ONE_LINE_FROM_W = 760.0;
  static constexpr double SPRITE_PX = 64.0;
  static constexpr double PORTRAIT_PX = 56.0;
  static constexpr double CLASS_ICON_PX = 44.0;
  static constexpr int INFO_FONT = 18;

  struct Layout {
    double panel_w = 0, panel_h = 0;
    bool compact = false;
    bool ornament_shown = true;
    bool button_grid = false;  // two columns at the bottom instead of one row
    double preview_scale = 3.0;
    double entry_h = 72.0;
    int entry_info_font = 16;
  };
  static Layout layout_for(double window_w, double window_h);

  static std::string welcome(const std::string& user, bool world_select, const std::string& world_name);
  // "Nv. %d · race class" of one list entry.
  static std::string entry_info(const engine::Dict& summary);
  static std::string info_text(const engine::Dict& summary, bool compact, double window_w);
  static std::string sex_display(const std::string& sex);
  static std::string name_of(const engine::Dict& summary);

  // A new list: nothing is selected until the first entry is (deferred).
  void set_list(const engine::Dict& list);
  const engine::Dict& list() const { return _list; }
  size_t size() const { return _list.size(); }
  bool empty() const { return _list.empty(); }
  // False for a position the list does not have.
  bool select(int index);
  int selection() const { return _selection; }
  // The entry an arrow key moves to (`step` -1 up, +1 down): it stops at
  // either end, and from no selection Down takes the first, Up the last;
  // -1 for an empty list.
  int stepped(int step) const;
  bool has_selection() const { return _selection >= 0; }
  const engine::Dict& selected() const;

  // The confirmed deletion goes out only when the entry at `index` still has
  // the name the player confirmed; a list that changed meanwhile cancels it.
  bool delete_still_valid(int index, const std::string& name) const;

 private:
  engine::Dict _list = engine::Dict::array();
  int _selection = -1;
};

// The rule of the delete confirmation: a 2 s delay from the opening and the
// character's name typed exactly (outer blanks aside, letter case counts).
class DeleteConfirmModel {
 public:
  static constexpr double DELAY_S = 2.0;
  static constexpr const char* TITLE = "Excluir personagem";
  static constexpr const char* CANCEL_TEXT = "Cancelar";

  DeleteConfirmModel(std::string name, uint64_t opened_ms) : _name(std::move(name)), _opened_ms(opened_ms) {}
  const std::string& name() const { return _name; }
  std::string prompt() const;
  bool can_confirm(const std::string& typed, uint64_t now_ms) const;
  std::string button_text(uint64_t now_ms) const;
  // True once, when the condition holds.
  bool confirm(const std::string& typed, uint64_t now_ms);
  bool confirmed() const { return _confirmed; }

 private:
  double _elapsed_s(uint64_t now_ms) const;
  std::string _name;
  uint64_t _opened_ms;
  bool _confirmed = false;
};

}  // namespace client
