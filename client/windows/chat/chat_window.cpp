/*
 * Builds the chat window's widgets and keeps them in step with ChatLogModel, which holds the log,
 * the tabs and the counts. Signals from the network client, the HUD manager and the guild face
 * arrive in the add functions, which have chat_markup build a finished line and hand it to _push;
 * the model answers what changed, and only that part of the view is touched. Tab changes go to the
 * model first and are then redrawn from it. _build has to run before the rest, since a line pushed
 * without a history widget reaches only the model. Deferred steps hold a Ref and test it, because
 * the window may be gone by then.
 */
#include "client/windows/chat/chat_window.h"

#include <algorithm>

#include "client/faces/guild_face.h"
#include "client/game/game_item.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/social/chat_emoji.h"
#include "client/social/chat_prefs.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/util/touch_mode.h"
#include "client/windows/chat/chat_keys.h"
#include "client/windows/chat/command_suggest.h"
#include "client/windows/chat/skill_row_below.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/popup.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"

#include <cstdio>
#include <ctime>

namespace client {

using namespace engine;

namespace {

// Looked up at each use and null when no client is registered, so every caller tests the result.
NetworkClient* net() { return services::get<NetworkClient>(); }

// Local time with leading zeros: five past nine in the morning gives "09:05", five characters and
// the terminator in a buffer of eight.
std::string hhmm_now() {
  const int64_t secs = engine::clock().unix_time_ms() / 1000;
  const time_t t = static_cast<time_t>(secs);
  struct tm local {};
  localtime_r(&t, &local);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", local.tm_hour, local.tm_min);
  return buf;
}

// A small count in the corner of a button.
Label* corner_label(Control* parent, const char* name, Color colour) {
  auto* l = parent->add_child<Label>(name);
  l->set_anchors_and_offsets_preset(LayoutPreset::TopRight);
  l->add_theme_color_override("font_color", colour);
  l->add_theme_font_size_override("font_size", 11);
  // The label lies on top of a button; ignoring the mouse lets a press on the count reach that
  // button.
  l->set_mouse_filter(MouseFilter::Ignore);
  l->set_visible(false);
  return l;
}

}  // namespace

ChatWindow::ChatWindow() : DraggableWindow(NODE_NAME) {
  start_visible = true;
  center_on_open = false;
  can_close = false;
  auto_scroll = false;
  min_window_size = {240, 160};
  time_of_day = hhmm_now;
  // The mode is looked up on each call, so a change counts at once; without a TouchMode service
  // the answer is false.
  touch_compact = [] {
    const auto* mode = services::get<TouchMode>();
    return mode && mode->touch_compact();
  };
}

// The widgets come first, as the welcome line and the title need them. The welcome line is pushed
// while the window is still open, and only then does a touch-compact screen minimise it, so that
// line arrives as an ordinary one and not as news behind a closed chat.
void ChatWindow::_ready() {
  _build();
  DraggableWindow::_ready();
  // Not one of the windows Escape closes or that count as modal.
  remove_from_group(GROUP);
  window_minimized.connect(this, [this](const bool& m) { chat_minimized_changed.emit(m); });
  user_resized.connect(this, [this](const Vector2& s) { chat_resized.emit(s); });
  _connect_sources();
  _push("system", chat_markup::system_line(ChatLogModel::WELCOME, _time()));
  Ref<ChatWindow> self(this);
  call_deferred([self] {
    if (self) self->_hook_guild();
  });
  if (_touch()) _set_minimized(true);
}

void ChatWindow::_build() {
  set_theme(HudTheme::get());
  set_custom_minimum_size(min_window_size);
  // Only a width below the minimum of 240 is replaced by the default size; a wider size set
  // beforehand stays.
  if (get_size().x < min_window_size.x) set_size({380, 260});
  auto* vbox = add_child<VBoxContainer>("VBox");
  vbox->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  // Offsets count from each side's own anchor, so an inset of 8 is positive at the left and top
  // and negative at the right and bottom.
  for (Side s : {SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM}) vbox->set_offset(s, s == SIDE_LEFT || s == SIDE_TOP ? 8 : -8);
  vbox->add_theme_constant_override("separation", 4);
  auto* bar = vbox->add_child<HBoxContainer>("TitleBar");
  _title = bar->add_child<Label>("TitleLabel", ChatLogModel::TITLE);
  _title->set_h_size_flags(SIZE_EXPAND_FILL);
  _title->set_vertical_alignment(VAlignment::Center);
  _title->set_text_overrun_behavior(TextOverrun::Ellipsis);
  _title->set_clip_text(true);
  _title->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);

