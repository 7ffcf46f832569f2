/*
 * Feeds the dialogue's model plain requests and a font with equal letters, so that page breaks,
 * typing speed and waits can be worked out by hand. A request is wrapped into pages, step() types
 * the current page by the seconds passed, and tap() first completes a page and then turns it.
 * Answers show once the last page is whole. Choosing one closes the dialogue or starts a wait,
 * which ends with a reply or with the time-out carrying that wait's number.
 */
#include "client/ui/mobile/screens/npc/dialogo/dialogue_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"

namespace client {
namespace {

using engine::Dict;
using Tap = DialogueModel::Tap;
using Kind = DialogueModel::Choice::Kind;

// Every code point 10 px wide: a 100 px line holds ten.
void fixed_font(std::u32string_view text, float width, engine::text::TextLayout& out) {
  // WordSmart breaks between words, and inside a word only when the word alone is wider than the
  // line. The case with fifteen letters in a row depends on the second part.
  engine::text::LayoutOptions o;
  o.width = width;
  o.autowrap = engine::text::Autowrap::WordSmart;
  engine::text::break_lines(text, [](int, char32_t, char32_t) { return 10.0f; }, o, 10.0f, out);
}

// Null answers leave the key out, and the model then adds its own closing answer. An empty array
// is kept as given and means no answers at all, so the two must not be mixed up.
Dict request(const std::vector<std::string>& lines, Dict answers = nullptr, std::string npc = "") {
  Dict r{{"name", "Aldeão"}, {"lines", Dict::array()}};
  for (const std::string& l : lines) r["lines"].push_back(l);
  if (!answers.is_null()) r["answers"] = answers;
  if (!npc.empty()) r["npc"] = npc;
  return r;
}

// An empty town leaves the key out, which makes a "bind" answer one that cannot work.
Dict answer(const std::string& text, const std::string& kind = "close", const std::string& town = "") {
  Dict a{{"text", text}, {"kind", kind}};
  if (!town.empty()) a["town"] = town;
  return a;
}

// Seven words of nine letters: one per 100 px line.
const std::string SEVEN = "aaaaaaaa1 aaaaaaaa2 aaaaaaaa3 aaaaaaaa4 aaaaaaaa5 aaaaaaaa6 aaaaaaaa7";

// The layout is set before open(), so the pages are cut at this width from the start. Nothing is
// typed yet: a test has to call step() or tap() first.
DialogueModel opened(const Dict& req, float width = 100) {
  DialogueModel m;
  m.set_layout(width, fixed_font);
  m.open(req);
  return m;
}

TEST(DialogueModel, PagesHoldThreeWrappedLinesAndEachParagraphStartsOne) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    float width;
    std::vector<std::string> pages;
  };
  // Two of SEVEN's words with their blank need 19 places and a line has ten, so each word takes a
  // line and the pages hold 3, 3 and 1. Width 0 gives one uncut page for each paragraph, and no
  // paragraphs still give one empty page.
  const std::vector<Case> cases = {
      {"seven wrapped lines", {SEVEN}, 100,
       {"aaaaaaaa1 aaaaaaaa2 aaaaaaaa3", "aaaaaaaa4 aaaaaaaa5 aaaaaaaa6", "aaaaaaaa7"}},
      {"two short paragraphs", {"Olá!", "Tudo bem?"}, 100, {"Olá!", "Tudo bem?"}},
      {"no lines", {}, 100, {""}},
      {"width not known yet", {SEVEN, "fim"}, 0, {SEVEN, "fim"}},
      {"blanks trimmed at both ends", {"   oi   "}, 100, {"oi"}},
      {"a word longer than a line breaks inside", {"abcdefghijklmno"}, 100, {"abcdefghijklmno"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogueModel m = opened(request(c.lines), c.width);
    std::vector<std::string> got;
    for (const auto& p : m.pages()) got.push_back(engine::utf8_encode(p.text));
    EXPECT_EQ(got, c.pages);
  }
  DialogueModel seven = opened(request({SEVEN}));
  ASSERT_EQ(seven.pages().size(), 3u);
  EXPECT_EQ(seven.pages()[0].lines.size(), 3u);
  EXPECT_EQ(seven.pages()[1].lines.size(), 3u);
  EXPECT_EQ(seven.pages()[2].lines.size(), 1u);
  // Each word and the blank after it take ten places, so the second page starts at character 30 of
  // the paragraph.
  EXPECT_EQ(seven.pages()[1].offset, 30);
}

TEST(DialogueModel, TypesThirtyCharactersASecondKeepingTheWholePagesLines) {
  DialogueModel m = opened(request({SEVEN}));
  EXPECT_EQ(m.shown(), 0);
  // Half a second at thirty characters a second is 15. They are nine letters, the blank where the
  // line breaks, and five letters of the second word.
  EXPECT_TRUE(m.step(0.5, false));
  EXPECT_EQ(m.shown(), 15);
  // The half-typed second line already sits on its own line.
  EXPECT_EQ(m.shown_text(), "aaaaaaaa1\naaaaa");
  // A hundredth of a second is worth 0.3 of a character, so nothing new shows and step() reports
  // no change.
  EXPECT_FALSE(m.step(0.01, false));
  m.step(10, false);
  // Ten seconds would type 300 characters, but the count stops at the page's end: 27 letters and
  // the two blanks at the line breaks.
  EXPECT_EQ(m.shown(), 29);
  EXPECT_EQ(m.shown_text(), "aaaaaaaa1\naaaaaaaa2\naaaaaaaa3");
  EXPECT_TRUE(m.complete());
}

TEST(DialogueModel, ATapCompletesThenTurnsAndTheLastPageIgnoresIt) {
  DialogueModel m = opened(request({SEVEN}));
  // Types six characters, so the first tap finds a page begun but not whole.
  m.step(0.2, false);
  struct Step {
    Tap expect;
    int page;
    bool complete;
  };
  // The steps run on one model in this order. Each page takes two taps, one to complete and one to
  // turn, and the last page takes only the first.
  const std::vector<Step> steps = {{Tap::COMPLETE, 0, true}, {Tap::TURN, 1, false}, {Tap::COMPLETE, 1, true},
                                   {Tap::TURN, 2, false},    {Tap::COMPLETE, 2, true}, {Tap::NONE, 2, true},
                                   {Tap::NONE, 2, true}};
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.tap(), steps[i].expect);
    EXPECT_EQ(m.page_index(), steps[i].page);
    EXPECT_EQ(m.complete(), steps[i].complete);
    // The request brought no answers, so the 1 is the closing answer the model added. It stays
    // hidden until the last page is whole.
    EXPECT_EQ(m.answers_shown(), steps[i].page == 2 && steps[i].complete ? 1 : 0);
  }
}

