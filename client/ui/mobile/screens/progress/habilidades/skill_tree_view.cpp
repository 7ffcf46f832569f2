/*
 * Shows one branch of the skill tree at a time and emits the id of a tapped skill. New data, a
 * chip tap or a changed column count all lead to _redraw(), which recomputes branches and
 * placement, then rebuilds chips, labels and nodes over the canvas. Changing the selection alone
 * goes through the slot map without a rebuild. The slot and chip pointers belong to the latest
 * redraw and must not be kept across one.
 */
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_view.h"

#include <algorithm>
#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/windows/skills/skill_icons.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/render/draw_list.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Vector2;
using L = SkillTreeLayout;
using T = UITokens;

namespace {

engine::Color tone_color(L::Tone t) {
  switch (t) {
    case L::Tone::SUCCESS: return T::SUCCESS;
    case L::Tone::GOLD: return T::GOLD_500;
    case L::Tone::MUTED: break;
  }
  // Reached by MUTED, and also gives a colour for a value outside the enum.
  return T::TEXT_300;
}

}  // namespace

// The rows' stripes, the gutter line and the arrows, under the nodes.
class SkillTreeCanvas : public engine::Control {
 public:
  SkillTreeCanvas() : engine::Control("Canvas") { set_mouse_filter(engine::MouseFilter::Pass); }
  std::string_view get_class() const override { return "SkillTreeCanvas"; }
  // Arrow points are in the canvas's own coordinates, the same ones the node children are
  // positioned in, so lines and nodes scroll together.
  void set_geometry(int rows, std::vector<SkillTreeArrow> arrows) {
    _rows = rows;
    _arrows = std::move(arrows);
    queue_redraw();
  }

 protected:
  void _draw(engine::DrawList& list) override {
    const float w = get_size().x, h = get_size().y;
    // Stripes fall on rows 0, 2, 4 and so on. They are drawn first so that the gutter line and the
    // arrows lie over them.
    for (int r = 0; r < _rows; r += 2)
      list.draw_rect({{0, float(r * L::CELL_H)}, {w, float(L::CELL_H)}}, T::SURFACE_200.with_alpha(0.7f));
    list.draw_rect({{float(L::GUTTER), 0}, {1, h}}, T::BORDER_200);
    for (const SkillTreeArrow& a : _arrows) {
      const engine::Color c = a.lit ? T::GOLD_500 : T::BORDER_300;
      list.draw_polyline(a.line, c, float(L::LINE_W));
      list.draw_colored_polygon({a.tip, a.base_l, a.base_r}, c);
    }
  }

 private:
  int _rows = 0;
  std::vector<SkillTreeArrow> _arrows;
};

SkillTreeView::SkillTreeView() : engine::VBoxContainer("SkillTreeView") {
  add_theme_constant_override("separation", T::SPACE_1);
  _chips = add_child<engine::HFlowContainer>("Chips");
  _chips->add_theme_constant_override("h_separation", T::SPACE_1);
  _chips->add_theme_constant_override("v_separation", T::SPACE_1);
  _chips->set_visible(false);
  _info = add_child<engine::Label>("Info");
  _info->set_theme_type_variation("MLabel");
  _info->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  _info->set_clip_text(true);
  _info->set_visible(false);
  _scroll = add_child<engine::ScrollContainer>("Scroll");
  _scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  _scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _canvas = _scroll->add_child<SkillTreeCanvas>();
  _scroll->resized.connect(this, [this] { _measure_resize(); });
}

// Width matters here just through the column count: going from 400 to 420 keeps 4 columns and
// rebuilds nothing. When the count changes, the scroll offset is put back after the rebuild.
void SkillTreeView::_measure_resize() {
  const int cols = L::columns_for(_scroll->get_size().x, _cols);
  if (cols == _cols) return;
  _cols = cols;
  if (!_skills.empty()) {
    const int keep = _scroll->get_v_scroll();
    _redraw();
    _scroll->set_v_scroll(keep);
  }
}

// Keeps the branch index and scroll offset, so a data update does not throw the player back to the
// top. The index is clamped in _redraw() if there are now fewer branches.
void SkillTreeView::set_data(std::vector<SkillTreeEntry> skills, std::vector<SubclassRecord> subclasses,
                             std::string current, std::string selected) {
  _skills = std::move(skills);
  _subs = std::move(subclasses);
  _current = std::move(current);
  _selected = std::move(selected);
  const int keep = _scroll->get_v_scroll();
  _redraw();
  _scroll->set_v_scroll(keep);
}

void SkillTreeView::show_branch(int i) {
  _branch = i;
  _redraw();
  _scroll->set_v_scroll(0);
}

// Slots exist for the shown branch alone; _selected remembers the id so that a later redraw of
// another branch can mark it.
void SkillTreeView::set_selected(const std::string& id) {
  _selected = id;
  for (auto& [sid, slot] : _slots) slot->set_selected(sid == id);
}

