/*
 * Keeps the mailbox's state and decides what is shown, without touching widgets or timers.
 * set_lists() replaces the records, on_changed() marks them as loaded, and layout() then chooses
 * the view, correcting a selection that no longer fits. Waiting is expressed in tokens drawn from
 * one rising counter: the caller starts a timer with the token and hands it back when time is up,
 * and only the token still stored has an effect. Three waits use this: the load guard, the mend
 * after a removal, and the pending answer of each notice. Token 0 stands for no wait.
 */
#include "client/ui/mobile/screens/social/correio/mail_screen_model.h"

#include <algorithm>
#include <cmath>

#include "client/ui/shared/presenters/social_presenters.h"
#include "engine/core/format.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

// Accepts times in seconds or milliseconds and gives seconds. Values above the limit count as
// milliseconds: 1700000000000 becomes 1700000000, while 1700000000 stays as it is. Zero and
// negative values become 0, which callers treat as no time given.
int64_t MailScreenModel::seconds(int64_t value) {
  if (value <= 0) return 0;
  return value > 100000000000LL ? value / 1000 : value;
}

// Steps are rounded down: 150 seconds give "há 2 min" and 200000 seconds give "há 2 dias". "ontem"
// covers ages from 24 up to 48 hours, not the calendar day. A time slightly in the future has a
// negative age and so reads "agora".
std::string MailScreenModel::ago(int64_t time, double now_s) {
  int64_t t = seconds(time);
  if (t == 0) return "";
  int64_t d = static_cast<int64_t>(std::floor(now_s)) - t;
  if (d < 60) return "agora";
  if (d < 3600) return engine::format("há %d min", {d / 60});
  if (d < 86400) return engine::format("há %d h", {d / 3600});
  if (d < 172800) return "ontem";
  return engine::format("há %d dias", {d / 86400});
}

std::string MailScreenModel::expiring(const engine::Dict& letter, double now_s) {
  int64_t at = seconds(engine::get_int64(letter, "expiresAt"));
  if (at == 0) return "";
  double days = (static_cast<double>(at) - now_s) / 86400.0;
  if (days > 3) return "";
  if (days < 1) return "expira hoje";
  return engine::format("expira %dd", {static_cast<int64_t>(std::floor(days))});
}

const char* MailScreenModel::notif_icon(const std::string& kind) {
  if (kind == "friend_request") return "invite_friend";
  if (kind == "guild_invite" || kind == "guild_event") return "invite_guild";
  if (kind == "party_invite") return "invite_party";
  if (kind == "trade_invite") return "invite_trade";
  return "letter_system";
}

// Only the two listed kinds have an icon of their own, so an unknown kind cannot lead to a file
// name that was never planned for.
std::string MailScreenModel::letter_icon(const engine::Dict& letter) {
  std::string kind = engine::get_str(letter, "kind", "system");
  return kind == "item" || kind == "news" ? "letter_" + kind : "letter_system";
}

bool MailScreenModel::has_attachment(const engine::Dict& letter) { return MailPresenter::has_attachment(letter); }

// Replaces both lists, keeping only entries that are records; a value that is not an array gives
// an empty list. Pointers from selected_record() are invalid afterwards.
void MailScreenModel::set_lists(const engine::Dict& mails, const engine::Dict& notifs) {
  auto take = [](const engine::Dict& list, std::vector<engine::Dict>& out) {
    out.clear();
    if (!list.is_array()) return;
    for (const auto& r : list)
      if (r.is_object()) out.push_back(r);
  };
  take(mails, _mails);
  take(notifs, _notifs);
  // A pending answer ends when its notice leaves the list. Otherwise a notice that returned under
  // the same id would come back with its buttons disabled.
  for (auto it = _pending.begin(); it != _pending.end();) {
    bool kept = std::any_of(_notifs.begin(), _notifs.end(),
                            [&](const engine::Dict& n) { return engine::get_id_str(n, "id") == it->first; });
    it = kept ? std::next(it) : _pending.erase(it);
  }
}

// Gives 0 when the data is already there, which tells the caller to start no timer. Otherwise the
// token must come back through guard_expired().
uint64_t MailScreenModel::enter(bool presenter_loaded) {
  _loaded = presenter_loaded;
  if (_loaded) return 0;
  _guard = ++_tokens;
  return _guard;
}

// Any change counts as a successful load. Clearing both tokens makes the timers still running for
// the load and for a removal harmless.
void MailScreenModel::on_changed() {
  _loaded = true;
  _failed = false;
  _guard = 0;
  _mend = 0;
}

