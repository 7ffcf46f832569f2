/*
 * Re-emits four signals of the mail service as its own and forwards requests the other way. With a
 * null service nothing is connected, the unread total is 0 and requests do nothing.
 */
#include "client/app/app_hud_neighbours.h"

#include "client/mail/mail_manager.h"

namespace client {

// The service is held by raw pointer and not owned, so it must outlive the calls made through this
// node.
AppMail::AppMail(MailManager* mail) : engine::Node("AppMail"), _mail(mail) {
  if (!_mail) return;
  _mail->changed.connect(this, [this] { changed.emit(); });
  _mail->toast.connect(this, [this](const std::string& t) { toast.emit(t); });
  _mail->notif_arrived.connect(this, [this](const engine::Dict& n) { notif_arrived.emit(n); });
  _mail->invite_answered.connect(this, [this](const std::string& kind) { invite_answered.emit(kind); });
}

int AppMail::unread_total() const { return _mail ? _mail->unread_total : 0; }
void AppMail::refresh() {
  if (_mail) _mail->refresh();
}
void AppMail::notif_action(const std::string& id, const std::string& action) {
  if (_mail) _mail->notif_action(id, action);
}

}  // namespace client
