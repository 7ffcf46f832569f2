#pragma once
// The first pending social request (trade, party, guild, friend) with the
// count of the others, its time bar and the buttons that answer it; the
// buttons rest a while after an answer so one tap never answers twice.
#include <string_view>
#include <vector>

#include "client/ui/mobile/hud/topo/target_toast_rules.h"
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Label;
}

namespace client {

class MButton;

class MRequestToast : public engine::PanelContainer {
 public:
  MRequestToast();
  std::string_view get_class() const override { return "MRequestToast"; }

  void set_requests(const std::vector<SocialRequest>& list);
  void set_left(double left, double ttl);

  engine::Signal<bool> answered;
  engine::Signal<bool> opened_changed;

  const engine::Label& type_label() const { return *_type; }
  const engine::Label& text_label() const { return *_text; }
  MButton& accept_button() const { return *_accept; }
  MButton& decline_button() const { return *_decline; }
  const RequestToastModel& model() const { return _model; }
  // Seconds into the running fade-in, or a negative value without one.
  double fade() const { return _fade; }
  int fades() const { return _fades; }

  void _process(double delta) override;

 protected:
  void _enter_tree() override;

 private:
  class TimeBar;
  void _answer(bool accept);
  void _apply_busy();

  RequestToastModel _model;
  engine::Label* _type = nullptr;
  engine::Label* _text = nullptr;
  MButton* _accept = nullptr;
  MButton* _decline = nullptr;
  TimeBar* _bar = nullptr;
  double _fade = -1;
  int _fades = 0;
  bool _was_busy = false;
};

}  // namespace client
