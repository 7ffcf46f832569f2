// The mobile login's rules on a clock the test moves: the connection poll
// and its offline state, one request at a time and its stall, the answers,
// the error marks, the notice and the layout choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/entry/login/login_model.h"

namespace client::test {
namespace {

using Net = entry_kit::Net;

// Stands in for the server connection. A test sets whether it is online and reads back what the
// model sent. Changing the flag tells the model nothing by itself; it sees the change at its next
// poll.
struct FakeLink : LoginModel::Link {
  bool online = true;
  std::vector<std::pair<std::string, std::string>> logins;
  int reconnects = 0;
  bool connected() const override { return online; }
  void login(const std::string& u, const std::string& p) override { logins.emplace_back(u, p); }
  void reconnect() override { ++reconnects; }
};

class LoginModelTest : public ::testing::Test {
 protected:
  FakeLink link;
  // Declared after the link it points to, so the link outlives it.
  LoginModel model{&link};
  uint64_t now = 1000;
  // Polling is how time reaches the model between events, so each call is one moment at which its
  // waits can run out.
  void at(uint64_t t) {
    now = t;
    model.poll(now);
  }
};

TEST_F(LoginModelTest, WithoutAConnectionItConnectsFor4000MsThenOffersARetryThatWaitsAgain) {
  link.online = false;
  struct Step {
    uint64_t t;
    Net net;
    const char* primary;
    bool primary_shown, retry_shown;
  };
  // The wait starts at the first poll, at 1000. At 5000 exactly 4000 ms have passed and it still
  // connects; it goes offline only beyond that, at 5001.
  const Step steps[] = {{1000, Net::CONNECTING, "Conectando...", true, false},
                        {5000, Net::CONNECTING, "Conectando...", true, false},
                        {5001, Net::OFFLINE, "Sem conexão", false, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.t);
    at(s.t);
    const auto v = model.view();
    EXPECT_EQ(v.net, s.net);
    EXPECT_STREQ(v.primary_text, s.primary);
    EXPECT_FALSE(v.primary_enabled);
    EXPECT_EQ(v.primary_shown, s.primary_shown);
    EXPECT_EQ(v.retry_shown, s.retry_shown);
  }
  model.retry(6000);
  EXPECT_EQ(link.reconnects, 1);
  // The retry changes the view at once, without a poll, and restarts the wait at 6000. That is why
  // 10000 still connects and 10001 does not.
  EXPECT_EQ(model.view().net, Net::CONNECTING);
  at(10000);
  EXPECT_EQ(model.view().net, Net::CONNECTING) << "another 4000 ms from the retry";
  at(10001);
  EXPECT_EQ(model.view().net, Net::OFFLINE);
  link.online = true;
  at(10002);
  EXPECT_EQ(model.view().net, Net::ONLINE);
  EXPECT_STREQ(model.view().primary_text, "Entrar");
  EXPECT_TRUE(model.view().primary_enabled);
}

TEST_F(LoginModelTest, OneRequestAtATimeStallsAfter10000MsAndALateAnswerStillCounts) {
  at(1000);
  // The spaces around the name and password are deliberate: they must reach the link untrimmed.
  EXPECT_EQ(model.submit(" ana", "s3nh4 ", now), LoginModel::Submit::SENT);
  // The second try is answered BUSY and does not reach the link, so one login is recorded below.
  EXPECT_EQ(model.submit(" ana", "s3nh4 ", now), LoginModel::Submit::BUSY);
  ASSERT_EQ(link.logins.size(), 1u);
  EXPECT_EQ(link.logins[0].first, " ana") << "sent as typed";
  EXPECT_EQ(link.logins[0].second, "s3nh4 ");
  EXPECT_STREQ(model.view().primary_text, "Entrando...");
  EXPECT_FALSE(model.view().primary_enabled);
  // The request left at 1000, so at 11000 exactly 10000 ms have passed and it has not stalled yet.
  // One more millisecond makes it stall.
  at(11000);
  EXPECT_FALSE(model.stalled());
  at(11001);
  EXPECT_TRUE(model.stalled());
  EXPECT_TRUE(model.busy()) << "a stall never cancels the request";
  EXPECT_EQ(model.error(), LoginModel::NO_REPLY);
  EXPECT_FALSE(model.view().primary_shown);
  EXPECT_TRUE(model.view().retry_shown);
  // The request was still pending after the stall, so this late answer ends it, and its reason
  // replaces the no-reply text.
  model.login_failed("Usuário ou senha incorretos.");
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.error(), "Usuário ou senha incorretos.");
  EXPECT_TRUE(model.marked());
  model.edited();
  EXPECT_FALSE(model.marked()) << "any edit clears both marks";
}

TEST_F(LoginModelTest, SubmittingWhileNotConnectedMarksBothFieldsAndSendsNothing) {
  link.online = false;
  at(1000);
  EXPECT_EQ(model.submit("ana", "x", now), LoginModel::Submit::NOT_CONNECTED);
  EXPECT_TRUE(link.logins.empty());
  EXPECT_EQ(model.error(), "Sem conexão com o servidor.");
  EXPECT_TRUE(model.marked());
}

TEST_F(LoginModelTest, ALostConnectionDropsThePendingRequestAndAllowsAFreshOne) {
  at(1000);
  model.submit("ana", "x", now);
  link.online = false;
  // Tells the model directly, without a poll. The pending request is given up here, as no answer
  // to it can be expected on a lost connection.
  model.connection_changed(false);
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.error(), "Desconectado do servidor.");
  link.online = true;
  // The model must poll once to see the link online again before it accepts a new login.
  at(1200);
  EXPECT_EQ(model.submit("ana", "x", now), LoginModel::Submit::SENT);
  // The first login and the new one. The dropped request is not sent again by itself.
  EXPECT_EQ(link.logins.size(), 2u);
}

TEST_F(LoginModelTest, TheNoticeShowsUntilALoginStarts) {
  at(1000);
  model.set_notice(LoginModel::KICKED);
  EXPECT_TRUE(model.notice_shown());
  model.submit("ana", "x", now);
  EXPECT_FALSE(model.notice_shown());
}

TEST_F(LoginModelTest, PreviewSendsNothing) {
  // A model without a link is a preview: it can be polled and submitted to, and the answer PREVIEW
  // stands for a login that goes nowhere.
  LoginModel preview(nullptr);
  preview.poll(99999);
  EXPECT_EQ(preview.submit("ana", "x", 99999), LoginModel::Submit::PREVIEW);
  EXPECT_TRUE(link.logins.empty());
}

TEST(LoginLayout, TheGroupsStandSideBySideFrom560AndTheCrestNeedsRoom) {
  struct Case {
    float w, h;
    bool side, crest;
  };
  // Width alone decides the sides, from 560 on. Side by side, the crest shows even at a height of
  // 366. Stacked, it needs 480: at width 559 a height of 479 hides it and 480 shows it.
  const Case cases[] = {{559, 366, false, false}, {560, 366, true, true}, {559, 480, false, true},
                        {559, 479, false, false}, {820, 366, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const bool side = LoginModel::side_by_side(c.w);
    EXPECT_EQ(side, c.side);
    EXPECT_EQ(LoginModel::crest_shown(side, c.h), c.crest);
  }
  EXPECT_EQ(LoginModel::version_text("1.4.2", 142), "v1.4.2 (142)");
}

}  // namespace
}  // namespace client::test
