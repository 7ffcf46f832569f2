#pragma once
// The in-world HUD's neighbours as the app has them: the mail state for the
// top bar and the world.
#include "client/hud/desktop/hud_neighbours.h"
#include "client/faces/mail_face.h"
#include "engine/core/node.h"

namespace client {

class MailManager;

// Relays the mail service's changes, toasts and notification events;
// requests go to it.
class AppMail : public engine::Node, public MailFace {
 public:
  explicit AppMail(MailManager* mail);
  std::string_view get_class() const override { return "AppMail"; }
  int unread_total() const override;
  void refresh() override;
  void notif_action(const std::string& id, const std::string& action) override;

 private:
  MailManager* _mail;
};

}  // namespace client