  _tab_scroll_box = vbox->add_child<ScrollContainer>("TabScroll");
  _tab_scroll_box->set_vertical_scroll_mode(ScrollMode::Disabled);
  _tab_scroll_box->set_custom_minimum_size({0, 34});
  _tab_row_box = _tab_scroll_box->add_child<HBoxContainer>("TabRow");
  _tab_row_box->add_theme_constant_override("separation", static_cast<int>(TAB_GAP));
  for (const auto& t : ChatLogModel::TABS) _add_tab_button(std::string(t.id));
  // The row's width is the room that _fit_tabs compares with, so every change of it decides anew
  // between long and short labels.
  _tab_scroll_box->resized.connect(this, [this] { _fit_tabs(); });
  // Conversations get a row of their own, shown while there are any: in the
  // one row they would scroll the fixed tabs out of sight.
  _pm_scroll_box = vbox->add_child<ScrollContainer>("PmScroll");
  _pm_scroll_box->set_vertical_scroll_mode(ScrollMode::Disabled);
  _pm_scroll_box->set_custom_minimum_size({0, 34});
  _pm_row_box = _pm_scroll_box->add_child<HBoxContainer>("PmRow");
  _pm_row_box->add_theme_constant_override("separation", static_cast<int>(TAB_GAP));
  _pm_scroll_box->set_visible(false);

  _history = vbox->add_child<RichTextLabel>("History");
  _history->set_v_size_flags(SIZE_EXPAND_FILL);
  _history->set_scroll_active(true);
  _history->set_scroll_following(true);
  _history->set_autowrap_mode(text::Autowrap::WordSmart);
  _history->add_theme_color_override("default_color", Palette::TEXT);
  _history->meta_clicked.connect(this, [this](const std::string& m) { meta_clicked(m); });

  _input_row = vbox->add_child<HBoxContainer>("InputRow");
  _line = _input_row->add_child(UiKit::line_edit(_model.hint()));
  _line->set_name("Input");
  _line->set_h_size_flags(SIZE_EXPAND_FILL);
  // The same limit of 200 code points that the model keeps when it inserts an emoji.
  _line->set_max_length(static_cast<int>(ChatLogModel::MAX_TEXT));
  _line->focus_entered.connect(this, [this] { input_focus_changed.emit(true); });
  _line->focus_exited.connect(this, [this] { input_focus_changed.emit(false); });
  auto emoji = UiKit::button("", "IconButton");
  emoji->set_name("EmojiButton");
  emoji->set_button_icon(chat_emoji::texture(EMOJI_CODE));
  emoji->set_expand_icon(true);
  emoji->set_custom_minimum_size({36, 36});
  emoji->set_tooltip_text(EMOJI_HINT);
  // A button that took the focus would pull it from the input in the middle of typing; the send
  // button and the tabs do without focus for the same reason.
  emoji->set_focus_mode(FocusMode::None);
  _emoji = _input_row->add_child(std::move(emoji));
  _emoji->pressed.connect(this, [this] { toggle_emoji_picker(); });
  auto send = UiKit::button(SEND_TEXT, "PrimaryButton");
  send->set_name("SendButton");
  send->set_focus_mode(FocusMode::None);
  _send = _input_row->add_child(std::move(send));
  _send->pressed.connect(this, [this] { send_input(); });

  _suggest = add_child<CommandSuggest>();
  _suggest->attach(_line);
  // Nothing has switched tabs yet, so the button of the model's starting tab "all" has to be
  // pressed here.
  _press_only_current();
}

// Both sources are optional and a missing one is skipped. The guild face has its own hook, which
// waits for it.
void ChatWindow::_connect_sources() {
  if (auto* n = net()) {
    n->chat_message.connect(this, [this](const std::string& user, const std::string& char_name,
                                         const std::string& text, const std::string& channel) {
      add_message(user, text, channel.empty() ? "all" : channel, char_name);
    });
    n->whisper_received.connect(this, [this](const Dict& rec) { add_whisper(rec); });
    n->whisper_error.connect(this, [this](const std::string& target, const std::string& reason) {
      add_whisper_error(target, reason);
    });
  }
  if (auto* hub = services::get<HUDManager>())
    hub->log_line.connect(this, [this](const std::string& ch, const std::string& text, const Color& c) {
      add_log(ch, text, c);
    });
}

// Tries again every GUILD_RETRY_S until the guild face is registered. The flag keeps the signal
// from being connected twice, which would show each guild line twice. Outside the tree it ends
// without starting another wait.
void ChatWindow::_hook_guild() {
  if (_guild_hooked) return;
  SceneTree* tree = get_tree();
  if (!tree) return;
  if (auto* guild = services::get<GuildFace>()) {
    _guild_hooked = true;
    guild->chat_received.connect(this, [this](const Dict& rec) { add_guild_message(rec); });
    return;
  }
  WaitAny(this).timeout(GUILD_RETRY_S).then([this](const WaitResult&) { _hook_guild(); });
}

