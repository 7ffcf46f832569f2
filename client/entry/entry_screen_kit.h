#pragma once
// The node work every desktop entry screen shares: the panel skeleton, the
// entry layout rules applied to nodes, the status dot and the intro.
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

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
};

// "Center/Panel/Margin/VBox" filling `screen`, the panel in the window box style.
EntryPanel build_panel(engine::Control* screen);
engine::Vector2 window_size(const engine::Node* node);
// In the tree and its window lower than 600 px.
bool is_compact(const engine::Node* node);
void error_box(engine::Label* label);
void setup_responsive_entry(engine::PanelContainer* panel, double base_width);
// Shrinks the panel on compact windows (captions hidden, placeholders from names).
void compact_pass(engine::PanelContainer* panel);
// The panel fitting, run by the screen two frames after opening: grows the
// panel to its content and, when the window is too short for it, moves the
// centring box into a full-screen vertical scroll (never twice).
void fit_panel_now(engine::PanelContainer* panel);
// Every button under `root` lower than `min_h` is raised to it.
void raise_buttons(engine::Node* root, float min_h);
// A 12 px dot at the left of `label` (placed once).
engine::ColorRect* status_dot(engine::Label* label);
void set_status(engine::Label* label, engine::ColorRect* dot, const std::string& text, engine::Color color);
void set_font_color(engine::Control* c, engine::Color color);
// Fades the screen in while the panel grows from `from_scale`.
void play_intro(engine::Control* screen, engine::Control* panel, double fade_s, double grow_s, float from_scale);
engine::LineEdit* add_field(engine::Control* box, const std::string& caption, const std::string& name, bool secret);
engine::Label* add_label(engine::Control* box, const std::string& name, const std::string& text,
                         const std::string& variation);

template <class T>
std::unique_ptr<T> named(std::unique_ptr<T> node, std::string name) {
  node->set_name(std::move(name));
  return node;
}

}  // namespace client::entry_kit
