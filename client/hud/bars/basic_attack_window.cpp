/*
 * Shows the offered styles as a column of buttons, built anew from each list. Lists come in
 * through the network client's signal, wired in _ready, and set_data turns one into the info text
 * and the buttons. A press sends a request and leaves the window as it is, so the marked choice
 * comes from list data alone. Opening the window asks for a fresh list and meanwhile shows the
 * last one kept in _list.
 */
#include "client/hud/bars/basic_attack_window.h"

#include "client/faces/skill_icon_source.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace client {
// Looked up afresh on each call, and null when neither service yields a client, so the callers
// here test it before use.
NetworkClient* BasicAttackWindow::network() {
  NetworkClient* net = engine::services::get<NetworkClient>();
  if (!net)
    if (auto* auth = engine::services::get<AuthManager>()) net = auth->network();
  return net;
}

BasicAttackWindow::BasicAttackWindow() : DraggableWindow("BasicAttackWindow") { add_to_group(GROUP); }

void BasicAttackWindow::_ready() {
  can_minimize = false;
  can_resize = false;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size({SIZE.x, 0});  // the height follows the list
  set_size(SIZE);
  WindowBody body = HudWidgets::window_body(this, BasicAttackModel::TITLE);
  auto info = HudWidgets::label("", "SmallLabel");
  info->set_autowrap_mode(engine::text::Autowrap::Word);
  info->add_theme_color_override("font_color", Palette::TEXT_DIM);
  info->set_name("Info");
  _info = body.body->add_child(std::move(info));
  _column = body.body->add_child<engine::VBoxContainer>("Styles");
  _column->add_theme_constant_override("separation", 6);
  DraggableWindow::_ready();
  set_visible(false);
  if (NetworkClient* net = network())
    net->basic_attack_list_received.connect(this, [this](const engine::Dict& m) { set_data(m); });
  // Draws a list that set_data was given before the column existed; if there was none, _list is
  // still an empty object.
  set_data(_list);
}

void BasicAttackWindow::open() {
  if (NetworkClient* net = network()) net->send_basic_attack_request();
  DraggableWindow::open();
}

void BasicAttackWindow::set_data(const engine::Dict& list) {
  // Anything but an object counts as an empty list. The conditional makes its own copy before the
  // assignment, so _ready can pass _list itself.
  _list = list.is_object() ? list : engine::Dict::object();
  if (!_column) return;
  for (engine::Button* b : _buttons) b->free();
  _buttons.clear();
  _info->set_text(BasicAttackModel::info_text(_list));
  for (const BasicAttackModel::Button& spec : BasicAttackModel::buttons(_list)) {
    auto b = UiKit::button(spec.text, spec.variation, 40);
    b->set_tooltip_text(spec.tooltip);
    b->set_text_alignment(engine::HAlignment::Left);
    b->set_icon_alignment(engine::HAlignment::Left);
    b->set_icon_max_width(28);
    if (!spec.icon_skill.empty())
      b->set_button_icon(skill_icons::texture(spec.icon_skill));
    const engine::Color c = spec.chosen ? Palette::GOLD_BRIGHT : Palette::element_color(spec.color_element);
    b->add_theme_color_override("font_color", c);
    b->add_theme_color_override("font_hover_color", c);
    // The id is captured by value because spec is a loop variable, gone by the time of a press.
    // The client is looked up at the press, so one that appeared later is found too.
    b->pressed.connect(this, [id = spec.id] {
      if (NetworkClient* net = network()) net->send_set_basic_attack(id);
    });
    _buttons.push_back(_column->add_child(std::move(b)));
  }
  // Two frames on, once the buttons are laid out: the height of the content.
  _fit = engine::wait_frames(this, 2, [this] { HudWidgets::fit_height(this); });
}

}  // namespace client