// An empty string, on other than touch-compact screens or without a clock function, makes
// time_prefix write nothing.
std::string ChatWindow::_time() const { return _touch() && time_of_day ? time_of_day() : std::string(); }

// Returns a reference, so the fallback is a static empty map: a temporary one would be gone before
// the caller read it. With a client this is its own live map, not a copy.
const chat_markup::ItemLinks& ChatWindow::_links() const {
  static const chat_markup::ItemLinks none;
  const NetworkClient* n = net();
  return n ? n->item_links : none;
}

// ---- lines

void ChatWindow::add_message(const std::string& account, const std::string& text, const std::string& channel,
                             const std::string& char_name) {
  chat_markup::ChatLine line;
  line.account = account;
  line.char_name = char_name;
  line.text = text;
  line.channel = channel;
  line.time = _time();
  if (auto* n = net(); n && !account.empty()) line.staff_tag = n->staff_tag_of(account);
  // The same route that chat_line uses for the colours picks the log's channel here, so a line is
  // coloured for the channel it is filed under.
  _push(chat_markup::route(account, channel), chat_markup::chat_line(line, _links()));
}

// The channel is filed as given, without route, so lines for tabs such as "battle" keep their
// channel instead of falling back to "all".
void ChatWindow::add_log(const std::string& channel, const std::string& text, Color colour) {
  _push(channel, chat_markup::plain_line(channel, text, colour));
}

void ChatWindow::add_guild_message(const Dict& record) {
  if (!record.is_object()) {
    log_warning("[Chat] linha de guilda sem registro");
    return;
  }
  _push("guild", chat_markup::guild_line(record));
}

// Serves both directions. With own name "ana", a record from "ana" to "bia" is an own whisper and
// belongs to the conversation with "bia"; one from "bia" to "ana" belongs there too, but as
// received. The character name labels the conversation, and the account stands in when it is
// empty.
void ChatWindow::add_whisper(const Dict& rec) {
  const NetworkClient* n = net();
  const std::string own = n ? n->get_username() : std::string();
  const std::string from = get_str(rec, "fromUser"), to = get_str(rec, "toUser");
  // The test for an empty own name matters: without it, a record lacking "fromUser" would match a
  // missing login and pass as an own whisper.
  const bool mine = !own.empty() && from == own;
  const std::string partner_account = mine ? to : from;
  std::string partner = get_str(rec, mine ? "toChar" : "fromChar");
  if (partner.empty()) partner = partner_account;
  const std::string line = chat_markup::whisper_line(partner_account, partner, mine, get_str(rec, "text"));
  // With no usable name there is no conversation to open, so the line is filed under the bare
  // "pm:" channel and a warning is logged.
  if (engine::trim(partner).empty()) {
    log_warning("[Chat] sussurro sem nomes");
    _push("pm:", line);
    return;
  }
  // Opened before the line is pushed, so the new tab already has its marker when _push refreshes
  // it. Only an own whisper takes the focus; a received one must not pull the player away from the
  // current tab.
  open_pm(partner, mine);
  _push("pm:" + engine::trim(partner), line);
}

void ChatWindow::add_whisper_error(const std::string& target, const std::string& reason) {
  add_log("system", target.empty() ? reason : target + ": " + reason, Palette::HP_YELLOW);
}

// Applies the model's answer step by step: first the dropped line leaves the top, then the new one
// joins the bottom, then the marker and the title follow. _view_lines counts entries and not
// paragraphs: an entry with two line breaks takes three paragraphs away but lowers the count by
// one.
void ChatWindow::_push(const std::string& channel, const std::string& text) {
  const ChatLogModel::Pushed p = _model.push(channel, text);
  if (_history) {
    // The oldest line leaves the top without laying out the rest again.
    if (p.dropped_paragraphs > 0 && _view_lines > 0) {
      _history->remove_first_paragraphs(p.dropped_paragraphs);
      --_view_lines;
    }
    if (p.to_view) {
      // The break goes between entries, so the first line of an empty view gets none and no blank
      // line stands on top.
      if (_view_lines > 0) _history->newline();
      _history->append_text(text);
      ++_view_lines;
    }
  }
  if (!p.marked_tab.empty()) _refresh_tab(p.marked_tab);
  if (p.title_changed) _refresh_title();
}

// Lays out the current tab's lines from scratch, for a change of tab or preferences; single new
// lines take the cheaper way through _push. The count is rebuilt along with the text, because
// _push relies on it to place breaks and to drop old lines.
void ChatWindow::refresh_history() {
  if (!_history) return;
  std::string all;
  _view_lines = 0;
  for (const ChatLogModel::Entry* e : _model.shown_lines()) {
    if (_view_lines++ > 0) all += "\n";
    all += e->text;
  }
  _history->set_text(all);
  _history->scroll_to_end();
}

