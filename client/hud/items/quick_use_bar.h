#pragma once
// Two shortcut slots on F1 and F2, each bound to an item template of the
// bag (a healing consumable, a taming item or bait, a pet food), remembered
// per hero in a small file of the user folder.
#include <array>
#include <string>

#include "client/hud/items/quick_use_model.h"
#include "engine/core/dict_value.h"
#include "engine/ui/control.h"

namespace client {

class QuickUseBar : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "QuickUseBar";
  static constexpr const char* GROUP = "quick_use_bar";
  static constexpr double PLACE_EVERY_S = 1.0;
  static constexpr const char* FRAME_IMAGE = "assets/ui/kit_v1/slot_frame.png";
  // The layout keys of F1 and F2.
  static constexpr int KEYS[2] = {0x4000003A, 0x4000003B};

  QuickUseBar();
  std::string_view get_class() const override { return "QuickUseBar"; }

  static std::string quick_kind(const engine::Dict& item) { return QuickUseModel::quick_kind(item); }
  bool assign_slot(int index, const engine::Dict& item);
  void use_slot(int index);
  void clear_slot(int index);
  void set_items(const engine::Dict& items);
  void set_hidden_by_chat(bool hidden);
  void place();

  // Readable state for the phone layouts.
  const std::array<std::string, 2>& _slots() const { return _bound; }
  int64_t _count(const std::string& template_id) const { return QuickUseModel::count(_items, template_id); }
  engine::Dict _find(const std::string& template_id) const { return QuickUseModel::find(_items, template_id); }
  const std::string& save_key() const { return _save_key; }

  void _enter_tree() override;
  void _ready() override;
  void _draw(engine::DrawList& list) override;
  void _gui_input(engine::InputEvent& event) override;
  void _unhandled_key_input(engine::InputEvent& event) override;
  bool _can_drop_data(engine::Vector2 local, const engine::DragData& data) const override;
  void _drop_data(engine::Vector2 local, const engine::DragData& data) override;

 private:
  static int slot_at(engine::Vector2 local);
  void load();
  void save();
  void notify(const std::string& text, engine::Color color);

  engine::Dict _items = engine::Dict::array();
  std::array<std::string, 2> _bound;
  std::string _save_key{QuickUseModel::DEFAULT_KEY};
  bool _hidden_by_chat = false;
};

}  // namespace client