TEST(DialogueModel, AResizeKeepsTheReaderOnTheTextAndTheCountShown) {
  DialogueModel m = opened(request({SEVEN, "fim"}));
  m.tap();
  m.tap();  // page 2 starts at "aaaaaaaa4"
  m.step(0.2, false);
  ASSERT_EQ(m.page_index(), 1);
  // 0.2 seconds at thirty a second. This count must outlive the new layout below.
  EXPECT_EQ(m.shown(), 6);
  // Two words a line: "aaaaaaaa4" now begins inside the page starting at "aaaaaaaa3".
  EXPECT_TRUE(m.set_layout(200, nullptr));
  // A line of 200 px has twenty places, enough for two words and their blank, so three lines take
  // six words. Character 30, where the reader was, now falls inside page 0.
  EXPECT_EQ(m.page_text(), "aaaaaaaa1 aaaaaaaa2 aaaaaaaa3 aaaaaaaa4 aaaaaaaa5 aaaaaaaa6");
  EXPECT_EQ(m.page_index(), 0);
  EXPECT_EQ(m.shown(), 6);
  // Back to the first width: the reader stays on the page that starts earliest at that place.
  EXPECT_TRUE(m.set_layout(100, nullptr));
  // The wide page began at character 0, and that start is what is looked up now, so the reader is
  // on the first page and not back on the second.
  EXPECT_EQ(m.page_index(), 0);
  // The same width again changes nothing.
  EXPECT_FALSE(m.set_layout(100, nullptr));
  // Page 0 is only part typed, so the four taps complete, turn, complete and turn, which ends on
  // page 2.
  m.tap();
  m.tap();
  m.tap();
  m.tap();
  ASSERT_EQ(m.page_index(), 2);
  m.step(0.1, false);
  // Nine to a line still holds each word alone: same pages, typing goes on.
  EXPECT_FALSE(m.set_layout(90, nullptr));
  // Had the same pages been opened afresh, the three letters typed in 0.1 seconds would be lost.
  EXPECT_EQ(m.page_text(), "aaaaaaaa7");
  EXPECT_EQ(m.shown(), 3);
}

