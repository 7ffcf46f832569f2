// The friends screen and its party card in the real window over a recording
// link, driven by a finger and the keyboard: the wide phone layout with the
// card beside the list, the narrow tablet layout on "Grupo", adding a
// friend, answering a request once, inviting, the sheet's whisper and the
// kick confirmation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/social/amigos/friends_screen.h"
#include "client/ui/mobile/screens/social/amigos/party_card.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "social_screens_fixture.h"

// Documents are read through the engine's compiled parser: Dict::parse would
// instantiate nlohmann's parser in this unit.
namespace client::test {
namespace {

using engine::Dict;

// Runs the real friends screen against a link that records instead of sending. Sent is the state
// they share: the link serves its list, requests and party to the screen, appends each outgoing
// action to calls as a short line, and stores the callbacks the screen passes to start(). A test
// calls open(), then show(), acts by taps and typing, and checks calls; it plays the server by
// calling a callback in events and running a few frames before reading the screen.
struct Sent {
  std::vector<std::string> calls;
  FriendsEvents events;
  Dict list = Dict::array(), requests = Dict::array(), party = Dict::object();
};

// The screen owns its link, so the link keeps only a reference to Sent and the test can go on
// reading it without reaching into the screen.
class RecordingLink : public FriendsLink {
 public:
  explicit RecordingLink(Sent& s) : _s(s) {}
  // The name the own-name refusal and the party's missing kick button depend on; it matches the
  // leader in the party data.
  std::string me() const override { return "hero"; }
  void start(FriendsEvents e) override { _s.events = std::move(e); }
  // Drops the callbacks taken in start(), so none remain stored once the screen has stopped its
  // link.
  void stop() override { _s.events = {}; }
  Dict list() const override { return _s.list; }
  Dict requests() const override { return _s.requests; }
  Dict party() const override { return _s.party; }
  void refresh() override { _s.calls.push_back("refresh"); }
  void add(const std::string& u) override { _s.calls.push_back("add " + u); }
  void remove(const std::string& u) override { _s.calls.push_back("remove " + u); }
  void respond(const std::string& u, bool a) override { _s.calls.push_back("respond " + u + (a ? " yes" : " no")); }
  void whisper(const std::string& u) override { _s.calls.push_back("whisper " + u); }
  void invite_party(const std::string& u) override { _s.calls.push_back("invite " + u); }
  // Both flags are written as digits, experience first and items second, so "settings 11" means
  // both are on.
  void party_settings(bool e, bool i) override {
    _s.calls.push_back(std::string("settings ") + (e ? "1" : "0") + (i ? "1" : "0"));
  }
  void party_kick(const std::string& u) override { _s.calls.push_back("kick " + u); }
  void party_leave() override { _s.calls.push_back("leave"); }
  void party_disband() override { _s.calls.push_back("disband"); }

 private:
  Sent& _s;
};

class FriendsScreens : public SocialScreens {
 protected:
  void SetUp() override {
    // The base SetUp is hidden by this override and has to be called explicitly.
    SocialScreens::SetUp();
    // Must equal the clock value set in show(): the request expires 90 minutes after it, which
    // rounds up to the "expira em 2h" the tests expect.
    const int64_t now_ms = 1'800'000'000'000;
    // The shown names Caio10 and Caio2 belong to caio and dani, so natural order puts dani first
    // although the user names sort the other way.
    sent.list = engine::parse_json(R"([
      {"username":"ana","charName":"Ana","class":"mage","level":14,"online":true},
      {"username":"bob","charName":"Bob","class":"warrior","level":9,"online":false},
      {"username":"caio","charName":"Caio10","class":"archer","level":21,"online":true},
      {"username":"dani","charName":"Caio2","class":"cleric","level":3,"online":true}])").value();
    // The id is a number here, while the tests look the row up as "Request_77" and the button as
    // "77".
    sent.requests = Dict::array({{{"id", 77}, {"from", "eva"}, {"charName", "Eva"}, {"class", "rogue"},
                                  {"level", 11}, {"expiresAt", now_ms + 90 * 60 * 1000}}});
    // Ana has health values and caio has none, which lets the card test expect a bar for one and
    // none for the other. Experience sharing starts on and item sharing off.
    sent.party = engine::parse_json(R"({"leader":"hero","expShare":true,"itemShare":false,"members":[
      {"username":"hero","charName":"Herói","class":"paladin","level":20,"currentHp":180,"maxHp":200},
      {"username":"ana","charName":"Ana","class":"mage","level":14,"currentHp":40,"maxHp":120},
      {"username":"caio","charName":"Caio10","class":"archer","level":21}]})").value();
  }
  FriendsScreen* show() {
    // The clock is pinned before the screen is built, so the expiry hints and the reference images
    // don't depend on the day the test runs.
    screen->clock().set_unix_ms(1'800'000'000'000);
    auto s = std::make_unique<FriendsScreen>(std::make_unique<RecordingLink>(sent));
    // Ownership passes to the page here; what is kept in friends is a plain pointer for the tests.
    friends = page->add_child(std::move(s));
    friends->open_with(Dict::object());
    sent.events.changed(sent.list);  // the server's answer
    screen->frames(30);
    return friends;
  }
  // Looks among the screen's direct children and keeps the last match, skipping sheets and dialogs
  // already on their way out. Returns null when none is open, so callers assert before using it.
  template <class T>
  T* top_modal() const {
    T* found = nullptr;
    for (engine::Node* n : friends->get_children())
      if (auto* t = dynamic_cast<T*>(n); t && !t->is_closing()) found = t;
    return found;
  }

  Sent sent;
  FriendsScreen* friends = nullptr;
};

