#pragma once
// What the top bar reads of the mail state: the unread total, its changes
// and the toasts of new mail. The mail service implements it.
#include <string>

#include "engine/core/signal.h"

namespace client {

class MailView {
 public:
  virtual ~MailView() = default;
  virtual int unread_total() const = 0;
  engine::Signal<> changed;
  engine::Signal<std::string> toast;
};

}  // namespace client
