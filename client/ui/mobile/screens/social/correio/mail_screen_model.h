#pragma once
// The mail screen's rules without its widgets: the mobile age and expiry
// wordings, the rows of letters and notices, the counts, the segment and
// bulk buttons, one or two columns and the selection, the guarded notice
// answers, the confirmations and the refresh after a deletion. Fed with the
// mail presenter's lists; timers are the view's, handed back with tokens.
#include <cstdint>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class MailScreenModel {
 public:
  static constexpr int DETAIL_W = 240;
  static constexpr int DETAIL_W_WIDE = 360;
  static constexpr int ONE_COL_BP = 520;
  static constexpr int WIDE_BP = 760;
  static constexpr double LOAD_TIMEOUT_S = 8.0;
  static constexpr double PENDING_TIMEOUT_S = 8.0;
  // After a deletion or a clear-all, a silent mail state is asked again.
  static constexpr double MEND_REFRESH_S = 8.0;
  static constexpr const char* MODES[2] = {"Cartas", "Avisos"};
  static constexpr const char* TITLE = "Correio";
  static constexpr const char* ICON_DIR = "assets/ui/mail/";

  static constexpr const char* ERROR_TITLE = "Não deu para abrir o correio";
  static constexpr const char* ERROR_TEXT = "O servidor não respondeu. Suas cartas e anexos continuam guardados.";
  static constexpr const char* LOAD_SUBJECT = "cartas";
  static constexpr const char* NO_LETTERS_TITLE = "Sem cartas";
  static constexpr const char* NO_LETTERS_TEXT = "Recompensas e cartas do jogo chegam aqui.";
  static constexpr const char* NO_NOTICES_TITLE = "Sem avisos";
  static constexpr const char* NO_NOTICES_TEXT = "Convites de grupo, guilda e amizade aparecem aqui.";
  static constexpr const char* TAKE_ALL_N = "Receber tudo (%d)";
  static constexpr const char* TAKE_ALL = "Receber tudo";
  static constexpr const char* CLEAR_ALL = "Limpar tudo…";
  static constexpr const char* UNREAD = "Não lida";
  static constexpr const char* ANSWER = "Responder";
  static constexpr const char* FROM = "De: %s · %s";
  static constexpr const char* ATTACHMENTS = "Anexos";
  static constexpr const char* TAKEN = " · recebidos";
  static constexpr const char* DELETE = "Apagar…";
  static constexpr const char* TAKE = "Receber anexos";
  static constexpr const char* DECLINE = "Recusar";
  static constexpr const char* ACCEPT = "Aceitar";
  static constexpr const char* DISMISS = "Dispensar";
  static constexpr float CLAIMED_ALPHA = 0.45f;

  // A time above 100000000000 is in milliseconds; 0 or less is none.
  static int64_t seconds(int64_t value);
  // "" for no time; "agora", "há %d min", "há %d h", "ontem", "há %d dias".
  static std::string ago(int64_t time, double now_s);
  // "" without an expiry or with more than 3 days left; "expira hoje", "expira %dd".
  static std::string expiring(const engine::Dict& letter, double now_s);
  static const char* notif_icon(const std::string& kind);
  static std::string letter_icon(const engine::Dict& letter);
  static bool has_attachment(const engine::Dict& letter);

  // --- state ---
  // The presenter's lists (arrays of records).
  void set_lists(const engine::Dict& mails, const engine::Dict& notifs);
  const std::vector<engine::Dict>& mails() const { return _mails; }
  const std::vector<engine::Dict>& notifs() const { return _notifs; }

  // Entering: the token of the load guard, or 0 when already loaded.
  uint64_t enter(bool presenter_loaded);
  void on_changed();
  void guard_expired(uint64_t token);
  uint64_t retry();
  bool loaded() const { return _loaded; }
  bool failed() const { return _failed; }

  int claimable() const;
  int unread() const;
  // "%d não lida%s" or "".
  std::string context() const;
  std::vector<std::string> segment_labels() const;

  struct Bulk {
    bool shown = false;
    std::string text;
    bool enabled = false, danger = false;
  };
  Bulk bulk() const;

  int segment() const { return _segment; }
  void set_segment(int segment);
  void open_with(const engine::Dict& args);

  enum class Content { Loading, Error, Empty, List, Reading, TwoColumns };
  struct Layout {
    Content content = Content::Loading;
    int detail_w = 0;  // two columns only
    bool top_row = true;
    bool action_bar = false;
  };
  // Settles the selection for this width, then says what is drawn.
  Layout layout(float width, bool wide);

  // Selecting: true when the view calls read with the id (letters only).
  bool select(const std::string& id, bool preview);
  void stop_reading() { _reading = false; }
  const std::string& selected() const { return _selected; }
  bool reading() const { return _reading; }
  const engine::Dict* selected_record() const;

  struct Row {
    std::string id, icon, title, subtitle;
    bool dimmed = false, selected = false;
    std::string right;  // "2 itens", "ouro", "Responder" or ""
    bool unread_dot = false;
  };
  Row letter_row(const engine::Dict& letter, double now_s) const;
  Row notice_row(const engine::Dict& notice, double now_s) const;

  struct LetterDetail {
    std::string title, from_line, body;
    std::string attachments_head;  // "" when there is nothing attached; upper case
    bool claimed = false;
    int64_t gold = 0;
    bool take_enabled = false;
  };
  static LetterDetail letter_detail(const engine::Dict& letter, double now_s);

  struct NoticeAction {
    std::string text, action;
    bool primary = false, enabled = true;
  };
  std::vector<NoticeAction> notice_actions(const engine::Dict& notice) const;

  // Answering: the token of the pending guard, or nothing when pending.
  std::optional<uint64_t> answer(const std::string& id, bool preview);
  bool answer_expired(const std::string& id, uint64_t token);
  bool pending(const std::string& id) const { return _pending.count(id) != 0; }

  struct Confirm {
    std::string title, body, action;
  };
  static Confirm delete_confirm(const engine::Dict& letter);
  static Confirm clear_confirm();
  // After the presenter's deletion or clear-all (whose own local change has
  // been reported by then): the selection goes and the token of the one
  // refresh MEND_REFRESH_S later comes back.
  uint64_t removed();
  // True when the mail state stayed silent since that token: refresh once.
  bool mend_due(uint64_t token);

 private:
  const std::vector<engine::Dict>& _current() const { return _segment == 0 ? _mails : _notifs; }
  bool _in_current(const std::string& id) const;
  std::vector<engine::Dict> _mails, _notifs;
  int _segment = 0;
  std::string _selected;
  bool _reading = false, _loaded = false, _failed = false;
  std::map<std::string, uint64_t> _pending;  // notice id → its guard token
  uint64_t _guard = 0, _mend = 0, _tokens = 0;
};

}  // namespace client
