/*
 * Builds the player popup and announces the chosen entry as a signal. Showing it stores the player
 * in the model, copies the model's texts and trade state into the widgets, then opens the popup at
 * a position kept on screen. A press goes back through the model, which decides whether there is a
 * request to send.
 */
#include "client/windows/player/player_context_menu.h"

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/h_separator.h"

namespace client {

using namespace engine;
using player_menu::Entry;

// Building in the constructor means the labels and buttons exist before the popup enters a tree,
// so show_at can fill them at once.
PlayerContextMenu::PlayerContextMenu() : Popup(NODE_NAME) { _build(); }

void PlayerContextMenu::_ready() {
  Popup::_ready();
  set_theme(HudTheme::get());
}

void PlayerContextMenu::_build() {
  set_custom_minimum_size(player_menu::MENU_SIZE);
  set_size(player_menu::MENU_SIZE);
  auto* panel = add_child<PanelContainer>("Panel");
  panel->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  panel->add_theme_stylebox_override("panel", UiKit::window_box());
  auto* margin = panel->add_child<MarginContainer>("Margin");
  for (const char* side : {"margin_left", "margin_right", "margin_top", "margin_bottom"})
    margin->add_theme_constant_override(side, 8);
  auto* box = margin->add_child<VBoxContainer>("VBox");
  box->add_theme_constant_override("separation", 4);
  _name = box->add_child(UiKit::label("", "HeaderLabel"));
  _name->set_name("Name");
  _name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _info = box->add_child(UiKit::label("", "BodyLabel"));
  _info->set_name("Info");
  _info->add_theme_color_override("font_color", Palette::TEXT_DIM);
  box->add_child(HudWidgets::hsep());
  // The buttons are stored in this order and entry_button indexes them by enum value, so ENTRIES
  // must follow the enum's order: Trade has value 4 and is the fifth button.
  for (Entry e : player_menu::ENTRIES) {
    // Seven entries and two lines within the menu's fixed 248 × 440.
    auto b = UiKit::button(player_menu::caption(e), e == Entry::Close ? "DangerButton" : "PrimaryButton", 36);
    b->set_clip_text(true);
    b->add_theme_font_size_override("font_size", 14);
    b->set_focus_mode(FocusMode::None);
    // The box takes ownership of the button; the pointer kept in _buttons does not own it.
    Button* button = box->add_child(std::move(b));
    // The entry is captured by value, since the loop variable is gone by the time the button is
    // pressed.
    button->pressed.connect(this, [this, e] { choose(e); });
    _buttons.push_back(button);
  }
}

void PlayerContextMenu::show_for_player(const std::string& username, const std::string& char_name,
                                        const std::string& char_class, int level, bool near) {
  // Outside a scene tree there is no pointer to ask, so the menu goes to the origin.
  Vector2 at = get_tree() ? Gui::of(*get_tree()).pointer_position() : Vector2{};
  show_at(at, username, char_name, char_class, level, near);
}

void PlayerContextMenu::show_at(Vector2 at, const std::string& username, const std::string& char_name,
                                const std::string& char_class, int level, bool near) {
  _model.show(username, char_name, char_class, level, near);
  _name->set_text(_model.name_line());
  _info->set_text(_model.info_line());
  // The button is shared by successive players, so its state and tooltip are set at every showing.
  Button* trade = entry_button(Entry::Trade);
  trade->set_disabled(!_model.trade_enabled());
  trade->set_tooltip_text(_model.trade_tooltip());
  // The fixed size stands in for the viewport when the menu is outside a tree.
  const Vector2 screen = get_tree() ? Gui::of(*get_tree()).viewport_rect().size : Vector2{1280, 720};
  popup(Rect2(player_menu::place(at, screen), player_menu::MENU_SIZE));
}

void PlayerContextMenu::choose(Entry e) {
  std::optional<player_menu::Choice> c = _model.choose(e);
  // Close yields no choice, so it must hide the popup before the return below. A refused trade
  // also yields none, but leaves the menu open.
  if (e == Entry::Close) hide_popup();
  if (!c) return;
  // The popup is hidden before the signal goes out; the choice holds its own copies of the names.
  hide_popup();
  switch (e) {
    case Entry::Inspect: inspect_requested.emit(c->username); break;
    // Only the private message also carries the character name; the other requests need just the
    // user name.
    case Entry::Message: pm_requested.emit(c->username, c->char_name); break;
    case Entry::Party: party_invite_requested.emit(c->username); break;
    case Entry::Friend: friend_add_requested.emit(c->username); break;
    case Entry::Trade: trade_requested.emit(c->username); break;
    case Entry::Guild: guild_invite_requested.emit(c->username); break;
    case Entry::Close: break;
  }
}

}  // namespace client