MSlot* SkillTreeView::slot_of(const std::string& id) const {
  auto it = _slots.find(id);
  return it == _slots.end() ? nullptr : it->second;
}

void SkillTreeView::_redraw() {
  ++_redraws;
  _cols = L::columns_for(_scroll->get_size().x, _cols);
  // Freed later rather than at once: a tap on a slot or chip can lead here while that control is
  // still emitting its signal. The maps of raw pointers are cleared in the same pass so that they
  // do not refer to the outgoing controls.
  engine::free_children_later(*_canvas);
  _slots.clear();
  _branches = L::branches(_skills, _subs, _current);
  // The upper bound is at least 0, because branches() always returns the class branch.
  _branch = std::clamp(_branch, 0, int(_branches.size()) - 1);

  engine::free_children_later(*_chips);
  _chip_buttons.clear();
  _chips->set_visible(_branches.size() > 1);
  if (_branches.size() > 1)
    for (int i = 0; i < int(_branches.size()); ++i) {
      auto* b = _chips->add_child<MButton>(_branches[i].title,
                                           i == _branch ? MButton::Variant::PRIMARY : MButton::Variant::SECONDARY,
                                           MButton::Height::SM);
      // The captured index stays right because the chips are rebuilt together with _branches.
      b->pressed.connect(this, [this, i] { show_branch(i); });
      _chip_buttons.push_back(b);
    }
  const SkillTreeBranch& br = _branches[size_t(_branch)];
  const std::string info = L::info_line(br);
  _info->set_text(info);
  _info->set_visible(!info.empty());

  _placement = L::place(br.skills, _cols);
  // The scroll area takes its content size from this minimum; the nodes are placed by hand and do
  // not size the canvas.
  _canvas->set_custom_minimum_size(L::min_size(_cols, _placement.rows()));
  _canvas->set_geometry(_placement.rows(), L::arrows(br.skills, _placement));
  for (int r = 0; r < _placement.rows(); ++r) {
    if (!L::labelled(_placement, r)) continue;
    auto* label = _canvas->add_child<engine::Label>(engine::format("Level%d", {r}));
    label->set_theme_type_variation("MSection");
    label->set_text(engine::format("Nv %d", {_placement.row_levels[size_t(r)]}));
    label->set_position({float(L::INSET), float(r * L::CELL_H + L::INSET)});
    label->set_mouse_filter(engine::MouseFilter::Ignore);
  }
  for (const SkillTreePlaced& n : _placement.nodes) {
    const SkillTreeEntry& s = br.skills[size_t(n.skill)];
    auto* node = _canvas->add_child<engine::Control>("Node_" + s.id);
    node->set_mouse_filter(engine::MouseFilter::Pass);
    node->set_position(L::node_pos(n.col, n.row));
    node->set_size({float(L::NODE), float(L::NODE)});
    // Fades the whole node, so the icon, name and status dim together.
    if (L::dimmed(s)) node->set_modulate(engine::Color(1, 1, 1, T::OPACITY_DISABLED));
    auto* slot = node->add_child<MSlot>();
    const float side = float(slot->side());
    // Centres the slot and stacks the texts under it. With a side of 40 the slot starts at x 16,
    // the name at y 42 and the status at y 54, ending at 66, which is STATUS_FOOT, where arrows
    // leave.
    slot->set_position({(L::NODE - side) / 2, 0});
    slot->set_size({side, side});
    slot->set_icon(SkillIcons::get_texture(s.id, s.icon));
    slot->set_selected(s.id == _selected);
    slot->set_tooltip_text(s.name.empty() ? s.id : s.name);
    // The id is captured by value because `s` refers into _branches, which the next redraw
    // replaces.
    slot->pressed.connect(this, [this, id = s.id] { skill_pressed.emit(id); });
    _slots[s.id] = slot;
    auto* name = node->add_child<engine::Label>("Name");
    name->set_theme_type_variation("MMicro");
    name->set_text(s.name.empty() ? s.id : s.name);
    name->set_horizontal_alignment(engine::HAlignment::Center);
    name->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
    name->set_clip_text(true);
    name->set_mouse_filter(engine::MouseFilter::Ignore);
    name->set_position({0, side + 2});
    name->set_size({float(L::NODE), 14});
    auto* status = node->add_child<engine::Label>("Status");
    status->set_theme_type_variation("MMicro");
    status->set_text(L::status_text(s));
    status->add_theme_color_override("font_color", tone_color(L::status_tone(s)));
    status->set_horizontal_alignment(engine::HAlignment::Center);
    status->set_mouse_filter(engine::MouseFilter::Ignore);
    status->set_position({0, side + 2 + 12});
    status->set_size({float(L::NODE), 12});
  }
}

}  // namespace client
