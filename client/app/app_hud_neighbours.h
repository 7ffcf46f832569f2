#pragma once
// The in-world HUD's neighbours as the app has them: the mail state for the
// top bar.
#include "client/hud/hud_neighbours.h"
#include "client/hud/mail_view.h"
#include "engine/core/node.h"

namespace client {

class MailManager;

// Relays the mail service's changes and toasts to the top bar's view.
class AppMailView : public engine::Node, public MailView {
 public:
  explicit AppMailView(MailManager* mail);
  std::string_view get_class() const override { return "AppMailView"; }
  int unread_total() const override;

 private:
  MailManager* _mail;
};

}  // namespace client