TEST_F(FriendsScreens, WidePhoneCardBesideTheListAndARequestWithItsHint) {
  // Without a window the test is skipped, not failed. GTEST_SKIP returns from the body, so nothing
  // below runs without one.
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  PartyCard& card = friends->party_card();
  EXPECT_TRUE(card.is_visible());
  EXPECT_GE(card.get_size().x, 300);
  // Compares the left edges in the window, since both being visible wouldn't tell beside from
  // below.
  EXPECT_GT(screen->rect_of(card).position.x, screen->rect_of(friends->list_area()).position.x)
      << "the card stands beside the list";
  // Requests first, then online friends in natural order, offline last.
  MRow* request = dynamic_cast<MRow*>(friends->find_child("Request_77", true));
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->subtitle_label().get_text(), "@eva · Nv 11 · Assassino · expira em 2h");
  std::vector<float> ys;
  // The expected order from top to bottom: Ana, Caio2, Caio10, then Bob, who is offline. The tops
  // are collected in that order and must come out ascending.
  for (const char* u : {"ana", "dani", "caio", "bob"}) {
    ASSERT_NE(friends->friend_row(u), nullptr) << u;
    ys.push_back(screen->rect_of(*friends->friend_row(u)).position.y);
  }
  EXPECT_LT(screen->rect_of(*request).position.y, ys[0]);
  EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
  EXPECT_EQ(friends->segments().items()[0].text, "Amigos (4)");
  EXPECT_EQ(friends->segments().items()[1].text, "Pedidos (1)");
  EXPECT_EQ(friends->segments().items().size(), 2u) << "no Grupo segment when wide";
  EXPECT_EQ(card.count_label().get_text(), "3 / 6");
  ASSERT_NE(card.bar_of("ana"), nullptr);
  // No health was sent for caio, so the card gives him no bar at all rather than an empty one.
  EXPECT_EQ(card.bar_of("caio"), nullptr);
  const engine::Image img = screen->shot();
  // Checks the drawn pixels in the title's rectangle; a label can hold its text and still paint
  // nothing.
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(request->title_label())));
  compare("mobile_friends_phone_844x390");
}

// On a narrow screen the card and the list share the same place: choosing the third segment shows
// the card and hides both the list and the add field.
TEST_F(FriendsScreens, NarrowTabletShowsTheCardOnGrupo) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show();
  EXPECT_FALSE(friends->is_wide());
  EXPECT_EQ(friends->context_label().get_text(), "3/4 online");
  ASSERT_EQ(friends->segments().items().size(), 3u);
  EXPECT_FALSE(friends->party_card().is_visible());
  tap(*friends->segments().buttons()[2], 3);
  EXPECT_EQ(friends->model().segment(), "group");
  EXPECT_TRUE(friends->party_card().is_visible());
  EXPECT_FALSE(friends->list_area().is_visible());
  EXPECT_FALSE(friends->add_field().is_visible());
  compare("mobile_friends_tablet_2048x1536");
}

