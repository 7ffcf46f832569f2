/*
 * Declares a window that keeps its chat state in one `ChatLogModel` held by value and is reachable
 * through two bases, the draggable window and the `ChatFace` interface. The inline overrides hold
 * no logic: they forward to the window base, to the model or to a stored widget pointer. Those
 * pointers start null, so what a getter returns depends on whether the widget has been set yet.
 * Sending a line, the time of day and the touch test come in as callbacks, which start out empty.
 */
#pragma once
// The desktop chat ("ChatWindow"): tabs over the log, a rich-text view that
// appends, the input with its send and emoji buttons, the emoji picker, the
// item pop-up and the channel preferences. Rules and texts live in
// ChatLogModel and chat_markup; this builds, forwards and paints.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/chat/chat_log_model.h"
#include "client/windows/chat/chat_markup.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace engine {
class Button;
class HBoxContainer;
class Label;
class LineEdit;
class Popup;
class RichTextLabel;
class ScrollContainer;
class VBoxContainer;
class PanelContainer;
}  // namespace engine

namespace client {

// A forward declaration is enough for the pointer member below; code that calls into the list
// needs the full type from command_suggest.h.
class CommandSuggest;

// With two bases, a `ChatFace*` and a `Node*` to the same window can hold different addresses.
// Convert through the types or call `window_node()`, and never reinterpret one pointer as the
// other.
class ChatWindow : public DraggableWindow, public ChatFace {
 public:
  static constexpr const char* SEND_TEXT = "Enviar";
  static constexpr const char* SEND_COMPACT = "➤";
  static constexpr const char* EMOJI_CODE = "feliz";
  static constexpr const char* EMOJI_HINT = "Emojis";
  static constexpr const char* PREFS_TITLE = "Mensagens e cores da Geral";
  static constexpr const char* PREFS_DONE = "Pronto";
  // Taken from the model together with the width below, so the text and the size it goes with are
  // changed in one place.
  static constexpr const char* CHIP_TEXT = ChatLogModel::CHIP_TEXT;
  static constexpr float CHIP_W = ChatLogModel::CHIP_W;
  static constexpr int TITLE_FONT = 14;
  static constexpr int TAB_FONT = 13;
  static constexpr float TAB_PAD_X = 5, TAB_PAD_Y = 4, TAB_GAP = 2;
  static constexpr double GUILD_RETRY_S = 1.0;

  ChatWindow();
  std::string_view get_class() const override { return "ChatWindow"; }

  // ---- the operations other parts call
  void add_message(const std::string& account, const std::string& text, const std::string& channel = "all",
                   const std::string& char_name = "");
  void add_log(const std::string& channel, const std::string& text, engine::Color colour);
  void add_guild_message(const engine::Dict& record);
  void add_whisper(const engine::Dict& record);
  void add_whisper_error(const std::string& target, const std::string& reason);
  // The interface's one-argument form means "open and focus". The second parameter of the overload
  // below has no default on purpose of overload resolution: with one, a call with just a name
  // would be ambiguous.
  void open_pm(const std::string& name) override { open_pm(name, true); }
  void open_pm(const std::string& name, bool focus);
  void close_pm(const std::string& tab);
  void insert_item_link(const std::string& item_id) override;
  void refresh_history();
  void open_prefs() override;
  void set_compact(bool on) override;
  void switch_tab(const std::string& id);
  void send_input();
  void toggle_emoji_picker();
  void pick_emoji(const std::string& code);
  // A click on a span of the log.
  void meta_clicked(const std::string& meta);