TEST(DialogueModel, AnswersShowFourAtMostInOneOrTwoColumnsWithTheirWidthReserved) {
  struct Case {
    int count;
    int shown;
    int columns;
    int width;
  };
  // The reserved width follows the answers that can show, not all that came: a fifth answer
  // changes nothing. Two columns begin at four answers.
  for (const Case& c : std::vector<Case>{{0, 0, 1, 112}, {1, 1, 1, 112}, {3, 3, 1, 112}, {4, 4, 2, 228},
                                         {5, 4, 2, 228}}) {
    SCOPED_TRACE(c.count);
    Dict answers = Dict::array();
    for (int i = 0; i < c.count; ++i) answers.push_back(answer("r" + std::to_string(i)));
    DialogueModel m = opened(request({"oi"}, answers));
    // The width is already reserved while no answer shows, so the text need not be wrapped again
    // when they appear.
    EXPECT_EQ(m.reserved_width(), c.width);
    EXPECT_EQ(m.answers_shown(), 0);
    m.tap();
    EXPECT_EQ(m.answers_shown(), c.shown);
    EXPECT_EQ(DialogueModel::answer_columns(m.answers_shown()), c.columns);
  }
  // Without answers the request gets the closing one.
  DialogueModel bye = opened(request({"oi"}));
  ASSERT_EQ(bye.answers().size(), 1u);
  EXPECT_EQ(bye.answers()[0].text, "Até mais");
  EXPECT_EQ(bye.answers()[0].kind, "close");
  Dict marked = answer("Missão");
  marked["marker"] = "!";
  EXPECT_EQ(DialogueModel::answer_label(opened(request({"oi"}, Dict::array({marked}))).answers()[0]), "! Missão");
}

TEST(DialogueModel, AnswersThatCannotWorkAreDisabledAndLoggedOnce) {
  // Made before the model is opened, so that nothing logged on the way is missed.
  engine::LogCapture log;
  const Dict answers = Dict::array({answer("Conte mais", "advance"), answer("Sintonizar", "bind"),
                                    answer("Sintonizar\nforjada", "bind"), answer("Tchau")});
  // The request names no character and the answers no town. "advance" needs the first and "bind"
  // the second, while a closing answer needs neither and stays enabled.
  DialogueModel m = opened(request({"oi"}, answers));
  m.tap();
  EXPECT_FALSE(m.answer_enabled(0));
  EXPECT_FALSE(m.answer_enabled(1));
  EXPECT_TRUE(m.answer_enabled(3));
  EXPECT_EQ(m.choose(0).kind, Kind::IGNORED);
  EXPECT_EQ(m.choose(1).kind, Kind::IGNORED);
  // The answers were asked about and chosen by now, yet each has a single entry: the warning must
  // not repeat with every check.
  EXPECT_EQ(log.count("DialogoScreen: resposta 'Conte mais' (advance) sem npc/town; fica desligada"), 1u);
  // The closing quote in the searched text keeps the other bind answer, whose name goes on after
  // "Sintonizar", out of this count.
  EXPECT_EQ(log.count("resposta 'Sintonizar' (bind)"), 1u);
  // A server's answer text cannot start a log line of its own.
  EXPECT_EQ(log.count("resposta 'Sintonizar forjada' (bind)"), 1u);
  EXPECT_FALSE(log.contains("\nforjada"));
  // The same answers with the character and the town work.
  log.clear();
  const Dict fixed = Dict::array({answer("Conte mais", "advance"), answer("Sintonizar", "bind", "vila")});
  DialogueModel ok = opened(request({"oi"}, fixed, "npc7"));
  ok.tap();
  EXPECT_TRUE(ok.answer_enabled(0));
  EXPECT_TRUE(ok.answer_enabled(1));
  // The log was cleared before this model was opened, so any entry here would be a warning about
  // an answer that works.
  EXPECT_TRUE(log.entries().empty());
}

