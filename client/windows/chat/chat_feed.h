#pragma once
// The chat feed ("ChatFeed"): the last three chat lines standing in for the
// chat window while it is hidden or minimised, with filter chips, an unread
// badge while collapsed and fading when idle. Rules live in ChatFeedModel.
#include <array>
#include <string>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/windows/chat/chat_feed_model.h"
#include "engine/ui/box_container.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Button;
class HBoxContainer;
class Label;
class VBoxContainer;
class BoxContainer;
}  // namespace engine

namespace client {

class ChatFeed : public engine::PanelContainer, public ChatFeedFace {
 public:
  explicit ChatFeed(bool touch_compact = false);
  std::string_view get_class() const override { return "ChatFeed"; }

  void push(const std::string& ch, const std::string& who, const std::string& text, const std::string& account = "");
  void set_filter(const std::string& id);
  void set_collapsed(bool on);
  void open_chat();
  void place_pc();
  const ChatFeedModel& model() const { return _model; }
  engine::Label* badge() const { return _badge; }
  engine::Button* chip(const std::string& id) const;

  // ---- ChatFeedFace
  void set_width(float w) override;
  std::vector<Row> _rows() const override;
  engine::Control* _left() const override { return _left_box; }
  engine::Button* _toggle_btn() const override { return _toggle; }
  engine::Button* _chat_btn() const override { return _chat; }

  void _ready() override;
  void _process(double delta) override;
  void _gui_input(engine::InputEvent& event) override;

 private:
  void _build();
  void _redraw();
  void _update_badge();
  void _hook_guild();
  void _check_visibility();
  bool _docked() const;

  ChatFeedModel _model;
  bool _touch;
  float _width = ChatFeedModel::PC_W_MIN;
  double _since_check = 0;
  bool _guild_hooked = false;
  engine::BoxContainer* _left_box = nullptr;
  engine::Control* _chips_box = nullptr;
  engine::VBoxContainer* _rows_box = nullptr;
  std::array<Row, ChatFeedModel::LINES> _row_nodes{};
  engine::Button* _chat = nullptr;
  engine::Button* _toggle = nullptr;
  engine::Label* _badge = nullptr;
  std::vector<engine::Button*> _chips;
};

}  // namespace client
