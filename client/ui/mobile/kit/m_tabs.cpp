/*
 * Builds a row, column or flow of toggle buttons from a list of items and turns their presses into
 * signals. A change of kind, items or lock goes through _rebuild, which drops the old buttons and
 * makes new ones, with _buttons[i] standing for _items[i]. For one-of-many kinds the choice lives
 * in _active and survives a rebuild; for chips it lives only in the buttons' pressed state, so it
 * must be saved and restored around one. Setting a choice from code stays silent unless set_active
 * is asked to emit.
 */
#include "client/ui/mobile/kit/m_tabs.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/mobile/kit/touch_area.h"
#include "engine/core/log.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using engine::Control;
using engine::MouseFilter;

namespace {

// An item button: a toggle with the kit's enlarged touch area.
class TabButton : public engine::Button {
 public:
  explicit TabButton(std::string text) : engine::Button("Tab", std::move(text)) {
    set_toggle_mode(true);
    set_focus_mode(engine::FocusMode::All);
  }
  // Picking and the reported area share one rectangle, so they cannot disagree about where the
  // button ends.
  bool _has_point(engine::Vector2 local) const override { return _point_area().has_point(local); }
  engine::Rect2 _point_area() const override { return touch_area::grown(get_size()); }
  // The badge or count at the right end: the text keeps clear of it.
  void set_corner(Control* c) {
    _corner = c;
    // The corner takes width from the text through _reserved_right, so both the minimum size and
    // the drawn text may change.
    update_minimum_size();
    queue_redraw();
  }

 protected:
  float _reserved_right() const override {
    // Measured on each call, so the reserve follows the corner's current minimum width plus a
    // SPACE_1 gap; without a corner nothing is reserved.
    return _corner ? _corner->get_combined_minimum_size().x + T::SPACE_1 : 0;
  }
  void _resized() override {
    engine::Button::_resized();
    // The grown touch area is computed from the size, so it has to be announced as changed after a
    // resize.
    _pick_area_changed();
  }

 private:
  Control* _corner = nullptr;
};

// Sets the single gap of the boxes and the two gaps of the chip flow, so _rebuild need not know
// which kind of holder it made.
void set_separation(Control& c, int s) {
  c.add_theme_constant_override("separation", s);
  c.add_theme_constant_override("h_separation", s);
  c.add_theme_constant_override("v_separation", s);
}

}  // namespace

MTabs::MTabs(Kind kind) : engine::Container("MTabs"), _kind(kind) {
  ensure_kit_classes();
  _rebuild();
}

void MTabs::set_kind(Kind k) {
  _kind = k;
  _rebuild();
}

// _active is stored unchecked; _rebuild presses a button only if the index is in range, so -1
// shows none. Chips that were on are not carried over to the new items.
void MTabs::set_items(const std::vector<engine::Dict>& items, int active) {
  _items = TabsModel::items_of(items);
  _active = active;
  _rebuild();
}

void MTabs::set_active(int index, bool emit) {
  // Besides the model's rule, the index must have a built button, as it is used directly on
  // _buttons below.
  if (!TabsModel::can_activate(_kind, _items, index) || size_t(index) >= _buttons.size()) return;
  _active = index;
  // The new button goes on before the others go off, so one stays pressed throughout. The silent
  // setter keeps the buttons from emitting; with emit true, changed is sent even if the index was
  // already active.
  _buttons[size_t(index)]->set_pressed_no_signal(true);
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (int(i) != index) _buttons[i]->set_pressed_no_signal(false);
  if (emit) changed.emit(index);
}

void MTabs::set_chip(int index, bool on) {
  if (_kind != Kind::CHIPS || index < 0 || size_t(index) >= _buttons.size()) return;
  _buttons[size_t(index)]->set_pressed_no_signal(on);
}

// Reads the buttons, not a stored list, so it works for the other kinds too and then gives the one
// pressed item, if there is one.
std::vector<int32_t> MTabs::get_selected_chips() const {
  std::vector<int32_t> on;
  for (size_t i = 0; i < _buttons.size(); ++i)
    if (_buttons[i]->is_pressed()) on.push_back(int32_t(i));
  return on;
}

void MTabs::set_locked(int index, bool locked) {
  if (index < 0 || size_t(index) >= _items.size()) return;
  _items[size_t(index)].locked = locked;
  // Must be read before _rebuild, which throws away the buttons holding this state. With chips 0
  // and 2 on, the list is {0, 2} and both are set again afterwards, without toggled_chip.
  const std::vector<int32_t> was_on = get_selected_chips();
  _rebuild();
  if (_kind == Kind::CHIPS)
    for (int32_t i : was_on) set_chip(i, true);
}

