// The party frames and the party popups over a real party manager, as a
// player sees them; selection, the member menu and the popups' answers
// through the real nodes.
#include <gtest/gtest.h>

#include "client/hud/frames/target_feed.h"
#include "client/hud/world_overview.h"
#include "client/social/party_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/windows/party/party_frames.h"
#include "client/windows/party/party_popups.h"
#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/check_button.h"
#include "engine/ui/label.h"
#include "engine/ui/popup_menu.h"
#include "support/recording_requests.h"
#include "support/social_window_shots.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Dict;

// The text must be valid JSON, because the parse result is dereferenced without a check.
Dict parse(const char* json) { return *engine::parse_json(json); }

// Reports a mobile screen with the new mobile HUD off. The touch test serves it through a scoped
// service before it builds the frames, and touch_style() then proves that the frames picked it up.
class MobileMode : public UiMode {
 public:
  bool ui_is_mobile() const override { return true; }
  bool ui_new_mobile_hud() const override { return false; }
  bool ui_owns_window() const override { return false; }
};

// One member per state. "me" is the player and gets no frame, so frames()[0] is bia and
// frames()[1] is tom. Bia is healthy with two buffs, tom stands far off at x 2000, ana has 0
// health but is online, zeca is offline and lia has 20 of 100 health. Changing the order breaks
// the tests that index the frames.
const char* PARTY = R"([
  {"username":"me","charName":"Eu","level":9,"class":"guerreiro","currentHp":100,"maxHp":100},
  {"username":"bia","charName":"Beatriz","level":12,"class":"mago","currentHp":180,"maxHp":200,"currentMp":90,"maxMp":120,
   "buffs":[{"skillId":"arcane_shield","name":"Escudo Arcano","remainingMs":12500},{"skillId":"haste","remainingMs":4000}]},
  {"username":"tom","charName":"Tomás","level":8,"class":"arqueiro","currentHp":50,"maxHp":150,"x":2000,"y":300},
  {"username":"ana","charName":"Ana","level":7,"class":"clerigo","currentHp":0,"maxHp":120},
  {"username":"zeca","charName":"Zeca","level":5,"online":false,"currentHp":0,"maxHp":100},
  {"username":"lia","charName":"Lia","level":6,"currentHp":20,"maxHp":100}])";

// Member order matters here. The clock, the feed and the requests are declared before whatever
// refers to them, so they are built first and destroyed last. The tree owns the nodes, and party
// is only a borrowed pointer.
class PartyWindowsTest : public test::SocialWindowShots {
 protected:
  PartyWindowsTest() : SocialWindowShots("tests/client/windows/party/references/") {}
  engine::FakeClock clock{50'000'000};
  engine::ClockOverride use_clock{clock};
  client::testing::RecordingRequests net;
  TargetFeed feed;
  engine::services::Scoped<TargetFeed> feed_guard{&feed};
  PartyManager* party = nullptr;
  // Held by pointer because the manager to serve does not exist until frames_at makes it. The
  // settings test builds its own manager and leaves this empty.
  std::unique_ptr<engine::services::Scoped<PartyFace>> party_guard;
  std::string me = "me";

  // Builds the world, the manager, the hero and the column, and returns the column's frames ready
  // to read. The returned pointer stays valid after the move, since the tree owns the node from
  // then on.
  PartyFrames* frames_at(int w, int h, const char* leader = "bia") {
    // The world's order: the column is made first and finds the manager
    // once every part exists.
    auto* world = tree.get_root()->add_child<engine::Node>("World");
    auto made = std::make_unique<PartyFrames>(&net);
    made->local_user = [this] { return me; };
    PartyFrames* f = made.get();
    party = world->add_child<PartyManager>(nullptr, nullptr);
    party_guard = std::make_unique<engine::services::Scoped<PartyFace>>(party);  // as the world serves it
    auto* hero = world->add_child<test::BareHero>();
    // The hero at x 300 and tom at x 2000 are 1700 apart, which is what makes tom the far member.
    // The other members carry no position and are not shown as far.
    hero->set_position({300, 300});
    // The party is filled before the column enters the tree, so the column has to pick up an
    // existing party and not just react to later updates. The last two arguments are the
    // experience share, on, and the item share, off.
    party->on_update("p1", leader, parse(PARTY), true, false);
    add<engine::Node>(w, h, "Hud")->add_child(std::move(made));
    settle(2);
    return f;
  }
};

