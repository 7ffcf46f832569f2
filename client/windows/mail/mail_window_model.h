#pragma once
// The mail window's rules and texts: the tabs and their counts, the filter,
// which mail is selected and read, each row, the reader and its
// attachments, the notifications, and the age and expiry texts. Fed with
// the mail state's lists and the Unix time; the view builds what `draw`
// gives and hands the clicks back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

struct MailRowView {
  std::string id;
  std::string first_line;   // "* " when unread, then the title
  std::string second_line;  // also the tooltip
  std::string icon;         // a path under assets/ui/mail/
  bool selected = false;
};

struct MailSlotView {
  engine::Dict item;  // for its icon
  std::string rarity;
  bool dimmed = false;  // already claimed
  std::string quantity;  // "x%d" above 1, else empty
  std::string tooltip;
};

struct MailReaderView {
  bool has_mail = false;  // else "Selecione uma carta."
  std::string id;
  std::string title;
  std::string from_line;
  std::string body;
  bool attachments = false;
  std::string attachments_heading;
  std::vector<MailSlotView> slots;
  std::string coins;  // empty without copper
  bool claim_enabled = false;
};

struct NotifRowView {
  std::string id;
  std::string icon;
  std::string text;
  std::string age;
  bool actionable = false;
};

struct MailDraw {
  bool tabs = true;
  std::string mail_tab, notif_tab;
  std::string tab;
  // mail page
  bool back_only = false;  // narrow reading: "< Voltar" and the reader
  std::string filter;
  bool claim_all_enabled = false;
  std::vector<MailRowView> rows;  // empty: "Nenhuma carta."
  bool reader_shown = false;
  MailReaderView reader;
  // notifications page
  std::string notif_count;
  bool clear_enabled = false;
  std::vector<NotifRowView> notifs;  // empty: "Nada por aqui."
};

class MailWindowModel {
 public:
  static constexpr const char* TITLE = "Correio";
  static constexpr const char* MAIL_TAB = "Correio";
  static constexpr const char* NOTIF_TAB = "Notificações";
  static constexpr const char* EMPTY_LIST = "Nenhuma carta.";
  static constexpr const char* EMPTY_NOTIFS = "Nada por aqui.";
  static constexpr const char* NO_SELECTION = "Selecione uma carta.";
  static constexpr const char* BACK = "< Voltar";
  static constexpr const char* CLAIM_ALL = "Receber tudo";
  static constexpr const char* CLAIM = "Receber";
  static constexpr const char* DELETE = "Apagar";
  static constexpr const char* CLEAR_ALL = "Limpar tudo";
  static constexpr const char* ACCEPT = "Aceitar";
  static constexpr const char* DECLINE = "Recusar";
  static constexpr const char* DISMISS = "Dispensar";
  static constexpr const char* SYSTEM_SENDER = "Sistema";
  static constexpr int NARROW_BELOW = 640;

  struct Filter {
    const char* id;
    const char* label;
  };
  static constexpr Filter FILTERS[] = {{"all", "Todas"}, {"item", "Itens"}, {"news", "Notícias"}};

  // Seconds or, above 1e11, milliseconds since the epoch; empty for 0 or less.
  static std::string ago(double value, double now_s);
  // From "expiresAt": empty beyond three days or without one.
  static std::string expiring(const engine::Dict& mail, double now_s);
  static std::string mail_icon(const engine::Dict& mail);
  static std::string notif_icon(std::string_view kind);
  static std::string icon_path(std::string_view name);

  struct Inputs {
    const engine::Dict* mails = nullptr;
    const engine::Dict* notifs = nullptr;
    int unread_mail = 0;
    int unread_notif = 0;
    double now_s = 0;
    bool narrow = false;
  };
  // Also settles the selection (the first visible mail when none or gone).
  MailDraw draw(const Inputs& in);

  // ---- clicks; each says a redraw is due
  void select_tab(std::string_view tab);
  void set_filter(std::string_view filter);
  // Selects and reads; the caller then asks the mail state to `read` it.
  void click_mail(const std::string& id);
  void back() { _reading = false; }
  // After "Apagar": no selection, no reading.
  void deleted() {
    _reading = false;
    _selected.clear();
  }

  const std::string& tab() const { return _tab; }
  const std::string& filter() const { return _filter; }
  const std::string& selected() const { return _selected; }
  bool reading() const { return _reading; }

 private:
  std::string _tab = "mail";
  std::string _filter = "all";
  std::string _selected;
  bool _reading = false;
};

}  // namespace client
