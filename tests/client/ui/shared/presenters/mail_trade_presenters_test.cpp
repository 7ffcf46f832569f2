// The mail and trade presenters' relays and state.
#include <gtest/gtest.h>

#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/social_presenters.h"
#include "client/ui/shared/presenters/world_fakes.h"

namespace client::test {
namespace {

using SocialTest = PresenterFixture;

TEST_F(SocialTest, MailDeletesAndDismissesAtOnce) {
  MailPresenter m(host);
  int changed = 0;
  m.changed.connect([&] { ++changed; });
  m.start();
  EXPECT_FALSE(m.loaded);
  // Id 7 stands in the list twice, once unread and once read, so that deleting by id has to remove
  // both copies.
  mail->mails = json(R"([{"id":7,"read":false},{"id":8,"read":true},{"id":7,"read":true}])");
  mail->notifs = json(R"([{"id":1},{"id":2}])");
  m.delete_mail(7);
  // The list changes locally as soon as the request is sent, so the view need not wait for the
  // server. The unread count drops to 0 along with the unread copy.
  EXPECT_EQ(m.mails(), json(R"([{"id":8,"read":true}])"));  // before any answer
  EXPECT_EQ(m.unread_mail(), 0);
  // loaded turns true although no list has come from the server: the change made by delete_mail()
  // is enough.
  EXPECT_TRUE(m.loaded);
  // One message covers both notifications, and changed rises by one, to 2 in all.
  m.dismiss_all();
  EXPECT_TRUE(m.notifs().empty());
  EXPECT_EQ(m.unread_notif(), 0);
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"mail_delete", "notif_dismiss_all"}));
  // Reading an unread letter marks it locally, once.
  mail->mails = json(R"([{"id":3,"read":false}])");
  m.read(3);
  // The first call has already marked the letter as read, so this one sends nothing and the total
  // of sent messages stays at 3.
  m.read(3);
  EXPECT_EQ(fake().sent_types().back(), "mail_read");
  EXPECT_EQ(fake().sent_types().size(), 3u);
  // Items count until the letter is claimed, and a gold field of 0 is no attachment.
  EXPECT_TRUE(MailPresenter::has_attachment(json(R"({"items":[1]})")));
  EXPECT_FALSE(MailPresenter::has_attachment(json(R"({"items":[1],"claimed":true})")));
  EXPECT_FALSE(MailPresenter::has_attachment(json(R"({"gold":0})")));
}

TEST_F(SocialTest, TradeLifecycleAndError) {
  TradePresenter t(host);
  std::vector<std::string> seen;
  t.started.connect([&](const std::string& u, const std::string& c) { seen.push_back("start " + u + " " + c); });
  t.finished.connect([&](bool ok, const std::string& r) { seen.push_back(std::string(ok ? "done" : "fail") + " " + r); });
  t.gold_changed.connect([&](int64_t a, int64_t b) { seen.push_back("gold " + std::to_string(a) + " " + std::to_string(b)); });
  // The presenter has to be started before the lines are fed, or the trade messages would go
  // unheard.
  t.start();
  feed_line(R"({"type":"trade_start","partnerUsername":"ana","partnerCharName":"Ana"})");
  EXPECT_TRUE(t.active);
  EXPECT_EQ(t.partner_user, "ana");
  feed_line(R"({"type":"trade_state","myItems":[],"partnerItems":[],"myGold":5,"partnerGold":7})");
  // An error ends a running trade: finished fires with false and the reason, and the partner's
  // names are emptied so that nothing of ana carries over.
  feed_line(R"({"type":"trade_error","reason":"longe demais"})");
  EXPECT_FALSE(t.active);
  EXPECT_EQ(t.partner_user, "");
  EXPECT_EQ(t.partner_char, "");
  // Checked first, since seen[0] and seen.back() need entries to read.
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.back(), "fail longe demais");
  EXPECT_TRUE(seen[0].starts_with("start ana"));
  // A new trade can begin on the same presenter after a failed one.
  feed_line(R"({"type":"trade_start","partnerUsername":"rui","partnerCharName":"Rui"})");
  feed_line(R"({"type":"trade_completed","items":[]})");
  // The trailing space is the separator before an empty reason; a completed trade gives none.
  EXPECT_EQ(seen.back(), "done ");
  EXPECT_FALSE(t.active);
}

}  // namespace
}  // namespace client::test
