/*
 * Draws the friends, chat, mail and inspect screens from sample data. Each _make builds the real
 * screen, in three cases over a stub link whose actions do nothing and in the mail case over a
 * null pointer. _fill then feeds samples through the screen's own entry points, and work that acts
 * on filled content, such as pressing a button or opening a segment, is mostly handed to _then.
 * The public fields of a preview select the state to show, so they have to be set before these two
 * methods run.
 */
#include "client/ui/mobile/screens/previews/social_previews.h"

#include <deque>
#include <functional>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/social/amigos/party_card.h"
#include "client/ui/mobile/screens/previews/preview_samples.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "engine/core/clock.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Dict;
namespace ps = preview_samples;

namespace {

// The friends presenter as the preview holds it: the own name and the
// requests it was given; every call goes nowhere.
class SampleFriends : public FriendsLink {
 public:
  // Filled before the link is moved into the screen, because FriendsPreview keeps no pointer to it
  // afterwards.
  Dict held_requests = Dict::array();
  FriendsEvents events;
  std::string me() const override { return ps::ME; }
  // The callbacks are stored but not fired here; FriendsPreview calls the screen's handlers
  // directly.
  void start(FriendsEvents e) override { events = std::move(e); }
  void stop() override { events = {}; }
  Dict list() const override { return Dict::array(); }
  Dict requests() const override { return held_requests; }
  Dict party() const override { return Dict::object(); }
  void refresh() override {}
  void add(const std::string&) override {}
  void remove(const std::string&) override {}
  void respond(const std::string&, bool) override {}
  void whisper(const std::string&) override {}
  void invite_party(const std::string&) override {}
  void party_settings(bool, bool) override {}
  void party_kick(const std::string&) override {}
  void party_leave() override {}
  void party_disband() override {}
};

class SampleChat : public ChatLink {
 public:
  std::function<void(const Dict&)> line;
  void start(std::function<void(const Dict&)> l) override { line = std::move(l); }
  void stop() override { line = nullptr; }
  // Rebuilt from the samples on each call, so lines added later through on_line do not end up in
  // it.
  std::deque<Dict> history() const override {
    std::deque<Dict> h;
    for (const Dict& l : ps::chat_history()) h.push_back(l);
    return h;
  }
  std::string send(const std::string&, const std::string&) override { return ""; }
  int staff_of(const std::string&) const override { return 0; }
  std::string username() const override { return ps::ME; }
  void inspect(const std::string&) override {}
};

}  // namespace

// Stays outside the unnamed namespace because the header declares client::SampleInspect for
// InspectPreview::_link; moved inside, it would be a different type and the assignment in _make
// would not compile.
class SampleInspect : public InspectLink {
 public:
  // Held between start() and stop(), which lets the preview answer as the server would and test
  // whether the screen is listening.
  std::function<void(const Dict&)> received;
  void start(std::function<void(const Dict&)> r) override { received = std::move(r); }
  void stop() override { received = nullptr; }
  void request(const std::string&) override {}
  void whisper(const std::string&) override {}
  void invite_party(const std::string&) override {}
  void trade(const std::string&) override {}
  void add_friend(const std::string&) override {}
  void invite_guild(const std::string&) override {}
  void report(const std::string&, const std::string&) override {}
  bool can_invite_guild() const override { return true; }
};

// ---- friends

std::unique_ptr<MScreen> FriendsPreview::_make() {
  auto link = std::make_unique<SampleFriends>();
  link->held_requests = ps::requests(requests, engine::clock().unix_time_ms());
  return std::make_unique<FriendsScreen>(std::move(link));
}

void FriendsPreview::_fill(FriendsScreen& s) {
  // "loading" makes no on_changed call at all, which differs from "empty", where an empty list
  // does arrive.
  if (mode == "empty") s.on_changed(Dict::array());
  else if (mode != "loading") s.on_changed(ps::friends());
  // The call carries no data; the requests were placed in the link by _make.
  if (requests > 0) s.on_requests_changed();
  if (!party.empty()) s.party_card().redraw(ps::party(party == "leader"));
  // The segments depend on is_wide(), so the index is looked up by id; an id absent from this
  // layout changes nothing.
  _then([this](FriendsScreen& s) {
    if (!seg.empty()) {
      const auto segs = s.model().segments(s.is_wide());
      for (size_t i = 0; i < segs.size(); ++i)
        if (segs[i].id == seg) s.segments().set_active(int(i), true);
    }
    // Presses the real accept button. The stub's respond() does nothing, so no answer comes back
    // from it, and the null check covers a list without r1.
    if (busy)
      if (MButton* accept = s.accept_button("r1")) accept->pressed.emit();
  });
}

// ---- chat

std::unique_ptr<MScreen> ChatPreview::_make() { return std::make_unique<ChatScreen>(std::make_unique<SampleChat>()); }

void ChatPreview::_fill(ChatScreen& s) {
  if (picker) s.emoji_card().set_visible(true);
  // Read once so that both lines carry the same time even if the minute turns between them.
  const std::string now = ChatPresenter::time_of_day();
  s.on_line(Dict{{"ch", "all"}, {"who", "Nina Brasa"}, {"user", "nina"}, {"text", "Bom dia, Quintarra!"},
                 {"time", now}});
  s.on_line(Dict{{"ch", "pm"}, {"who", "Ravi Pedrafria"}, {"user", "ravi"},
                 {"text", "Responda com /w ravi quando puder."}, {"time", now}});
}

// ---- mail

std::unique_ptr<MScreen> MailPreview::_make() { return std::make_unique<MailScreen>(nullptr); }

void MailPreview::_fill(MailScreen& s) {
  // The mail samples take whole seconds, unlike the friend requests, which take milliseconds: 5999
  // ms becomes 5.
  const int64_t now = engine::clock().unix_time_ms() / 1000;
  if (variant == "notif") s.open_with(Dict{{"tab", "notif"}});
  if (variant == "empty") s.set_fake(Dict::array(), Dict::array());
  else s.set_fake(ps::mails(now), ps::notices(now));
  // Goes through the row's own signal, after set_fake has supplied the rows, so the mail opens as
  // it would on a tap.
  if (variant == "read")
    if (MRow* row = s.row("1")) row->pressed.emit();
}

// ---- inspect

std::unique_ptr<MScreen> InspectPreview::_make() {
  auto link = std::make_unique<SampleInspect>();
  // Taken before the move hands ownership to the screen; the pointer is good only while that link
  // lives.
  _link = link.get();
  return std::make_unique<InspectScreen>(std::move(link));
}

void InspectPreview::_fill(InspectScreen& s) {
  s.open_with(Dict{{"username", ps::INSPECTED}});
  // Plays the server's reply after open_with has named the player; it is skipped when no callback
  // is registered.
  _then([this](InspectScreen&) {
    if (_link && _link->received) _link->received(ps::inspected());
  });
}

}  // namespace client
