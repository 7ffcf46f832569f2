// The invite centre's stack as a player sees it, and its keys and buttons
// through the real nodes.
#include <gtest/gtest.h>

#include "client/windows/invites/invite_center.h"
#include "engine/core/input_event.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/progress_bar.h"
#include "support/social_window_shots.h"

namespace client {
namespace {

// Puts four invites into a real InviteCenter and logs each answer, so a test can tell which card
// was answered and how.
class InviteCenterViewTest : public test::SocialWindowShots {
 protected:
  InviteCenterViewTest() : SocialWindowShots("tests/client/windows/invites/references/") {}
  // Answers in the order they came: the card's word, then + for accepted or - for declined, so
  // "party-" is a declined party invite.
  std::vector<std::string> done;
  // The lifetimes are 30, 60, 45 and 30 seconds in the order added. The tests count on that order:
  // the party card is the oldest, and friend and trade are the two left waiting on a short screen.
  void four(InviteCenter& c) {
    // The inner lambda copies s, because it runs after note has returned and its parameter is
    // gone.
    auto note = [this](std::string s) { return [this, s] { done.push_back(s); }; };
    c.add_invite("party", "party", "Beatriz", "convidou você para a party.", 30, note("party+"), note("party-"));
    c.add_invite("guild", "guild", "Tomás", "convidou você para a guilda Lobos da Serra.", 60, note("guild+"),
                 note("guild-"));
    c.add_invite("friend", "n7", "Ana", "quer ser seu amigo.", 45, note("friend+"), note("friend-"), false);
    c.add_invite("trade", "trade", "Beatriz", "quer trocar itens com você.", 30, note("trade+"), note("trade-"));
  }
  static engine::InputEvent key(int code, bool echo = false) {
    engine::InputEvent e = engine::InputEvent::key(code, true);
    e.echo = echo;
    return e;
  }
};

TEST_F(InviteCenterViewTest, FourCardsOfEveryKind) {
  InviteCenter* centre = add<InviteCenter>(1280, 720);
  four(*centre);
  // 5 s of the party card's 30 leave 25, and the bar below reads 25: its value is in seconds,
  // where a percentage would be about 83.
  tree.step(5.0);
  ASSERT_EQ(centre->count(), 4);
  const InviteCenter::CardView* first = centre->card_view(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->title->get_text(), "CONVITE DE PARTY");
  EXPECT_EQ(first->body->get_text(), "Beatriz convidou você para a party.");
  EXPECT_EQ(first->accept->get_text(), "Aceitar (Y)");
  EXPECT_EQ(first->decline->get_text(), "Recusar (N)");
  EXPECT_NEAR(first->bar->get_value(), 25, 0.2);
  EXPECT_EQ(centre->get_layer(), 80);
  EXPECT_EQ(centre->stack()->get_position().y, 56);
  shot(1280, 720, "invite_centre_1280x720.png");
}

TEST_F(InviteCenterViewTest, ShortScreenShowsTwo) {
  // The larger interface size makes a 1280 × 720 window 480 px tall.
  InviteCenter* centre = add<InviteCenter>(1280, 720);
  scaler->set_ui_size(1);
  settle(2);
  four(*centre);
  EXPECT_EQ(centre->stack()->get_position().y, 8);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(centre->card_view(i)->node->is_visible(), i < 2);
  }
  // Shorter than each of the four lifetimes, so no card runs out during the wait.
  tree.step(10);
  EXPECT_DOUBLE_EQ(centre->model().cards()[2].left, 45);  // waiting, its time stopped
  shot(1280, 720, "invite_centre_480h.png");
  // Removing the party card shifts the indices: guild becomes 0, friend 1 and trade 2. So friend
  // must now show while trade goes on waiting.
  centre->card_view(0)->decline->pressed.emit();
  tree.step(0.016);
  EXPECT_EQ(done, std::vector<std::string>{"party-"});
  EXPECT_TRUE(centre->card_view(1)->node->is_visible());
  EXPECT_FALSE(centre->card_view(2)->node->is_visible());
}

TEST_F(InviteCenterViewTest, KeysAnswerTheOldestUnlessTyping) {
  InviteCenter* centre = add<InviteCenter>(1280, 720);
  auto* field = tree.get_root()->add_child<engine::LineEdit>("Field");
  tree.step(0.016);
  struct Case {
    const char* what;
    int code;
    bool echo, typing, with_cards;
    bool handled;
    std::vector<std::string> done;
  } cases[] = {
      {"Y accepts", 'y', false, false, true, true, {"party+"}},
      {"N declines", 'n', false, false, true, true, {"party-"}},
      {"a repeat is ignored", 'y', true, false, true, false, {}},
      {"typing is ignored", 'y', false, true, true, false, {}},
      {"no card: passed on", 'y', false, false, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declines the cards left from the case before. That writes to done as well, so the clear has
    // to come after this loop.
    while (centre->respond_first(false)) {
    }
    done.clear();
    if (c.with_cards) four(*centre);
    // The field outlives each case, so focus is set both ways; if the typing case left it focused,
    // the last case would no longer test the empty centre.
    if (c.typing)
      field->grab_focus();
    else
      field->release_focus();
    engine::InputEvent e = key(c.code, c.echo);
    centre->_unhandled_key_input(e);
    EXPECT_EQ(e.handled, c.handled);
    EXPECT_EQ(done, c.done);
  }
}

}  // namespace
}  // namespace client
