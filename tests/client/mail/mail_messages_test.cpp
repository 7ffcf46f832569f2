// What each mail message does to the mail state: the unread counts and
// their clamps, the answers to invitation notifications, each message's
// effect and a flood of new mail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/mail/mail_manager.h"
#include "tests/client/mail/mail_fixture.h"

namespace client::test {
namespace {

// Feeds server messages as JSON lines into the mail state and checks the counts, the kept lists,
// the requests sent and the events heard. The mails and notifs helpers set the starting lists, say
// delivers one further line, and settle ends a burst so that its remaining toasts come out as one.
// Where rows of a table share the fixture, what one row leaves is cleared or overwritten before
// the next is checked. Where unread_total is checked, it is unread_mail plus the one notification
// held.
TEST_F(MailManagerTest, TheServersUnreadCountOnlyRaisesAndLastsUntilTheNextRecount) {
  const std::string two = R"([{"id":1},{"id":2},{"id":3,"read":true}])";
  struct Case {
    int unread;
    int want;
  };
  // Letters 1 and 2 are unread, so the local count is 2: a server count of 5 raises it to 5, while
  // 1 is below it and gives way to 2.
  for (const Case& c : {Case{5, 5}, Case{1, 2}}) {
    SCOPED_TRACE(c.unread);
    mails(two, c.unread);
    EXPECT_EQ(mail->unread_mail, c.want);
  }
  mails(two, 5);
  // A notification list changes no letter, yet it triggers the recount that drops the server's 5
  // back to 2; the total is then 2 letters + 1 notification = 3.
  notifs(R"([{"id":"n1","kind":"system"}])");
  EXPECT_EQ(mail->unread_mail, 2) << "a recount brings the local rule back";
  EXPECT_EQ(mail->unread_total, 3);
  say(R"({"type":"mail_unread","n":9})");
  EXPECT_EQ(mail->unread_mail, 9);
  EXPECT_EQ(mail->unread_total, 10);
}

// The answer is announced only for a held trade, party or guild invitation, but the request goes
// out in every case: f1 is actionable and held, nobody is not held, and both are sent without an
// announcement.
TEST_F(MailManagerTest, AnsweringAnInvitationNotificationSaysSoBeforeSending) {
  notifs(R"([{"id":"t1","kind":"trade_invite"},{"id":"p1","kind":"party_invite"},{"id":"g1","kind":"guild_invite"},
             {"id":"f1","kind":"friend_request","actionable":true},{"id":9,"kind":"guild_invite"}])");
  struct Case {
    const char* id;
    const char* action;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"t1", "dismiss", {"answered trade_invite (sent 0)"}},
      {"p1", "accept", {"answered party_invite (sent 0)"}},
      {"g1", "decline", {"answered guild_invite (sent 0)"}},
      {"9", "accept", {"answered guild_invite (sent 0)"}},  // a number id compared as text
      {"f1", "accept", {}},
      {"nobody", "dismiss", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.action);
    heard.clear();
    // Both the "(sent 0)" in the announcement and the single request expected below count from
    // here, so requests of earlier rows must be gone.
    clear_sent();
    mail->notif_action(c.id, c.action);
    EXPECT_EQ(heard, c.heard);
    ASSERT_EQ(sent_of("notif_action").size(), 1u) << "sent whatever is held";
    EXPECT_EQ(engine::get_str(last_sent_of("notif_action"), "id"), c.id);
    EXPECT_EQ(engine::get_str(last_sent_of("notif_action"), "action"), c.action);
  }
}

