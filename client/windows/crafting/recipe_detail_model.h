#pragma once
// The detail column and the action area of the crafting window, and what
// starts a craft: the count choice, the create button with its label, state
// and hint, the 0.6 s fill, the material-path tree and its bank request,
// the jump to a recipe, one step, and the chain of every craftable step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/windows/crafting/craft_records.h"
#include "client/windows/crafting/craft_tree.h"
#include "engine/core/color.h"

namespace client {

class CraftWindowModel;

struct DetailView {
  bool craft_header = false;  // consultation mode puts the craft's header on top
  bool empty = true;
  std::string icon, name, tier_line, tool_note, xp_line, fee_line, blocked;
};

struct CountButtonRow {
  int count = 1;
  std::string label;
  bool pressed = false;
};

struct ActionArea {
  bool visible = false;
  std::vector<CountButtonRow> counts;
  std::string create_label;
  bool create_enabled = false;
  std::string hint;
  engine::Color hint_color;
};

class RecipeDetailModel {
 public:
  static constexpr int CHAIN_MAX = 12;

  explicit RecipeDetailModel(CraftWindowModel& window) : _w(window) {}

  // Builds the column for the selected recipe (or its empty state), the
  // tree, and asks for bank counts when the recipe or count is new.
  void show(const RecipeRecord* recipe);
  void show_selected();
  const DetailView& view() const { return _view; }
  ActionArea actions() const;
  // The tree's rows, computed once per show or toggle.
  const std::vector<TreeRow>& tree_rows() const { return _rows; }
  bool has_tree() const { return _tree != nullptr; }
  void toggle_row(const std::string& key);

  void press_count(int n);
  void create();
  void goto_recipe(const std::string& id);
  void craft_step(const std::string& id, int count);
  void craft_all();
  void auto_step();

  // The fill runs only between a create press and its send.
  bool filling() const { return _filling; }
  double fill_value() const;
  void update(uint64_t now_usec);
  void stop_fill();
  void note_sent(uint64_t now_usec) { _sent_usec = now_usec; }
  uint64_t sent_usec() const { return _sent_usec; }

 private:
  void _recompute();
  const RecipeRecord* _current() const;

  CraftWindowModel& _w;
  DetailView _view;
  std::unique_ptr<CraftTree> _tree;
  std::string _tree_recipe;
  std::vector<TreeRow> _rows;
  bool _filling = false;
  double _fill_from = 0, _fill_now = 0;
  uint64_t _fill_start = 0, _sent_usec = 0;
  std::string _pending_id;
  int _pending_count = 1;
};

}  // namespace client