TEST(DialogueModel, AnswersWaitForTheServerAndTheirTimerOnlyClosesTheLatestWait) {
  const Dict answers =
      Dict::array({answer("Conte mais", "advance"), answer("Sintonizar", "bind", "vila"), answer("Tchau")});
  {
    SCOPED_TRACE("the reply comes before the time-out");
    DialogueModel m = opened(request({"oi"}, answers, "npc7"));
    m.tap();
    // No clock runs in these blocks. choose() returns the wait's number in seq, and the test plays
    // the timer by handing it to wait_expired(), which says whether to close.
    const auto c = m.choose(0);
    EXPECT_EQ(c.kind, Kind::ADVANCE);
    EXPECT_EQ(c.target, "npc7");
    EXPECT_TRUE(m.waiting());
    EXPECT_TRUE(m.hint_visible());
    EXPECT_STREQ(m.hint_text(), "aguardando…");
    EXPECT_FALSE(m.chevron_visible());
    // While one answer waits, the others are off too, even the closing one.
    EXPECT_FALSE(m.answer_enabled(2));
    EXPECT_EQ(m.choose(2).kind, Kind::IGNORED);
    // The new speech replaces the page, the character and the answers, leaving the one closing
    // answer. The wait is over, so its time-out below must not close the new text.
    m.hear_speech("Aldeão", Dict::array({"E então..."}));
    EXPECT_FALSE(m.waiting());
    EXPECT_EQ(m.page_text(), "E então...");
    EXPECT_EQ(m.npc(), "");
    EXPECT_EQ(m.answers().size(), 1u);
    EXPECT_FALSE(m.wait_expired(c.seq));
  }
  {
    SCOPED_TRACE("silence closes");
    DialogueModel m = opened(request({"oi"}, answers, "npc7"));
    m.tap();
    const auto c = m.choose(1);
    EXPECT_EQ(c.kind, Kind::BIND);
    EXPECT_EQ(c.target, "vila");
    // The first call ends the wait and asks for the closing; the second finds no wait, so the same
    // timer cannot close twice.
    EXPECT_TRUE(m.wait_expired(c.seq));
    EXPECT_FALSE(m.wait_expired(c.seq));
  }
  {
    SCOPED_TRACE("a new opening makes the old timer inert");
    DialogueModel m = opened(request({"oi"}, answers, "npc7"));
    m.tap();
    const auto c = m.choose(0);
    m.open(request({"outra"}, answers, "npc7"));
    m.tap();
    const auto again = m.choose(0);
    // The second choice has its own number. If the old one still counted, the first timer would
    // cut the new wait short.
    EXPECT_FALSE(m.wait_expired(c.seq));
    EXPECT_TRUE(m.wait_expired(again.seq));
  }
  {
    SCOPED_TRACE("closing answers close at once");
    DialogueModel m = opened(request({"oi"}, answers, "npc7"));
    m.tap();
    EXPECT_EQ(m.choose(2).kind, Kind::CLOSE);
    // Seven lies past the three answers and is ignored instead of being used as an index.
    EXPECT_EQ(m.choose(7).kind, Kind::IGNORED);
  }
}