TEST_F(PartyWindowsTest, FramesByState) {
  PartyFrames* f = frames_at(1280, 720);
  ASSERT_EQ(f->frames().size(), 5u);  // the player has none
  EXPECT_EQ(f->frames()[0]->name->get_text(), "Beatriz  Nv. 12");
  EXPECT_EQ(f->frames()[0]->buffs->get_child_count(), 2);
  // 12500 ms reads as 12 s, so the half second is not rounded up.
  EXPECT_EQ(dynamic_cast<engine::Control*>(f->frames()[0]->buffs->get_child(0))->get_tooltip_text(),
            "Escudo Arcano (12 s)");
  EXPECT_EQ(f->frames()[0]->hp_text->get_text(), "180 / 200");
  // Tom's record has no buffs, and an empty row is hidden.
  EXPECT_FALSE(f->frames()[1]->buffs->is_visible());
  struct Case {
    const char* user;
    float alpha;
  } looks[] = {{"bia", 1}, {"tom", 0.5f}, {"ana", 0.9f}, {"zeca", 0.45f}, {"lia", 1}};
  // Zeca is offline and also has 0 health, and gets 0.45 rather than ana's 0.9, so offline wins
  // over dead. Low health alone does not dim a frame: lia stays at 1.
  for (const auto& c : looks) {
    SCOPED_TRACE(c.user);
    ASSERT_NE(f->frame(c.user), nullptr);
    EXPECT_FLOAT_EQ(f->frame(c.user)->get_modulate().a, c.alpha);
  }
  // One selection has to reach three places: the manager's ally target, the HUD's target feed,
  // where the id gains the "ally:" prefix, and the frame's border.
  f->select_member("bia");
  EXPECT_EQ(party->get_ally_target(), "bia");
  EXPECT_EQ(feed.current_id(), "ally:bia");
  EXPECT_EQ(f->frame("bia")->style->border_color, Palette::GOLD_BRIGHT);
  shot(1280, 720, "party_frames_1280x720.png");

  // Releasing the HUD target lets the ally go.
  feed.release_target();
  EXPECT_EQ(party->get_ally_target(), "");
  // A health message moves one frame's bars.
  party->on_hp("tom", 140, 150, 0, 0);
  EXPECT_EQ(f->frame("tom")->hp_text->get_text(), "140 / 150");
}

// The entries depend on whether the local user leads the party. The same column serves both cases,
// so the menu must follow a leader change that arrives after the frames were built.
TEST_F(PartyWindowsTest, MemberMenuByLeadership) {
  struct Case {
    const char* leader;
    std::vector<std::string> entries;
  } cases[] = {
      {"bia", {"Alvo"}},
      {"me", {"Alvo", "Expulsar da party", "Passar a liderança"}},
  };
  PartyFrames* f = frames_at(1280, 720);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leader);
    party->on_update("p1", c.leader, parse(PARTY), true, false);
    f->open_member_menu("tom", {240, 200});
    std::vector<std::string> got;
    for (int i = 0; i < f->member_menu()->get_item_count(); ++i) got.push_back(f->member_menu()->get_item(i)->text);
    EXPECT_EQ(got, c.entries);
    f->member_menu()->hide_popup();
  }
  // Passing the lead must add no request here, so the later check finds the kick as the sole
  // message.
  net.sent.clear();
  f->menu_choice("tom", "Passar a liderança");
  EXPECT_TRUE(net.sent.empty());
  f->menu_choice("tom", "Expulsar da party");
  ASSERT_EQ(net.types(), std::vector<std::string>{"party_kick"});
  EXPECT_EQ(engine::get_str(net.last(), "targetUsername"), "tom");
  f->open_member_menu("tom", {240, 200});
  shot(1280, 720, "party_member_menu.png");
}

