/*
 * Builds the friends and party window once, then redraws its cards from live data. Tab presses,
 * signals from the two faces and opening the window all end in refresh(), which drops the cards
 * and makes new ones from the records that friends_panel_model shapes. Presses that alter the
 * friend list or the party go the other way, as requests through _net, and touch no card
 * themselves; the cards move when a face reports a change. The widgets exist only after _build(),
 * so a refresh before that does nothing.
 */
#include "client/windows/friends/friends_panel.h"

#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/class_icon.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/status_dot.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;
using friends_panel::Tab;

// _net is a reference, bound either to the caller's object or to the panel's own _forward.
// _forward is declared before _net in the class, so it is already built when the reference is
// used. An object passed in must outlive the panel.
FriendsPanel::FriendsPanel(NetRequests* net) : DraggableWindow(NODE_NAME), _net(net ? *net : _forward) {}

// The title bar path, the sizes and the widgets are set up before the base _ready() runs, so the
// base finds them in place. The last refresh fills the cards and makes up for a set_managers()
// call that came before the widgets existed, whose own refresh returned early.
void FriendsPanel::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  min_window_size = {360, 460};
  set_custom_minimum_size(min_window_size);
  set_size({380, 520});
  auto_scroll = false;
  _build();
  DraggableWindow::_ready();
  refresh();
}

void FriendsPanel::_build() {
  WindowBody body = HudWidgets::window_body(this, friends_panel::TITLE);
  auto* tabs = body.body->add_child<HBoxContainer>("Tabs");
  auto ft = UiKit::button(friends_panel::TAB_FRIENDS, "GoldButton");
  ft->set_name("FriendsTab");
  ft->set_h_size_flags(SIZE_EXPAND_FILL);
  auto pt = UiKit::button(friends_panel::TAB_PARTY, "PrimaryButton");
  pt->set_name("PartyTab");
  pt->set_h_size_flags(SIZE_EXPAND_FILL);
  _friends_tab = tabs->add_child(std::move(ft));
  _party_tab = tabs->add_child(std::move(pt));
  _friends_tab->pressed.connect(this, [this] { show_tab(Tab::Friends); });
  _party_tab->pressed.connect(this, [this] { show_tab(Tab::Party); });

  _scroll = body.body->add_child<ScrollContainer>("List");
  _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  _scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _cards = _scroll->add_child<VBoxContainer>("Cards");
  _cards->set_h_size_flags(SIZE_EXPAND_FILL);
  _cards->add_theme_constant_override("separation", 6);
  _more = body.body->add_child(UiKit::label(friends_panel::MORE, "BodyLabel"));
  _more->set_name("More");
  _more->set_horizontal_alignment(HAlignment::Center);
  _more->add_theme_color_override("font_color", Palette::GOLD);
  // The hint is hidden through its alpha, so the label keeps its row and the list above does not
  // change height when the hint comes and goes.
  _more->set_modulate(Color(1, 1, 1, 0));

  auto* field_row = body.body->add_child<HBoxContainer>("FieldRow");
  _field = field_row->add_child(UiKit::line_edit(""));
  _field->set_name("Field");
  _field->set_h_size_flags(SIZE_EXPAND_FILL);
  // Enter in the field and the add button share _add_pressed(), so both trim, send and clear
  // alike.
  _field->text_submitted.connect(this, [this](const std::string&) { _add_pressed(); });
  auto add = UiKit::button("", "GoldButton");
  add->set_name("Add");
  _add = field_row->add_child(std::move(add));
  _add->pressed.connect(this, [this] { _add_pressed(); });

  auto* buttons = body.body->add_child<HBoxContainer>("PartyButtons");
  // Adds each button to the same row in call order; which of them show is decided later by
  // refresh().
  auto mk = [&](const char* name, const char* text, const char* kind) {
    auto b = UiKit::button(text, kind);
    b->set_name(name);
    return buttons->add_child(std::move(b));
  };
  _refresh = mk("Refresh", friends_panel::REFRESH, "PrimaryButton");
  _leave = mk("Leave", friends_panel::LEAVE, "PrimaryButton");
  _settings = mk("Settings", friends_panel::SETTINGS, "PrimaryButton");
  _dissolve = mk("Dissolve", friends_panel::DISSOLVE, "DangerButton");
  _refresh->pressed.connect(this, [this] { _net.send_friend_list(); });
  _leave->pressed.connect(this, [this] { _net.send_party_leave(); });
  _dissolve->pressed.connect(this, [this] { _net.send_party_disband(); });
  _settings->pressed.connect(this, [this] {
    // The popup is looked up at the press, not when the panel is built. Without a popup or a tree
    // the press does nothing.
    PartySettingsFace* popup = _popup.get();
    if (!popup || !get_tree()) return;
    const Vector2 screen = Gui::of(*get_tree()).viewport_rect().size;
    popup->show_settings_at(friends_panel::settings_popup_position(screen, popup->settings_size()));
  });
}

