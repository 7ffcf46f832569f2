#pragma once
// The confirmation dialog: title, body, "Cancelar" and an action button; a
// destructive look on request, and for an irreversible action a field in
// which the player types the given name before the action unlocks. Emits
// exactly one of confirmed or cancelled, then closed.
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_modal.h"

namespace engine {
class Label;
class LineEdit;
}  // namespace engine

namespace client {

class MButton;

class MConfirm : public MModal {
 public:
  MConfirm();
  std::string_view get_class() const override { return "MConfirm"; }

  static std::unique_ptr<MConfirm> make(std::string title, std::string body, std::string action_text,
                                        bool destructive = false, std::string confirm_name = "");

  std::string title_text;
  std::string body_text;
  std::string action_text = "Confirmar";
  bool destructive = false;
  std::string confirm_name;

  // Built on entering the tree (null before).
  MButton* action_button() const { return _action; }
  MButton* cancel_button() const { return _cancel; }
  engine::LineEdit* name_field() const { return _field; }
  engine::Label* title_label() const { return _title; }

  engine::Signal<> confirmed;
  engine::Signal<> cancelled;

 protected:
  void _build(engine::VBoxContainer& body) override;
  void _on_dismiss() override;

 private:
  void _act();

  MButton* _action = nullptr;
  MButton* _cancel = nullptr;
  engine::LineEdit* _field = nullptr;
  engine::Label* _title = nullptr;
};

}  // namespace client