// ---- tabs

void ChatWindow::_add_tab_button(const std::string& id) {
  auto b = UiKit::tab(_model.label(id, _short_tabs));
  b->set_name("Tab_" + id);
  b->set_custom_minimum_size({0, 30});
  b->add_theme_font_size_override("font_size", TAB_FONT);
  // Tighter than a button's padding: the six fixed tabs share the corner's
  // width. A conversation tab keeps the room its close mark sits in.
  static const std::pair<const char*, const char*> looks[] = {
      {"normal", "button_n"}, {"hover", "button_h"}, {"pressed", "button_p"}, {"hover_pressed", "button_p"}};
  if (!id.starts_with("pm:"))
    for (const auto& [state, art] : looks)
      b->add_theme_stylebox_override(state, HudTheme::kit_style(art, TAB_PAD_X, TAB_PAD_Y));
  b->set_toggle_mode(true);
  b->set_focus_mode(FocusMode::None);
  const bool pm = id.starts_with("pm:");
  auto* btn = (pm && _pm_row_box ? _pm_row_box : _tab_row_box)->add_child(std::move(b));
  // A minimised window keeps the row hidden; _set_minimized shows it on restoring.
  if (pm && _pm_scroll_box) _pm_scroll_box->set_visible(!is_minimized());
  _markers[id] = corner_label(btn, "Marker", Palette::GOLD_BRIGHT);
  // A restyle that changes a fixed tab's font or padding fits the row again.
  if (!pm) btn->minimum_size_changed.connect(this, [this] { _fit_tabs(); });
  // The id is captured by value, since the handler outlives this call and its parameter.
  btn->pressed.connect(this, [this, id] { switch_tab(id); });
  if (id.starts_with("pm:")) {
    auto* close = btn->add_child<Button>("Close", ChatLogModel::CLOSE_MARK);
    close->set_flat(true);
    close->set_focus_mode(FocusMode::None);
    close->set_tooltip_text(ChatLogModel::CLOSE_HINT);
    close->set_anchors_and_offsets_preset(LayoutPreset::CenterRight);
    close->pressed.connect(this, [this, id] {
      Ref<ChatWindow> self(this);
      // Not while the tab's own button is handling the press.
      call_deferred([self, id] {
        if (self) self->close_pm(id);
      });
    });
  }
  // _tabs and _markers hold plain pointers into the tree, so whoever removes a tab has to erase
  // both entries, as close_pm does.
  _tabs[id] = btn;
}

Label* ChatWindow::tab_marker(const std::string& id) const {
  auto it = _markers.find(id);
  return it == _markers.end() ? nullptr : it->second;
}

// An empty marker text hides the label. An id without a tab is passed over in silence.
void ChatWindow::_refresh_tab(const std::string& id) {
  if (Label* m = tab_marker(id)) {
    const std::string text = _model.marker(id);
    m->set_text(text);
    m->set_visible(!text.empty());
  }
}

// The buttons toggle, so a click on the current tab would release it. Setting every button again
// from the model puts that right, and the silent setter keeps it from counting as another change.
void ChatWindow::_press_only_current() {
  for (const auto& [id, b] : _tabs) b->set_pressed_no_signal(id == _model.current());
}

void ChatWindow::switch_tab(const std::string& id) {
  _model.switch_tab(id);
  // Asks the model for the current tab instead of using `id`, because an id without a tab has
  // become "all" by now.
  _refresh_tab(_model.current());
  _press_only_current();
  if (_line) _line->set_placeholder(_model.hint());
  refresh_history();
}

// Opens a conversation or finds the one already open; only a new one gets a button. A blank name
// gives an empty tab and ends here.
void ChatWindow::open_pm(const std::string& name, bool focus) {
  const ChatLogModel::PmOpened o = _model.open_pm(name, focus);
  if (o.tab.empty()) return;
  if (o.added && _tab_row_box) {
    _add_tab_button(o.tab);
    Button* b = _tabs[o.tab];
    Ref<ChatWindow> self(this);
    call_deferred([self, b] {
      if (self && self->_pm_scroll_box) self->_pm_scroll_box->ensure_control_visible(b);
    });
  }
  // Without focus the current tab, the typed text and a minimised window stay as they are.
  if (!focus) return;
  _refresh_tab(o.tab);
  _press_only_current();
  if (_line) _line->set_placeholder(_model.hint());
  refresh_history();
  // The window is shown and restored before the input is focused: _input counts the input as
  // focused only while it is visible in the tree.
  set_visible(true);
  if (is_minimized()) _set_minimized(false);
  if (_line) _line->grab_focus();
}

