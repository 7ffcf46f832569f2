/*
 * Drives the global notice model without a screen: messages go in as Dicts, time moves on a fake
 * clock, and the recorded hooks show what a layer would be told. A pushed notice is shown,
 * refilled or queued; update starts its close at the deadline, and closed must then be called
 * before the next one comes up. The maintenance strip follows the pushes on Unix seconds, apart
 * from the card, which runs on ticks. The remaining tests check the normalising of messages and
 * the text and time helpers.
 */
#include "client/windows/notices/global_notice_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/clock.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;

// The model with its hooks recorded as the layer would see them, on a fake
// clock; closing ends at once when `instant_close` is set.
struct Notices {
  // The hooks capture this, so a copy of the struct would go on recording into the original.
  Notices() {
    m.on_shown = [this](const NoticeRecord& r) {
      events.push_back("shown " + r.text);
      // Recorded on showing but not on refilling, so a refill adds an event without a sound.
      sounds.push_back(GlobalNoticeModel::sound_for(r.priority));
    };
    m.on_refilled = [this](const NoticeRecord& r) { events.push_back("refilled " + r.text); };
    m.on_closing = [this] { events.push_back("closing"); };
    m.on_chat = [this](const std::string& text, engine::Color c) {
      chat.push_back(text);
      chat_colours.push_back(c);
    };
  }
  void push(Dict msg) { m.push(msg, clock.ticks_msec()); }
  // Moves on by a span, not to a moment: at(5) twice makes ten seconds. A single update sees the
  // whole jump.
  void at(double seconds) {
    clock.advance_sec(seconds);
    m.update(clock.ticks_msec());
  }
  // Reads "" when no notice is current, which is how the tests check for an empty card.
  std::string current() const { return m.current() ? m.current()->text : ""; }
  engine::FakeClock clock{5'000'000};
  GlobalNoticeModel m;
  std::vector<std::string> events, sounds, chat;
  std::vector<engine::Color> chat_colours;
};

// The extra keys are written last, so they win over a text or priority given here.
Dict notice(const char* text, int priority, Dict extra = Dict::object()) {
  Dict d{{"text", text}, {"priority", priority}};
  for (auto& [k, v] : extra.items()) d[k] = v;
  return d;
}

TEST(GlobalNoticeModel, HigherPriorityPreemptsAndTheQueueRunsByPriority) {
  Notices n;
  n.push(notice("um", 1));
  n.push(notice("tres", 3));
  n.push(notice("dois", 2));
  // "dois" is missing because 2 does not beat the 3 on show. The pre-empted "um" goes back to the
  // queue, so two are waiting.
  EXPECT_EQ(n.events, (std::vector<std::string>{"shown um", "shown tres"}));
  EXPECT_EQ(n.sounds, (std::vector<std::string>{"", "error"}));
  EXPECT_EQ(n.current(), "tres");
  EXPECT_EQ(n.m.queued(), 2u);
  struct Step {
    double after_s;
    const char* current;
    bool closing;
  };
  // 3 lasts 15 s, 2 lasts 10 s, then 1 again for its full 6 s.
  const std::vector<Step> steps = {{14.9, "tres", false}, {0.2, "tres", true}, {0, "dois", false},
                                   {9.9, "dois", false},  {0.2, "dois", true}, {0, "um", false},
                                   {5.9, "um", false},    {0.2, "um", true},   {0, "", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.current << " after " << s.after_s);
    // A step of 0 s stands for the layer reporting that its closing is over. Update alone only
    // begins the close: at 14.9 + 0.2 = 15.1 s "tres" is closing but still current, and "dois"
    // needs this call to come up.
    if (s.after_s == 0) n.m.closed(n.clock.ticks_msec());
    n.at(s.after_s);
    EXPECT_EQ(n.current(), s.current);
    EXPECT_EQ(n.m.closing(), s.closing);
  }
  // "um" passes through on_shown twice, before and after the others, hence the two empty entries:
  // priority 1 has no sound.
  EXPECT_EQ(n.sounds, (std::vector<std::string>{"", "error", "notify", ""}));
}

