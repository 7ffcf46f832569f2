/*
 * Holds the friends screen's state and rules without any widgets: lists, message, chosen segment
 * and pending waits. The screen feeds it the presenter's lists and results, then reads back the
 * area, rows and labels to draw. Refreshes and answers draw tokens from one counter; a wait that
 * expires acts if its token is still the stored one. A failure before the first list takes over
 * the area, while a later one leaves the list standing and becomes a message.
 */
#include "client/ui/mobile/screens/social/amigos/friends_screen_model.h"

#include <algorithm>
#include <cmath>

#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

namespace {

std::string trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\n' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\n' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// An empty class stays empty instead of going through the translation, so the subtitles can leave
// the part out.
std::string class_name(const engine::Dict& record) {
  std::string klass = engine::get_str(record, "class");
  return klass.empty() ? std::string() : I18nPt::klass(klass);
}

}  // namespace

std::string FriendsScreenModel::display_name(const engine::Dict& record) {
  std::string name = engine::get_str(record, "charName");
  if (name.empty()) name = engine::get_str(record, "username");
  return name.empty() ? "?" : name;
}

// Entries that are not objects are dropped. Online friends come first, a missing flag counting as
// online, and names then sort in natural order without regard to case: \"Ana2\" before \"ana10\".
// Equal names keep the order they came in.
std::vector<engine::Dict> FriendsScreenModel::ordered(const engine::Dict& friends) {
  std::vector<engine::Dict> out;
  if (!friends.is_array()) return out;
  for (const auto& f : friends)
    if (f.is_object()) out.push_back(f);
  std::stable_sort(out.begin(), out.end(), [](const engine::Dict& a, const engine::Dict& b) {
    bool oa = engine::get_bool(a, "online", true), ob = engine::get_bool(b, "online", true);
    if (oa != ob) return oa;
    return engine::natural_compare_ignore_case(display_name(a), display_name(b)) < 0;
  });
  return out;
}

// Trimming comes first so that a leading @ is found behind spaces: \" @ana \" gives \"ana\". One @
// is removed, and a lone one leaves an empty name.
std::string FriendsScreenModel::typed_name(std::string_view field) {
  std::string name = trim(field);
  if (!name.empty() && name[0] == '@') name.erase(0, 1);
  return name;
}

// expiresAt is in milliseconds, now_s in seconds. Time left is rounded up: 90000 s is 1.04 days
// and reads \"2d\", 5400 s is 1.5 hours and reads \"2h\". A missing or non-positive time gives no
// hint and does not count as expired.
FriendsScreenModel::Expiry FriendsScreenModel::expiry(const engine::Dict& request, double now_s) {
  int64_t at = engine::get_int64(request, "expiresAt");
  if (at <= 0) return {};
  double left = static_cast<double>(at) / 1000.0 - now_s;
  if (left <= 0) return {"expirado", true};
  if (left >= 86400) return {engine::format("expira em %dd", {static_cast<int64_t>(std::ceil(left / 86400))}), false};
  int64_t hours = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(left / 3600)));
  return {engine::format("expira em %dh", {hours}), false};
}

void FriendsScreenModel::take_cached(const engine::Dict& friends, const engine::Dict& requests) {
  on_requests_changed(requests);
  // An empty cached list does not count as loaded, so a first opening shows loading instead of
  // claiming there are no friends.
  if (friends.is_array() && !friends.empty()) {
    _friends = friends;
    _loaded = true;
  }
}

// Clearing _failed turns an error view back into loading; _refreshing is for a list already on
// screen. Tokens start at 1, which leaves 0 to mean that no wait is open.
uint64_t FriendsScreenModel::begin_refresh() {
  _failed = false;
  if (_loaded) _refreshing = true;
  _guard = ++_tokens;
  return _guard;
}

// After refreshes 1 and 2, the timer of 1 finds guard 2 and does nothing. An answered refresh has
// set the guard to 0, so its timer is ignored as well.
void FriendsScreenModel::guard_expired(uint64_t token) {
  if (token == 0 || token != _guard) return;
  _guard = 0;
  if (!_loaded || _refreshing) _fail("");
}

void FriendsScreenModel::on_changed(const engine::Dict& friends) {
  // Anything but an array becomes an empty one, so the counting and sorting code can rely on the
  // type.
  _friends = friends.is_array() ? friends : engine::Dict::array();
  _loaded = true;
  _failed = false;
  _refreshing = false;
  _guard = 0;
}

void FriendsScreenModel::on_error(const std::string& reason) {
  if (_loaded)
    set_message(reason, Tone::Danger);
  else
    _fail(reason);
}