  // ---- ChatFace
  bool is_visible() const override { return DraggableWindow::is_visible(); }
  bool chat_minimized() const override { return is_minimized(); }
  // Goes through the virtual `_set_minimized`, so a call through the interface and a direct one
  // run the same override.
  void set_chat_minimized(bool on) override { _set_minimized(on); }
  void set_title_hidden(bool on) override;
  const engine::Node* window_node() const override { return this; }
  engine::LineEdit* input_field() const override { return _line; }
  engine::Button* send_button() const override { return _send; }
  engine::Button* _emoji_btn() const override { return _emoji; }
  engine::Button* _minimize_button() const override;
  // Returns a copy of the map: adding or erasing entries in it leaves the window's own map alone,
  // but the buttons it points to are the live ones.
  std::map<std::string, engine::Button*> _tab_buttons() const override { return _tabs; }
  engine::Control* _tab_row() const override;
  engine::ScrollContainer* _tab_scroll() const override { return _tab_scroll_box; }
  // Read from the model on each call; the window keeps no second record of the current tab that
  // could drift from it.
  std::string _tab() const override { return _model.current(); }
  // A vector of pairs keeps the order it was filled in, which the string-keyed map of buttons
  // cannot do.
  std::vector<std::pair<std::string, std::string>> TABS() const override;

  // ---- reads (tests, the feed)
  const ChatLogModel& model() const { return _model; }
  engine::RichTextLabel* history() const { return _history; }
  engine::Label* title_label() const { return _title; }
  engine::Popup* emoji_picker() const { return _picker; }
  engine::Popup* item_popup() const { return _item_popup; }
  engine::PanelContainer* prefs_panel() const { return _prefs; }
  engine::Label* tab_marker(const std::string& id) const;
  bool compact() const { return _compact; }

  // Seams: the line goes to the chat presenter; the clock of the compact
  // time prefix; the screen is touch-compact (the scaling service's answer).
  std::function<std::string(const std::string& text, const std::string& tab)> sender;
  // Like the two callbacks around it, this is empty until assigned, and calling an empty
  // `std::function` throws `std::bad_function_call`. Test it before the call.
  std::function<std::string()> time_of_day;
  std::function<bool()> touch_compact;

  void _ready() override;
  void _input(engine::InputEvent& event) override;
  void _set_minimized(bool on) override;

 private:
  void _build();
  void _connect_sources();
  void _hook_guild();
  void _push(const std::string& channel, const std::string& text);
  void _add_tab_button(const std::string& id);
  void _refresh_tab(const std::string& id);
  void _press_only_current();
  void _measure_tabs();
  void _fit_tabs();
  void _refresh_title();
  void _build_prefs();
  void _place_picker();
  void _show_item(const std::string& id);
  void _outside_press(const engine::InputEvent& e);
  // Without a callback the answer is false: the `&&` stops before the empty function is called.
  // With one, it is asked afresh each time, so a changed answer shows at the next call.
  bool _touch() const { return touch_compact && touch_compact(); }
  std::string _time() const;
  // Returns a reference, so the links must outlive the call; a temporary built inside would
  // dangle.
  const chat_markup::ItemLinks& _links() const;

  // Held by value, so it lives exactly as long as the window; references handed out by `model()`
  // must not be kept beyond that.
  ChatLogModel _model;
  bool _compact = false;
  bool _short_tabs = false;
  bool _fitting = false;
  float _long_tabs_w = 0;  // the fixed tabs' row with their long labels
  bool _title_hidden = false;
  bool _guild_hooked = false;
  size_t _view_lines = 0;
  engine::Label* _title = nullptr;
  engine::ScrollContainer* _tab_scroll_box = nullptr;
  engine::HBoxContainer* _tab_row_box = nullptr;
  engine::ScrollContainer* _pm_scroll_box = nullptr;
  engine::HBoxContainer* _pm_row_box = nullptr;
  // Keyed by tab id and iterated in key order, not in the order tabs were added, so a loop over it
  // says nothing about their place in the row.
  std::map<std::string, engine::Button*> _tabs;
  std::map<std::string, engine::Label*> _markers;
  // A `Ref` and not a raw pointer like its neighbours; go through `get()` and test for null, as
  // `CommandSuggest` does with its input.
  engine::Ref<engine::Label> _dot;
  engine::RichTextLabel* _history = nullptr;
  engine::HBoxContainer* _input_row = nullptr;
  engine::LineEdit* _line = nullptr;
  engine::Button* _emoji = nullptr;
  engine::Button* _send = nullptr;
  engine::Popup* _picker = nullptr;
  engine::Popup* _item_popup = nullptr;
  engine::PanelContainer* _prefs = nullptr;
  CommandSuggest* _suggest = nullptr;
};

}  // namespace client