TEST_F(FriendsScreens, AddAFriendByTypingAndRefuseOneself) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  // The tap gives the field focus; typed keys go nowhere useful without it.
  tap(friends->add_field().line_edit());
  screen->type("@Bob2");
  screen->frames(2);
  EXPECT_FALSE(friends->add_button().is_disabled());
  tap(friends->add_button(), 2);
  EXPECT_EQ(sent.calls.back(), "add Bob2");
  EXPECT_EQ(friends->message_label().get_text(), "Enviando pedido para Bob2…");
  // The field is emptied once the request has gone out, so the next name typed doesn't join the
  // old one.
  EXPECT_EQ(friends->add_field().text(), "");
  tap(friends->add_field().line_edit());
  screen->type("HERO");
  // Submits with the Enter key this time, so the refusal is checked on that path as well as the
  // button's.
  screen->enter();
  screen->frames(2);
  // The last call is still the earlier one, which shows the refused name was never sent.
  EXPECT_EQ(sent.calls.back(), "add Bob2");
  EXPECT_EQ(friends->message_label().get_text(), "Você não pode adicionar a si mesmo.");
}

TEST_F(FriendsScreens, TwoTapsOnAcceptAnswerOnce) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  MButton* accept = friends->accept_button("77");
  ASSERT_NE(accept, nullptr);
  // The position is taken before the first tap and used for both. The button is looked up again
  // afterwards instead of reusing the pointer, as answering may rebuild the row.
  const engine::Vector2i at = centre_px(*accept);
  engine::test::tap_at(*screen, at);
  screen->frames(2);
  engine::test::tap_at(*screen, at);
  screen->frames(2);
  EXPECT_EQ(std::count(sent.calls.begin(), sent.calls.end(), "respond eva yes"), 1);
  ASSERT_NE(friends->accept_button("77"), nullptr);
  EXPECT_EQ(friends->accept_button("77")->get_text(), "Aguarde…");
  // The answer went out under the user name eva, but its result comes back under the request id.
  sent.events.respond_result("77", true, "");
  screen->frames(2);
  EXPECT_EQ(friends->message_label().get_text(), "Você e Eva agora são amigos.");
  EXPECT_EQ(friends->accept_button("77"), nullptr);
}

TEST_F(FriendsScreens, InviteTheSheetsWhisperAndAKick) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  ASSERT_NE(friends->invite_button("ana"), nullptr);
  EXPECT_EQ(friends->invite_button("bob"), nullptr) << "offline friends have no invite";
  tap(*friends->invite_button("ana"), 2);
  EXPECT_EQ(sent.calls.back(), "invite ana");

  // The kick asks first.
  MButton* kick = friends->party_card().kick_button("ana");
  ASSERT_NE(kick, nullptr);
  // The player's own row offers no kick.
  EXPECT_EQ(friends->party_card().kick_button("hero"), nullptr);
  // Twenty frames give the dialog time to open before its button is tapped.
  tap(*kick, 20);
  MConfirm* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title_text, "Expulsar Ana do grupo?");
  tap(*confirm->action_button(), 3);
  EXPECT_EQ(sent.calls.back(), "kick ana");

  // The sheet's "Sussurrar" whispers and closes the screen.
  tap(friends->friend_row("ana")->more_button(), 20);
  SocialActionSheet* sheet = top_modal<SocialActionSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->heading_label()->get_text(), "ANA");
  tap(*sheet->buttons()[0], 3);
  EXPECT_EQ(sent.calls.back(), "whisper Ana") << "by the shown name, which keys her whisper tab";
  EXPECT_TRUE(friends->is_closing());
}

// The settings call carries both flags, so flipping one must repeat the other unchanged:
// experience was on and items go from off to on, giving 11. A health event changes the member's
// existing bar.
TEST_F(FriendsScreens, OneSwitchSendsBothFlagsAndHealthMovesOneBar) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  PartyCard& card = friends->party_card();
  ASSERT_NE(card.item_switch(), nullptr);
  tap(*card.item_switch(), 2);
  EXPECT_EQ(sent.calls.back(), "settings 11");
  MBar* bar = card.bar_of("ana");
  sent.events.party_member_hp("ana", 90, 120);
  screen->frames(1);
  // Compares addresses: a rebuilt card would hold a different bar object.
  EXPECT_EQ(card.bar_of("ana"), bar) << "moved in place, not rebuilt";
  EXPECT_DOUBLE_EQ(bar->target(), 90);
}

}  // namespace
}  // namespace client::test
