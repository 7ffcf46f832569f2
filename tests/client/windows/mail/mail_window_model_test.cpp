// The mail window's rules: the age and expiry texts, the tab counts, the
// filter against "Receber tudo", the selection, rows, the reader and its
// attachments, narrow reading, and the notifications page.
#include "client/windows/mail/mail_window_model.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using M = MailWindowModel;

// A fixed present in seconds, so each age and expiry below is plain arithmetic. In milliseconds
// the same moment is 1.8e12, well past the 1e11 mark that separates the two units.
constexpr double NOW = 1'800'000'000.0;

// Units are told apart by size: above 1e11 a time is read as milliseconds. So 1.000001e11 becomes
// 100,000,100 s, which is 1,699,999,900 s before NOW, or 19675 whole days, while 1e11 exactly
// stays in seconds and lies in the future. Ages are cut down, not rounded: 3 h 59 min 59 s reads
// "3 h". Less than a minute reads "agora", as does the future; zero and below count as no time and
// give no text.
TEST(MailWindowModel, AgeTexts) {
  struct Case {
    const char* what;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"59 s", NOW - 59, "agora"},
      {"a second short of an hour", NOW - 3599, "59 min"},
      {"one minute", NOW - 60, "1 min"},
      {"hours, truncated", NOW - 3 * 3600 - 3599, "3 h"},
      {"days", NOW - 2 * 86400 - 100, "2 d"},
      {"the same in ms", (NOW - 3599) * 1000, "59 min"},
      {"days in ms", (NOW - 5 * 86400) * 1000, "5 d"},
      {"1e11 itself is seconds, far ahead", 1e11, "agora"},
      {"just above 1e11 is milliseconds", 1.000001e11, "19675 d"},
      {"milliseconds below 1e12", 5e11, "15046 d"},
      {"the future", NOW + 5000, "agora"},
      {"zero", 0, ""},
      {"negative", -20, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(M::ago(c.value, NOW), c.text);
  }
}

