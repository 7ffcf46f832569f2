#pragma once
// The mail state (a service) as the top bar and the world scene use it: the
// unread total and its toasts, the refresh, and the answers to mail
// notifications (invitations sent by mail).
#include <cstdint>
#include <string>

#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

class MailFace {
 public:
  virtual ~MailFace() = default;
  virtual int unread_total() const = 0;
  // Requests a part does not override do nothing.
  virtual void refresh() {}
  // The notification id as text, as the server sent it.
  virtual void notif_action(const std::string& /*id*/, const std::string& /*action*/) {}
  engine::Signal<> changed;
  engine::Signal<std::string> toast;
  engine::Signal<engine::Dict> notif_arrived;
  engine::Signal<std::string> invite_answered;
};

}  // namespace client
