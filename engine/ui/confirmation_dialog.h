#pragma once
#include "engine/ui/accept_dialog.h"

namespace engine {

// An AcceptDialog with a cancel button left of OK; cancel emits canceled
// and closes, as the back request does.
class ConfirmationDialog : public AcceptDialog {
 public:
  explicit ConfirmationDialog(std::string name = {});
  std::string_view get_class() const override { return "ConfirmationDialog"; }

  void set_cancel_button_text(std::string text);
  std::string get_cancel_button_text() const;
  Button* get_cancel_button() const { return _cancel; }

 protected:
  std::vector<Button*> _row_buttons() const override;

 private:
  Button* _cancel = nullptr;
};

}  // namespace engine