// A set override wins even when it returns an empty name. With neither an override nor an
// AuthManager the name is empty, and refresh() then never takes the player for the leader.
std::string FriendsPanel::_local_user() const {
  if (local_user) return local_user();
  auto* auth = services::get<AuthManager>();
  return auth ? auth->get_current_user() : std::string();
}

void FriendsPanel::set_managers(FaceLink<PartyFace> party, FaceLink<FriendsFace> friends) {
  _party = party;
  _friends = friends;
  // Set even when a face resolves to null: the panel then leaves the loading text and shows the
  // texts for no friends or no party. Signals are connected only to faces that exist at this
  // moment.
  _have_managers = true;
  if (FriendsFace* f = _friends.get()) f->friends_changed.connect(this, [this](const Dict&) { refresh(); });
  if (PartyFace* p = _party.get()) {
    p->party_changed.connect(this, [this](const Dict&) { refresh(); });
    p->member_hp_changed.connect(this, [this](const std::string&, const int&, const int&, const int&, const int&) {
      // Health appears only on member cards, so these signals cause no rebuild while the friends
      // tab is shown.
      if (_tab == Tab::Party) refresh();
    });
  }
  refresh();
}

void FriendsPanel::open() {
  // The cards are rebuilt before the base opens the window, so it does not appear with old
  // content.
  refresh();
  DraggableWindow::open();
}

void FriendsPanel::open_party_tab() {
  // The tab is set first, so the one refresh that follows, here or inside open(), already draws
  // the party.
  _tab = Tab::Party;
  if (is_visible())
    refresh();
  else
    open();
}

void FriendsPanel::show_tab(Tab tab) {
  _tab = tab;
  refresh();
}

void FriendsPanel::_add_pressed() {
  // The field is cleared only when a request was sent; blank text stays as typed.
  if (friends_panel::add(_tab, _field->get_text(), _net)) _field->set_text("");
}

// The pointer is good only until the next refresh(), which frees the cards and their buttons.
// Should a user name occur twice, the first card wins.
Button* FriendsPanel::card_button(const std::string& username) const {
  for (const auto& [user, b] : _card_buttons)
    if (user == username) return b;
  return nullptr;
}

void FriendsPanel::_empty(const char* text) {
  auto* l = _cards->add_child(UiKit::label(text, "BodyLabel"));
  l->set_autowrap_mode(text::Autowrap::Word);
  l->add_theme_color_override("font_color", Palette::TEXT_DIM);
}

void FriendsPanel::_friend_card(const friends_panel::FriendCard& c) {
  auto* panel = _cards->add_child<PanelContainer>("Card");
  auto* row = panel->add_child<HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 8);
  row->add_child(StatusDot::make(c.dot, 10));
  row->add_child(ClassIcon::make(c.char_class, 28));
  auto* col = row->add_child<VBoxContainer>("Text");
  col->set_h_size_flags(SIZE_EXPAND_FILL);
  col->add_child(UiKit::label(c.name, "BodyLabel"))->add_theme_color_override("font_color", c.name_color);
  col->add_child(UiKit::label(c.line, "SmallLabel"))->add_theme_color_override("font_color", Palette::TEXT_DIM);
  auto remove = UiKit::button(friends_panel::REMOVE, "DangerButton");
  remove->set_name("Remove");
  Button* b = row->add_child(std::move(remove));
  // The handler needs its own copy of the name: the card record is local to refresh() and is gone
  // long before the button can be pressed.
  const std::string user = c.username;
  b->pressed.connect(this, [this, user] { _net.send_friend_remove(user); });
  _card_buttons.emplace_back(user, b);
}