// Only the latest guard may turn loading into an error. Lists that loaded earlier stay on screen
// even if the guard runs out.
void MailScreenModel::guard_expired(uint64_t token) {
  if (token == 0 || token != _guard) return;
  _guard = 0;
  if (!_loaded) _failed = true;
}

uint64_t MailScreenModel::retry() {
  _failed = false;
  _guard = ++_tokens;
  return _guard;
}

int MailScreenModel::claimable() const {
  return static_cast<int>(std::count_if(_mails.begin(), _mails.end(), has_attachment));
}

// A letter already read still counts while has_attachment() holds for it, so this number can be
// higher than the number of unread dots, which follow the read flag alone.
int MailScreenModel::unread() const {
  return static_cast<int>(std::count_if(_mails.begin(), _mails.end(), [](const engine::Dict& m) {
    return !engine::get_bool(m, "read") || has_attachment(m);
  }));
}

std::string MailScreenModel::context() const {
  int n = unread();
  if (n == 0) return "";
  return engine::format("%d não lida%s", {n, n == 1 ? "" : "s"});
}

// The two numbers differ in meaning: the letters show unread(), the notices show the length of
// their list.
std::vector<std::string> MailScreenModel::segment_labels() const {
  int n = unread();
  std::string letters = MODES[0], notices = MODES[1];
  if (n > 0) letters += engine::format(" (%d)", {n});
  if (!_notifs.empty()) notices += engine::format(" (%d)", {static_cast<int>(_notifs.size())});
  return {letters, notices};
}

MailScreenModel::Bulk MailScreenModel::bulk() const {
  Bulk b;
  b.shown = _loaded && !_failed;
  if (_segment == 0) {
    int n = claimable();
    b.text = n > 0 ? engine::format(TAKE_ALL_N, {n}) : TAKE_ALL;
    b.enabled = n > 0;
  } else {
    b.text = CLEAR_ALL;
    b.danger = true;
    b.enabled = !_notifs.empty();
  }
  return b;
}

// Any value other than 1 selects the letters. The selection is dropped because it is an id from
// the other list.
void MailScreenModel::set_segment(int segment) {
  _segment = segment == 1 ? 1 : 0;
  _selected.clear();
  _reading = false;
}

void MailScreenModel::open_with(const engine::Dict& args) {
  _segment = engine::get_str(args, "tab") == "notif" ? 1 : 0;
}

bool MailScreenModel::_in_current(const std::string& id) const {
  const auto& list = _current();
  return std::any_of(list.begin(), list.end(), [&](const engine::Dict& r) { return engine::get_id_str(r, "id") == id; });
}

const engine::Dict* MailScreenModel::selected_record() const {
  for (const auto& r : _current())
    if (engine::get_id_str(r, "id") == _selected) return &r;
  return nullptr;
}

// Not a plain query: it also repairs the selection, so call it before reading selected_record() or
// building rows. Errors and loading come first, then the empty list, then the width.
MailScreenModel::Layout MailScreenModel::layout(float width, bool wide) {
  Layout l;
  if (!_loaded || _failed) {
    l.content = _failed ? Content::Error : Content::Loading;
    return l;
  }
  if (_current().empty()) {
    _selected.clear();
    l.content = Content::Empty;
    return l;
  }
  // A width of 0 or less does not count as narrow and leads to two columns, as does a width of
  // exactly ONE_COL_BP. In the narrow view, reading ends by itself when the selected entry has
  // gone.
  if (width > 0 && width < ONE_COL_BP) {
    if (_reading && !_in_current(_selected)) _reading = false;
    if (!_reading) {
      l.content = Content::List;
      return l;
    }
    l.content = Content::Reading;
    l.top_row = false;
    l.action_bar = true;
    return l;
  }
  // Two columns always need an entry for the detail card, so a missing selection falls back to the
  // first one. The list is known not to be empty here.
  if (!_in_current(_selected)) _selected = engine::get_id_str(_current().front(), "id");
  l.content = Content::TwoColumns;
  l.detail_w = wide ? DETAIL_W_WIDE : DETAIL_W;
  l.action_bar = true;
  return l;
}

// The result tells the caller whether to report the entry as read, which applies to letters
// outside preview. _reading is set at any width, so narrowing the screen later keeps the chosen
// entry open.
bool MailScreenModel::select(const std::string& id, bool preview) {
  _selected = id;
  _reading = true;
  return _segment == 0 && !preview;
}

