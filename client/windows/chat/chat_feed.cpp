/*
 * Shows the newest chat lines in a small panel while the chat window is away, and opens that
 * window on request. Signals from the network client, the HUD and the guild service end in push,
 * which hands the line to ChatFeedModel and then refreshes labels and badge from it. _ready builds
 * the widgets once, and _redraw rewrites the same row labels as lines arrive. _process drives the
 * fading and, at intervals, hides the feed while the chat is open and places it again.
 */
#include "client/windows/chat/chat_feed.h"

#include <algorithm>

#include "client/faces/guild_face.h"
#include "client/hud/desktop/hud_docks.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_kit.h"
#include "client/util/settings_store.h"
#include "client/util/touch_mode.h"
#include "client/windows/chat/skill_row_below.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/style_box.h"

namespace client {

using namespace engine;

namespace {

constexpr const char* COLLAPSED_KEY = "chat_feed_collapsed";
constexpr double GUILD_RETRY_S = 1.0;

// The chat window while it stands in the tree.
ChatFace* placed_chat() {
  ChatFace* chat = services::get<ChatFace>();
  const Node* node = chat ? chat->window_node() : nullptr;
  return node && node->is_inside_tree() ? chat : nullptr;
}

std::string own_name() {
  const auto* net = services::get<NetworkClient>();
  return net ? net->get_username() : std::string();
}

}  // namespace

ChatFeed::ChatFeed(bool touch_compact) : PanelContainer(NODE_NAME), _model(touch_compact), _touch(touch_compact) {}

void ChatFeed::_ready() {
  _build();
  _model.set_collapsed(SettingsStore::get_bool("ui", COLLAPSED_KEY));
  if (auto* net = services::get<NetworkClient>()) {
    net->chat_message.connect(this, [this](const std::string& user, const std::string& char_name,
                                           const std::string& text, const std::string& channel) {
      // A channel outside the list, "system" for one, is filed under "all", so the general filter
      // still shows it.
      const bool known = std::find(ChatFeedModel::ALL_CHANNELS.begin(), ChatFeedModel::ALL_CHANNELS.end(), channel) !=
                         ChatFeedModel::ALL_CHANNELS.end();
      // The account name goes along even when a character name is shown, since the model compares
      // it with our own to leave our lines out of the unread count.
      push(known ? channel : "all", char_name.empty() ? user : char_name, text, user);
    });
    net->whisper_received.connect(this, [this](const Dict& rec) {
      const std::string own = own_name();
      const std::string from = get_str(rec, "fromUser");
      // A whisper we sent ourselves is shown as "Você" and carries our account, so it is not
      // counted as unread. While our own name is unknown, the other branch takes it.
      if (!own.empty() && from == own) {
        push("pm", "Você", get_str(rec, "text"), own);
      } else {
        std::string who = get_str(rec, "fromChar");
        push("pm", who.empty() ? from : who, get_str(rec, "text"), "");
      }
    });
  }
  if (auto* hub = services::get<HUDManager>())
    hub->log_line.connect(this, [this](const std::string& ch, const std::string& text, const Color&) {
      if (ch == "system") push("system", "", text, "");
    });
  Ref<ChatFeed> self(this);
  call_deferred([self] {
    if (self) self->_hook_guild();
  });
  set_process(true);
  _redraw();
  _update_badge();
}

void ChatFeed::_build() {
  set_theme(HudTheme::get());
  set_theme_type_variation("ElevatedPanel");
  set_mouse_filter(MouseFilter::Pass);
  auto* body = add_child<VBoxContainer>("Body");
  body->add_theme_constant_override("separation", 4);
  // The buttons in one row above the rows, so the lines keep the width.
  _left_box = body->add_child<HBoxContainer>("Left");
  auto* top = _left_box->add_child<HBoxContainer>("Buttons");
  _chat = top->add_child(UiKit::button("Chat", "PrimaryButton", 28));
  _chat->set_name("ChatButton");
  _chat->set_tooltip_text(ChatFeedModel::CHAT_HINT);
  _chat->set_focus_mode(FocusMode::None);
  _chat->pressed.connect(this, [this] { open_chat(); });
  _badge = _chat->add_child<Label>("Badge");
  _badge->set_anchors_and_offsets_preset(LayoutPreset::TopRight);
  _badge->add_theme_font_size_override("font_size", 11);
  _badge->add_theme_color_override("font_color", Color::white());
  _badge->set_mouse_filter(MouseFilter::Ignore);
  _toggle = top->add_child(UiKit::button("-", "PrimaryButton", 28));
  _toggle->set_name("ToggleButton");
  _toggle->set_tooltip_text(ChatFeedModel::TOGGLE_HINT);
  _toggle->set_focus_mode(FocusMode::None);
  _toggle->pressed.connect(this, [this] { set_collapsed(!_model.collapsed()); });
  auto* chips = _left_box->add_child<HBoxContainer>("Chips");
  _chips_box = chips;
  for (const ChatFeedModel::Chip& c : ChatFeedModel::FILTERS) {
    const std::string id(c.id);
    auto* b = chips->add_child(UiKit::button(std::string(c.label), "PrimaryButton", 24));
    b->set_name("Chip_" + id);
    b->set_toggle_mode(true);
    b->set_focus_mode(FocusMode::None);
    b->add_theme_font_size_override("font_size", 12);
    b->pressed.connect(this, [this, id] { set_filter(id); });
    _chips.push_back(b);
  }
  _rows_box = body->add_child<VBoxContainer>("Rows");
  _rows_box->set_h_size_flags(SIZE_EXPAND_FILL);
  _rows_box->set_mouse_filter(MouseFilter::Pass);
  const int font = _touch ? ChatFeedModel::TOUCH_FONT : ChatFeedModel::PC_FONT;
  for (size_t i = 0; i < ChatFeedModel::LINES; ++i) {
    auto* row = _rows_box->add_child<HBoxContainer>("Row" + std::to_string(i));
    row->set_mouse_filter(MouseFilter::Ignore);
    auto make = [&](const char* name) {
      auto* l = row->add_child<Label>(name);
      l->add_theme_font_size_override("font_size", font);
      l->set_mouse_filter(MouseFilter::Ignore);
      return l;
    };
    Label* tag = make("Tag");
    Label* who = make("Who");
    Label* text = make("Text");
    text->set_h_size_flags(SIZE_EXPAND_FILL);
    text->set_clip_text(true);
    text->set_text_overrun_behavior(TextOverrun::Ellipsis);
    _row_nodes[i] = {row, tag, who, text};
  }
  for (Button* b : _chips) b->set_pressed_no_signal(b->get_name() == "Chip_" + _model.filter());
}

// Finds a chip by the node name given in _build; null for "local" and "pm", which have no chip, so
// callers test the result.
Button* ChatFeed::chip(const std::string& id) const {
  for (Button* b : _chips)
    if (b->get_name() == "Chip_" + id) return b;
  return nullptr;
}

// Connects the guild chat once. While the guild service is not registered it tries again after a
// second, and the flag prevents a second connection, which would push each line twice. Outside the
// tree it returns without a new wait, which ends the retries.
void ChatFeed::_hook_guild() {
  if (_guild_hooked || !get_tree()) return;
  if (auto* guild = services::get<GuildFace>()) {
    _guild_hooked = true;
    guild->chat_received.connect(this, [this](const Dict& rec) {
      const std::string from = get_str(rec, "from");
      std::string who = get_str(rec, "charName");
      if (who.empty()) who = from.empty() ? "?" : from;
      push("guild", who, get_str(rec, "text"), from);
    });
    return;
  }
  WaitAny(this).timeout(GUILD_RETRY_S).then([this](const WaitResult&) { _hook_guild(); });
}

// The model takes the line first, because the rows, the badge and the chip label are read back
// from it. Only the party label can change here, by the dot a party line sets under another
// filter.
void ChatFeed::push(const std::string& ch, const std::string& who, const std::string& text, const std::string& account) {
  _model.push(ch, who, text, account, own_name());
  if (Button* party = chip("party")) party->set_text(_model.chip_label("party"));
  _redraw();
  _update_badge();
}

void ChatFeed::set_filter(const std::string& id) {
  _model.set_filter(id);
  // The chips are toggles, so pressing the lit one would put it out; setting the states from id
  // keeps the chosen chip down and releases the others without sending signals.
  for (Button* b : _chips) b->set_pressed_no_signal(b->get_name() == "Chip_" + id);
  if (Button* c = chip(id)) c->set_text(_model.chip_label(id));
  _redraw();
}

// Switches the model first, because the badge and the rows read it; expanding also clears the
// unread count there. The choice is saved at once. On touch the chips stay shown while collapsed.
void ChatFeed::set_collapsed(bool on) {
  _model.set_collapsed(on);
  SettingsStore::set_value("ui", COLLAPSED_KEY, ConfigValue(on));
  SettingsStore::save();
  if (_toggle) _toggle->set_text(on ? "+" : "-");
  if (_rows_box) _rows_box->set_visible(!on);
  if (!_touch)
    if (_chips_box) _chips_box->set_visible(!on);
  _update_badge();
  _redraw();
  Ref<ChatFeed> self(this);
  call_deferred([self] {
    if (self) self->place_pc();
  });
}

void ChatFeed::_redraw() {
  if (!_rows_box) return;
  const std::vector<const ChatFeedModel::Line*> lines = _model.visible();
  // Filled from the bottom: with fewer lines the upper rows stay blank.
  const size_t blank = ChatFeedModel::LINES - lines.size();
  for (size_t i = 0; i < ChatFeedModel::LINES; ++i) {
    Row& r = _row_nodes[i];
    auto* tag = static_cast<Label*>(r.tag);
    auto* who = static_cast<Label*>(r.who);
    auto* text = static_cast<Label*>(r.text);
    if (i < blank) {
      tag->set_visible(false);
      who->set_visible(false);
      text->set_text("");
      continue;
    }
    const ChatFeedModel::Line& l = *lines[i - blank];
    const Color c = ChatFeedModel::channel_colour(l.ch);
    const std::string t = _model.tag(l.ch);
    tag->set_text(t);
    tag->set_visible(!t.empty());
    tag->add_theme_color_override("font_color", c);
    who->set_text(l.who + ":");
    who->set_visible(!l.who.empty());
    who->add_theme_color_override("font_color", ChatFeedModel::who_colour(l.ch));
    // The row may have clipped a long name before; that and its fixed width are undone first, so
    // that the new name is measured at its natural width.
    who->set_clip_text(false);
    who->set_text_overrun_behavior(TextOverrun::None);
    who->set_custom_minimum_size({0, 0});
    if (who->get_combined_minimum_size().x > ChatFeedModel::WHO_MAX_W) {
      who->set_clip_text(true);
      who->set_text_overrun_behavior(TextOverrun::Ellipsis);
      who->set_custom_minimum_size({ChatFeedModel::WHO_MAX_W, 0});
    }
    text->set_text(l.text);
    text->add_theme_color_override("font_color", c);
  }
}

void ChatFeed::_update_badge() {
  if (!_badge) return;
  _badge->set_visible(_model.badge_shown());
  _badge->set_text(_model.badge_text());
  auto box = std::make_shared<StyleBoxFlat>();
  box->bg_color = _model.badge_colour();
  for (float& r : box->corner_radius) r = 7;
  _badge->add_theme_stylebox_override("normal", box);
  _badge->set_custom_minimum_size({18, 16});
  _badge->set_horizontal_alignment(HAlignment::Center);
  // Sized again for its text, in the button's corner.
  _badge->set_anchors_and_offsets_preset(LayoutPreset::TopRight);
}

// The unread count goes first, so the badge clears even if no chat window is found. The feed does
// not hide itself here; the next _check_visibility does that. The input takes focus only when not
// on touch.
void ChatFeed::open_chat() {
  _model.clear_unread();
  _update_badge();
  if (!get_tree()) return;
  ChatFace* chat = placed_chat();
  auto* item = chat ? dynamic_cast<CanvasItem*>(chat) : nullptr;
  if (!item) return;
  item->set_visible(true);
  if (chat->chat_minimized()) chat->set_chat_minimized(false);
  if (!_touch)
    if (LineEdit* in = chat->input_field()) in->grab_focus();
}

void ChatFeed::set_width(float w) {
  _width = w;
  set_custom_minimum_size({_model.collapsed() ? 0.0f : w, 0});
}

std::vector<ChatFeedFace::Row> ChatFeed::_rows() const { return {_row_nodes.begin(), _row_nodes.end()}; }

void ChatFeed::_process(double delta) {
  const float before = _model.opacity();
  const float after = _model.advance(delta);
  // The fade is applied to the rows alone, so the buttons and the badge keep their opacity; the
  // comparison skips frames in which nothing changed.
  if (after != before && _rows_box) {
    _rows_box->set_modulate(Color(1, 1, 1, after));
    _rows_box->queue_redraw();
  }
  _since_check += delta;
  if (_since_check >= ChatFeedModel::VISIBILITY_S) {
    _since_check = 0;
    _check_visibility();
  }
}

void ChatFeed::_check_visibility() {
  if (!get_tree()) return;
  const ChatFace* chat = placed_chat();
  const bool chat_open = chat && chat->is_visible() && !chat->chat_minimized();
  set_visible(!chat_open);
  // Placing again on each check makes the feed follow a moved skill row or a resized screen
  // without a signal for either.
  place_pc();
}

bool ChatFeed::_docked() const {
  const Node* parent = get_parent();
  return parent && parent->is_in_group(HudDocks::GROUP);
}

// Sets size and position by hand, for a feed that is neither touch nor docked. It takes two steps:
// the width is applied so that the height can be measured, then the model turns that height into
// the final place.
void ChatFeed::place_pc() {
  SceneTree* tree = get_tree();
  if (!tree || _touch || _docked()) return;
  ChatFeedModel::PlaceIn in;
  in.screen = Gui::of(*tree).viewport_rect().size;
  if (const Control* bar = shown_skill_row()) {
    in.bar_visible = true;
    const Rect2 r = bar->get_global_rect();
    in.bar_left = r.position.x;
    in.bar_top = r.position.y;
  }
  // The same sum as in ChatFeedModel::place_pc, to be kept equal to it. Without a skill row, a
  // 1920 wide screen gives 960 - 280 - 28 = 652, clamped to 460; a row starting at 400 gives 372.
  const float room = (in.bar_visible ? in.bar_left : in.screen.x * 0.5f - 280.0f) - 28.0f;
  const float width = _model.collapsed() ? 0.0f : std::clamp(room, ChatFeedModel::PC_W_MIN, ChatFeedModel::PC_W_MAX);
  set_custom_minimum_size({width, 0});
  set_size({width, 0});
  in.content_h = get_combined_minimum_size().y;
  const ChatFeedModel::Placed p = ChatFeedModel::place_pc(in);
  // Collapsed, the panel takes its own minimum size instead of the model's width, while the
  // model's position still holds.
  if (!_model.collapsed()) set_size({p.width, in.content_h});
  else set_size(get_combined_minimum_size());
  set_global_position(p.position);
}

// Handles a left click or a touch on the visible rows; elsewhere the event is left alone. Press
// and release both restart the idle clock, which brings faded rows back, but only the release
// opens the chat and accepts the event.
void ChatFeed::_gui_input(InputEvent& e) {
  const bool left = e.type == InputType::MouseButton && e.button == MOUSE_LEFT;
  if (!left && e.type != InputType::Touch) return;
  if (!_rows_box || !_rows_box->is_visible() || !_rows_box->get_global_rect().has_point({e.x, e.y})) return;
  _model.reset_idle();
  if (!e.pressed) {
    open_chat();
    accept_event();
  }
}

}  // namespace client