// The flag hear_bind() returns says whether the result was taken. A result that was not awaited
// must leave the page alone.
TEST(DialogueModel, BindResultsCountOnlyWhileABindIsAwaited) {
  struct Case {
    const char* name;
    bool awaited;
    bool ok;
    std::string message;
    bool taken;
    std::string page;
  };
  const std::vector<Case> cases = {
      {"not awaited", false, true, "", false, "oi"},
      {"success without text", true, true, "", true, "Você está sintonizado a este local."},
      {"failure without text", true, false, "", true, "Não foi possível sintonizar."},
      {"the server's text", true, false, "Longe demais.", true, "Longe demais."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wide line keeps a reply on one page. The longest here has 35 characters, which would
    // fill four lines of ten and run onto a second page.
    DialogueModel m = opened(request({"oi"}, Dict::array({answer("Sintonizar", "bind", "vila")})), 400);
    m.tap();
    if (c.awaited) m.choose(0);
    EXPECT_EQ(m.hear_bind(c.ok, "vila", c.message), c.taken);
    EXPECT_EQ(m.page_text(), c.page);
    EXPECT_FALSE(m.waiting());
    if (c.taken) {
      EXPECT_EQ(m.answers()[0].text, "Até mais");
    }
  }
}

TEST(DialogueModel, TheHintBlinksOnceThePageIsWholeUnlessMotionIsReduced) {
  // Two paragraphs make two pages, so the first has a next page for the hint to point to.
  DialogueModel m = opened(request({"oi", "tchau"}));
  EXPECT_FALSE(m.hint_visible());
  m.step(1, false);
  ASSERT_TRUE(m.complete());
  EXPECT_TRUE(m.hint_visible());
  EXPECT_STREQ(m.hint_text(), "toque para continuar");
  struct Point {
    double advance;
    float opacity;
  };
  // The steps add up: the points lie 0.2, 0.6, 0.9 and 1.1 seconds on, giving bright, dim, dim and
  // bright again. With reduced motion the opacity stays at 1.
  for (const Point& p : std::vector<Point>{{0.2, 1.0f}, {0.4, 0.3f}, {0.3, 0.3f}, {0.2, 1.0f}}) {
    m.step(p.advance, false);
    EXPECT_FLOAT_EQ(m.hint_opacity(false), p.opacity);
    EXPECT_FLOAT_EQ(m.hint_opacity(true), 1.0f);
  }
  // The last page has no hint.
  m.tap();
  // A step of no time at all is enough to show the page when motion is reduced.
  m.step(0, true);
  EXPECT_TRUE(m.complete());
  EXPECT_FALSE(m.hint_visible());
}

TEST(DialogueModel, ReducedMotionShowsEachPageWhole) {
  DialogueModel m = opened(request({SEVEN}));
  // A thousandth of a second would type nothing at thirty a second; the true flag is what fills
  // the page.
  EXPECT_TRUE(m.step(0.001, true));
  EXPECT_TRUE(m.complete());
  m.tap();
  m.step(0.001, true);
  EXPECT_EQ(m.shown_text(), "aaaaaaaa4\naaaaaaaa5\naaaaaaaa6");
}

TEST(DialogueModel, OddRequestsReadAsTextAndTheSpeechWithoutLinesAsOneEmptyPage) {
  // The number and the boolean are read as text and make pages of their own. The string among the
  // answers is no answer and is dropped, and an empty kind counts as "close".
  Dict r{{"name", "Velho"}, {"role", "Sábio"}, {"lines", Dict::array({42, "texto", true})},
         {"answers", Dict::array({"não é resposta", answer("Ok", "")})}};
  DialogueModel m = opened(r);
  EXPECT_EQ(m.role_text(), "· Sábio");
  ASSERT_EQ(m.pages().size(), 3u);
  EXPECT_EQ(engine::utf8_encode(m.pages()[0].text), "42");
  EXPECT_EQ(engine::utf8_encode(m.pages()[2].text), "true");
  ASSERT_EQ(m.answers().size(), 1u);
  EXPECT_EQ(m.answers()[0].kind, "close");
  DialogueModel none = opened(Dict{{"name", "Ninguém"}});
  EXPECT_EQ(none.pages().size(), 1u);
  EXPECT_EQ(none.page_text(), "");
  // An empty page has nothing to type, so it is complete with no step and no tap.
  EXPECT_TRUE(none.complete());
  m.hear_speech("Velho", Dict::array());
  EXPECT_EQ(m.pages().size(), 1u);
  EXPECT_EQ(m.page_text(), "");
  EXPECT_EQ(m.role_text(), "");
  // Speech without lines gives one empty page that is whole at once, so the closing answer shows
  // immediately and the player is not stuck.
  EXPECT_EQ(m.answers_shown(), 1);
}

}  // namespace
}  // namespace client