MailScreenModel::Row MailScreenModel::letter_row(const engine::Dict& letter, double now_s) const {
  Row row;
  row.id = engine::get_id_str(letter, "id");
  row.icon = letter_icon(letter);
  row.title = engine::get_str(letter, "title");
  bool read = engine::get_bool(letter, "read");
  row.dimmed = read;
  row.subtitle = engine::format("%s · %s", {engine::get_str(letter, "from", "Sistema"),
                                            ago(engine::get_int64(letter, "sentAt"), now_s)});
  if (std::string e = expiring(letter, now_s); !e.empty()) row.subtitle += " · " + e;
  row.selected = !_selected.empty() && row.id == _selected;
  if (has_attachment(letter)) {
    int n = 0;
    // Empty places in the list are not counted: two items and one null give "2 itens". A count of
    // 0 here means the attachment is gold alone.
    for (const auto& it : engine::array_ref(letter, "items")) n += it.is_null() ? 0 : 1;
    row.right = n > 0 ? engine::format("%d %s", {n, n == 1 ? "item" : "itens"}) : "ouro";
  }
  row.unread_dot = !read;
  return row;
}

MailScreenModel::Row MailScreenModel::notice_row(const engine::Dict& notice, double now_s) const {
  Row row;
  row.id = engine::get_id_str(notice, "id");
  row.icon = notif_icon(engine::get_str(notice, "kind", "system"));
  row.title = engine::get_str(notice, "text");
  row.subtitle = ago(engine::get_int64(notice, "createdAt"), now_s);
  row.selected = !_selected.empty() && row.id == _selected;
  if (engine::get_bool(notice, "actionable")) row.right = ANSWER;
  return row;
}

MailScreenModel::LetterDetail MailScreenModel::letter_detail(const engine::Dict& letter, double now_s) {
  LetterDetail d;
  d.title = engine::get_str(letter, "title");
  d.from_line = engine::format(FROM, {engine::get_str(letter, "from", "Sistema"),
                                      ago(engine::get_int64(letter, "sentAt"), now_s)});
  d.body = engine::get_str(letter, "body");
  d.claimed = engine::get_bool(letter, "claimed");
  d.gold = engine::get_int64(letter, "gold");
  if (!engine::array_ref(letter, "items").empty() || d.gold > 0)
    d.attachments_head = engine::utf8_upper(std::string(ATTACHMENTS) + (d.claimed ? TAKEN : ""));
  d.take_enabled = has_attachment(letter);
  return d;
}

std::vector<MailScreenModel::NoticeAction> MailScreenModel::notice_actions(const engine::Dict& notice) const {
  bool on = !pending(engine::get_id_str(notice, "id"));
  if (engine::get_bool(notice, "actionable"))
    return {{DECLINE, "decline", false, on}, {ACCEPT, "accept", true, on}};
  return {{DISMISS, "dismiss", false, on}};
}

// A token is given only if no answer is pending for this id; storing it is what disables the
// buttons through notice_actions().
std::optional<uint64_t> MailScreenModel::answer(const std::string& id, bool preview) {
  if (preview || pending(id)) return std::nullopt;
  uint64_t token = ++_tokens;
  _pending[id] = token;
  return token;
}

// The token is compared as well as the id. If a notice was answered with token 5, left, returned
// and was answered again with token 9, the timer of token 5 must not end the newer wait.
bool MailScreenModel::answer_expired(const std::string& id, uint64_t token) {
  auto it = _pending.find(id);
  if (it == _pending.end() || it->second != token) return false;
  _pending.erase(it);
  return true;
}

MailScreenModel::Confirm MailScreenModel::delete_confirm(const engine::Dict& letter) {
  return {"Apagar a carta?",
          has_attachment(letter) ? "Os anexos que você ainda não recebeu também somem." : "A carta some do correio.",
          "Apagar"};
}

MailScreenModel::Confirm MailScreenModel::clear_confirm() {
  return {"Limpar todos os avisos?", "Convites ainda sem resposta também somem.", "Limpar"};
}

// Leaves the reading view, since its entry may be gone, and replaces the token of an earlier
// removal.
uint64_t MailScreenModel::removed() {
  _selected.clear();
  _reading = false;
  _mend = ++_tokens;
  return _mend;
}

// True at most once for each token, and only if neither a change nor a later removal came in
// between.
bool MailScreenModel::mend_due(uint64_t token) {
  if (token == 0 || token != _mend) return false;
  _mend = 0;
  return true;
}

}  // namespace client
