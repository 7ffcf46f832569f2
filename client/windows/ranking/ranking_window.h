#pragma once
// The desktop "Ranking" window: tabs, filters, the information lines, the
// rows and the pager built from RankingModel; each choice asks the server
// for its page, and the last answer to arrive is drawn.
#include <string>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/ranking/ranking_model.h"
#include "engine/core/dict_value.h"

namespace engine {
class VBoxContainer;
class HBoxContainer;
class HFlowContainer;
class Label;
class Button;
}  // namespace engine

namespace client {

class RankingWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "RankingWindow";

  RankingWindow();
  std::string_view get_class() const override { return "RankingWindow"; }

  void open() override;
  void on_message(const std::string& type, const engine::Dict& msg);

  const RankingModel& model() const { return _model; }
  const RankingDraw& last_draw() const { return _last; }
  engine::VBoxContainer* rows_box() const { return _rows; }

  void _ready() override;
  void _enter_tree() override;

 private:
  void _build();
  void _send(const engine::Dict& msg);
  void _tabs();
  void _filters();
  void _redraw();

  RankingModel _model;
  RankingDraw _last;
  bool _built = false;
  bool _hooked = false;
  engine::HBoxContainer* _tab_row = nullptr;
  engine::HFlowContainer* _filter_row = nullptr;
  engine::Label* _info = nullptr;
  engine::Label* _week = nullptr;
  engine::VBoxContainer* _rows = nullptr;
  engine::HBoxContainer* _pager = nullptr;
};

}  // namespace client