TEST(GlobalNoticeModel, StickyClosingAndSameIdRules) {
  struct Case {
    const char* name;
    std::vector<Dict> first;   // before the step
    bool dismiss_first;        // the current one starts closing before `then`
    std::vector<Dict> then;
    const char* current;       // after `then`
    const char* shown_texts;   // every shown notice, in order
    size_t queued;
  };
  // Each row ends in a different place for the second push. In the refill row the current text
  // becomes "v2" while the shown list stays at "v1", since a refill is not a new showing. In the
  // row with the queued id, "q2" takes the place of "q1", so the count stays 1 instead of 2.
  const std::vector<Case> cases = {
      {"sticky is never pre-empted", {notice("fixo", 1, Dict{{"sticky", true}})}, false, {notice("urgente", 3)},
       "fixo", "fixo", 1},
      {"a notice during a close waits", {notice("a", 1)}, true, {notice("b", 3)}, "a", "a", 1},
      {"same id refills in place", {notice("v1", 2, Dict{{"id", "evt"}})}, false,
       {notice("v2", 3, Dict{{"id", "evt"}})}, "v2", "v1", 0},
      {"same id replaces the queued one", {notice("a", 3), notice("q1", 1, Dict{{"id", "q"}})}, false,
       {notice("q2", 2, Dict{{"id", "q"}})}, "a", "a", 1},
      {"empty ids never replace", {notice("x", 2), notice("y", 1)}, false, {notice("z", 1)}, "x", "x", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Notices n;
    for (const Dict& d : c.first) n.push(d);
    // Closed is left out on purpose of the sequence, so the pushes below arrive while "a" is still
    // on its way out and even priority 3 has to wait.
    if (c.dismiss_first) n.m.dismiss();
    for (const Dict& d : c.then) n.push(d);
    EXPECT_EQ(n.current(), c.current);
    std::string shown;
    for (const std::string& e : n.events)
      if (e.starts_with("shown ")) shown += (shown.empty() ? "" : " ") + e.substr(6);
    EXPECT_EQ(shown, c.shown_texts);
    EXPECT_EQ(n.m.queued(), c.queued);
  }
}

TEST(GlobalNoticeModel, RefillKeepsTheDeadlineAndStickyWaitsForOk) {
  Notices n;
  n.push(notice("v1", 2, Dict{{"id", "evt"}}));
  // Priority 2 gives 10 s from the push; the refill below asks for 60 s and must not move this.
  const uint64_t deadline = n.m.deadline();
  n.at(5);
  n.push(notice("v2", 2, Dict{{"id", "evt"}, {"showSec", 60}}));
  EXPECT_EQ(n.m.deadline(), deadline);
  EXPECT_EQ(n.events.back(), "refilled v2");
  // 5 + 5.1 = 10.1 s is past the first deadline. Had the refill's time counted, the card would
  // still be open.
  n.at(5.1);
  EXPECT_TRUE(n.m.closing());

  Notices s;
  s.push(notice("fixo", 3, Dict{{"sticky", true}}));
  // A deadline of 0 means none, so update must not take it for a time long past.
  EXPECT_EQ(s.m.deadline(), 0u);
  s.at(3600);
  EXPECT_FALSE(s.m.closing());
  s.m.dismiss();  // "OK"
  s.m.closed(s.clock.ticks_msec());
  EXPECT_EQ(s.current(), "");
}

TEST(GlobalNoticeModel, ShowTimesByPriorityAndShowSec) {
  struct Case {
    Dict msg;
    int priority;
    double show;
  };
  // Numbers outside 1 to 3 are clamped, so 7 becomes 3 and 0 becomes 1, while a priority sent as
  // text counts as 1. A negative or textual showSec is ignored in favour of the priority's own
  // time.
  const std::vector<Case> cases = {
      {Dict{{"priority", 7}}, 3, 15.0},
      {Dict{{"priority", 0}}, 1, 6.0},
      {Dict{{"priority", 2}}, 2, 10.0},
      {Dict{{"priority", "3"}}, 1, 6.0},
      {Dict{{"priority", 2}, {"showSec", 3.5}}, 2, 3.5},
      {Dict{{"priority", 2}, {"showSec", -1}}, 2, 10.0},
      {Dict{{"priority", 1}, {"showSec", "9"}}, 1, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg.dump());
    GlobalNoticeModel m;
    const NoticeRecord r = m.normalise(c.msg);
    EXPECT_EQ(r.priority, c.priority);
    EXPECT_DOUBLE_EQ(r.show, c.show);
    EXPECT_EQ(r.kind, "info");
  }
  GlobalNoticeModel m;
  // 1e300 s is far beyond what 64-bit ticks can hold, so the deadline stops at the largest value
  // instead of wrapping round to an early one that would close the card at once.
  m.push(Dict{{"showSec", 1e300}}, 1000);
  EXPECT_EQ(m.deadline(), std::numeric_limits<uint64_t>::max());
  m.update(std::numeric_limits<uint64_t>::max() - 1);
  EXPECT_FALSE(m.closing());
}

TEST(GlobalNoticeModel, ReadsEndTimes) {
  struct Case {
    const char* name;
    Dict value;
    double end;
    bool bad;
  };
  // Seconds and milliseconds are told apart by size, in text as in numbers. A time without a zone
  // is read as UTC: 01:02:03 adds 3723 to 1893456000. Null and blank text mean no end and are not
  // errors; what cannot be read also gives 0, so only the flag tells the two apart.
  const std::vector<Case> cases = {
      {"seconds", 1893456000, 1893456000.0, false},
      {"milliseconds", 1893456000000LL, 1893456000.0, false},
      {"numeric text", " 1893456000000 ", 1893456000.0, false},
      {"iso with ms and Z", "2030-01-01T00:00:00.000Z", 1893456000.0, false},
      {"iso plain", "2030-01-01T01:02:03", 1893459723.0, false},
      {"leap day", "2028-02-29T00:00:00Z", 1835395200.0, false},
      {"null", nullptr, 0.0, false},
      {"empty text", "  ", 0.0, false},
      {"not a date", "amanhã", 0.0, true},
      {"bad month", "2030-13-01T00:00:00Z", 0.0, true},
      {"no leap day", "2029-02-29T00:00:00Z", 0.0, true},
      {"no seconds", "2030-01-01T00:00", 0.0, true},
      {"a bool", true, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool bad = false;
    EXPECT_DOUBLE_EQ(GlobalNoticeModel::read_end(c.value, &bad), c.end);
    EXPECT_EQ(bad, c.bad);
  }
}

TEST(GlobalNoticeModel, FormatsCountdowns) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Seconds are rounded up, so 59.5 reads as a full minute and 3599.2 as a full hour. Negative
  // time stops at zero, and hours run on past a day: 90061 s is 25 h, 1 min and 1 s.
  const std::vector<Case> cases = {{3599.2, "1:00:00"}, {59.5, "01:00"}, {-3, "00:00"}, {0, "00:00"},
                                   {61, "01:01"},       {3600, "1:00:00"}, {90061, "25:01:01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(GlobalNoticeModel::fmt(c.seconds), c.text);
  }
  Notices n;
  const double now = n.clock.unix_time();
  n.push(notice("fim", 1, Dict{{"countdownEndsAtUtc", now + 65}}));
  EXPECT_EQ(n.m.countdown_text(now), "01:05");
  // At the very end the card's text changes to a word, where fmt alone would give "00:00".
  EXPECT_EQ(n.m.countdown_text(now + 65), "agora");
}

TEST(GlobalNoticeModel, MaintenanceStrip) {
  Notices n;
  const double now = n.clock.unix_time();
  const std::string reason40(40, 'r');
  // An empty text stands for the running countdown, whose line is built in the loop; a null text
  // means the strip has gone.
  struct Step {
    double at;  // Unix seconds from now
    const char* text;  // "" for gone
  };
  n.push(notice(("Parada. Motivo: " + reason40).c_str(), 2,
                Dict{{"kind", "maintenance"}, {"id", "m1"}, {"countdownEndsAtUtc", now + 125}}));
  // The 40 letters are cut to 27 plus the ellipsis, 28 characters in all.
  const std::string cut = std::string(27, 'r') + "…";
  // The strip outlives its end by 30 s: it says the work is under way from 125 and is gone at 155.
  const std::vector<Step> steps = {{0, ""}, {124.5, ""}, {125, "Manutenção em andamento"},
                                   {154.9, "Manutenção em andamento"}, {155, nullptr}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    const auto text = n.m.update_strip(now + s.at);
    if (!s.text) {
      EXPECT_FALSE(text);
      // Update_strip also drops the stored strip when its time is over, not just the text it
      // returns.
      EXPECT_FALSE(n.m.strip());
      continue;
    }
    ASSERT_TRUE(text);
    if (std::string(s.text).empty())
      EXPECT_EQ(*text, "Manutenção em " + GlobalNoticeModel::fmt(125 - s.at) + " · " + cut);
    else
      EXPECT_EQ(*text, s.text);
  }
  // A maintenance notice without an end takes the strip away; so does a clear of its id.
  n.push(notice("a", 1, Dict{{"kind", "maintenance"}, {"countdownEndsAtUtc", now + 10}}));
  // "a" is still queued behind the first card, yet the strip is already set: it follows the push,
  // not the showing.
  ASSERT_TRUE(n.m.strip());
  n.push(notice("b", 1, Dict{{"kind", "maintenance"}}));
  EXPECT_FALSE(n.m.strip());
  n.push(notice("c", 1, Dict{{"kind", "maintenance"}, {"id", "m2"}, {"countdownEndsAtUtc", now + 10}}));
  n.m.clear("m2");
  EXPECT_FALSE(n.m.strip());
}

TEST(GlobalNoticeModel, StripReasons) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The reason is what follows the first "Motivo:", up to a second one, with the spaces trimmed.
  // 28 characters fit whole; a longer reason keeps 27 and gains an ellipsis. Length counts
  // characters, not bytes, as "á" takes two bytes in UTF-8 and must not be split.
  const std::vector<Case> cases = {
      {"Sem motivo aqui", ""},
      {"Parada. Motivo:  atualização  ", "atualização"},
      {"Motivo: um Motivo: dois", "um"},
      {"Motivo: 1234567890123456789012345678", "1234567890123456789012345678"},
      {"Motivo: ááááááááááááááááááááááááááááá", "ááááááááááááááááááááááááááá…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GlobalNoticeModel::strip_reason(c.text), c.reason);
  }
}

TEST(GlobalNoticeModel, ClearRemovesTheQueueAndDismissesTheCard) {
  Notices n;
  n.push(notice("card", 2, Dict{{"id", "x"}}));
  n.push(notice("other", 1));
  n.push(notice("queued", 1, Dict{{"id", "y"}}));
  // An empty id matches nothing, not even "other", which has no id itself.
  n.m.clear("");
  EXPECT_EQ(n.m.queued(), 2u);
  n.m.clear("y");
  EXPECT_EQ(n.m.queued(), 1u);
  n.m.clear("x");
  // The card on show is not removed on the spot but starts closing, and the queue moves on only
  // after closed.
  EXPECT_TRUE(n.m.closing());
  n.m.closed(n.clock.ticks_msec());
  EXPECT_EQ(n.current(), "other");
}

TEST(GlobalNoticeModel, ShutdownNoticeUpdatesInPlace) {
  Notices n;
  const double now = n.clock.unix_time();
  n.push(GlobalNoticeModel::shutdown_notice("", 90, "atualização", now));
  ASSERT_TRUE(n.m.current());
  // A copy, because the later pushes refill the current record in place.
  const NoticeRecord first = *n.m.current();
  EXPECT_EQ(first.id, "server_shutdown");
  EXPECT_EQ(first.kind, "maintenance");
  EXPECT_EQ(first.priority, 3);
  // The notice brings its own 12 s instead of the 15 s that priority 3 would give.
  EXPECT_DOUBLE_EQ(first.show, 12.0);
  EXPECT_EQ(first.text, "O servidor vai desligar. Motivo: atualização");
  EXPECT_DOUBLE_EQ(first.end, now + 90);
  EXPECT_EQ(*n.m.update_strip(now), "Manutenção em 01:30 · atualização");
  n.at(4);
  // The fixed id makes this a refill of the open card, so the events hold one showing and one
  // refill.
  n.push(GlobalNoticeModel::shutdown_notice("Reinício", 30, "", n.clock.unix_time()));
  EXPECT_EQ(n.events, (std::vector<std::string>{"shown O servidor vai desligar. Motivo: atualização",
                                                "refilled Reinício"}));
  // With no seconds left there is no end time, and a maintenance notice without one takes the
  // strip away.
  n.push(GlobalNoticeModel::shutdown_notice("Agora", 0, "", n.clock.unix_time()));
  EXPECT_DOUBLE_EQ(n.m.current()->end, 0.0);
  EXPECT_FALSE(n.m.strip());
}

TEST(GlobalNoticeModel, HistoryAndChatLines) {
  Notices n;
  for (int i = 0; i < 55; ++i) n.push(notice(("n" + std::to_string(i)).c_str(), 1));
  // History takes each push, shown or queued, and keeps the last 50: of n0 to n54 the first five
  // are dropped. Numbering starts at 1, so n54 carries 55.
  ASSERT_EQ(n.m.history().size(), 50u);
  EXPECT_EQ(n.m.history().front().text, "n5");
  EXPECT_EQ(n.m.history().back().seq, 55);
  Notices c;
  c.push(notice("[b]urgente", 3, Dict{{"kind", "event"}}));
  c.push(notice("manut", 2, Dict{{"kind", "maintenance"}}));
  c.push(notice("x", 1, Dict{{"kind", "bogus"}}));
  c.push(notice("a\n[Sistema] b\r", 1, Dict{{"kind", "bogus"}}));
  // Received brackets are escaped so that they cannot act as markup or pass for a label, and line
  // breaks turn into spaces. An unknown kind is labelled as information.
  EXPECT_EQ(c.chat, (std::vector<std::string>{"[Evento] [lb]b[rb]urgente", "[Manutenção] manut", "[Informativo] x",
                                              "[Informativo] a [lb]Sistema[rb] b "}))
      << "a received newline never makes a chat line of its own";
  EXPECT_EQ(c.chat_colours[0], Palette::NEGATIVE);
  EXPECT_EQ(c.chat_colours[1], KINDS[0].color);
  EXPECT_EQ(c.chat_colours[2], KINDS[3].color);
}

}  // namespace
}  // namespace client
