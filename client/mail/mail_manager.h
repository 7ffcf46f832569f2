#pragma once
// The mail state: letters and notifications, their unread counts, the mail
// requests and the server's answers. A global service for the whole run;
// every connection (the first and each reconnection) asks for both lists.
#include <string>
#include <string_view>

#include "engine/core/dict_value.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace client {

class MailManager : public engine::Node {
 public:
  MailManager() : engine::Node("MailManager") {}
  std::string_view get_class() const override { return "MailManager"; }

  static constexpr const char* TOAST_MAIL = "Nova carta: %s";
  static constexpr const char* TOAST_NOTIF = "Nova notificação";
  static constexpr const char* CLAIM_FAILED = "Não foi possível receber: %s";
  // The rest of a burst of arrivals within one frame, after its first toast.
  static constexpr const char* TOAST_MORE_MAIL = "Mais %d cartas novas";
  static constexpr const char* TOAST_ONE_MORE_MAIL = "Mais 1 carta nova";
  static constexpr const char* TOAST_MORE_NOTIF = "Mais %d notificações novas";
  static constexpr const char* TOAST_ONE_MORE_NOTIF = "Mais 1 notificação nova";
  // A count shown on a badge, whatever the server says.
  static constexpr int MAX_COUNT = 9999;
  // Letters and notices kept, the newest first; the window pages them and a
  // flood of arrivals drops the oldest.
  static constexpr size_t MAX_KEPT = 5000;

  engine::Dict mails = engine::Dict::array();
  engine::Dict notifs = engine::Dict::array();
  int unread_mail = 0;
  int unread_notif = 0;
  int unread_total = 0;  // kept equal to the sum of the two

  // Not claimed, and carries items or gold above 0.
  static bool has_attachment(const engine::Dict& letter);
  // The kinds whose answer closes an invitation card.
  static bool is_invitation(std::string_view kind);

  // Ids are compared in text form; a mail id goes out as a whole number, and
  // one that is not is dropped with a warning. Notification ids go back as
  // the text they are.
  void refresh();
  void read(const std::string& id);
  void claim(const std::string& id);
  void claim_all();
  void delete_mail(const std::string& id);
  void notif_action(const std::string& id, const std::string& action);
  void dismiss_all();
  // Counts letters unread or with an unclaimed attachment, and every
  // notification held; emits `changed`.
  void _recount();

  // Handles the "mail_" and "notif_" messages; others are ignored.
  void on_message(const std::string& type, const engine::Dict& msg);

  void _enter_tree() override;

  engine::Signal<> changed;
  engine::Signal<std::string> toast;
  engine::Signal<engine::Dict> notif_result;
  engine::Signal<engine::Dict> notif_arrived;
  // Before the answer is sent, whatever the action.
  engine::Signal<std::string> invite_answered;

 private:
  void _send_with_mail_id(const char* type, const std::string& id);
  void _count();
  void _sum();
  // Puts an arrival in front, the oldest beyond MAX_KEPT going; the letters'
  // count follows without a walk of the list.
  void _arrive(engine::Dict& list, const engine::Dict& entry, bool letter);
  // One toast a frame: the first arrival's at once, then one line for the rest.
  void _toast(const std::string& text, bool letter);
  bool _hooked = false;
  int _counted_mail = 0;  // letters the local rule counts
  struct Burst {
    bool open = false;
    int more_mail = 0;
    int more_notif = 0;
  };
  Burst _burst;
};

}  // namespace client