void FriendsPanel::_member_card(const friends_panel::MemberCard& c) {
  auto* panel = _cards->add_child<PanelContainer>("Card");
  auto* row = panel->add_child<HBoxContainer>("Row");
  auto* col = row->add_child<VBoxContainer>("Text");
  col->set_h_size_flags(SIZE_EXPAND_FILL);
  auto* top = col->add_child<HBoxContainer>("Top");
  auto* name = top->add_child(UiKit::label(c.name, "BodyLabel"));
  name->set_h_size_flags(SIZE_EXPAND_FILL);
  name->add_theme_color_override("font_color", c.name_color);
  top->add_child(StatusDot::make(c.status_color, 10));
  top->add_child(UiKit::label(c.status, "SmallLabel"))->add_theme_color_override("font_color", c.status_color);
  col->add_child(UiKit::label(c.line, "SmallLabel"))->add_theme_color_override("font_color", Palette::TEXT_DIM);
  auto* hp = col->add_child(HudWidgets::bar("HPBar", 8));
  // The maximum is held to at least 1, so a record with a maximum of 0 neither gives the bar an
  // empty range nor divides by zero below. 30 of 120 gives 0.25, and 0 of 0 gives 0.
  hp->set_max(std::max(c.max_hp, 1));
  hp->set_value(c.hp);
  hp->set_self_modulate(Palette::hp_color_for_pct(double(c.hp) / std::max(c.max_hp, 1)));
  auto* mp = col->add_child(HudWidgets::bar("MPBar", 6));
  mp->set_max(std::max(c.max_mp, 1));
  mp->set_value(c.mp);
  // A member without a kick button gets no entry in _card_buttons, so card_button() returns null
  // for that name.
  if (c.kick) {
    auto kick = UiKit::button(friends_panel::KICK, "DangerButton");
    kick->set_name("Kick");
    Button* b = row->add_child(std::move(kick));
    const std::string user = c.username;
    b->pressed.connect(this, [this, user] { _net.send_party_kick(user); });
    _card_buttons.emplace_back(user, b);
  }
}

void FriendsPanel::refresh() {
  if (!_cards) return;
  _cards->free_children();
  // These pointers belong to the cards just freed, so both lists are emptied together before new
  // cards add theirs.
  _card_buttons.clear();
  PartyFace* party = _party.get();
  FriendsFace* friends = _friends.get();
  const std::string me = _local_user();
  const bool in_party = party && party->has_party();
  // An empty local name must not count as the leader, or it would match a party record whose
  // leader is empty too.
  const bool leader = in_party && !me.empty() && party->get_leader() == me;
  const friends_panel::TabLook look = friends_panel::tab_look(_tab, in_party, leader);
  _field->set_placeholder(look.placeholder);
  _add->set_text(look.add_caption);
  _refresh->set_visible(look.refresh_visible);
  _leave->set_visible(look.leave_visible);
  // The settings button follows the leave button: each party member sees it, not only the leader.
  _settings->set_visible(look.leave_visible);
  _dissolve->set_visible(look.dissolve_visible);
  _friends_tab->set_theme_type_variation(_tab == Tab::Friends ? "GoldButton" : "PrimaryButton");
  _party_tab->set_theme_type_variation(_tab == Tab::Party ? "GoldButton" : "PrimaryButton");
  // The captions and tab colours above are applied even before the managers are linked, so only
  // the list itself shows the loading text.
  if (!_have_managers) {
    _empty(friends_panel::LOADING);
    return;
  }
  if (_tab == Tab::Friends) {
    std::vector<friends_panel::FriendCard> list = friends ? friends_panel::friend_cards(friends->get_friends())
                                                          : std::vector<friends_panel::FriendCard>{};
    if (list.empty()) return _empty(friends_panel::NO_FRIENDS);
    for (const auto& c : list) _friend_card(c);
    return;
  }
  // in_party can be true only with a non-null party, and the loop below relies on that.
  if (!in_party) return _empty(friends_panel::NO_PARTY);
  for (const auto& c : friends_panel::member_cards(party->get_party(), me)) _member_card(c);
}

// The hint is polled each frame because scrolling changes its answer without any refresh().
void FriendsPanel::_process(double) {
  if (!is_visible() || !_scroll || !_cards) return;
  // Two metrics a frame, no layout.
  const float content = _cards->get_size().y, page = float(_scroll->get_v_scroll_page());
  const bool more = friends_panel::more_below(content, page, float(_scroll->get_v_scroll()));
  _more->set_modulate(Color(1, 1, 1, more ? 1.f : 0.f));
}

}  // namespace client