void ChatWindow::close_pm(const std::string& tab) {
  // Read before the model closes the tab, because afterwards "all" is already current and the
  // redraw at the end would be missed.
  const bool was_current = _model.current() == tab;
  _model.close_pm(tab);
  auto it = _tabs.find(tab);
  if (it != _tabs.end()) {
    // The button is freed later but leaves the maps at once, so that the following switch_tab does
    // not press a button about to go.
    it->second->queue_free();
    _tabs.erase(it);
    _markers.erase(tab);
  }
  if (_pm_scroll_box && _model.pm_tabs().empty()) _pm_scroll_box->set_visible(false);
  if (was_current) switch_tab("all");
}

std::vector<std::pair<std::string, std::string>> ChatWindow::TABS() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& id : _model.tab_ids()) out.emplace_back(id, _model.label(id, false));
  return out;
}

Control* ChatWindow::_tab_row() const { return _tab_row_box; }

Button* ChatWindow::_minimize_button() const { return minimize_button(); }

void ChatWindow::set_compact(bool on) {
  if (on == _compact) return;
  _compact = on;
  _fit_tabs();
  if (_send) _send->set_text(on ? SEND_COMPACT : SEND_TEXT);
}

// Puts each fixed tab's long label on its button for a moment, reads the width it needs and puts
// the shown label back. Six tabs have five gaps, hence the size less one. Each change of text can
// call _fit_tabs again, so this runs only under that method's _fitting guard.
void ChatWindow::_measure_tabs() {
  // With the fonts the tabs have now (a HUD restyle may change them); pm tabs scroll.
  _long_tabs_w = 0;
  for (const auto& t : ChatLogModel::TABS) {
    auto it = _tabs.find(std::string(t.id));
    if (it == _tabs.end()) continue;
    Button* b = it->second;
    const std::string shown = b->get_text();
    b->set_text(std::string(t.label));
    _long_tabs_w += b->get_combined_minimum_size().x;
    b->set_text(shown);
  }
  _long_tabs_w += TAB_GAP * float(ChatLogModel::TABS.size() - 1);
}

void ChatWindow::_fit_tabs() {
  if (_fitting) return;  // measuring changes the labels, which asks again
  _fitting = true;
  _measure_tabs();
  const float room = _tab_scroll_box ? _tab_scroll_box->get_size().x : 0.0f;
  // The long labels are measured even while the short ones are shown. Measuring what is shown
  // would make the row flip: short labels fit, so long ones return, which do not fit.
  const bool short_tabs = ChatLogModel::short_tab_labels(_compact, _long_tabs_w, room);
  if (short_tabs != _short_tabs) {
    _short_tabs = short_tabs;
    for (const auto& [id, b] : _tabs) b->set_text(_model.label(id, short_tabs));
  }
  _fitting = false;
}

// ---- sending and typed text

void ChatWindow::send_input() {
  if (!_line) return;
  const std::string text = engine::trim(_line->get_text());
  if (text.empty()) return;
  // The sender returns a warning for the player, or an empty string when there is none. The input
  // is cleared in both cases.
  const std::string warning = sender ? sender(text, _model.current()) : std::string();
  if (!warning.empty()) add_log("system", warning, Palette::TEXT_DIM);
  _line->clear();
  if (_suggest) _suggest->hide_list();
  // "/gm" lets the staff panel take the focus.
  if (text == "/gm") _line->release_focus();
  else _line->grab_focus();
}

void ChatWindow::insert_item_link(const std::string& item_id) {
  if (!_line || item_id.empty()) return;
  _line->set_text(ChatLogModel::insert_item_link(_line->get_text(), item_id));
  _line->caret_to_end();
  _line->grab_focus();
}

void ChatWindow::toggle_emoji_picker() {
  if (_picker && _picker->is_open()) {
    _picker->hide_popup();
    return;
  }
  // Built at the first opening and kept; later openings only place it anew.
  if (!_picker) {
    _picker = add_child<Popup>("EmojiPicker");
    _picker->set_theme(HudTheme::get());
    auto* panel = _picker->add_child<PanelContainer>("Panel");
    panel->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    panel->set_theme_type_variation("ElevatedPanel");
    auto* margin = panel->add_child<MarginContainer>("Margin");
    // 8 on each side comes to the 16 of EmojiPickerPlace::MARGIN across, so the two have to change
    // together.
    margin->set_margin_all(8);
    auto* grid = margin->add_child<GridContainer>("Grid");
    grid->set_columns(EmojiPickerPlace::COLUMNS);
    grid->add_theme_constant_override("h_separation", static_cast<int>(EmojiPickerPlace::GAP));
    grid->add_theme_constant_override("v_separation", static_cast<int>(EmojiPickerPlace::GAP));
    const float cell = _touch() ? EmojiPickerPlace::CELL_TOUCH : EmojiPickerPlace::CELL;
    for (const std::string& code : chat_emoji::codes()) {
      auto* b = grid->add_child<Button>("Emoji_" + code);
      b->set_button_icon(chat_emoji::texture(code));
      b->set_expand_icon(true);
      b->set_flat(true);
      b->set_focus_mode(FocusMode::None);
      b->set_custom_minimum_size({cell, cell});
      b->set_tooltip_text(":" + code + ":");
      b->pressed.connect(this, [this, code] { pick_emoji(code); });
    }
  }
  _place_picker();
}