TEST_F(PartyWindowsTest, TouchFramesAndLongPress) {
  MobileMode mobile;
  engine::services::Scoped<UiMode> mode_guard{&mobile};
  PartyFrames* f = frames_at(960, 540);
  ASSERT_TRUE(f->touch_style());
  struct Label {
    const char* user;
    // Ana and zeca both have 0 health, yet zeca reads "off", so offline comes before dead here
    // too. Lia's 20 of 100 gives "20%", while bia, who is in no special state, shows the level.
    const char* text;
  } labels[] = {{"bia", "Nv. 12"}, {"tom", "longe"}, {"ana", "morto"}, {"zeca", "off"}, {"lia", "20%"}};
  for (const auto& c : labels) {
    SCOPED_TRACE(c.user);
    EXPECT_EQ(f->frame(c.user)->status->get_text(), c.text);
  }
  // The two rows sit on either side of the long press limit: 399 ms is still a tap, and 400 ms
  // already opens the menu.
  struct Press {
    uint64_t held_ms;
    bool menu;
  } presses[] = {{399, false}, {400, true}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.held_ms);
    // Without this reset the second press would still find bia selected by the first, and its
    // expected empty target would fail.
    party->set_ally_target("");
    f->member_menu()->hide_popup();
    engine::InputEvent down = engine::InputEvent::touch(0, true, 40, 200);
    engine::InputEvent up = engine::InputEvent::touch(0, false, 40, 200);
    f->frame_input(*f->frame("bia"), down);
    // The fake clock sets the held time exactly, so the 1 ms between the cases is reliable.
    clock.advance_msec(p.held_ms);
    f->frame_input(*f->frame("bia"), up);
    EXPECT_EQ(f->member_menu()->is_open(), p.menu);
    // A press does one thing or the other: the long one opens the menu and leaves the target
    // alone.
    EXPECT_EQ(party->get_ally_target(), p.menu ? "" : "bia");
  }
  f->member_menu()->hide_popup();
  f->select_member("lia");
  shot(960, 540, "party_frames_touch_960x540.png");
}

TEST_F(PartyWindowsTest, SettingsPopupForTheLeader) {
  PartySettingsPopup* popup = add<PartySettingsPopup>(1280, 720, &net);
  popup->local_user = [this] { return me; };
  party = tree.get_root()->add_child<PartyManager>(nullptr, nullptr);
  party->on_update("p1", "me", parse(PARTY), true, false);
  popup->set_party_manager(party);
  popup->show_settings();
  settle(2);
  ASSERT_TRUE(popup->is_visible());
  EXPECT_TRUE(popup->exp_switch()->is_pressed());
  EXPECT_FALSE(popup->item_switch()->is_pressed());
  EXPECT_EQ(popup->save_button()->get_text(), "Salvar");
  EXPECT_FALSE(popup->save_button()->is_disabled());
  popup->item_switch()->set_pressed(true);
  // The server's update replaces the unsaved switch.
  party->on_update("p1", "me", parse(PARTY), false, false);
  EXPECT_FALSE(popup->item_switch()->is_pressed());
  EXPECT_FALSE(popup->exp_switch()->is_pressed());
  // The switches now differ from the server's last false and false, so the saved message must take
  // its values from the switches and not from the party.
  popup->item_switch()->set_pressed(true);
  shot(1280, 720, "party_settings_popup.png");
  popup->save_button()->pressed.emit();
  ASSERT_EQ(net.types(), std::vector<std::string>{"party_settings"});
  EXPECT_FALSE(engine::get_bool(net.last(), "expShare"));
  EXPECT_TRUE(engine::get_bool(net.last(), "itemShare"));
  settle();
  // Saving closes the popup by itself, as no server update has come in since the button was
  // pressed.
  EXPECT_FALSE(popup->is_visible());
}

// Each way of ending an invitation must send exactly one answer, and ending it without accepting
// counts as a refusal.
TEST_F(PartyWindowsTest, InvitationPopupAnswersOnce) {
  struct Case {
    const char* what;
    const char* how;  // "wait", "accept", "close"
    std::vector<bool> answers;
  } cases[] = {
      {"30 s untouched", "wait", {false}},
      {"accepted", "accept", {true}},
      {"the window's own close declines", "close", {false}},
  };
  PartyInvitePopup* popup = add<PartyInvitePopup>(1280, 720, &net);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    net.sent.clear();
    popup->show_invite("bia", "");
    settle(2);
    EXPECT_EQ(popup->text_label()->get_text(), "bia convidou você para uma party!");
    const std::string how = c.how;
    if (how == "wait") {
      // 31 steps of one second go past the 30 s limit, after which the popup declines without any
      // input.
      for (int i = 0; i < 31; ++i) tree.step(1.0);
    } else if (how == "accept") {
      popup->accept_button()->pressed.emit();
    } else {
      popup->_close();
    }
    settle();
    // Closing again after the answer must send nothing more. A second message would make the
    // collected list longer than the expected one.
    popup->_close();
    std::vector<bool> got;
    for (const Dict& m : net.sent) got.push_back(engine::get_bool(m, "accept"));
    EXPECT_EQ(got, c.answers);
    EXPECT_FALSE(popup->is_visible());
  }
}

}  // namespace
}  // namespace client
