// The mail screen in the real window over a recording link, driven by a
// finger: two columns with a letter's attachments, reading, taking, an
// item card by a long press, answering a notice once, and the one-column
// panel sent back to the list when the letter it shows is gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/mobile/screens/social/correio/mail_screen.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "social_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
// Seconds, as the records carry them. The screen's clock takes milliseconds, hence the factor of
// 1000 in show.
constexpr int64_t NOW = 1'800'000'000;

// What the link reads and records. It stays in the fixture, since the link itself is moved into
// the screen, so a test can change the lists and inspect the calls from outside.
struct MailState {
  Dict mails = Dict::array(), notifs = Dict::array();
  bool loaded = true;
  // The callback the screen gave at start, empty before that and after stop. Calling it directly
  // plays a change that came from elsewhere.
  std::function<void()> changed;
  std::vector<std::string> calls;
};

// Requests are written down as short strings in the order they come. Only delete_mail alters the
// lists: a claim leaves the letter as it was, so its slots are still there afterwards.
class RecordingMail : public MailLink {
 public:
  explicit RecordingMail(MailState& s) : _s(s) {}
  void start(std::function<void()> changed) override { _s.changed = std::move(changed); }
  void stop() override { _s.changed = nullptr; }
  bool loaded() const override { return _s.loaded; }
  Dict mails() const override { return _s.mails; }
  Dict notifs() const override { return _s.notifs; }
  void refresh() override { _s.calls.push_back("refresh"); }
  void read(int64_t id) override { _s.calls.push_back("read " + std::to_string(id)); }
  void claim(int64_t id) override { _s.calls.push_back("claim " + std::to_string(id)); }
  void claim_all() override { _s.calls.push_back("claim_all"); }
  // The call is recorded before the callback runs, so it precedes anything the callback may send.
  // The list is rebuilt in the same order without the id, and an id that is not there leaves it
  // equal.
  void delete_mail(int64_t id) override {
    _s.calls.push_back("delete " + std::to_string(id));
    Dict kept = Dict::array();
    for (const auto& m : _s.mails)
      if (engine::get_int64(m, "id") != id) kept.push_back(m);
    _s.mails = kept;
    // Calling an empty std::function throws, and this one is empty once the link has stopped.
    if (_s.changed) _s.changed();
  }
  void notif_action(int64_t id, const std::string& a) override {
    _s.calls.push_back("notif " + std::to_string(id) + " " + a);
  }
  void dismiss_all() override { _s.calls.push_back("dismiss_all"); }

 private:
  MailState& _s;
};

class MailScreens : public SocialScreens {
 protected:
  // Of the three letters only 11 counts: unread, with two items and gold. Letter 12 is read with
  // nothing to take, and 13 has had its gold taken, so the heading says one and the bulk button
  // "(1)". Neither 12 nor 13 has a sender, which makes them the system's.
  void SetUp() override {
    SocialScreens::SetUp();
    state.mails = Dict::array(
        {{{"id", 11}, {"kind", "item"}, {"title", "Recompensa da arena"}, {"from", "Arena"},
          {"body", "Parabéns pela vitória!"}, {"sentAt", NOW - 7200}, {"read", false}, {"claimed", false},
          {"items", Dict::array({{{"id", "sw"}, {"name", "Espada curta"}, {"type", "weapon"}, {"rarity", "rare"}},
                                 {{"id", "po"}, {"name", "Poção"}, {"type", "consumable"}, {"quantity", 3}}})},
          {"gold", 1250}},
         {{"id", 12}, {"kind", "news"}, {"title", "Novidades"}, {"sentAt", NOW - 90000}, {"read", true},
          {"expiresAt", NOW + 86400 * 2}},
         {{"id", 13}, {"title", "Ouro antigo"}, {"sentAt", NOW - 400000}, {"read", true}, {"claimed", true},
          {"gold", 50}}});
    state.notifs = Dict::array({{{"id", 21}, {"kind", "party_invite"}, {"text", "Ana te chamou para o grupo"},
                                 {"createdAt", NOW - 30}, {"actionable", true}}});
  }
  MailScreen* show(MScreen::Presentation p = MScreen::Presentation::FULL) {
    // The clock is set before the screen exists, so the first rows already show ages counted from
    // NOW.
    screen->clock().set_unix_ms(NOW * 1000);
    auto s = std::make_unique<MailScreen>(std::make_unique<RecordingMail>(state));
    // The presentation is chosen before the screen enters the tree, so its first layout already
    // has the right width.
    s->set_presentation(p);
    mail = page->add_child(std::move(s));
    screen->frames(30);
    return mail;
  }
  template <class T>
  T* top_modal() const {
    // The loop does not stop at the first match: the last child of the type wins, the one added
    // latest. With no match the result is null, which tests assert against before use.
    T* found = nullptr;
    for (engine::Node* n : mail->get_children())
      if (auto* t = dynamic_cast<T*>(n)) found = t;
    return found;
  }
  MailState state;
  MailScreen* mail = nullptr;
};

