#include "client/app/app_hud_neighbours.h"

#include "client/mail/mail_manager.h"

namespace client {

AppMailView::AppMailView(MailManager* mail) : engine::Node("MailView"), _mail(mail) {
  if (!_mail) return;
  _mail->changed.connect(this, [this] { changed.emit(); });
  _mail->toast.connect(this, [this](const std::string& t) { toast.emit(t); });
}

int AppMailView::unread_total() const { return _mail ? _mail->unread_total : 0; }

}  // namespace client
