#pragma once
// The desktop mail window "Correio": builds each draw of MailWindowModel
// from the mail state, and hands reads, claims, deletions and answers to
// notifications to it. Redraws on every change of the mail state, also
// while hidden.
#include <functional>
#include <string>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/mail/mail_window_model.h"
#include "client/faces/window_faces.h"

namespace engine {
class VBoxContainer;
}

namespace client {

class MailManager;

class MailWindow : public DraggableWindow, public CombatPanel {
 public:
  static constexpr const char* NODE_NAME = "MailWindow";

  MailWindow();
  std::string_view get_class() const override { return "MailWindow"; }

  void toggle() override { DraggableWindow::toggle(); }
  bool is_visible() const override { return DraggableWindow::is_visible(); }
  void open() override;
  void redraw();

  const MailWindowModel& model() const { return _model; }
  const MailDraw& last_draw() const { return _last; }
  int draws() const { return _draws; }
  // The Unix time; the tree's clock unless a test says.
  std::function<double()> now;

  void _ready() override;
  void _enter_tree() override;

 private:
  void _build();
  void _mail_page(engine::VBoxContainer* into);
  void _reader(engine::VBoxContainer* into);
  void _notif_page(engine::VBoxContainer* into);
  MailManager* _mail() const;

  MailWindowModel _model;
  MailDraw _last;
  bool _built = false;
  bool _hooked = false;
  int _draws = 0;
  engine::VBoxContainer* _body = nullptr;
  engine::VBoxContainer* _content = nullptr;
};

}  // namespace client
