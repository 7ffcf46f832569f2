/*
 * Keeps the feed's lines and counters and answers what should be drawn. push stores a line and
 * settles its effect on the unread counts, the party dot and the idle clock; the visible lines,
 * chip labels and badge are then read from that state. The fade moves only when advance is called
 * with the time passed. The placement is static and depends on its argument alone.
 */
#include "client/windows/chat/chat_feed_model.h"

#include <algorithm>

#include "client/social/chat_prefs.h"
#include "client/tokens/palette.h"

namespace client {

namespace {

bool feed_channel(std::string_view ch) {
  return std::find(ChatFeedModel::ALL_CHANNELS.begin(), ChatFeedModel::ALL_CHANNELS.end(), ch) !=
         ChatFeedModel::ALL_CHANNELS.end();
}

std::string one_row(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}

}  // namespace

ChatFeedModel::ChatFeedModel(bool touch_compact)
    : shown_in_all([](std::string_view ch) { return ChatPrefs::shown_in_all(ch); }), _touch(touch_compact) {}

void ChatFeedModel::push(std::string_view ch, std::string_view who, std::string_view text, std::string_view account,
                         std::string_view own) {
  _lines.push_back({std::string(ch), std::string(who), one_row(text)});
  if (_lines.size() > MAX_KEPT) _lines.pop_front();
  // An empty account counts as someone else's, our own does not, and "system" is no feed channel,
  // so its lines leave the badge alone.
  if (_collapsed && feed_channel(ch) && (account.empty() || account != own)) {
    ++_unread;
    if (ch == "party") ++_party_unread;
  }
  if (ch == "party" && _filter != "all" && _filter != "party") _party_dot = true;
  // A line hidden by the filter does not wake a faded feed.
  if (matches(_lines.back())) _idle = 0;
}

bool ChatFeedModel::matches(const Line& l) const {
  if (l.ch == _filter) return true;
  if (_filter != "all") return false;
  if (!feed_channel(l.ch) && l.ch != "system") return false;
  return shown_in_all ? shown_in_all(l.ch) : true;
}

std::vector<const ChatFeedModel::Line*> ChatFeedModel::visible() const {
  std::vector<const Line*> out;
  // Walks back from the newest line, so the result is turned round afterwards. The pointers lead
  // into _lines and hold until push drops their line.
  for (auto it = _lines.rbegin(); it != _lines.rend() && out.size() < LINES; ++it)
    if (matches(*it)) out.push_back(&*it);
  std::reverse(out.begin(), out.end());
  return out;
}

void ChatFeedModel::set_filter(std::string_view id) {
  _filter = std::string(id);
  _idle = 0;
  // Only choosing the party filter clears the dot; going to "all" leaves it.
  if (id == "party") _party_dot = false;
}

std::string ChatFeedModel::chip_label(std::string_view id) const {
  for (const Chip& c : FILTERS)
    if (c.id == id) return std::string(c.label) + (id == "party" && _party_dot ? "•" : "");
  return "";
}

void ChatFeedModel::set_collapsed(bool on) {
  _collapsed = on;
  if (!on) {
    clear_unread();
    _idle = 0;
  }
}

void ChatFeedModel::clear_unread() {
  _unread = 0;
  _party_unread = 0;
}

std::string ChatFeedModel::badge_text() const {
  if (!badge_shown()) return "";
  return _unread >= 10 ? "9+" : std::to_string(_unread);
}

engine::Color ChatFeedModel::badge_colour() const { return _party_unread > 0 ? Palette::MP_BLUE : Palette::NEGATIVE; }

std::string ChatFeedModel::tag(std::string_view ch) const {
  std::string t;
  if (ch == "local") t = "Loc";
  else if (ch == "party") t = "Grp";
  else if (ch == "guild") t = "Gld";
  else if (ch == "pm") t = "PM";
  else if (ch == "system") t = "Sis";
  if (t.empty() || !_touch) return t;
  return "[" + t + "]";
}

engine::Color ChatFeedModel::channel_colour(std::string_view ch) {
  if (const std::string custom = ChatPrefs::custom(ch); !custom.empty()) return ChatPrefs::color(ch);
  if (ch == "party") return Palette::MP_BLUE_BRT;
  if (ch == "guild") return Palette::SUCCESS_GREEN;
  if (ch == "pm") return Palette::RARITY_EPIC;
  if (ch == "system") return Palette::GOLD_BRIGHT;
  if (ch == "local") return Palette::PARCHMENT;
  return Palette::TEXT;
}

engine::Color ChatFeedModel::who_colour(std::string_view ch) { return ch == "party" ? Palette::MP_BLUE_BRT : Palette::GOLD; }

float ChatFeedModel::advance(double dt) {
  _idle += dt;
  // After 12 idle seconds the rows fall from 1 to 0.65, or to 0.4 on touch, at 2 a second: 0.35 /
  // 2 is about 0.18 s. The min and max below stop at the target.
  const float target = _idle < FADE_AFTER ? 1.0f : (_touch ? FADE_ALPHA : FADE_ALPHA_PC);
  const float step = FADE_RATE * static_cast<float>(dt);
  if (_alpha < target) _alpha = std::min(target, _alpha + step);
  else _alpha = std::max(target, _alpha - step);
  return _alpha;
}

ChatFeedModel::Placed ChatFeedModel::place_pc(const PlaceIn& in) {
  const float bar_left = in.bar_visible ? in.bar_left : in.screen.x * 0.5f - 280.0f;
  Placed out;
  const float room = bar_left - 28.0f;
  float top;
  // Too little room beside a visible bar puts the feed above it: bar_left 300 leaves 272, under
  // 300, so the bottom edge sits 8 above the bar. Without a bar the width is raised to 300 and the
  // feed stays at the foot of the screen.
  if (room < PC_W_MIN && in.bar_visible) {
    out.width = std::min(300.0f, in.screen.x - 32.0f);
    top = in.bar_top - 8.0f - in.content_h;
  } else {
    out.width = std::clamp(room, PC_W_MIN, PC_W_MAX);
    top = in.screen.y - 30.0f - in.content_h;
  }
  out.position = {16.0f, std::max(8.0f, top)};
  return out;
}

}  // namespace client
