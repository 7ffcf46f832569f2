/*
 * Shared building blocks for the entry screens: the centred panel, its fields and labels, its fit
 * to the window, the status dot and the opening animation. build_panel() makes the node skeleton
 * whose pointers the compact and fitting functions work on. Fitting goes in steps: reserve height,
 * switch to the compact look if that is too tall, and wrap the panel in a scroll container as a
 * last resort. The nodes belong to the tree, so the pointers in EntryPanel are borrowed.
 */
#include "client/entry/entry_screen_kit.h"

#include <algorithm>
#include <vector>

#include "client/entry/entry_layout.h"
#include "client/ui_kit/hud_theme.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"

namespace client::entry_kit {

using namespace engine;

namespace {
constexpr int ENTRY_TITLE_FONT = 32;
}  // namespace

// Fills in only center, panel, margin and vbox. The subtitle, fields, actions and compact_hidden
// parts are left to the caller, and compact_now() skips those that stay empty.
EntryPanel build_panel(Control* screen) {
  EntryPanel p;
  screen->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  screen->set_theme(HudTheme::load());
  p.center = screen->add_child<CenterContainer>("Center");
  p.center->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  p.panel = p.center->add_child<PanelContainer>("Panel");
  p.panel->add_theme_stylebox_override("panel", UiKit::window_box());
  p.margin = p.panel->add_child<MarginContainer>("Margin");
  p.margin->set_margins(24, 20, 24, 20);
  p.vbox = p.margin->add_child<VBoxContainer>("VBox");
  p.vbox->add_theme_constant_override("separation", 8);
  return p;
}

Vector2 window_size(const Node* node) {
  // Lets sizing code run before the node is in the tree. is_compact() tests for the tree itself,
  // so this made-up size never decides the compact look.
  if (!node || !node->is_inside_tree()) return {1280, 720};
  return Gui::of(*node->get_tree()).viewport_rect().size;
}

bool is_compact(const Node* node) {
  return node && node->is_inside_tree() && entry_layout::is_compact_height(window_size(node).y);
}

void set_font_color(Control* c, Color color) {
  if (c) c->add_theme_color_override("font_color", color);
}

void error_box(Label* label) {
  if (!label) return;
  label->set_theme_type_variation("BodyLabel");
  set_font_color(label, Palette::NEGATIVE);
  label->set_horizontal_alignment(HAlignment::Center);
  label->set_autowrap_mode(text::Autowrap::Word);
}

void setup_responsive_entry(PanelContainer* panel, double base_width) {
  if (!panel) return;
  Vector2 min = panel->get_custom_minimum_size();
  min.x = static_cast<float>(entry_layout::responsive_min_width(window_size(panel).x, base_width));
  panel->set_custom_minimum_size(min);
}

// Applies the compact look only in a low window; compact_now() applies it whatever the window's
// height.
void compact_pass(const EntryPanel& parts) {
  if (!parts.panel || !is_compact(parts.panel)) return;
  compact_now(parts);
}

void compact_now(const EntryPanel& parts) {
  PanelContainer* panel = parts.panel;
  if (!panel) return;
  // Drops the reserved height but keeps the width. Fitting only ever raises the minimum, so an old
  // value would keep the panel tall after its content shrank.
  panel->set_custom_minimum_size({panel->get_custom_minimum_size().x, 0});
  if (!parts.margin) return;
  parts.margin->add_theme_constant_override("margin_top", entry_layout::COMPACT_MARGIN);
  parts.margin->add_theme_constant_override("margin_bottom", entry_layout::COMPACT_MARGIN);
  if (!parts.vbox) return;
  parts.vbox->add_theme_constant_override("separation", entry_layout::COMPACT_SPACING);
  for (Control* c : parts.compact_hidden)
    if (c) c->hide();
  if (parts.subtitle) parts.subtitle->add_theme_font_size_override("font_size", entry_layout::COMPACT_SUBTITLE_FONT);
  if (parts.fields) {
    parts.fields->add_theme_constant_override("separation", entry_layout::COMPACT_SPACING);
    for (Node* child : parts.fields->get_children()) {
      if (auto* edit = dynamic_cast<LineEdit*>(child)) {
        // The captions are hidden in this loop, so the placeholder has to name the field. One
        // already set is kept.
        if (edit->get_placeholder().empty()) edit->set_placeholder(entry_layout::compact_placeholder(edit->get_name()));
      } else if (auto* label = dynamic_cast<Label*>(child)) {
        label->hide();
      }
    }
  }
  if (parts.actions) parts.actions->add_theme_constant_override("separation", entry_layout::COMPACT_SPACING);
}

namespace {
// What the panel's own box adds around its content.
float frame_height(PanelContainer* panel) {
  StyleBoxPtr box = panel->get_theme_stylebox("panel");
  return box ? box->get_minimum_size().y : 0.0f;
}

// The panel's content: its first child, when that is a control.
Control* content_of(PanelContainer* panel) {
  // Callers measure this child rather than the panel, whose own custom minimum height would mask a
  // change in the content.
  return panel && panel->get_child_count() > 0 ? dynamic_cast<Control*>(panel->get_child(0)) : nullptr;
}
}  // namespace

// Finds the extra height the given lines would take if all were shown, by showing them for a
// moment and measuring twice: 300 before and 352 after gives 52. Text and visibility are restored
// before returning. List a control once: a second entry would save the sample text as the original
// and put that back.
float room_for(PanelContainer* panel, std::initializer_list<Control*> lines) {
  Control* first = content_of(panel);
  if (!first) return 0;
  struct Was {
    Control* c;
    Label* label;
    bool visible;
    std::string text;
  };
  std::vector<Was> was;
  const float before = first->get_combined_minimum_size().y;
  for (Control* c : lines) {
    if (!c) continue;
    auto* label = dynamic_cast<Label*>(c);
    was.push_back({c, label, c->is_visible(), label ? label->get_text() : std::string()});
    // Two short rows, so the room covers a message that wraps once.
    if (label) label->set_text("\u00b7\n\u00b7");
    c->show();
  }
  const float after = first->get_combined_minimum_size().y;
  for (const Was& w : was) {
    if (w.label) w.label->set_text(w.text);
    w.c->set_visible(w.visible);
  }
  return std::max(0.0f, after - before);
}

// Keeps the panel's height steady as status lines come and go. Visible lines are taken out of the
// measured height and the full room is added instead. With frame 20 and room 60, content of 340
// including a 40 px line gives 340 + 20 - 40 + 60 = 380; with the line hidden, 300 + 20 + 60 is
// 380 too.
void hold_room(PanelContainer* panel, float room, std::initializer_list<Control*> lines) {
  Control* first = content_of(panel);
  if (!first) return;
  float shown = 0;
  for (Control* c : lines) {
    if (!c || !c->is_visible()) continue;
    Control* box = c->get_parent_control();
    // A visible line also costs one gap of its box, so the separation counts with it.
    shown += c->get_combined_minimum_size().y + (box ? float(box->get_theme_constant("separation")) : 0.0f);
  }
  // Only ever taller: a line leaving (or a button hidden for the retry)
  // must not pull the fields either.
  const float want = first->get_combined_minimum_size().y + frame_height(panel) - shown + room;
  const Vector2 min = panel->get_custom_minimum_size();
  // The half pixel of slack and the rounding up keep fractional sizes from raising the minimum
  // again and again.
  if (want > min.y + 0.5f) panel->set_custom_minimum_size({min.x, std::ceil(want)});
}

// Raises the panel's minimum to its content plus any room, then makes the screen scroll if the
// window is still too low. Content 560, frame 20 and room 40 need 620, or 636 with FIT_ROOM, so a
// 630 px window gets the compact look first.
void fit_panel_now(const EntryPanel& parts, float room) {
  PanelContainer* panel = parts.panel;
  if (!panel || !panel->is_inside_tree()) return;
  if (Control* first = content_of(panel)) {
    float need = first->get_combined_minimum_size().y + (room > 0 ? frame_height(panel) + room : 0.0f);
    // Too tall for the window with its room: the compact look first, the
    // scroll only when even that does not fit.
    if (room > 0 && !is_compact(panel) && entry_layout::needs_scroll(need, window_size(panel).y)) {
      compact_now(parts);
      // Measured again because compact_now() has just changed the content's height; it also reset
      // the minimum, which is why that is read only afterwards.
      need = first->get_combined_minimum_size().y + frame_height(panel) + room;
    }
    Vector2 min = panel->get_custom_minimum_size();
    if (need > min.y) panel->set_custom_minimum_size({min.x, need});
  }
  Control* center = panel->get_parent_control();
  if (!center) return;
  Node* root = center->get_parent();
  // After wrapping, the centre's parent is the scroll container, so a repeated call stops here and
  // doesn't nest a second one.
  if (!root || dynamic_cast<ScrollContainer*>(root)) return;
  const double panel_h = panel->get_combined_minimum_size().y;
  if (!entry_layout::needs_scroll(panel_h, window_size(panel).y)) return;
  // Read before the removal, so the scroll container can take the same place among its siblings.
  const int index = center->get_index();
  // Holds the only ownership of the panel's subtree until the scroll container takes it below;
  // dropping it would destroy the panel.
  auto owned = root->remove_child(center);
  auto* scroll = root->add_child<ScrollContainer>("EntryScroll");
  root->move_child(scroll, index);
  scroll->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  center->set_anchors_preset(LayoutPreset::TopLeft);
  center->set_h_size_flags(SIZE_EXPAND_FILL);
  // Gives the scroll container a height to scroll over: a 700 px panel gets 716. The centre still
  // centres the panel within it.
  center->set_custom_minimum_size({0, static_cast<float>(entry_layout::needed_height(panel_h))});
  scroll->add_child(std::move(owned));
}

// Sets a floor only: buttons already taller keep their height, and widths stay as they are.
void raise_buttons(Node* root, float min_h) {
  if (!root) return;
  for (Button* b : root->find_children_of<Button>(true)) {
    Vector2 m = b->get_custom_minimum_size();
    if (m.y < min_h) b->set_custom_minimum_size({m.x, min_h});
  }
}

ColorRect* status_dot(Label* label) {
  if (!label) return nullptr;
  // The label shrinks to its text, centred, with room on its left for the dot.
  label->set_h_size_flags(SIZE_SHRINK_CENTER);
  auto room = std::make_shared<StyleBoxEmpty>();
  // 12 px for the dot and 6 px between it and the text.
  room->set_content_margin(SIDE_LEFT, 18);
  label->add_theme_stylebox_override("normal", room);
  auto* dot = label->add_child<ColorRect>("StatusDot");
  dot->set_size({12, 12});
  dot->set_mouse_filter(MouseFilter::Ignore);
  // KeepSize preserves the 12x12 set above, so the size has to come first.
  dot->set_anchors_and_offsets_preset(LayoutPreset::CenterLeft, LayoutPresetMode::KeepSize);
  return dot;
}

void set_status(Label* label, ColorRect* dot, const std::string& text, Color color) {
  if (!label) return;
  // Called every frame: only a change may touch the nodes, or the screen
  // lays out and draws again each frame for nothing.
  if (label->get_text() != text) label->set_text(text);
  if (!(label->get_theme_color("font_color") == color))
    set_font_color(label, color);
  if (dot && !(dot->get_color() == color)) dot->set_color(color);
}

// Fades the screen in while the panel grows from from_scale to full size, each over its own
// duration. Returns an empty Ref when there is nothing to animate or no tree to run in.
Ref<Tween> play_intro(Control* screen, Control* panel, double fade_s, double grow_s, float from_scale) {
  if (!screen || !panel || !screen->is_inside_tree()) return {};
  // The steps run on later frames, when a node may be gone, so they hold Refs and test them before
  // use.
  Ref<Control> s(screen), p(panel);
  // Made transparent at once, so the screen can't flash at full opacity before the first step.
  screen->set_modulate(Color(1, 1, 1, 0));
  auto tw = screen->create_tween();
  tw->set_parallel(true);
  tw->tween_value<double>([s](const double& a) { if (s) s->set_modulate(Color(1, 1, 1, static_cast<float>(a))); },
                          0.0, 1.0, fade_s)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
  tw->tween_value<double>(
        [p](const double& k) {
          if (!p) return;
          // Set again at each step, since layout may still change the panel's size; a stale pivot
          // would make it grow off-centre.
          p->set_pivot_offset({p->get_size().x * 0.5f, p->get_size().y * 0.5f});
          p->set_scale({static_cast<float>(k), static_cast<float>(k)});
        },
        from_scale, 1.0, grow_s)
      .set_trans(Trans::QUAD)
      .set_ease(Ease::OUT);
  return tw;
}

// With a caption, the name must end in a four-letter suffix such as "Edit": "UsernameEdit" gets a
// label named "UsernameCaption". When the box is the panel's fields box, compact_now() hides that
// label.
LineEdit* add_field(Control* box, const std::string& caption, const std::string& name, bool secret) {
  if (!caption.empty()) add_label(box, name.substr(0, name.size() - 4) + "Caption", caption, "SmallLabel");
  auto* edit = box->add_child<LineEdit>(name);
  edit->set_secret(secret);
  edit->set_custom_minimum_size({0, 44});
  return edit;
}

Label* add_label(Control* box, const std::string& name, const std::string& text, const std::string& variation) {
  auto* l = box->add_child<Label>(name, text);
  if (!variation.empty()) l->set_theme_type_variation(variation);
  // The theme's title look is sized for window title bars; an entry screen's title is its headline.
  if (variation == "TitleLabel") l->add_theme_font_size_override("font_size", ENTRY_TITLE_FONT);
  return l;
}

}  // namespace client::entry_kit