// Closes the wait in both cases. The loaded list is kept, with a default text if no reason came;
// without a list the reason is stored for the error view.
void FriendsScreenModel::_fail(const std::string& reason) {
  _guard = 0;
  if (!_loaded) {
    _failed = true;
    _reason = reason;
  } else {
    set_message(reason.empty() ? REFRESH_FAILED : reason, Tone::Danger);
  }
  _refreshing = false;
}

bool FriendsScreenModel::add_enabled(std::string_view field) const { return !trim(field).empty() && ready(); }

// Returns the name to send, or nothing if the input is empty or the player's own name in any
// letter case. While the own name is unknown that check is skipped.
std::optional<std::string> FriendsScreenModel::add(std::string_view field) {
  std::string name = typed_name(field);
  if (name.empty()) return std::nullopt;
  if (!_me.empty() && engine::utf8_equal_ignore_case(name, _me)) {
    set_message(SELF_ADD, Tone::Danger);
    return std::nullopt;
  }
  set_message(engine::format(SENDING, {name}), Tone::Muted);
  return name;
}

void FriendsScreenModel::on_request_result(bool ok, const std::string& reason) {
  // A result without a reason clears just the \"sending\" line, recognised by its prefix, so a
  // newer message about something else survives.
  if (!reason.empty())
    set_message(reason, ok ? Tone::Success : Tone::Danger);
  else if (_message.text.rfind(SENDING_PREFIX, 0) == 0)
    clear_message();
}

// One answer at a time per request. The choice is stored with the token because the result reports
// the id but not whether it was an accept.
std::optional<FriendsScreenModel::Answer> FriendsScreenModel::answer(const std::string& id, bool accept) {
  if (busy(id)) return std::nullopt;
  auto it = std::find_if(_requests.begin(), _requests.end(),
                         [&](const engine::Dict& r) { return engine::get_id_str(r, "id") == id; });
  if (it == _requests.end()) return std::nullopt;
  uint64_t token = ++_tokens;
  _busy[id] = {token, accept};
  clear_message();
  return Answer{engine::get_str(*it, "from"), accept, token};
}

bool FriendsScreenModel::answer_expired(const std::string& id, uint64_t token) {
  auto it = _busy.find(id);
  // If an answer failed and was given again, the first timer still holds the old token and must
  // not free the second. A matching one frees the buttons, so the player can try again.
  if (it == _busy.end() || it->second.token != token) return false;
  _busy.erase(it);
  set_message(WAITING, Tone::Muted);
  return true;
}

void FriendsScreenModel::on_respond_result(const std::string& id, bool ok, const std::string& reason) {
  auto it = _busy.find(id);
  if (it == _busy.end()) return;
  bool accepted = it->second.accept;
  _busy.erase(it);
  // On failure the request stays in the list and, being no longer busy, can be answered again.
  if (!ok) {
    set_message(reason.empty() ? RESPOND_FAILED : reason, Tone::Danger);
    return;
  }
  std::string name;
  auto r = std::find_if(_requests.begin(), _requests.end(),
                        [&](const engine::Dict& q) { return engine::get_id_str(q, "id") == id; });
  if (r != _requests.end()) {
    // The name is read before the erase, which would take it away with the request.
    name = engine::get_str(*r, "charName");
    if (name.empty()) name = engine::get_str(*r, "from");
    _requests.erase(r);
  }
  if (accepted && !name.empty())
    set_message(engine::format(NOW_FRIENDS, {name}), Tone::Success);
  else
    clear_message();
}

void FriendsScreenModel::on_requests_changed(const engine::Dict& requests) {
  _requests.clear();
  if (requests.is_array())
    for (const auto& r : requests)
      if (r.is_object()) _requests.push_back(r);
  // A wait whose request has vanished is dropped, so a late result for it finds nothing and is
  // ignored. erase returns the next iterator, which keeps the loop valid.
  for (auto it = _busy.begin(); it != _busy.end();) {
    bool kept = std::any_of(_requests.begin(), _requests.end(),
                            [&](const engine::Dict& r) { return engine::get_id_str(r, "id") == it->first; });
    it = kept ? std::next(it) : _busy.erase(it);
  }
}

int FriendsScreenModel::online_count() const {
  int n = 0;
  // A missing flag counts as online, as in the rows and the sort, so the counter agrees with what
  // they show.
  for (const auto& f : _friends)
    if (engine::get_bool(f, "online", true)) ++n;
  return n;
}

std::string FriendsScreenModel::online_context() const {
  if (!ready() || _friends.empty()) return "";
  return engine::format(ONLINE_OF, {online_count(), friend_count()});
}

