/*
 * Checks the rules for a stack of timed invitation cards: which cards are kept, shown, answered or
 * left to expire. Cards go in with accept and decline callbacks, and buttons, keys or passing time
 * decide which callback runs. The callbacks and the notice write to one log, so a test sees both
 * what happened and what stayed silent. Card lifetimes move through tick(), while the memory of an
 * accepted invitation follows the replaced clock. The last test covers the free functions for
 * texts and layout.
 */
#include "client/windows/invites/invite_center_model.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"

namespace client::invites {
namespace {

// A centre whose actions write what they did.
class InviteCenterTest : public ::testing::Test {
 protected:
  // Must stand before the override, which is built from it; members are destroyed in reverse, so
  // the override goes first.
  engine::FakeClock clock;
  engine::ClockOverride use{clock};
  InviteCenterModel centre;
  std::vector<std::string> done;

  InviteCenterTest() {
    centre.notice = [this](const std::string& t) { done.push_back("notice " + t); };
  }
  // declines decides what a timeout does: run the decline callback, or just show the expiry
  // notice. The returned id is what answer() takes.
  uint64_t add(const std::string& kind, const std::string& key, double seconds = 30, bool declines = true) {
    // Captured by value below, because the callbacks run long after this function has returned.
    std::string k = kind + ":" + key;
    return centre.add(kind, key, "Bia", "convidou você.", seconds, [this, k] { done.push_back("accept " + k); },
                      [this, k] { done.push_back("decline " + k); }, declines);
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const TimedCard& c : centre.cards()) out.push_back(c.kind + ":" + c.key);
    return out;
  }
};

// At most six cards are kept. A card of the same kind and key replaces the old one and joins the
// end, so a renewed party card lands behind the guild card that came between. Neither way of
// losing a card calls its decline or shows a notice.
TEST_F(InviteCenterTest, AddingDropsSilently) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> adds;
    std::vector<std::string> cards;
  } cases[] = {
      {"seventh drops the oldest",
       {{"friend", "1"}, {"friend", "2"}, {"friend", "3"}, {"friend", "4"}, {"friend", "5"}, {"friend", "6"},
        {"trade", "trade"}},
       {"friend:2", "friend:3", "friend:4", "friend:5", "friend:6", "trade:trade"}},
      {"second party card replaces the first", {{"party", "party"}, {"guild", "g"}, {"party", "party"}},
       {"guild:g", "party:party"}},
      {"same kind, other key kept", {{"friend", "1"}, {"friend", "2"}}, {"friend:1", "friend:2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declines whatever the previous case left, until the call reports that no card remains. Those
    // declines are logged, so the log is cleared after it.
    while (centre.respond_first(false)) {
    }
    done.clear();
    for (const auto& [kind, key] : c.adds) add(kind, key);
    EXPECT_EQ(keys(), c.cards);
    EXPECT_TRUE(done.empty());
  }
}

// At a height of 480 two cards are shown, and a hidden card's time stands still. After ten seconds
// the party card expires, trade has 10 left and guild still its 30. Only then does guild become
// visible, so five more seconds leave 5 and 25.
TEST_F(InviteCenterTest, ShortScreenShowsTwoAndHiddenTimeStops) {
  centre.set_screen_height(480);
  add("party", "party", 10);
  add("trade", "trade", 20);
  add("guild", "guild", 30);
  EXPECT_EQ(centre.shown(), 2u);
  centre.tick(10);
  EXPECT_EQ(done, std::vector<std::string>{"decline party:party"});
  EXPECT_DOUBLE_EQ(centre.cards()[1].left, 30);  // the guild card waited with its full time
  centre.tick(5);
  EXPECT_DOUBLE_EQ(centre.cards()[0].left, 5);
  EXPECT_DOUBLE_EQ(centre.cards()[1].left, 25);
  centre.set_screen_height(720);
  add("friend", "1");
  add("friend", "2");
  // Trade, guild and the two friend cards are all visible at once at this height.
  EXPECT_EQ(centre.shown(), 4u);
}

// Expiry is checked on both sides of the 3 seconds: nothing at 2.9, gone at 3.1. The card leaves
// the stack either way, and only the party card answers on the player's behalf.
TEST_F(InviteCenterTest, TimeoutsByKind) {
  struct Case {
    const char* what;
    bool declines;
    std::vector<std::string> done;
  } cases[] = {
      {"party card declines", true, {"decline party:party"}},
      {"friend card only expires", false, {"notice O convite expirou."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    done.clear();
    add(c.declines ? "party" : "friend", c.declines ? "party" : "n1", 3, c.declines);
    centre.tick(2.9);
    EXPECT_TRUE(done.empty());
    centre.tick(0.2);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(centre.count(), 0u);
  }
}

// key() returns whether the press was used. A held key and a press while typing are left for
// others, and the cards stay unanswered.
TEST_F(InviteCenterTest, KeysAnswerTheOldest) {
  struct Case {
    const char* what;
    bool accept, repeat, typing;
    bool used;
    std::vector<std::string> done;
  } cases[] = {
      {"Y accepts the oldest", true, false, false, true, {"accept party:party"}},
      {"N declines the oldest", false, false, false, true, {"decline party:party"}},
      {"repeat ignored", true, true, false, false, {}},
      {"typing ignored", true, false, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (centre.respond_first(false)) {
    }
    done.clear();
    add("party", "party");
    add("trade", "trade");
    EXPECT_EQ(centre.key(c.accept, c.repeat, c.typing), c.used);
    EXPECT_EQ(done, c.done);
  }
  while (centre.respond_first(false)) {
  }
  // Without a card neither key is used, so both remain free for other purposes.
  EXPECT_FALSE(centre.key(true, false, false));  // passed on with no card
  EXPECT_FALSE(centre.key(false, false, false));
}

// Accepting leaves a mark for that kind, which expecting() reads and uses up: the first call gives
// true, the second false. It lapses after 8000 ms, so 7999 still counts and 8000 doesn't.
TEST_F(InviteCenterTest, AcceptanceMarks) {
  struct Case {
    const char* what;
    uint64_t wait_ms;
    std::vector<bool> answers;
  } cases[] = {
      {"within 8 s, once", 7999, {true, false}},
      {"at 8 s gone", 8000, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(centre.expecting("party"));
    add("party", "party");
    centre.respond_first(true);
    // Asking about another kind must not use up the party mark, which the loop below still
    // expects.
    EXPECT_FALSE(centre.expecting("guild"));
    clock.advance_msec(c.wait_ms);
    std::vector<bool> got;
    for (size_t i = 0; i < c.answers.size(); ++i) got.push_back(centre.expecting("party"));
    EXPECT_EQ(got, c.answers);
  }
  add("party", "party");
  centre.respond_first(false);
  EXPECT_FALSE(centre.expecting("party"));  // a refusal leaves no mark
}

// Removal runs no callback: the two friend cards vanish and the log later holds the trade answer
// alone.
TEST_F(InviteCenterTest, ButtonsRemovalAndReentry) {
  uint64_t a = add("trade", "trade");
  add("friend", "n1");
  add("friend", "n2");
  // An empty key removes each card of that kind, whatever its own key.
  centre.remove("friend", "");
  EXPECT_EQ(keys(), std::vector<std::string>{"trade:trade"});
  centre.answer(a, true);
  centre.answer(a, true);  // gone: ignored
  EXPECT_EQ(done, std::vector<std::string>{"accept trade:trade"});
  // An action may raise the next card.
  centre.add("party", "party", "A", "", 30, [this] { add("guild", "g"); }, nullptr);
  centre.respond_first(true);
  EXPECT_EQ(keys(), std::vector<std::string>{"guild:g"});
  EXPECT_TRUE(centre.has_invite("guild"));
  EXPECT_FALSE(centre.has_invite("party"));
}

// A kind without a title of its own, like "pet", gets the plain "CONVITE". An empty text leaves
// the bare name with no trailing space.
TEST(InviteCenterTexts, TitlesBodiesAndLayout) {
  struct Case {
    const char* kind;
    const char* title;
  } titles[] = {{"party", "CONVITE DE PARTY"}, {"guild", "CONVITE DE GUILDA"}, {"friend", "PEDIDO DE AMIZADE"},
                {"trade", "PEDIDO DE TROCA"}, {"pet", "CONVITE"}};
  for (const Case& c : titles) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(kind_title(c.kind), c.title);
  }
  EXPECT_EQ(card_body("Bia", ""), "Bia");
  EXPECT_EQ(card_body("Bia", "quer trocar itens com você."), "Bia quer trocar itens com você.");
  EXPECT_EQ(icon_path("trade"), "assets/ui/mail/invite_trade.png");
  EXPECT_EQ(stack_width(1280), 380);
  // The usual width of 380 doesn't fit a 360 pixel screen, so the stack shrinks to 24 less than
  // the screen.
  EXPECT_EQ(stack_width(360), 336);
  EXPECT_EQ(stack_top(720), 56);
  // Below a height of 500 the stack moves up to 8 to save room; 500 itself still counts as tall.
  EXPECT_EQ(stack_top(499), 8);
  EXPECT_EQ(stack_top(500), 56);
}

}  // namespace
}  // namespace client::invites
