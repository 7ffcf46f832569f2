#pragma once
// The crafting window "Ofícios": the gold line, the tab row, the station
// header, the recipes page (craft list, recipe column, detail with the
// action area, the material-path tree), the enchanting and disassembly
// pages and the result line. Every rule is the model's; this builds the
// controls from its rows, forwards presses and rebuilds what changed.
#include <memory>
#include <string>
#include <vector>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/crafting/craft_gather_host.h"
#include "client/windows/crafting/craft_window_model.h"
#include "engine/core/math.h"

namespace engine {
class BaseButton;
class Button;
class Control;
class HBoxContainer;
class Label;
class LineEdit;
class ProgressBar;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

// The network client's sends.
class NetCraftRequests : public CraftRequests {
 public:
  void recipes_request() override;
  void path_request(const std::vector<std::string>& ids) override;
  void craft_start(const std::string& recipe_id, int count) override;
  void enchant(const std::string& item_id, bool protect) override;
  void imbue(const std::string& item_id, const std::string& element) override;
  void disassemble(const std::string& item_id) override;
};

class CraftingWindow : public DraggableWindow, public CraftGatherHost {
 public:
  static constexpr const char* NODE_NAME = CraftGatherHost::NODE_NAME;
  static constexpr const char* TITLE = "Ofícios";
  static constexpr float NARROW_BELOW = 900;
  static constexpr engine::Vector2 COMPACT_SIZE{980, 620};
  static constexpr engine::Vector2 MAX_SIZE{1500, 780};

  CraftingWindow();
  // Tests hand in their own sends and tip store.
  CraftingWindow(std::unique_ptr<CraftRequests> requests, std::unique_ptr<CraftTipStore> tips);
  std::string_view get_class() const override { return "CraftingWindow"; }

  CraftWindowModel& model() { return *_model; }
  // As if a "craft_recipes" had arrived (previews).
  void set_data(const engine::Dict& data);
  // The craft family's messages and the bag, as the network client and the
  // session hub deliver them.
  void on_craft_message(const std::string& type, const engine::Dict& data);
  void set_inventory(const engine::Dict& items);
  // The size for a viewport: compact or narrow gets the fixed size.
  static engine::Vector2 size_for(engine::Vector2 viewport, bool compact);
  static bool narrow_for(engine::Vector2 viewport, bool compact);

  // ---- CraftGatherHost
  const std::vector<CraftRecord>& held_crafts() const override { return _model->crafts; }
  engine::Signal<std::vector<CraftRecord>>& crafts_changed() override { return _crafts_changed; }
  engine::Signal<std::string>& gather_requested() override { return _gather_requested; }
  engine::Control* hosted_page_parent() override { return _hosted; }
  void show_hosted_page(bool on) override;

  void _enter_tree() override;
  void _ready() override;
  void _process(double delta) override;

  // Named parts the tests and the screen tests find.
  engine::LineEdit* search_field() const { return _search; }
  engine::ProgressBar* progress() const { return _progress; }
  engine::Label* result_label() const { return _result; }

 private:
  void _build();
  void _on_station(const std::string& craft);
  void _defer_sync();
  void _sync();
  void _build_tabs();
  void _build_mode_header();
  void _build_station_head();
  void _build_crafts();
  void _build_groups();
  void _build_recipes(bool restyle_only);
  void _build_detail();
  void _build_actions();
  void _build_enchant();
  void _build_disassembly();
  void _apply_mode();
  void _add_craft_header(engine::Control* parent, const CraftHeader& h);
  void _resize_for_viewport();

  std::unique_ptr<CraftRequests> _requests;
  std::unique_ptr<CraftTipStore> _tips;
  std::unique_ptr<CraftWindowModel> _model;
  engine::Signal<std::vector<CraftRecord>> _crafts_changed;
  engine::Signal<std::string> _gather_requested;
  bool _narrow = false, _compact = false, _sync_queued = false, _hosted_on = false;
  std::vector<std::string> _card_ids;

  engine::Label* _gold = nullptr;
  engine::Label* _result = nullptr;
  engine::HBoxContainer* _tab_row = nullptr;
  engine::Button* _tabs[3] = {nullptr, nullptr, nullptr};
  engine::VBoxContainer* _mode_head = nullptr;
  engine::VBoxContainer* _station_head = nullptr;
  engine::Control* _recipes_page = nullptr;
  engine::Control* _craft_column = nullptr;
  engine::Control* _craft_box = nullptr;
  engine::LineEdit* _search = nullptr;
  engine::Control* _group_box = nullptr;
  engine::VBoxContainer* _recipe_box = nullptr;
  engine::VBoxContainer* _detail_box = nullptr;
  engine::VBoxContainer* _action_box = nullptr;
  engine::ProgressBar* _progress = nullptr;
  engine::VBoxContainer* _tree_box = nullptr;
  engine::Control* _enchant_page = nullptr;
  engine::VBoxContainer* _enchant_list = nullptr;
  engine::Label* _enchant_status = nullptr;
  engine::VBoxContainer* _enchant_detail = nullptr;
  engine::Control* _disasm_page = nullptr;
  engine::VBoxContainer* _disasm_list = nullptr;
  engine::Label* _disasm_status = nullptr;
  engine::VBoxContainer* _disasm_detail = nullptr;
  engine::Control* _hosted = nullptr;
};

}  // namespace client
