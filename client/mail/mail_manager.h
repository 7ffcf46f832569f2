#pragma once
// The mail state: letters and notifications, their unread counts, and the
// mail requests. A global service; the lists are filled by the mail
// messages' handler.
#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"

namespace client {

class MailManager : public engine::Node {
 public:
  MailManager() : engine::Node("MailManager") {}
  std::string_view get_class() const override { return "MailManager"; }

  engine::Dict mails = engine::Dict::array();
  engine::Dict notifs = engine::Dict::array();
  int unread_mail = 0;
  int unread_notif = 0;
  int unread_total = 0;

  // Not claimed, and carries items or gold above 0.
  static bool has_attachment(const engine::Dict& letter);

  void refresh();
  void read(int64_t id);
  void claim(int64_t id);
  void claim_all();
  void delete_mail(int64_t id);
  void notif_action(int64_t id, const std::string& action);
  void dismiss_all();
  // Counts letters unread or with an unclaimed attachment, and notifications.
  void _recount();

  engine::Signal<> changed;
  engine::Signal<std::string> toast;
  engine::Signal<engine::Dict> notif_result;
};

}  // namespace client
