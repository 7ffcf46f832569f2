#pragma once
// The node work every desktop entry screen shares: the panel skeleton, the
// entry layout rules applied to nodes, the status dot and the intro.
#include <memory>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/tween.h"

namespace engine {
class Node;
class Control;
class Label;
class LineEdit;
class Button;
class ColorRect;
class CenterContainer;
class PanelContainer;
class MarginContainer;
class VBoxContainer;
}  // namespace engine

namespace client::entry_kit {

struct EntryPanel {
  engine::CenterContainer* center = nullptr;
  engine::PanelContainer* panel = nullptr;
  engine::MarginContainer* margin = nullptr;
  engine::VBoxContainer* vbox = nullptr;
  // What the compact look changes, handed in by the screen as it builds
  // them; any may stay empty.
  std::vector<engine::Control*> compact_hidden;
  engine::Control* subtitle = nullptr;
  engine::VBoxContainer* fields = nullptr;
  engine::VBoxContainer* actions = nullptr;
};

// "Center/Panel/Margin/VBox" filling `screen`, the panel in the window box style.
EntryPanel build_panel(engine::Control* screen);
engine::Vector2 window_size(const engine::Node* node);
// In the tree and its window lower than 600 px.
bool is_compact(const engine::Node* node);
void error_box(engine::Label* label);
void setup_responsive_entry(engine::PanelContainer* panel, double base_width);
// Shrinks the panel on compact windows (captions hidden, placeholders from names).
void compact_pass(const EntryPanel& parts);
// The compact look whatever the window's height (a panel too tall for it).
void compact_now(const EntryPanel& parts);
// The panel fitting, run by the screen two frames after opening: grows the
// panel to its content plus `room` and, when the window is too short for
// that, moves the centring box into a full-screen vertical scroll (never
// twice), so the panel stays inside the window with a margin.
void fit_panel_now(const EntryPanel& parts, float room = 0);
// How much taller the panel's content gets with every control of `lines`
// shown (labels with two lines of text). Kept as room by fit_panel_now,
// lines that come and go later (an error, a retry button) take it up
// instead of growing the centred panel, so the fields above never jump.
float room_for(engine::PanelContainer* panel, std::initializer_list<engine::Control*> lines);
// Run each frame after the fitting: keeps the panel at its content without
// `lines` plus `room` as the rest of the content settles (a row that wraps
// once laid out), never lower than it was.
void hold_room(engine::PanelContainer* panel, float room, std::initializer_list<engine::Control*> lines);
// Every button under `root` lower than `min_h` is raised to it.
void raise_buttons(engine::Node* root, float min_h);
// A 12 px dot at the left of `label`; called once per label, the caller
// keeps the dot.
engine::ColorRect* status_dot(engine::Label* label);
void set_status(engine::Label* label, engine::ColorRect* dot, const std::string& text, engine::Color color);
void set_font_color(engine::Control* c, engine::Color color);
// Fades the screen in while the panel grows from `from_scale`; the intro's
// tween, or none when the screen is not in a tree.
engine::Ref<engine::Tween> play_intro(engine::Control* screen, engine::Control* panel, double fade_s, double grow_s,
                                      float from_scale);
engine::LineEdit* add_field(engine::Control* box, const std::string& caption, const std::string& name, bool secret);
engine::Label* add_label(engine::Control* box, const std::string& name, const std::string& text,
                         const std::string& variation);

template <class T>
std::unique_ptr<T> named(std::unique_ptr<T> node, std::string name) {
  node->set_name(std::move(name));
  return node;
}

}  // namespace client::entry_kit