// Works out the place at every opening, as the window, the screen and the skill row may have
// changed since the last one. Without an emoji button the window's own rectangle stands in.
void ChatWindow::_place_picker() {
  SceneTree* tree = get_tree();
  if (!tree || !_picker) return;
  EmojiPickerPlace place;
  place.window = get_global_rect();
  place.button = _emoji ? _emoji->get_global_rect() : place.window;
  place.screen = Gui::of(*tree).viewport_rect().size;
  place.cell = _touch() ? EmojiPickerPlace::CELL_TOUCH : EmojiPickerPlace::CELL;
  if (const Control* bar = shown_skill_row()) {
    place.bar_visible = true;
    place.bar = bar->get_global_rect();
  }
  _picker->popup(place.rect());
}

void ChatWindow::pick_emoji(const std::string& code) {
  if (_picker) _picker->hide_popup();
  if (!_line) return;
  const std::string text = _line->get_text();
  // The caret counts code points; the model inserts at a byte offset.
  const int column = _line->get_caret_column();
  size_t byte = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In "éa" with the
  // caret at column 1, byte 0 is the first start, byte 1 continues it, and byte 2 is the second
  // start, so the loop stops at 2. A caret at the end runs through to the text's size.
  for (int seen = 0; byte < text.size(); ++byte)
    if ((static_cast<unsigned char>(text[byte]) & 0xC0) != 0x80 && seen++ == column) break;
  const auto done = ChatLogModel::insert_emoji(text, byte, code);
  _line->grab_focus();
  // The model refuses an emoji that would pass the limit; the text then stays as it was, with the
  // input focused.
  if (!done) return;
  _line->set_text(done->text);
  // The caret moves by code points: ":ok: " has five, so column 3 becomes 8.
  _line->set_caret_column(column + static_cast<int>(ChatLogModel::code_points(":" + code + ": ")));
}

// ---- clicks in the log

void ChatWindow::meta_clicked(const std::string& meta) {
  // Reads back what name_span wrote: "u:ana|Lua" gives the account "ana" and the shown name "Lua".
  // Without a bar the account serves as both. Any other prefix than "u:" or "i:" is ignored.
  if (meta.starts_with("u:")) {
    const std::string rest = meta.substr(2);
    const size_t bar = rest.find('|');
    const std::string user = rest.substr(0, bar);
    const std::string shown = bar == std::string::npos ? user : rest.substr(bar + 1);
    name_clicked.emit(user, shown);
  } else if (meta.starts_with("i:")) {
    _show_item(meta.substr(2));
  }
}

void ChatWindow::_show_item(const std::string& id) {
  const auto& links = _links();
  auto it = links.find(id);
  SceneTree* tree = get_tree();
  // A link whose item has no record stays clickable in the log, but the click does nothing.
  if (it == links.end() || !tree) return;
  if (_item_popup) _item_popup->queue_free();
  _item_popup = add_child<Popup>("ItemPopup");
  _item_popup->set_theme(HudTheme::get());
  auto* panel = _item_popup->add_child<PanelContainer>("Panel");
  panel->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  panel->set_theme_type_variation("TooltipPanel");
  auto* text = panel->add_child<RichTextLabel>("Text");
  text->set_fit_content(true);
  text->set_autowrap_mode(text::Autowrap::WordSmart);
  text->set_text(GameItem::from_dict(it->second).get_tooltip_bbcode());
  const float width = ITEM_POPUP_MIN_W + 40;
  // The width goes in before the height is read, because the wrapping and so the height depend on
  // it: 260 and 40 make 300, the text gets 284, and the 16 left over is added to the height as
  // well.
  text->set_size({width - 16, 10});
  const Vector2 size{width, text->get_content_height() + 16};
  Ref<ChatWindow> self(this);
  Popup* pop = _item_popup;
  _item_popup->popup_hide.connect(this, [self, pop] {
    if (!self) return;
    // A newer pop-up may already have taken the member's place; without this comparison the old
    // one's hiding would clear the pointer to the new one.
    if (self->_item_popup == pop) self->_item_popup = nullptr;
    pop->queue_free();
  });
  const Vector2 mouse = Gui::of(*tree).pointer_position();
  // With the pointer at 500, 400 the pop-up's corner lies at 508, 200.
  _item_popup->popup(Rect2({mouse.x + ITEM_POPUP_DX, mouse.y - ITEM_POPUP_DY}, size));
}

