#pragma once
// The nodes near the player with a "Coletar" button each, the cooldown bar
// and the status line; a page for a host window. Rules in
// GatheringPageModel; this builds, forwards and paints.
#include <vector>

#include "client/net/forward_requests.h"
#include "client/windows/gathering/gathering_page_model.h"
#include "engine/ui/box_container.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Button;
class Label;
class ProgressBar;
class TextureRect;
}  // namespace engine

namespace client {

class GatherCard;

class GatheringPage : public engine::VBoxContainer {
 public:
  GatheringPage();
  std::string_view get_class() const override { return "GatheringPage"; }

  void set_levels(const engine::Dict& crafts) { _model.set_levels(crafts); }
  void request_nodes() { _model.request_nodes(); }
  void on_message(const std::string& type, const engine::Dict& data);

  gathering::GatheringPageModel& model() { return _model; }
  const std::vector<GatherCard*>& cards() const { return _cards; }
  engine::Label* status_label() const { return _status; }
  engine::Label* empty_label() const { return _empty; }
  engine::ProgressBar* cooldown_bar() const { return _bar; }

  void _ready() override;
  void _process(double delta) override;

 private:
  void _fill();

  ForwardRequests _net;
  gathering::GatheringPageModel _model;
  engine::VBoxContainer* _list = nullptr;
  engine::Label* _empty = nullptr;
  std::vector<GatherCard*> _cards;
  engine::ProgressBar* _bar = nullptr;
  engine::Label* _status = nullptr;
  double _shown = -1;
};

// One node's card: icon, name, level and charges line, and its button.
class GatherCard : public engine::PanelContainer {
 public:
  GatherCard();
  std::string_view get_class() const override { return "GatherCard"; }
  void show_card(const gathering::Card& card);
  engine::Button* button() const { return _button; }
  engine::Label* name_label() const { return _name; }
  engine::Label* line_label() const { return _line; }
  std::string node_id;
  engine::Signal<std::string> gather_pressed;

 private:
  engine::TextureRect* _icon = nullptr;
  engine::Label* _name = nullptr;
  engine::Label* _line = nullptr;
  engine::Button* _button = nullptr;
};

}  // namespace client