// The limit of three days applies to the uncut time: 3.0 days gets a text and 3.5 does not, though
// both cut to 3. Within it days are cut down, 2.5 to "2d", and less than one day, or a date
// already past, reads "hoje". A missing, zero or non-numeric expiry gives no text.
TEST(MailWindowModel, ExpiryTexts) {
  struct Case {
    const char* what;
    Dict mail;
    const char* text;
  };
  const Case cases[] = {
      {"2.5 days", {{"expiresAt", NOW + 2.5 * 86400}}, "expira 2d"},
      {"3.0 days", {{"expiresAt", NOW + 3.0 * 86400}}, "expira 3d"},
      {"3.5 days", {{"expiresAt", NOW + 3.5 * 86400}}, ""},
      {"1.0 day", {{"expiresAt", NOW + 86400}}, "expira 1d"},
      {"0.2 days", {{"expiresAt", NOW + 0.2 * 86400}}, "expira hoje"},
      {"past", {{"expiresAt", NOW - 86400}}, "expira hoje"},
      {"in ms", {{"expiresAt", (NOW + 2.5 * 86400) * 1000}}, "expira 2d"},
      {"absent", Dict::object(), ""},
      {"zero", {{"expiresAt", 0}}, ""},
      {"not a number", {{"expiresAt", "amanhã"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(M::expiring(c.mail, NOW), c.text);
  }
}

// Both functions fall back to the system letter for a kind they don't know, so a new kind of mail
// or notification still gets a picture.
TEST(MailWindowModel, IconsByKind) {
  struct Case {
    const char* what;
    std::string got, want;
  };
  const Case cases[] = {
      {"item letter", M::mail_icon({{"kind", "item"}}), "assets/ui/mail/letter_item.png"},
      {"news letter", M::mail_icon({{"kind", "news"}}), "assets/ui/mail/letter_news.png"},
      {"other kind", M::mail_icon({{"kind", "gm"}}), "assets/ui/mail/letter_system.png"},
      {"no kind", M::mail_icon(Dict::object()), "assets/ui/mail/letter_system.png"},
      {"friend", M::notif_icon("friend_request"), "assets/ui/mail/invite_friend.png"},
      {"guild event", M::notif_icon("guild_event"), "assets/ui/mail/invite_guild.png"},
      {"party", M::notif_icon("party_invite"), "assets/ui/mail/invite_party.png"},
      {"trade", M::notif_icon("trade_invite"), "assets/ui/mail/invite_trade.png"},
      {"unknown", M::notif_icon("quest"), "assets/ui/mail/letter_system.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }
}

class MailDrawTest : public ::testing::Test {
 protected:
  // Three usable mails and a string that must be skipped. Mail 1 is 1000 s old (16 min) and holds
  // unclaimed coin. Mail 2 gives its sending time in milliseconds, 10,000 s ago (2 h), and expires
  // in 216,000 s, which is 2.5 days. Mail 3 has its coin already claimed and no sending time. Many
  // expected texts below come from these numbers.
  Dict mails = Dict::parse(R"([
    {"id":1,"kind":"news","title":"Festival","from":"Conselho","body":"Venha!","sentAt":1799999000,"read":true,
     "gold":15050},
    {"id":2,"kind":"system","title":"Aviso","sentAt":1799990000000,"read":false,
     "expiresAt":1800216000},
    "not a record",
    {"id":3,"kind":"news","title":"Lida","read":true,"claimed":true,"gold":500}
  ])");
  // n1 is 100 s old, which reads "1 min"; the zero time on n2 gives an empty age.
  Dict notifs = Dict::parse(R"([
    {"id":"n1","kind":"friend_request","text":"Ana quer ser sua amiga","createdAt":1799999900,"actionable":true},
    {"id":"n2","kind":"system","text":"Manutenção","createdAt":0}
  ])");
  M model;

  // Passes the addresses of mails and notifs, so an edit a test makes to either shows in the next
  // draw. The unread numbers on the tabs come from the arguments and are not counted from the
  // lists.
  MailDraw draw(bool narrow = false, int unread_mail = 1, int unread_notif = 2) {
    return model.draw({&mails, &notifs, unread_mail, unread_notif, NOW, narrow});
  }
};

TEST_F(MailDrawTest, TabLabelsCarryTheCounts) {
  struct Case {
    const char* what;
    int mail, notif;
    const char* mail_tab;
    const char* notif_tab;
  };
  const Case cases[] = {{"one and two", 1, 2, "Correio (1)", "Notificações (2)"},
                        {"none", 0, 0, "Correio", "Notificações"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MailDraw d = draw(false, c.mail, c.notif);
    EXPECT_EQ(d.mail_tab, c.mail_tab);
    EXPECT_EQ(d.notif_tab, c.notif_tab);
    EXPECT_TRUE(d.tabs);
  }
}

// News leaves mails 1 and 3 and item leaves none, yet claiming all stays possible each time,
// because mail 1 still holds its coin whether or not it is listed.
TEST_F(MailDrawTest, FilterEmptiesTheListWhileClaimAllFollowsTheWholeMailbox) {
  struct Case {
    const char* what;
    const char* filter;
    size_t rows;
    bool claim_all;
  };
  const Case cases[] = {
      {"all", "all", 3, true},
      {"news", "news", 2, true},
      {"items, none held", "item", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model.set_filter(c.filter);
    const MailDraw d = draw();
    EXPECT_EQ(d.rows.size(), c.rows);
    EXPECT_EQ(d.claim_all_enabled, c.claim_all);
  }
  // Once the coin is taken nothing in the mailbox is left to claim.
  mails[0]["claimed"] = true;
  // Mail 2 has no attachment and mail 3 was claimed from the start, so taking mail 1's coin is
  // enough to turn the button off.
  EXPECT_FALSE(draw().claim_all_enabled);
}

TEST_F(MailDrawTest, RowsShowUnreadMarkSenderAgeAndTags) {
  const MailDraw d = draw();
  ASSERT_EQ(d.rows.size(), 3u);
  struct Case {
    size_t at;
    const char* first;
    const char* second;
    bool selected;
  };
  // An unread title gets "* " in front, a missing sender reads "Sistema", and a missing time
  // leaves its place empty, hence the trailing " · " in row 2. That row is the fourth entry of the
  // array, since the string before it takes no row. "anexo" needs something unclaimed, so mail 3's
  // coin adds nothing.
  const Case cases[] = {
      {0, "Festival", "Conselho · 16 min · anexo", true},
      {1, "* Aviso", "Sistema · 2 h · expira 2d", false},
      {2, "Lida", "Sistema · ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_EQ(d.rows[c.at].first_line, c.first);
    EXPECT_EQ(d.rows[c.at].second_line, c.second);
    EXPECT_EQ(d.rows[c.at].selected, c.selected);
  }
}

TEST_F(MailDrawTest, ASendersOrTitlesControlCharactersBecomeSpaces) {
  mails[0]["from"] = "Con\nselho";
  // Each control character becomes one space: the pair in the middle turns into two, and the final
  // tab stays as a trailing space.
  mails[0]["title"] = "Fes\r\ntival\t";
  const MailDraw d = draw();
  ASSERT_FALSE(d.rows.empty());
  EXPECT_EQ(d.rows[0].first_line, "Fes  tival ");
  EXPECT_EQ(d.rows[0].second_line, "Con selho · 16 min · anexo");
  EXPECT_EQ(d.reader.title, "Fes  tival ");
  EXPECT_EQ(d.reader.from_line, "De: Con selho · 16 min");
  mails[0]["body"] = "linha 1\nlinha 2";
  EXPECT_EQ(draw().reader.body, "linha 1\nlinha 2") << "a letter keeps its lines";
}

TEST_F(MailDrawTest, ReaderShowsAttachmentsAndTheCoinText) {
  // The second item lacks a name, quantity and rarity to bring out the defaults: "Item", no count
  // and "common".
  mails[0]["items"] = Dict::parse(R"([{"name":"Poção","quantity":3,"description":"Cura","rarity":"rare"},
                                      {"description":"?"}, 7])");
  const MailReaderView r = draw().reader;
  ASSERT_TRUE(r.has_mail);
  EXPECT_EQ(r.from_line, "De: Conselho · 16 min");
  // 15050 splits as 1 × 10,000 + 50 × 100 + 50.
  EXPECT_EQ(r.coins, "1 ouro 50 prata 50 cobre");
  EXPECT_EQ(r.attachments_heading, "Anexos");
  EXPECT_TRUE(r.claim_enabled);
  ASSERT_EQ(r.slots.size(), 2u) << "a slot that is not a record is skipped";
  EXPECT_EQ(r.slots[0].tooltip, "Poção x3\nCura");
  EXPECT_EQ(r.slots[0].quantity, "x3");
  EXPECT_EQ(r.slots[0].rarity, "rare");
  EXPECT_EQ(r.slots[1].tooltip, "Item\n?");
  EXPECT_EQ(r.slots[1].quantity, "");
  EXPECT_EQ(r.slots[1].rarity, "common");
  EXPECT_FALSE(r.slots[0].dimmed);

  // Claiming does not take the slots out of the reader; they turn dim, the heading changes and the
  // claim button goes off.
  mails[0]["claimed"] = true;
  const MailReaderView claimed = draw().reader;
  EXPECT_EQ(claimed.attachments_heading, "Anexos (já recebidos)");
  EXPECT_TRUE(claimed.slots[0].dimmed);
  EXPECT_FALSE(claimed.claim_enabled);
}

// A choice survives a filter that hides it, and the reader goes on showing that mail. Once the
// mail itself is gone, the first visible one takes its place. With an empty list and no choice the
// selection is an empty string.
TEST_F(MailDrawTest, SelectionFollowsTheVisibleList) {
  struct Case {
    const char* what;
    const char* filter;
    std::string chosen;  // clicked first; empty for none
    bool drop_chosen;
    std::string selected;
  };
  const Case cases[] = {
      {"none chosen: the first visible", "all", "", false, "1"},
      {"none chosen with a filter", "news", "", false, "1"},
      {"a hidden choice stays", "news", "2", false, "2"},
      {"a deleted choice gives way to the first visible", "all", "2", true, "1"},
      {"nothing visible, nothing chosen", "item", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filter and selection live in the model, so without a fresh one the case before would decide
    // the outcome of this one.
    M fresh;
    model = fresh;
    // Assigned back at the end of the loop, since one case erases a mail.
    Dict kept = mails;
    model.set_filter(c.filter);
    if (!c.chosen.empty()) model.click_mail(c.chosen);
    if (c.drop_chosen) {
      // Index 1 is mail 2, the chosen one. The mail goes first and the model is told afterwards,
      // so the next draw no longer finds it.
      mails.erase(1);
      model.deleted();
    }
    // Has to come before selected() is read: with nothing clicked, it is the draw that settles on
    // the first visible mail.
    const MailDraw d = draw();
    EXPECT_EQ(model.selected(), c.selected);
    EXPECT_EQ(d.reader.has_mail, !c.selected.empty());
    mails = kept;
  }
}

TEST_F(MailDrawTest, NarrowReadingShowsOnlyBackAndTheReader) {
  struct Case {
    const char* what;
    bool narrow, reading;
    bool tabs, back_only, reader;
    size_t rows;
  };
  // On a wide window, reading leaves the tabs and all three rows in place. On a narrow one the
  // list and the reader take turns, so reading has no rows and listing has no reader.
  const Case cases[] = {
      {"wide, reading", false, true, true, false, true, 3},
      {"narrow, listing", true, false, true, false, false, 3},
      {"narrow, reading", true, true, false, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model = M();
    if (c.reading) model.click_mail("2");
    const MailDraw d = draw(c.narrow);
    EXPECT_EQ(d.tabs, c.tabs);
    EXPECT_EQ(d.back_only, c.back_only);
    EXPECT_EQ(d.reader_shown, c.reader);
    EXPECT_EQ(d.rows.size(), c.rows);
  }
  // The model is still the one from the last case, with mail 2 open.
  model.back();
  EXPECT_TRUE(draw(true).tabs);
  model.click_mail("2");
  // Leaving the mail tab and coming back must land on the list, not on the letter that was open.
  model.select_tab("notif");
  model.select_tab("mail");
  EXPECT_FALSE(model.reading()) << "a tab change ends reading";
}

TEST_F(MailDrawTest, NotificationsPage) {
  model.select_tab("notif");
  MailDraw d = draw();
  EXPECT_EQ(d.tab, "notif");
  EXPECT_EQ(d.notif_count, "2 notificação(ões)");
  EXPECT_TRUE(d.clear_enabled);
  ASSERT_EQ(d.notifs.size(), 2u);
  EXPECT_EQ(d.notifs[0].icon, "assets/ui/mail/invite_friend.png");
  EXPECT_TRUE(d.notifs[0].actionable);
  EXPECT_EQ(d.notifs[0].age, "1 min");
  EXPECT_FALSE(d.notifs[1].actionable);
  EXPECT_EQ(d.notifs[1].age, "");
  // Fills the same object that draw() points to, so the next draw sees an empty list. The count
  // line then reads 0 although the unread argument is still 2: it follows the list itself.
  notifs = Dict::array();
  d = draw();
  EXPECT_FALSE(d.clear_enabled);
  EXPECT_EQ(d.notif_count, "0 notificação(ões)");
  EXPECT_TRUE(d.notifs.empty());
}

}  // namespace
}  // namespace client