// Every row starts from one letter and one notification, so "changed 2" means no net gain, 3 one
// more and 1 one fewer. In the list row the bare 3 is dropped as no object, which leaves two
// notifications and, with the letter, 3.
TEST_F(MailManagerTest, EachMessageHasItsEffect) {
  struct Case {
    const char* name;
    const char* line;
    std::vector<std::string> heard;
    std::vector<std::string> hud;  // notices on the HUD hub
    size_t mails, notifs;
  };
  const Case cases[] = {
      {"a new mail goes in front and toasts", R"({"type":"mail_new","mail":{"id":8,"title":"Olá"}})",
       {"changed 3", "toast Nova carta: Olá"}, {}, 2, 1},
      {"a new mail without a title", R"({"type":"mail_new","mail":{"id":8}})", {"changed 3", "toast Nova carta: "}, {}, 2, 1},
      {"a new notification", R"({"type":"notif_new","notif":{"id":"n2","kind":"guild_invite","text":"Convite"}})",
       {"changed 3", "arrived guild_invite", "toast Convite"}, {}, 1, 2},
      {"a new notification without text", R"({"type":"notif_new","notif":{"id":"n2","kind":"system"}})",
       {"changed 3", "arrived system", "toast Nova notificação"}, {}, 1, 2},
      {"a notification removed", R"({"type":"notif_removed","id":"n1"})", {"changed 1"}, {}, 1, 0},
      {"a result", R"({"type":"notif_result","id":"n1","ok":false,"reason":"expired"})",
       {R"(result {"type":"notif_result","id":"n1","ok":false,"reason":"expired"})"}, {}, 1, 1},
      {"a failed claim without reason", R"({"type":"mail_claimed","id":1,"ok":false})", {"changed 2"},
       {"notify Não foi possível receber: erro"}, 1, 1},
      {"a failed claim with its reason", R"({"type":"mail_claimed","id":1,"ok":false,"reason":"Bolsa cheia"})",
       {"changed 2"}, {"notify Não foi possível receber: Bolsa cheia"}, 1, 1},
      {"a claim without ok changes no mail", R"({"type":"mail_claimed","id":1})", {"changed 2"}, {}, 1, 1},
      {"lists never toast", R"({"type":"notif_list","notifs":[{"id":"a"},{"id":"b"},3]})", {"changed 3"}, {}, 1, 2},
      {"an unknown mail type", R"({"type":"mail_stamp","id":1})", {}, {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mails(R"([{"id":1,"title":"Prêmio","read":true,"gold":50}])");
    notifs(R"([{"id":"n1","kind":"system","text":"Bem-vindo"}])");
    // Setting the lists raises events of its own; they are dropped so that only the row's line is
    // compared.
    heard.clear();
    hud_events.clear();
    // Two rows in a row expect a notice, and one inside the repeat window could be held back.
    step(1.0);  // past the HUD's repeat window
    say(c.line);
    EXPECT_EQ(heard, c.heard);
    std::vector<std::string> notices;
    for (const auto& e : hud_events)
      if (e.starts_with("notify ")) notices.push_back(e);
    EXPECT_EQ(notices, c.hud);
    EXPECT_EQ(mail->mails.size(), c.mails);
    EXPECT_EQ(mail->notifs.size(), c.notifs);
    // A new letter goes in front, so the last one is still letter 1 with its 50 gold in every row,
    // whether the claim failed or came without ok.
    EXPECT_TRUE(mail->has_attachment(mail->mails.back())) << "the prize is still to claim";
  }
}

// A server's count of any size reads as at most MAX_COUNT, never below 0,
// and the badge's sum never overflows.
TEST_F(MailManagerTest, CountsFromTheServerAreClampedAndSummedWithoutOverflow) {
  // One held notification makes the sum MAX_COUNT + 1 at the cap, which is where an overflow would
  // show.
  notifs(R"([{"id":"n1","kind":"system"}])");
  struct Case {
    const char* n;
    int unread;
  } cases[] = {
      {"2147483648", MailManager::MAX_COUNT}, {"2147483647", MailManager::MAX_COUNT},
      {"1e308", MailManager::MAX_COUNT},      {"18446744073709551616", MailManager::MAX_COUNT},
      {"-5", 0},                              {"-1e308", 0},
      {"9999", 9999},                         {"12", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The number is pasted in as raw JSON text, so values too large for any integer type, such as
    // 1e308, reach the parser as a server would send them.
    say(std::string(R"({"type":"mail_unread","n":)") + c.n + "}");
    EXPECT_EQ(mail->unread_mail, c.unread);
    EXPECT_EQ(mail->unread_total, c.unread + 1);
    // Returns the count to 0 first, so that the mail_list line has to set it by itself and cannot
    // pass on what mail_unread left.
    mails("[]", 0);
    say(std::string(R"({"type":"mail_list","mails":[],"unread":)") + c.n + "}");
    EXPECT_EQ(mail->unread_mail, c.unread);
    EXPECT_EQ(mail->unread_total, c.unread + 1);
  }
}

// 10,000 new letters in one frame: the newest MAX_KEPT are kept, newest
// first, the count follows them, and the player sees one toast for the
// first and one line for the rest, not one per letter.
TEST_F(MailManagerTest, AFloodOfNewMailKeepsTheNewestAndToastsOnceAFrame) {
  // This letter is the oldest, so the flood pushes it out; its id is below 100 and cannot be
  // mistaken for a new one.
  mails(R"([{"id":1,"title":"Prêmio","read":true,"gold":50}])");
  heard.clear();
  int changes = 0;
  mail->changed.connect([&] { ++changes; });
  for (int i = 0; i < 10'000; ++i) say(R"({"type":"mail_new","mail":{"id":)" + std::to_string(100 + i) + "}}");
  ASSERT_EQ(mail->mails.size(), MailManager::MAX_KEPT);
  EXPECT_EQ(engine::get_int(mail->mails[0], "id"), 100 + 9'999) << "the newest first";
  // Ids run from 100 to 10,099, so the oldest of MAX_KEPT letters is 10,099 - (MAX_KEPT - 1).
  EXPECT_EQ(engine::get_int(mail->mails.back(), "id"), 100 + 10'000 - int(MailManager::MAX_KEPT));
  EXPECT_EQ(mail->unread_mail, int(MailManager::MAX_KEPT));
  settle();
  std::vector<std::string> toasts;
  for (const auto& h : heard)
    if (h.starts_with("toast ")) toasts.push_back(h);
  // The first letter has no title, hence the empty end of its toast; the other 10,000 - 1 = 9,999
  // share one line.
  EXPECT_EQ(toasts, (std::vector<std::string>{"toast Nova carta: ", "toast Mais 9999 cartas novas"}));
  // A later frame toasts again.
  say(R"({"type":"notif_new","notif":{"id":"z","kind":"system","text":"Oi"}})");
  say(R"({"type":"notif_new","notif":{"id":"y","kind":"system"}})");
  say(R"({"type":"notif_new","notif":{"id":"x","kind":"system"}})");
  settle();
  toasts.clear();
  for (const auto& h : heard)
    if (h.starts_with("toast ")) toasts.push_back(h);
  // heard still holds the flood's toasts, so only the last two are compared: z shows its own text,
  // y and x are summed up as 2.
  EXPECT_EQ(std::vector<std::string>(toasts.end() - 2, toasts.end()),
            (std::vector<std::string>{"toast Oi", "toast Mais 2 notificações novas"}));
  say(R"({"type":"mail_new","mail":{"id":7}})");
  say(R"({"type":"mail_new","mail":{"id":8}})");
  settle();
  // With two letters the rest is one, which takes the singular wording.
  EXPECT_EQ(heard.back(), "toast Mais 1 carta nova");
  mail->_recount();
  EXPECT_EQ(mail->unread_mail, int(MailManager::MAX_KEPT)) << "the count kept on the way is the recount's";
}

}  // namespace
}  // namespace client::test
