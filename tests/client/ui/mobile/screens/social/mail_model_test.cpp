// The mail screen's rules, fed with plain letters and notices.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/screens/social/correio/mail_screen_model.h"

namespace client {
namespace {

using engine::Dict;
using M = MailScreenModel;
// The same instant twice: as the double the model takes for the present, and as the int64_t the
// records carry. Records are dated as offsets from T, so T - 120 reads "há 2 min" on any machine.
// In milliseconds the value is 1.8e12, which no longer fits 32 bits.
constexpr double NOW = 1'800'000'000.0;
constexpr int64_t T = 1'800'000'000;

// By default the letter has no attachments, so read alone decides whether it counts. Items or gold
// with claimed false make it count even when read is true. The fixed kind and sender matter to the
// tests of icons and subtitles.
Dict letter(int id, bool read, Dict items = Dict::array(), int64_t gold = 0, bool claimed = false) {
  return {{"id", id}, {"kind", "item"}, {"title", "Carta " + std::to_string(id)}, {"from", "Rei"},
          {"sentAt", T - 120}, {"read", read}, {"claimed", claimed}, {"items", items}, {"gold", gold}};
}

// Each boundary is tried one second short and exactly on it: 3599 s is still 59 whole minutes,
// 3600 s is 1 h. "Ontem" lasts from 86400 to 172799 s, a count of elapsed time and not of calendar
// days. A time 30 s ahead reads "agora" rather than a negative age.
TEST(MailScreenModel, AgesInSecondsAndMilliseconds) {
  struct Case {
    int64_t back;
    const char* text;
  } cases[] = {{59, "agora"},       {60, "há 1 min"}, {3599, "há 59 min"}, {3600, "há 1 h"},
               {86399, "há 23 h"},  {86400, "ontem"}, {172799, "ontem"},   {172800, "há 2 dias"},
               {-30, "agora"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.back);
    EXPECT_EQ(M::ago(T - c.back, NOW), c.text);
    // The units carry no mark, so the model has to tell them apart by the value alone and give the
    // same words for both.
    EXPECT_EQ(M::ago((T - c.back) * 1000, NOW), c.text);
  }
  // Zero and negative stamps mean no date and give no text; an age counted from them would be
  // decades long.
  EXPECT_EQ(M::ago(0, NOW), "");
  EXPECT_EQ(M::ago(-5, NOW), "");
}

// Days are rounded down: 216000 s is 2.5 days and reads "2d". The wording appears up to three days
// ahead, and four days gives nothing. A date already passed still reads "expira hoje", while 0
// stands for no expiry and stays blank.
TEST(MailScreenModel, ExpiryWordings) {
  struct Case {
    const char* name;
    int64_t expires;
    const char* text;
  } cases[] = {
      {"passed", T - 10, "expira hoje"},
      {"half a day", T + 43200, "expira hoje"},
      {"2.5 days", T + 216000, "expira 2d"},
      {"2.5 days in ms", (T + 216000) * 1000, "expira 2d"},
      {"exactly 3 days", T + 3 * 86400, "expira 3d"},
      {"4 days", T + 4 * 86400, ""},
      {"none", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::expiring({{"expiresAt", c.expires}}, NOW), c.text);
  }
}

// A letter counts as unread when it is unread or still holds something to take, which is why "gold
// only" is read and yet gives "1 não lida". The number on the bulk button counts letters, not
// items: three items and some gold in two letters make "(2)". On the right of a row items win over
// gold, so "2 itens" hides the 500.
TEST(MailScreenModel, CountsContextAndRowsRight) {
  struct Case {
    const char* name;
    Dict mails;
    const char* context;
    const char* bulk;
    std::vector<std::string> right;
  } cases[] = {
      {"one unread", Dict::array({letter(1, false), letter(2, true)}), "1 não lida", "Receber tudo", {"", ""}},
      {"two unread", Dict::array({letter(1, false), letter(2, false)}), "2 não lidas", "Receber tudo", {"", ""}},
      {"gold only", Dict::array({letter(1, true, Dict::array(), 500)}), "1 não lida", "Receber tudo (1)", {"ouro"}},
      {"items and gold",
       Dict::array({letter(1, true, Dict::array({{{"name", "Espada"}}, {{"name", "Escudo"}}}), 500),
                    letter(2, true, Dict::array({{{"name", "Anel"}}}))}),
       "2 não lidas", "Receber tudo (2)", {"2 itens", "1 item"}},
      {"taken", Dict::array({letter(1, true, Dict::array({{{"name", "Anel"}}}), 5, true)}), "", "Receber tudo", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    M m;
    m.enter(true);
    m.set_lists(c.mails, Dict::array());
    EXPECT_EQ(m.context(), c.context);
    EXPECT_EQ(m.bulk().text, c.bulk);
    // The label without a number means that nothing can be taken, so the expected state is derived
    // from the text instead of filling another column.
    EXPECT_EQ(m.bulk().enabled, std::string(c.bulk) != "Receber tudo");
    // The right column has one entry for each letter of its case, in list order, so the index into
    // it also picks the letter.
    for (size_t i = 0; i < c.right.size(); ++i) EXPECT_EQ(m.letter_row(m.mails()[i], NOW).right, c.right[i]);
  }
}

TEST(MailScreenModel, RowsAndDetailOfAReadAndATakenLetter) {
  M m;
  m.enter(true);
  // Read and claimed, so it is dimmed and has no dot although the ring is still listed among its
  // items.
  Dict taken = letter(7, true, Dict::array({{{"name", "Anel"}}}), 0, true);
  taken["expiresAt"] = T + 100;
  // This record differs on purpose: a string id, a date in milliseconds, and no "read", which must
  // count as unread. 7200 s back gives "há 2 h".
  Dict fresh = {{"id", "8"}, {"title", "Aviso"}, {"sentAt", (T - 7200) * 1000}};
  m.set_lists(Dict::array({taken, fresh}), Dict::array());
  auto r = m.letter_row(m.mails()[0], NOW);
  EXPECT_EQ(r.icon, "letter_item");
  EXPECT_TRUE(r.dimmed);
  EXPECT_FALSE(r.unread_dot);
  EXPECT_EQ(r.subtitle, "Rei · há 2 min · expira hoje");
  auto d = M::letter_detail(m.mails()[0], NOW);
  EXPECT_EQ(d.attachments_head, "ANEXOS · RECEBIDOS");
  EXPECT_TRUE(d.claimed);
  EXPECT_FALSE(d.take_enabled);
  EXPECT_EQ(d.from_line, "De: Rei · há 2 min");
  // A missing "from" and "kind" read as the system's.
  auto s = m.letter_row(m.mails()[1], NOW);
  EXPECT_EQ(s.icon, "letter_system");
  EXPECT_EQ(s.subtitle, "Sistema · há 2 h");
  EXPECT_TRUE(s.unread_dot);
  EXPECT_EQ(M::letter_detail(m.mails()[1], NOW).attachments_head, "");
  // Gold without any item is enough for the attachments heading and an enabled take button.
  auto g = M::letter_detail(letter(9, false, Dict::array(), 30), NOW);
  EXPECT_EQ(g.attachments_head, "ANEXOS");
  EXPECT_TRUE(g.take_enabled);
}

// A kind the model does not know falls back to the system icon instead of none, and so does a
// notice with no kind at all, as the second record below shows.
TEST(MailScreenModel, NoticeIconsByKind) {
  struct Case {
    const char* kind;
    const char* icon;
  } cases[] = {{"friend_request", "invite_friend"}, {"guild_invite", "invite_guild"}, {"guild_event", "invite_guild"},
               {"party_invite", "invite_party"},    {"trade_invite", "invite_trade"}, {"system", "letter_system"},
               {"whatever", "letter_system"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_STREQ(M::notif_icon(c.kind), c.icon);
  }
  M m;
  // Only the actionable notice promises an answer in its right column. The other has nothing but
  // an id, which a row must survive.
  m.set_lists(Dict::array(), Dict::array({{{"id", 3}, {"text", "Oi"}, {"actionable", true}}, {{"id", 4}}}));
  EXPECT_EQ(m.notice_row(m.notifs()[0], NOW).right, "Responder");
  EXPECT_EQ(m.notice_row(m.notifs()[1], NOW).icon, "letter_system");
}

TEST(MailScreenModel, LoadGuardRetryAndStates) {
  M m;
  // Entering before the mail has loaded returns a token for the wait. The caller hands it back
  // through guard_expired when the time is up, and 0 means there is nothing to wait for, as the
  // last check shows.
  uint64_t g = m.enter(false);
  ASSERT_NE(g, 0u);
  EXPECT_EQ(m.layout(400, false).content, M::Content::Loading);
  EXPECT_FALSE(m.bulk().shown);
  m.guard_expired(g);
  EXPECT_EQ(m.layout(400, false).content, M::Content::Error);
  // Retrying clears the error and starts a wait with a new token. A late timer of the first wait
  // then cannot fail the second.
  uint64_t again = m.retry();
  EXPECT_EQ(m.layout(400, false).content, M::Content::Loading);
  m.guard_expired(g);  // the first guard is gone
  EXPECT_FALSE(m.failed());
  // Once the mail reports, even the current token has no effect. With no letters the content is
  // then Empty, not Error.
  m.on_changed();
  m.guard_expired(again);
  EXPECT_FALSE(m.failed());
  EXPECT_EQ(m.layout(400, false).content, M::Content::Empty);
  EXPECT_EQ(m.enter(true), 0u);
}

TEST(MailScreenModel, SelectionInOneAndTwoColumns) {
  M m;
  m.enter(true);
  m.set_lists(Dict::array({letter(1, false), letter(2, false)}), Dict::array({{{"id", 5}}}));
  // Two columns pick the first without reading it.
  auto two = m.layout(700, false);
  EXPECT_EQ(two.content, M::Content::TwoColumns);
  EXPECT_EQ(two.detail_w, 240);
  EXPECT_EQ(m.layout(900, true).detail_w, 360);
  // The choice is made by layout, not by set_lists, so layout has to run before selected is asked.
  EXPECT_EQ(m.selected(), "1");
  // The result tells the caller whether to send the read; the second argument marks a preview.
  EXPECT_TRUE(m.select("2", false));  // a tap reads
  EXPECT_FALSE(m.select("2", true));  // a preview sends nothing

  // One column: reading, then the letter deleted elsewhere sends it back.
  M one;
  one.enter(true);
  one.set_lists(Dict::array({letter(1, false), letter(2, false)}), Dict::array());
  EXPECT_EQ(one.layout(400, false).content, M::Content::List);
  // The same tap that only changes the detail in two columns replaces the whole list at this
  // width.
  one.select("2", false);
  auto r = one.layout(400, false);
  EXPECT_EQ(r.content, M::Content::Reading);
  EXPECT_FALSE(r.top_row);
  // The new list lacks the chosen id, so the next layout drops the choice instead of showing an
  // empty letter.
  one.set_lists(Dict::array({letter(1, false)}), Dict::array());
  EXPECT_EQ(one.layout(400, false).content, M::Content::List);
  EXPECT_FALSE(one.reading());
  // Notices select without reading; a segment change clears the choice.
  one.set_segment(1);
  EXPECT_EQ(one.selected(), "");
  EXPECT_EQ(one.layout(400, false).content, M::Content::Empty);
  // An unknown tab opens the letters, here moving away from the notices chosen above.
  one.open_with({{"tab", "x"}});
  EXPECT_EQ(one.segment(), 0);
  one.open_with({{"tab", "notif"}});
  EXPECT_EQ(one.segment(), 1);
}

TEST(MailScreenModel, SegmentLabelsAndClearAll) {
  M m;
  m.enter(true);
  // A read letter without attachments counts for nothing, and a zero count leaves the label bare.
  m.set_lists(Dict::array({letter(1, true)}), Dict::array());
  EXPECT_EQ(m.segment_labels(), (std::vector<std::string>{"Cartas", "Avisos"}));
  m.set_segment(1);
  EXPECT_EQ(m.bulk().text, "Limpar tudo…");
  EXPECT_TRUE(m.bulk().danger);
  EXPECT_FALSE(m.bulk().enabled);
  // The segment survives new lists, so the bulk button still speaks of the notices. These have no
  // "read" field and both count.
  m.set_lists(Dict::array({letter(1, false)}), Dict::array({{{"id", 1}}, {{"id", 2}}}));
  EXPECT_EQ(m.segment_labels(), (std::vector<std::string>{"Cartas (1)", "Avisos (2)"}));
  EXPECT_TRUE(m.bulk().enabled);
}

TEST(MailScreenModel, NoticeAnsweredTwiceSendsOnceAndReleasesAfterTheGuard) {
  M m;
  m.enter(true);
  Dict n = {{"id", 5}, {"kind", "party_invite"}, {"actionable", true}};
  m.set_lists(Dict::array(), Dict::array({n, {{"id", 6}}}));
  // The answer comes back as a token, or empty when nothing may be sent. It is asserted before use
  // because dereferencing an empty one is undefined.
  auto t = m.answer("5", false);
  ASSERT_TRUE(t);
  EXPECT_FALSE(m.answer("5", false));
  // The record itself has not changed; the buttons are disabled by the mark the model keeps under
  // the notice's id.
  for (const auto& a : m.notice_actions(n)) EXPECT_FALSE(a.enabled);
  EXPECT_TRUE(m.answer_expired("5", *t));
  // The first expiry released the mark, so the same token now finds nothing to release.
  EXPECT_FALSE(m.answer_expired("5", *t));
  auto again = m.answer("5", false);
  ASSERT_TRUE(again);
  // The notice gone from the list takes its mark with it.
  m.set_lists(Dict::array(), Dict::array({{{"id", 6}}}));
  EXPECT_FALSE(m.pending("5"));
  EXPECT_FALSE(m.answer_expired("5", *again));
  EXPECT_FALSE(m.answer("6", true));  // preview sends nothing
  auto plain = m.notice_actions({{"id", 6}});
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "Dispensar");
  EXPECT_EQ(plain[0].action, "dismiss");
  // The actions are built from the record passed in, so n still gives its two buttons after
  // leaving the list. Its mark went with it.
  auto answer = m.notice_actions(n);
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_EQ(answer[0].action, "decline");
  EXPECT_EQ(answer[1].text, "Aceitar");
  EXPECT_TRUE(answer[1].primary);
}

TEST(MailScreenModel, ConfirmationsAndTheDeletionMend) {
  // Ten gold not yet taken is enough for the warning; the same letter with claimed true gets the
  // plain text.
  auto with = M::delete_confirm(letter(1, true, Dict::array(), 10));
  EXPECT_EQ(with.title, "Apagar a carta?");
  EXPECT_EQ(with.body, "Os anexos que você ainda não recebeu também somem.");
  EXPECT_EQ(with.action, "Apagar");
  EXPECT_EQ(M::delete_confirm(letter(1, true, Dict::array(), 10, true)).body, "A carta some do correio.");
  auto clear = M::clear_confirm();
  EXPECT_EQ(clear.title, "Limpar todos os avisos?");
  EXPECT_EQ(clear.body, "Convites ainda sem resposta também somem.");
  EXPECT_EQ(clear.action, "Limpar");

  M m;
  m.enter(true);
  m.set_lists(Dict::array({letter(1, false)}), Dict::array());
  m.select("1", false);
  // Each deletion gives a token. If no change is reported before it falls due, mend_due answers
  // true a single time, which is the caller's sign to refresh; a report in between voids it.
  uint64_t silent = m.removed();
  EXPECT_EQ(m.selected(), "");
  EXPECT_TRUE(m.mend_due(silent));
  EXPECT_FALSE(m.mend_due(silent));  // once
  uint64_t reported = m.removed();
  m.on_changed();
  EXPECT_FALSE(m.mend_due(reported));
}

}  // namespace
}  // namespace client