TEST_F(MailScreens, TwoColumnsOnAPhoneWithALettersAttachments) {
  // Without a usable window the test is skipped with the reason, not failed.
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  EXPECT_EQ(mail->context_label().get_text(), "1 não lida");
  ASSERT_NE(mail->bulk_button(), nullptr);
  EXPECT_EQ(mail->bulk_button()->get_text(), "Receber tudo (1)");
  // The first letter is shown without being read.
  ASSERT_NE(mail->row("11"), nullptr);
  EXPECT_TRUE(mail->row("11")->selected());
  // The whole record is compared, so a stray "read 11" from the automatic choice would fail here
  // too.
  EXPECT_TRUE(state.calls == std::vector<std::string>{"refresh"});
  // One slot for each item; the 1250 gold takes none.
  EXPECT_EQ(mail->slots().size(), 2u);
  ASSERT_NE(mail->action("Receber anexos"), nullptr);
  EXPECT_FALSE(mail->action("Receber anexos")->is_disabled());
  // 400000 s is 4.6 days, rounded down to 4.
  EXPECT_EQ(mail->row("13")->subtitle_label().get_text(), "Sistema · há 4 dias");
  const engine::Image img = screen->shot();
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(mail->row("11")->title_label())));
  compare("mobile_mail_phone_844x390");
}

TEST_F(MailScreens, TabletReadTakeAndAnItemCard) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  show();
  // Letter 12 is already read, yet a tap still sends the read. Going back to 11 then brings up the
  // attachments needed below.
  tap(*mail->row("12"), 3);
  EXPECT_EQ(state.calls.back(), "read 12");
  tap(*mail->row("11"), 3);
  EXPECT_EQ(state.calls.back(), "read 11");
  tap(*mail->action("Receber anexos"), 2);
  EXPECT_EQ(state.calls.back(), "claim 11");
  ASSERT_EQ(mail->slots().size(), 2u);
  engine::test::long_press(*screen, centre_px(*mail->slots()[0]), 0.8);
  screen->frames(20);
  ItemCardModal* card = top_modal<ItemCardModal>();
  ASSERT_NE(card, nullptr);
  compare("mobile_mail_tablet_2048x1536");
}

TEST_F(MailScreens, ANoticeAnsweredTwiceSendsOnce) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  tap(*mail->segments()->buttons()[1], 3);
  ASSERT_NE(mail->row("21"), nullptr);
  MButton* accept = mail->action("Aceitar");
  ASSERT_NE(accept, nullptr);
  // The point is taken once, before the first tap. The second tap lands on the same place whatever
  // became of the button, and later checks look it up again by its text.
  const engine::Vector2i at = centre_px(*accept);
  engine::test::tap_at(*screen, at);
  screen->frames(2);
  engine::test::tap_at(*screen, at);
  screen->frames(2);
  EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "notif 21 accept"), 1);
  EXPECT_TRUE(mail->action("Aceitar")->is_disabled());
  // About 492 frames, or 8.2 s at 60 a second, enough to outlast the wait for an answer.
  screen->frames(int(8.2 * 60));  // no answer: the buttons come back
  EXPECT_FALSE(mail->action("Aceitar")->is_disabled());
}

TEST_F(MailScreens, OneColumnReadsAndFallsBackWhenTheLetterGoes) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show(MScreen::Presentation::PANEL_RIGHT);
  // The checks below hold only for one column, so the panel's width is asserted first.
  ASSERT_LT(mail->get_size().x, 520);
  EXPECT_EQ(mail->slots().size(), 0u) << "the list alone";
  tap(*mail->row("12"), 3);
  EXPECT_EQ(state.calls.back(), "read 12");
  EXPECT_TRUE(mail->model().reading());
  EXPECT_EQ(mail->row("12"), nullptr) << "the list gave way to the letter";
  // Deleted elsewhere: back to the list.
  state.mails.erase(1);
  state.changed();
  screen->frames(2);
  EXPECT_FALSE(mail->model().reading());
  EXPECT_NE(mail->row("11"), nullptr);
}

TEST_F(MailScreens, DeletionAsksAndRefreshesOnceIfTheMailStaysSilent) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show();
  // No tap on a row is needed, as letter 11 is already chosen. The extra frames let the dialog
  // come up before its button is tapped.
  tap(*mail->action("Apagar…"), 20);
  MConfirm* confirm = top_modal<MConfirm>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->body_text, "Os anexos que você ainda não recebeu também somem.");
  tap(*confirm->action_button(), 3);
  EXPECT_EQ(state.calls.back(), "delete 11");
  EXPECT_EQ(mail->row("11"), nullptr);
  screen->frames(int(8.2 * 60));
  // One refresh from opening the screen and one after the deletion. The link reported the change
  // inside delete_mail and says nothing more, so the wait runs out.
  EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "refresh"), 2);
  screen->frames(int(8.2 * 60));
  // A second full wait adds none: the refresh is not repeated.
  EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "refresh"), 2);
}

}  // namespace
}  // namespace client::test
