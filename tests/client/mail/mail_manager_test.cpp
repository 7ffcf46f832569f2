// The mail state on the real network client: the requests and their wire
// forms, reading and attachments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/mail/mail_manager.h"
#include "tests/client/mail/mail_fixture.h"

namespace client::test {
namespace {

TEST_F(MailManagerTest, EveryConnectionAsksForBothLists) {
  EXPECT_TRUE(sent().empty()) << "the link was up before the service";
  // The fixture cleared the sent lines after adding the service, so what is counted from here on
  // comes from the new connection.
  drop();
  reconnect();
  std::vector<std::string> types;
  for (const auto& m : sent()) types.push_back(engine::get_str(m, "type"));
  EXPECT_NE(std::find(types.begin(), types.end(), "mail_list"), types.end());
  EXPECT_EQ(sent_of("mail_list").size(), 1u);
  EXPECT_EQ(sent_of("notif_list").size(), 1u);
}

TEST_F(MailManagerTest, RequestsGoOutInTheirWireForms) {
  // Plain functions: a std::function per row costs this unit compile time.
  using Op = void (*)(MailManager&);
  struct Case {
    const char* name;
    Op op;
    std::vector<const char*> wire;
  };
  // Mail ids are given as text but go out as numbers, while notification ids stay text. A
  // notification that is not held here is still sent on. An empty wire list means the request is
  // refused: "7a" must not be cut down to 7.
  const Case cases[] = {
      {"refresh", [](MailManager& m) { m.refresh(); }, {R"({"type":"mail_list"})", R"({"type":"notif_list"})"}},
      {"claim", [](MailManager& m) { m.claim("7"); }, {R"({"type":"mail_claim","id":7})"}},
      {"claim_all", [](MailManager& m) { m.claim_all(); }, {R"({"type":"mail_claim_all"})"}},
      {"delete", [](MailManager& m) { m.delete_mail("12"); }, {R"({"type":"mail_delete","id":12})"}},
      {"dismiss_all", [](MailManager& m) { m.dismiss_all(); }, {R"({"type":"notif_dismiss_all"})"}},
      {"a notification id unknown here", [](MailManager& m) { m.notif_action("n-77", "accept"); },
       {R"({"type":"notif_action","id":"n-77","action":"accept"})"}},
      {"a mail id that is no whole number", [](MailManager& m) { m.claim("7a"); }, {}},
      {"an empty mail id", [](MailManager& m) { m.delete_mail(""); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_sent();
    logs.clear();
    c.op(*mail);
    const auto out = sent();
    ASSERT_EQ(out.size(), c.wire.size());
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i].dump(), Dict::parse(c.wire[i]).dump());
    // A refused request leaves exactly one log line, and one that is sent leaves none.
    EXPECT_EQ(logs.count("[MailManager]"), c.wire.empty() ? 1u : 0u);
  }
}

TEST_F(MailManagerTest, ReadMarksAHeldUnreadMailThenSends) {
  mails(R"([{"id":5,"title":"a"},{"id":6,"title":"b","read":true}])");
  heard.clear();
  struct Case {
    const char* id;
    std::vector<std::string> heard;
    size_t sent;
  };
  // The order matters. Mail 6 is already read and 99 is not held, so neither signals nor sends.
  // The first read of 5 marks it before signalling, which is why the total heard is already 0; the
  // second finds it read and does nothing.
  const Case cases[] = {{"6", {}, 0}, {"99", {}, 0}, {"5", {"changed 0"}, 1}, {"5", {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    heard.clear();
    clear_sent();
    mail->read(c.id);
    EXPECT_EQ(heard, c.heard);
    ASSERT_EQ(sent().size(), c.sent);
    if (c.sent) EXPECT_EQ(sent()[0].dump(), R"({"type":"mail_read","id":5})");
  }
  EXPECT_EQ(mail->unread_mail, 0);
}

TEST_F(MailManagerTest, AttachmentsKeepAReadMailCountedUntilClaimed) {
  struct Att {
    const char* mail;
    bool has;
  };
  // Gold above zero or a listed item counts, and a missing claimed flag means unclaimed. Once
  // claimed, the 50 gold no longer matters.
  for (const Att& a : {Att{R"({"claimed":false,"gold":0,"items":[]})", false}, Att{R"({"gold":1})", true},
                       Att{R"({"items":[{"name":"Poção"}]})", true}, Att{R"({"claimed":true,"gold":50})", false}}) {
    SCOPED_TRACE(a.mail);
    EXPECT_EQ(MailManager::has_attachment(Dict::parse(a.mail)), a.has);
  }
  // Both mails are read, so the one counted is mail 1, for its unclaimed 300 gold.
  mails(R"([{"id":1,"read":true,"gold":300},{"id":2,"read":true},"junk"])");
  EXPECT_EQ(mail->mails.size(), 2u) << "entries that are not records are skipped";
  EXPECT_EQ(mail->unread_mail, 1);
  say(R"({"type":"mail_claimed","id":1,"ok":true})");
  EXPECT_EQ(mail->unread_mail, 0);
  // The claim is recorded on the held mail itself, without a new list from the server.
  EXPECT_TRUE(engine::get_bool(mail->mails[0], "claimed"));
}

}  // namespace
}  // namespace client::test