void MTabs::_rebuild() {
  if (_content) {
    // A press handler may be running on one of the old buttons.
    if (is_inside_tree()) {
      // Hidden at once, because the deferred free leaves the old content in place for a while
      // beside the new.
      _content->set_visible(false);
      _content->queue_free();
    } else {
      remove_child(_content);
    }
  }
  _content = nullptr;
  _buttons.clear();
  // A new group for each build keeps the outgoing buttons, which may still exist, from counting as
  // rivals of the new ones.
  _group = std::make_shared<engine::ButtonGroup>();

  const TabsModel::Layout lay = TabsModel::layout(_kind);
  if (auto w = TabsModel::warning(_kind, _items.size())) engine::log_warning(*w);
  set_custom_minimum_size({float(lay.min_width), 0});

  Control* holder = nullptr;
  switch (_kind) {
    case Kind::RAIL: {
      auto* box = add_child<engine::VBoxContainer>("Rail");
      _content = holder = box;
      break;
    }
    case Kind::SEGMENTED: {
      auto* frame = add_child<engine::PanelContainer>("Segments");
      frame->set_theme_type_variation("MSegmentFrame");
      // _content is the outer control to remove at the next rebuild, while holder is the inner one
      // that receives the buttons. They differ for segments and tabs and are the same for the rail
      // and chips.
      _content = frame;
      holder = frame->add_child<engine::HBoxContainer>("Row");
      break;
    }
    case Kind::TABS: {
      auto* scroll = add_child<engine::ScrollContainer>("Tabs");
      scroll->set_horizontal_scroll_mode(engine::ScrollMode::NeverShow);
      scroll->set_vertical_scroll_mode(engine::ScrollMode::Disabled);
      scroll->set_custom_minimum_size({0, float(T::TOUCH_MIN)});
      _content = scroll;
      holder = scroll->add_child<engine::HBoxContainer>("Row");
      break;
    }
    case Kind::CHIPS: {
      auto* flow = add_child<engine::HFlowContainer>("Chips");
      _content = holder = flow;
      break;
    }
  }
  set_separation(*holder, lay.spacing);

  for (size_t i = 0; i < _items.size(); ++i) {
    const TabsModel::Item& item = _items[i];
    auto* b = holder->add_child<TabButton>(item.text);
    b->set_theme_type_variation(lay.look);
    b->set_disabled(item.locked);
    b->set_tooltip_text(item.hint);
    b->set_custom_minimum_size({0, float(TabsModel::item_height(_kind, item))});
    if (_kind == Kind::RAIL) b->set_text_alignment(engine::HAlignment::Left);
    if (_kind == Kind::SEGMENTED) b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    if (_kind != Kind::RAIL) b->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // Copied into the handlers below. It stays valid because new items always come with new
    // buttons.
    const int index = int(i);
    if (lay.one_of_many) {
      b->set_button_group(_group);
      b->pressed.connect(this, [this, index] {
        // Stored before the signal goes out, so a listener that calls active() already sees the
        // new choice.
        _active = index;
        changed.emit(index);
      });
    } else {
      // Chips report each change with its new state and leave _active alone.
      b->toggled.connect(this, [this, index](bool on) { toggled_chip.emit(index, on); });
    }
    if (Control* corner = _add_corner(*b, item)) b->set_corner(corner);
    if (TabsModel::hint_line(_kind, item)) _add_hint_line(*b, item);
    _buttons.push_back(b);
  }
  // Restores the choice silently, so a rebuild does not look like a user's selection.
  if (lay.one_of_many && _active >= 0 && size_t(_active) < _buttons.size())
    _buttons[size_t(_active)]->set_pressed_no_signal(true);
}

engine::Control* MTabs::_add_corner(engine::Button& b, const TabsModel::Item& item) {
  const TabsModel::Corner corner = TabsModel::corner(_kind, item);
  if (corner == TabsModel::Corner::NONE) return nullptr;
  Control* c = nullptr;
  if (corner == TabsModel::Corner::BADGE) {
    auto* pill = b.add_child<engine::PanelContainer>("Badge");
    pill->set_theme_type_variation("MBadge");
    auto* text = pill->add_child<engine::Label>("Text", item.badge);
    text->set_theme_type_variation("MBadgeText");
    text->set_mouse_filter(MouseFilter::Ignore);
    text->set_horizontal_alignment(engine::HAlignment::Center);
    c = pill;
  } else {
    auto* count = b.add_child<engine::Label>("Count", item.count);
    count->set_theme_type_variation("MMicro");
    count->add_theme_color_override("font_color", T::TEXT_200);
    c = count;
  }
  c->set_mouse_filter(MouseFilter::Ignore);
  // At the right end, centred, growing to the left.
  c->set_anchor(engine::SIDE_LEFT, 1);
  c->set_anchor(engine::SIDE_RIGHT, 1);
  c->set_anchor(engine::SIDE_TOP, 0.5f);
  c->set_anchor(engine::SIDE_BOTTOM, 0.5f);
  c->set_h_grow_direction(engine::GrowDirection::Begin);
  c->set_v_grow_direction(engine::GrowDirection::Both);
  c->set_offset(engine::SIDE_LEFT, -T::SPACE_2);
  c->set_offset(engine::SIDE_RIGHT, -T::SPACE_2);
  c->set_offset(engine::SIDE_TOP, 0);
  c->set_offset(engine::SIDE_BOTTOM, 0);
  return c;
}

void MTabs::_add_hint_line(engine::Button& b, const TabsModel::Item& item) {
  // Makes the button's own caption transparent, as the Name label below draws the same text above
  // the hint. Only the disabled colour is overridden, so this relies on the button being disabled.
  b.add_theme_color_override("font_disabled_color", engine::Color(0, 0, 0, 0));
  auto* margin = b.add_child<engine::MarginContainer>("HintLine");
  margin->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  margin->set_margin_all(T::SPACE_2);
  margin->set_mouse_filter(MouseFilter::Ignore);
  auto* col = margin->add_child<engine::VBoxContainer>("Lines");
  col->add_theme_constant_override("separation", 0);
  col->set_alignment(engine::BoxAlignment::Center);
  col->set_mouse_filter(MouseFilter::Ignore);
  auto* name = col->add_child<engine::Label>("Name", item.text);
  name->set_theme_type_variation("MBodyStrong");
  auto* hint = col->add_child<engine::Label>("Hint", item.hint);
  hint->set_theme_type_variation("MMicro");
  // A long hint is cut with an ellipsis instead of running past the button.
  hint->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  hint->set_clip_text(true);
  for (engine::Label* l : {name, hint}) {
    l->add_theme_color_override("font_color", T::TEXT_300);
    l->set_mouse_filter(MouseFilter::Ignore);
  }
}

}  // namespace client
