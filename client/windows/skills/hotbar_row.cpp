/*
 * Builds the row's widgets once and keeps plain pointers to them, while the row owns them as
 * children. Presses and drops leave as the row's own signals carrying an index, and nothing here
 * edits a bar. The display changes only when `refresh` is called with the model and the tree, so
 * it must be called again after an edit or a switch.
 */
#include "client/windows/skills/hotbar_row.h"

#include "client/ui_kit/ui_kit.h"
#include "client/windows/skills/skill_icons.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"
#include "engine/ui/button_group.h"
#include "engine/ui/label.h"

namespace client {

using namespace engine;

HotbarSlot::HotbarSlot(int index) : Button("Slot" + std::to_string(index)), _index(index) {
  set_focus_mode(FocusMode::None);
  set_expand_icon(true);
}

// Accepts by shape alone: whether the skill may be placed is decided by `HotbarModel::place`.
bool HotbarSlot::_can_drop_data(Vector2, const DragData& data) const {
  return data.data.is_object() && engine::has(data.data, "skill_id");
}

void HotbarSlot::_drop_data(Vector2 local, const DragData& data) {
  if (_can_drop_data(local, data)) dropped.emit(_index, get_str(data.data, "skill_id"));
}

// An empty slot shows its key number in place of an icon; a filled one shows the icon without
// text.
void HotbarSlot::show(const std::string& id, const std::string& tip, std::shared_ptr<Texture> icon) {
  _id = id;
  set_text(id.empty() ? HotbarModel::BAR_KEYS[_index] : "");
  set_button_icon(id.empty() ? nullptr : std::move(icon));
  set_tooltip_text(tip);
}

HotbarRow::HotbarRow(bool touch) : HBoxContainer("HotbarRow"), _touch(touch) {
  add_theme_constant_override("separation", 6);
  if (!touch) {
    auto title = UiKit::label("Barra", "HeaderLabel");
    title->set_name("Title");
    title->set_tooltip_text(TIP);
    title->set_mouse_filter(MouseFilter::Stop);
    title->set_vertical_alignment(VAlignment::Center);
    add_child(std::move(title));
  }
  auto group = std::make_shared<ButtonGroup>();
  for (int i = 0; i < HotbarModel::MIN_BARS; ++i) {
    // Touch tabs have no group because `refresh` leaves just the active one visible. A press there
    // therefore emits the index of the bar already active.
    auto t = UiKit::tab(std::to_string(i + 1), touch ? nullptr : group);
    t->set_name("Tab" + std::to_string(i));
    t->set_custom_minimum_size({44, 44});
    if (touch) t->set_tooltip_text(engine::format("Barra %d (toque para trocar)", {i + 1}));
    _tabs[size_t(i)] = add_child(std::move(t));
    _tabs[size_t(i)]->pressed.connect(this, [this, i] { tab_pressed.emit(i); });
  }
  for (int i = 0; i < HotbarModel::SLOTS; ++i) {
    auto* s = add_child<HotbarSlot>(i);
    s->set_custom_minimum_size({44, touch ? 44.0f : 40.0f});
    s->pressed.connect(this, [this, i] { slot_clicked.emit(i); });
    s->dropped.connect(this, [this](const int& at, const std::string& id) { slot_dropped.emit(at, id); });
    _slots[size_t(i)] = s;
  }
  // Takes the remaining width and aligns its content to the right; `reset_holder` exposes it for
  // the caller to fill.
  _end = add_child<HBoxContainer>("End");
  _end->set_h_size_flags(SIZE_EXPAND_FILL);
  _end->set_alignment(BoxAlignment::End);
}

void HotbarRow::refresh(const HotbarModel& bars, const std::vector<SkillTreeEntry>& tree) {
  for (int i = 0; i < HotbarModel::MIN_BARS; ++i) {
    // Set without a signal, so a refresh isn't taken for a user's tab press.
    _tabs[size_t(i)]->set_pressed_no_signal(i == bars.active());
    if (_touch) _tabs[size_t(i)]->set_visible(i == bars.active());
  }
  const std::vector<std::string> ids = bars.bar(bars.active());
  for (int i = 0; i < HotbarModel::SLOTS; ++i) {
    const std::string& id = ids[size_t(i)];
    const SkillTreeEntry* s = nullptr;
    for (const SkillTreeEntry& e : tree)
      if (e.id == id) s = &e;
    // An id missing from the tree still gets an icon lookup by id, with the key number as its
    // tooltip.
    const std::string tip = s ? s->display_name() : HotbarModel::BAR_KEYS[i];
    _slots[size_t(i)]->show(id, tip, id.empty() ? nullptr : SkillIcons::get_texture(id, s ? s->icon : ""));
  }
}

}  // namespace client
