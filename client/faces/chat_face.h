#pragma once
// The chat window ("ChatWindow") as the HUD placement, the touch controls,
// the presenters, the world scene and its combat use it, and the chat feed
// ("ChatFeed") the HUD docks and restyles. The child paths the phone layout
// restyles are VBox, VBox/TitleBar, VBox/TitleBar/TitleLabel,
// VBox/TitleBar/MinimizeButton and VBox/History. A widget a part does not
// have answers null, and a request it does not override does nothing.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {
class Button;
class Control;
class LineEdit;
class Node;
class ScrollContainer;
}  // namespace engine

namespace client {

class ChatFace {
 public:
  static constexpr const char* NODE_NAME = "ChatWindow";
  static constexpr const char* FACE = "ChatFace";
  // The group of a dialogue box: while one of its members is shown it takes
  // Enter and Escape before the chat.
  static constexpr const char* DIALOGUE_GROUP = "dialogue_box";
  virtual ~ChatFace() = default;

  // ---- state
  virtual bool is_visible() const = 0;
  virtual bool chat_minimized() const = 0;
  virtual void set_chat_minimized(bool on) = 0;
  virtual void set_compact(bool /*on*/) {}
  // Keeps the title hidden unless minimised.
  virtual void set_title_hidden(bool /*on*/) {}
  // The window's own node, so Escape can tell it from the other windows of
  // group "hud_window"; may be null.
  virtual const engine::Node* window_node() const { return nullptr; }

  // ---- requests
  virtual void open_pm(const std::string& char_name) = 0;
  virtual void insert_item_link(const std::string& /*item_id*/) {}
  virtual void open_prefs() {}

  // ---- the widgets the phone layout restyles
  virtual engine::LineEdit* input_field() const { return nullptr; }
  virtual engine::Button* send_button() const { return nullptr; }
  virtual engine::Button* _emoji_btn() const { return nullptr; }
  virtual engine::Button* _minimize_button() const { return nullptr; }
  virtual std::map<std::string, engine::Button*> _tab_buttons() const { return {}; }
  virtual engine::Control* _tab_row() const { return nullptr; }
  virtual engine::ScrollContainer* _tab_scroll() const { return nullptr; }
  virtual std::string _tab() const { return {}; }
  // (id, label) of each tab, in order.
  virtual std::vector<std::pair<std::string, std::string>> TABS() const { return {}; }

  engine::Signal<engine::Vector2> chat_resized;  // by the player
  engine::Signal<bool> chat_minimized_changed;
  engine::Signal<std::string, std::string> name_clicked;  // username, char name
  engine::Signal<bool> input_focus_changed;
};

// The chat feed's rows and buttons.
class ChatFeedFace {
 public:
  static constexpr const char* NODE_NAME = "ChatFeed";
  struct Row {
    engine::Control *row = nullptr, *tag = nullptr, *who = nullptr, *text = nullptr;
  };
  virtual ~ChatFeedFace() = default;
  virtual void set_width(float w) = 0;
  virtual std::vector<Row> _rows() const = 0;
  virtual engine::Control* _left() const = 0;
  virtual engine::Button* _toggle_btn() const = 0;
  virtual engine::Button* _chat_btn() const = 0;
};

}  // namespace client
