#pragma once
// The touch chat: six channel tabs and one per whisper partner, the log of
// the current tab as one rich text, the input row with its destination
// pop-up, emoji card and send button, the name menu of a speaker's link and
// the filters. Its rules are ChatScreenModel's; this builds and forwards,
// and renders the log again only on a new line, a tab change or the filters
// closing.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/social/chat/chat_screen_model.h"

namespace engine {
class Control;
class LineEdit;
class PanelContainer;
class RichTextLabel;
class ScrollContainer;
}  // namespace engine

namespace client {

class MButton;
class MField;
class MState;
class MTabs;

// What the chat asks of the game: the chat presenter, the staff tags, the
// player's account and the inspect screen.
class ChatLink {
 public:
  virtual ~ChatLink() = default;
  // Starts collecting and hands every new line to `line` until stop().
  virtual void start(std::function<void(const engine::Dict&)> line) = 0;
  virtual void stop() = 0;
  virtual std::deque<engine::Dict> history() const = 0;
  // "" or the warning to show.
  virtual std::string send(const std::string& text, const std::string& tab) = 0;
  virtual int staff_of(const std::string& user) const = 0;
  virtual std::string username() const = 0;
  virtual void inspect(const std::string& user) = 0;
};

// A speaker's menu: whisper or inspect.
class ChatNameMenu : public MModal {
 public:
  static constexpr int WIDTH = 240;
  ChatNameMenu(std::string name, bool own, bool has_user);
  std::string_view get_class() const override { return "ChatNameMenu"; }
  MButton* whisper() const { return _whisper; }
  MButton* inspect() const { return _inspect; }
  engine::Signal<> whisper_chosen;
  engine::Signal<> inspect_chosen;

 protected:
  void _build(engine::VBoxContainer& body) override;

 private:
  std::string _name;
  bool _own, _has_user;
  MButton* _whisper = nullptr;
  MButton* _inspect = nullptr;
};

class ChatScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Chat/chat_screen";
  static constexpr int EMOJI_CARD_H = 118;

  explicit ChatScreen(std::unique_ptr<ChatLink> link);
  ~ChatScreen() override;
  std::string_view get_class() const override { return "ChatScreen"; }

  void open_with(const engine::Dict& args) override;
  void on_line(const engine::Dict& line);
  // A name link of the log, as a tap on it sends it.
  void open_link(const std::string& meta);
  void select_tab(size_t index);

  ChatScreenModel& model() { return _model; }
  MTabs& tabs() const { return *_tabs; }
  MButton& filters_button() const { return *_filters; }
  engine::RichTextLabel& log() const { return *_log; }
  MState& empty_state() const { return *_empty; }
  MButton& destination() const { return *_dest; }
  MField& field() const { return *_field; }
  MButton& emoji_button() const { return *_emoji; }
  MButton& send_button() const { return *_send_b; }
  engine::ScrollContainer& emoji_card() const { return *_emoji_card; }
  const std::vector<MButton*>& emoji_cells() const { return _cells; }
  engine::PanelContainer* popup() const { return _popup; }
  const std::vector<MButton*>& popup_buttons() const { return _popup_buttons; }
  int renders() const { return _renders; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;

 private:
  void _build();
  void _rebuild_tabs();
  void _render();
  void _send();
  void _toggle_popup();
  void _close_popup();
  void _pick_emoji(const std::string& code);
  void _focus_field();

  std::unique_ptr<ChatLink> _link;
  ChatScreenModel _model;
  bool _started = false, _link_pending = false;
  int _renders = 0;
  MTabs* _tabs = nullptr;
  MButton* _filters = nullptr;
  engine::RichTextLabel* _log = nullptr;
  MState* _empty = nullptr;
  engine::ScrollContainer* _emoji_card = nullptr;
  std::vector<MButton*> _cells;
  MButton* _dest = nullptr;
  MField* _field = nullptr;
  MButton* _emoji = nullptr;
  MButton* _send_b = nullptr;
  engine::Control* _catcher = nullptr;
  engine::PanelContainer* _popup = nullptr;
  std::vector<MButton*> _popup_buttons;
};

}  // namespace client
