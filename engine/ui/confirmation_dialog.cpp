/*
 * Adds a cancel button to the dialog's row and sends its press to _cancel_requested.
 */
#include "engine/ui/confirmation_dialog.h"

#include "engine/ui/button.h"

namespace engine {

ConfirmationDialog::ConfirmationDialog(std::string name) : AcceptDialog(std::move(name)) {
  _cancel = add_child<Button>("CancelButton", "Cancel");
  _cancel->pressed.connect(this, [this] { _cancel_requested(); });
}

void ConfirmationDialog::set_cancel_button_text(std::string text) {
  _cancel->set_text(std::move(text));
  // A new caption can change the button's width, so the row is laid out again.
  _layout();
}
std::string ConfirmationDialog::get_cancel_button_text() const { return _cancel->get_text(); }

std::vector<Button*> ConfirmationDialog::_row_buttons() const { return {_cancel, get_ok_button()}; }

}  // namespace engine
