#include "client/windows/mail/register_mail_window.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/mail/mail_window.h"

namespace client {

void register_mail_window(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::MAIL, [] { return WindowPart::serving<CombatPanel>(std::make_unique<MailWindow>()); });
}

}  // namespace client
