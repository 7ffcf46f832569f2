/*
 * Builds the controls of the crafting pages: a builder that takes a parent attaches the new
 * control to it and returns a pointer for further setup, with the look coming from HudWidgets,
 * UiKit or theme overrides. clear frees a container's children, after which pointers to them must
 * not be used.
 */
#include "client/windows/crafting/craft_widgets.h"

#include "client/hud/item_icons.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/crafting/craft_records.h"
#include "engine/core/input_event.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client::craft_widgets {

using namespace engine;

Label* text(Control* parent, const std::string& t, Color c, const char* variation, bool wrap,
            const std::string& name) {
  auto* l = parent->add_child(HudWidgets::label(t, variation));
  l->add_theme_color_override("font_color", c);
  // Wrapping goes together with the expand flag below: the lines break at the width the container
  // hands out.
  if (wrap) l->set_autowrap_mode(text::Autowrap::WordSmart);
  if (wrap) l->set_h_size_flags(SIZE_EXPAND_FILL);
  if (!name.empty()) l->set_name(name);
  return l;
}

// Keeps the label on one line: it takes the width left over, and a longer text is cut there with
// an ellipsis.
Label* cut_text(Control* parent, const std::string& t, Color c, const char* variation) {
  Label* l = text(parent, t, c, variation);
  l->set_text_overrun_behavior(TextOverrun::Ellipsis);
  l->set_clip_text(true);
  l->set_h_size_flags(SIZE_EXPAND_FILL);
  return l;
}

Button* button(Control* parent, const std::string& t, const char* kind, float h, const std::string& name) {
  auto* b = parent->add_child(UiKit::button(t, kind, h));
  if (!name.empty()) b->set_name(name);
  return b;
}

TextureRect* icon(Control* parent, const std::shared_ptr<Texture>& tex, float size) {
  return parent->add_child(UiKit::icon(tex, size));
}

// Looks the icon up from a template alone: the item dictionary holds just the two id fields, both
// set to the template's id.
std::shared_ptr<Texture> item_icon(const std::string& template_id) {
  Dict d = Dict::object();
  d["id"] = template_id;
  d["templateId"] = template_id;
  return item_icons::for_item(d);
}

// An empty path gives null without trying a load.
std::shared_ptr<Texture> craft_icon(const std::string& path) {
  return path.empty() ? nullptr : item_icons::load(path);
}

ProgressBar* xp_bar(Control* parent, const CraftXpBar& b, float h, const std::string& tooltip) {
  auto* bar = parent->add_child(HudWidgets::bar("XPBar", h));
  bar->set_max(double(b.max));
  bar->set_value(double(b.value));
  if (!tooltip.empty()) bar->set_tooltip_text(tooltip);
  return bar;
}

void clear(Control* c) {
  if (c) c->free_children();
}

// A press on a card (mouse or finger) runs `fn`.
void on_press(Node* owner, Control* card, std::function<void()> fn) {
  // Stop makes the card take the mouse events itself, which the handler below depends on.
  card->set_mouse_filter(MouseFilter::Stop);
  card->set_default_cursor_shape(CursorShape::PointingHand);
  card->gui_input.connect(owner, [fn = std::move(fn)](const InputEvent& e) {
    // Acts when the button or finger goes down, not when it is released.
    if (e.is_mouse_press(MOUSE_LEFT) || (e.type == InputType::Touch && e.pressed)) fn();
  });
}

// Returns the inner row, not the panel: content is added to the row, while `name`, when given,
// goes to the panel and the row stays "Row".
HBoxContainer* card(Control* parent, bool selected, float min_h, const std::string& name) {
  auto* p = parent->add_child(UiKit::slot_panel({0, min_h}, selected));
  p->set_h_size_flags(SIZE_EXPAND_FILL);
  if (!name.empty()) p->set_name(name);
  auto* row = p->add_child<HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 8);
  row->set_mouse_filter(MouseFilter::Pass);
  return row;
}

VBoxContainer* column(Control* parent, const std::string& name, float min_w) {
  auto* v = parent->add_child<VBoxContainer>(name);
  v->add_theme_constant_override("separation", 6);
  if (min_w > 0) v->set_custom_minimum_size({min_w, 0});
  return v;
}

ScrollContainer* scroller(Control* parent, const std::string& name, float min_w, bool expand) {
  auto* s = parent->add_child<ScrollContainer>(name);
  // With sideways scrolling off, the content has to fit the width, which `min_w` and `expand`
  // control.
  s->set_horizontal_scroll_mode(ScrollMode::Disabled);
  s->set_v_size_flags(SIZE_EXPAND_FILL);
  if (min_w > 0) s->set_custom_minimum_size({min_w, 0});
  if (expand) s->set_h_size_flags(SIZE_EXPAND_FILL);
  return s;
}

}  // namespace client::craft_widgets