FriendsScreenModel::FriendRow FriendsScreenModel::friend_row(const engine::Dict& record) {
  FriendRow row;
  row.username = engine::get_str(record, "username");
  row.title = display_name(record);
  row.online = engine::get_bool(record, "online", true);
  std::vector<std::string> parts{"@" + row.username};
  // A missing level reads as 1, while 0 or less leaves the part out. Level 12 without a class
  // gives \"@ana · Nv 12 · online\".
  int level = engine::get_int(record, "level", 1);
  if (level > 0) parts.push_back(engine::format("Nv %d", {level}));
  if (std::string c = class_name(record); !c.empty()) parts.push_back(c);
  parts.push_back(row.online ? "online" : "offline");
  row.subtitle = engine::join(parts, " · ");
  return row;
}

FriendsScreenModel::RequestRow FriendsScreenModel::request_row(const engine::Dict& request, double now_s) const {
  RequestRow row;
  row.id = engine::get_id_str(request, "id");
  std::string from = engine::get_str(request, "from");
  row.title = engine::get_str(request, "charName");
  if (row.title.empty()) row.title = from;
  std::vector<std::string> parts{"@" + from};
  int level = engine::get_int(request, "level", 1);
  if (level > 0) parts.push_back(engine::format("Nv %d", {level}));
  if (std::string c = class_name(request); !c.empty()) parts.push_back(c);
  Expiry e = expiry(request, now_s);
  if (!e.hint.empty()) parts.push_back(e.hint);
  row.subtitle = engine::join(parts, " · ");
  bool is_busy = busy(row.id);
  row.expired = e.expired;
  row.accept_text = is_busy ? BUSY_ACCEPT : ACCEPT;
  // An expired request can still be declined to get rid of it, but not accepted; a pending answer
  // blocks both buttons.
  row.accept_enabled = !is_busy && !e.expired;
  row.decline_enabled = !is_busy;
  return row;
}

// The requests are tested first, so they can be seen and answered even while the friend list is
// loading or has failed.
FriendsScreenModel::Area FriendsScreenModel::area() const {
  if (_segment == SEG_REQUESTS) return Area::Requests;
  if (!ready()) return _failed ? Area::Error : Area::Loading;
  if (_friends.empty()) return Area::EmptyFriends;
  return Area::List;
}

// The order is the tab order: the screen turns a tab index back into a segment by position. The
// group is offered when narrow, since the wide layout shows the card anyway.
std::vector<FriendsScreenModel::Segment> FriendsScreenModel::segments(bool wide) const {
  std::vector<Segment> out;
  out.push_back({SEG_FRIENDS, ready() ? engine::format(SEG_FRIENDS_COUNT, {friend_count()}) : SEG_FRIENDS_LABEL});
  int pending = static_cast<int>(_requests.size());
  out.push_back({SEG_REQUESTS, pending > 0 ? engine::format(SEG_REQUESTS_COUNT, {pending}) : SEG_REQUESTS_LABEL});
  if (!wide) out.push_back({SEG_GROUP, SEG_GROUP_LABEL});
  return out;
}

void FriendsScreenModel::fit_segment(bool wide) {
  auto segs = segments(wide);
  if (std::none_of(segs.begin(), segs.end(), [&](const Segment& s) { return s.id == _segment; }))
    _segment = SEG_FRIENDS;
}

// True when the choice enters or leaves the requests, which is when the list's content changes;
// friends to group gives false.
bool FriendsScreenModel::choose_segment(const std::string& id, bool wide) {
  bool was_requests = _segment == SEG_REQUESTS;
  _segment = id;
  fit_segment(wide);
  return was_requests != (_segment == SEG_REQUESTS);
}

// Compares the segment and labels with those last reported, so a count going from 3 to 4 makes the
// tabs dirty. It stores the new signature as it answers: asking twice gives false the second time,
// so a caller must refill the tabs on true.
bool FriendsScreenModel::segments_dirty(bool wide) {
  fit_segment(wide);
  std::string sig = _segment;
  for (const auto& s : segments(wide)) sig += "\n" + s.label;
  if (sig == _segment_signature) return false;
  _segment_signature = sig;
  return true;
}

FriendsScreenModel::Confirm FriendsScreenModel::remove_confirm(const engine::Dict& friend_record) {
  return {engine::format(REMOVE_TITLE, {display_name(friend_record)}), REMOVE_BODY, REMOVE_ACTION};
}

// The screen handles picks by position, so the order here is fixed. Offline friends keep the first
// two entries, disabled, so that removal stays at index 2.
engine::Dict FriendsScreenModel::sheet_items(const engine::Dict& friend_record) {
  bool online = engine::get_bool(friend_record, "online", true);
  engine::Dict items = engine::Dict::array();
  items.push_back({{"text", WHISPER}, {"disabled", !online}});
  items.push_back({{"text", INVITE_WIDE}, {"disabled", !online}});
  items.push_back({{"text", REMOVE_ENTRY}, {"danger", true}});
  return items;
}

}  // namespace client