// ---- preferences

void ChatWindow::open_prefs() {
  if (_prefs) {
    _prefs->set_visible(!_prefs->is_visible());
    return;
  }
  _build_prefs();
}

// Fills the panel, and fills it again after a colour is picked: the panel itself stays and only
// its rows are made anew.
void ChatWindow::_build_prefs() {
  if (!_prefs) {
    _prefs = add_child<PanelContainer>("Prefs");
    _prefs->set_theme_type_variation("ElevatedPanel");
    _prefs->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  } else {
    _prefs->free_children();
  }
  auto* margin = _prefs->add_child<MarginContainer>("Margin");
  margin->set_margin_all(8);
  auto* rows = margin->add_child<VBoxContainer>("Rows");
  auto* head = rows->add_child<HBoxContainer>("Head");
  auto* title = head->add_child<Label>("Title", PREFS_TITLE);
  title->set_h_size_flags(SIZE_EXPAND_FILL);
  title->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  auto* done = head->add_child(UiKit::button(PREFS_DONE, "PrimaryButton"));
  done->set_name("Done");
  done->pressed.connect(this, [this] {
    if (_prefs) _prefs->set_visible(false);
  });
  for (const auto& [id_view, label] : ChatPrefs::CHANNELS) {
    const std::string id(id_view);
    auto* row = rows->add_child<HBoxContainer>("Row_" + id);
    auto* check = row->add_child<CheckBox>("Shown", std::string(label));
    check->set_custom_minimum_size({110, 0});
    check->set_pressed_no_signal(ChatPrefs::shown_in_all(id));
    check->toggled.connect(this, [this, id](const bool& on) {
      ChatPrefs::set_shown(id, on);
      // Which lines "all" shows depends on this preference, so the view is laid out again at once.
      refresh_history();
    });
    const std::string current = ChatPrefs::hex(id);
    for (std::string_view preset : ChatPrefs::PRESETS) {
      const std::string hex(preset);
      auto* swatch = row->add_child<Button>("Swatch_" + hex);
      swatch->set_custom_minimum_size({22, 22});
      swatch->set_focus_mode(FocusMode::None);
      auto flat = std::make_shared<StyleBoxFlat>();
      flat->bg_color = Color::from_html(hex).value_or(Color::white());
      // The outline marks the colour in use by comparing text, so a preset has to be spelled
      // exactly as ChatPrefs::hex returns it.
      const float w = hex == current ? 2.0f : 0.0f;
      flat->border_color = Color::white();
      for (float& side : flat->border_width) side = w;
      for (const char* state : {"normal", "hover", "pressed"}) swatch->add_theme_stylebox_override(state, flat);
      swatch->pressed.connect(this, [this, id, hex] {
        ChatPrefs::set_color(id, hex);
        refresh_history();
        // The rebuild frees every row, including the swatch whose handler is running, so it cannot
        // happen here directly.
        Ref<ChatWindow> self(this);
        // The outline moves: rebuilt once this press is over.
        call_deferred([self] {
          if (self) self->_build_prefs();
        });
      });
    }
  }
  _prefs->set_visible(true);
}

// ---- minimised, title, keys

void ChatWindow::set_title_hidden(bool on) {
  _title_hidden = on;
  _refresh_title();
}

// The base class goes first and the model second, because the chrome and the title below are read
// from the model's new state. A call that changes nothing returns early.
void ChatWindow::_set_minimized(bool on) {
  if (on == is_minimized()) return;
  DraggableWindow::_set_minimized(on);
  _model.set_minimised(on);
  const ChatLogModel::Chrome chrome = _model.chrome(_touch(), _title_hidden);
  if (Button* min = _minimize_button()) {
    if (chrome.chip) {
      min->set_text(CHIP_TEXT);
      min->set_custom_minimum_size({CHIP_W - 16, 36});
    } else {
      min->set_custom_minimum_size({44, 44});
    }
  }
  if (chrome.chip) {
    // The window's own smallest width would hold the chip at 240.
    set_custom_minimum_size({CHIP_W, 0});
    set_size({CHIP_W, get_size().y});
  } else if (!on) {
    // Undoes the chip's narrow minimum and gives back the 240, leaving the minimum height as it
    // is.
    set_custom_minimum_size({min_window_size.x, get_custom_minimum_size().y});
  }
  // Restoring shows every part again; the conversations' row only with conversations.
  if (!on && _pm_scroll_box) _pm_scroll_box->set_visible(!_model.pm_tabs().empty());
  if (!on && _picker && _picker->is_open()) _picker->hide_popup();
  _refresh_title();
}

