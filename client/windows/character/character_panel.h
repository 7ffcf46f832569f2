#pragma once
// The hero's equipment and bag side by side: 21 equipment slots around the
// doll area with the name line and the bonus summary, the 6 × 6 bag with
// four filter tabs and a footer. It only lays the slots out and fills them
// from the session's last lists; the slots do all item handling.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "client/hud/items/char_slot.h"
#include "client/ui_kit/draggable_window.h"
#include "engine/core/object.h"
#include "client/windows/character/character_panel_model.h"
#include "client/faces/window_faces.h"

namespace engine {
class Button;
class Control;
class Label;
class RichTextLabel;
}  // namespace engine

namespace client {

class LPCCharacter;

class CharacterPanel : public DraggableWindow, public CharSlotOwner, public CombatPanel {
 public:
  static constexpr const char* NODE_NAME = "CharacterPanel";
  static constexpr const char* SCENE = "scenes/hud/character_panel";

  CharacterPanel();
  std::string_view get_class() const override { return "CharacterPanel"; }

  void toggle() override { DraggableWindow::toggle(); }
  bool is_visible() const override { return DraggableWindow::is_visible(); }

  void show_slot_tooltip(CharSlot& slot) override;
  void hide_tooltip() override;
  void grid_click(CharSlot&, bool) override {}

  void on_inventory(const engine::Dict& list);
  void on_equipment(const engine::Dict& list);
  void set_filter(const std::string& filter);
  void redraw_summary();

  CharSlot* equipment_slot(const std::string& key) const;
  CharSlot* bag_slot(int index) const { return index >= 0 && index < int(_bag.size()) ? _bag[size_t(index)] : nullptr; }
  engine::Label* space_label() const { return _space; }
  engine::Label* gold_label() const { return _gold; }
  engine::Label* name_line() const { return _name_line; }
  engine::RichTextLabel* summary() const { return _summary; }
  // The hero wearing what it wears, or none before a character is known.
  LPCCharacter* doll() const { return _doll.get(); }
  engine::Control* doll_area() const { return _doll_area; }
  int doll_builds() const { return _doll_builds; }
  engine::Button* tab(const std::string& filter) const;
  const std::string& filter() const { return _filter; }

  void _enter_tree() override;
  void _ready() override;

 private:
  void build();
  void fill_bag();
  void fill_equipment();
  void update_footer();
  void update_name_line();
  // Builds the doll again when what it shows changed (or always, `forced`).
  void rebuild_doll(bool forced = false);
  engine::Dict character() const;

  CharacterPanelModel::Layout _layout;
  bool _built = false, _wired = false;
  engine::Dict _bag_list = engine::Dict::array();
  std::vector<std::pair<std::string, engine::Dict>> _equipped;
  std::string _filter = "all";
  std::map<std::string, CharSlot*, std::less<>> _equipment;
  std::vector<CharSlot*> _bag;
  std::map<std::string, engine::Button*, std::less<>> _tabs;
  engine::Label* _space = nullptr;
  engine::Label* _gold = nullptr;
  engine::Label* _name_line = nullptr;
  engine::RichTextLabel* _summary = nullptr;
  engine::Control* _doll_area = nullptr;
  engine::Ref<LPCCharacter> _doll;
  std::string _doll_signature;
  int _doll_builds = 0;
};

}  // namespace client