void ChatWindow::_refresh_title() {
  if (!_title) return;
  const bool touch = _touch();
  const ChatLogModel::Chrome chrome = _model.chrome(touch, _title_hidden);
  _title->set_text(_model.title(touch));
  if (chrome.title_small) _title->add_theme_font_size_override("font_size", TITLE_FONT);
  else _title->remove_theme_override(ThemeDataType::FontSize, "font_size");
  _title->set_visible(chrome.title_visible);
  if (Button* min = _minimize_button()) {
    Label* dot = _dot.get();
    // Made at first need, and made again if the dot is gone or the minimise button is no longer
    // the one that carries it.
    if (!dot || dot->get_parent() != min) {
      dot = corner_label(min, "Dot", Palette::GOLD);
      dot->set_text(ChatLogModel::DOT);
      _dot = dot;
    }
    dot->set_visible(_model.dot_shown());
  }
}

// Mouse and touch presses first get the chance to put the chat away and then go on to the base
// class. Enter and Escape are decided by chat_key from the facts collected here, and all other
// keys go straight to the base class.
void ChatWindow::_input(InputEvent& e) {
  if (e.type == InputType::MouseButton || e.type == InputType::Touch) {
    _outside_press(e);
    DraggableWindow::_input(e);
    return;
  }
  const bool enter = e.keycode == chat_keys::ENTER || e.keycode == chat_keys::KP_ENTER;
  if (e.type != InputType::Key || !e.pressed || (!enter && e.keycode != chat_keys::ESCAPE)) {
    DraggableWindow::_input(e);
    return;
  }
  SceneTree* tree = get_tree();
  if (!tree || !_line) return;
  ChatKeyContext c;
  c.enter = enter;
  c.repeat = e.echo;
  // One visible member of the group is enough: a dialogue that exists but is hidden does not hold
  // back the keys.
  for (Node* n : tree->get_nodes_in_group(chat_keys::DIALOGUE_GROUP))
    if (auto* item = dynamic_cast<CanvasItem*>(n); item && item->is_visible_in_tree()) c.dialogue_open = true;
  Gui& gui = Gui::of(*tree);
  Control* focus = gui.focus_owner();
  c.chat_input_focused = focus == _line && _line->is_visible_in_tree();
  c.other_field_focused = !c.chat_input_focused && gui.focus_text_field_kind() != TextFieldKind::None;
  // The mark is read as a boolean only after it is known to exist and to be one.
  c.other_field_acts_on_enter = c.other_field_focused && focus && focus->has_meta(chat_keys::ACTS_ON_ENTER) &&
                                focus->get_meta(chat_keys::ACTS_ON_ENTER).is_boolean() &&
                                focus->get_meta(chat_keys::ACTS_ON_ENTER).get<bool>();
  c.chat_visible = is_visible();
  c.chat_minimised = is_minimized();
  switch (chat_key(c)) {
    // Returns without accepting the event, so the key stays free for others; the three other
    // outcomes consume it below.
    case ChatKey::Pass: return;
    case ChatKey::Send: send_input(); break;
    case ChatKey::OpenAndFocus:
      set_visible(true);
      if (is_minimized()) _set_minimized(false);
      _line->grab_focus();
      break;
    case ChatKey::Unfocus: _line->release_focus(); break;
  }
  e.accept();
}

// Collects the facts for press_minimises. The event is not accepted here, so the press that puts
// the chat away still goes on to whatever lies under it. Releases and mouse buttons other than
// left and right do not count.
void ChatWindow::_outside_press(const InputEvent& e) {
  if (!e.pressed) return;
  if (e.type == InputType::MouseButton && e.button != MOUSE_LEFT && e.button != MOUSE_RIGHT) return;
  SceneTree* tree = get_tree();
  if (!tree) return;
  const Vector2 at{e.x, e.y};
  ChatLogModel::Press p;
  p.touch_compact = _touch();
  if (!p.touch_compact) return;
  p.shown = is_visible_in_tree();
  p.minimised = is_minimized();
  p.picker_open = _picker && _picker->is_open();
  p.inside_window = get_global_rect().has_point(at);
  // Asked before the interface sees the press, so a pop-up it opens does not count.
  p.control_takes = Gui::of(*tree).is_point_over_gui(at, this);
  if (!ChatLogModel::press_minimises(p)) return;
  // The input lets go before it is hidden, so that typing does not go on into a minimised chat.
  if (_line) _line->release_focus();
  _set_minimized(true);
}

}  // namespace client
