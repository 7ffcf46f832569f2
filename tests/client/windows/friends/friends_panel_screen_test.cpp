// The friends panel over real managers, as a player sees it; its tabs,
// field and buttons through the real window.
#include <gtest/gtest.h>

#include "client/social/friends_manager.h"
#include "client/social/party_manager.h"
#include "client/windows/friends/friends_panel.h"
#include "client/windows/party/party_popups.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/recording_requests.h"
#include "support/social_window_shots.h"

namespace client {
namespace {

using engine::Dict;
using friends_panel::Tab;

// Dereferenced at once, so the literals passed in must be valid JSON.
Dict parse(const char* json) { return *engine::parse_json(json); }

// Runs the panel beside managers built on null pointers, whose state the tests supply through
// friends_list() and party_of(). Panel and popup send into one recorder, so net shows their
// requests in a single sequence. The manager and popup pointers are null until make() runs, and
// the scene tree owns what they point to.
class FriendsPanelViewTest : public test::SocialWindowShots {
 protected:
  FriendsPanelViewTest() : SocialWindowShots("tests/client/windows/friends/references/") {}
  client::testing::RecordingRequests net;
  PartyManager* party = nullptr;
  FriendsManager* friends = nullptr;
  PartySettingsPopup* popup = nullptr;
  // The local_user callbacks read this when they are called, so panel and popup see its current
  // value, not a copy made in make().
  std::string me = "me";

  // Joins the popup to the party manager and to the panel but leaves set_managers() to the test,
  // so that the panel can first be looked at without managers.
  FriendsPanel* make(int w, int h) {
    FriendsPanel* panel = add<FriendsPanel>(w, h, &net);
    panel->local_user = [this] { return me; };
    party = tree.get_root()->add_child<PartyManager>(nullptr, nullptr);
    friends = tree.get_root()->add_child<FriendsManager>(nullptr);
    popup = tree.get_root()->add_child<PartySettingsPopup>(&net);
    popup->local_user = [this] { return me; };
    popup->set_party_manager(party);
    panel->set_settings_popup(popup);
    tree.step(0.016);
    return panel;
  }
  // The input follows neither name nor online state, so a sorted result cannot come from passing
  // the list straight through.
  void friends_list() {
    friends->on_list(parse(R"([
        {"username":"zeca","charName":"Zeca","level":3,"online":false},
        {"username":"Bia","charName":"Beatriz","level":12,"class":"mago","online":true},
        {"username":"ana","charName":"Ana","level":7,"class":"arqueiro","online":false},
        {"username":"tom","charName":"Tomás","level":20,"online":true}])"));
  }
  // members may run from 0 to 6, the length of names; a larger number would read past the array.
  // Member i gets level 5 + i, so tom at index 2 has level 7. He alone carries health values, and
  // ana at index 3 is offline.
  void party_of(int members, const char* leader) {
    Dict list = Dict::array();
    const char* names[] = {"me", "bia", "tom", "ana", "zeca", "lia"};
    for (int i = 0; i < members; ++i) {
      Dict m = Dict::object();
      m["username"] = names[i];
      // Compared as std::string, since == on two char pointers would compare addresses.
      m["charName"] = std::string(names[i]) == "me" ? "Eu" : names[i];
      m["level"] = 5 + i;
      m["class"] = i % 2 ? "mago" : "guerreiro";
      if (i == 2) {
        m["currentHp"] = 40;
        m["maxHp"] = 200;
      }
      if (i == 3) m["online"] = false;
      list.push_back(m);
    }
    party->on_update("p1", leader, list, true, false);
  }
  // Collects the label texts depth first, so they come in card order with the name before its
  // line. A hidden label is skipped, but the walk still goes into its children.
  std::vector<std::string> texts(FriendsPanel& p) const {
    std::vector<std::string> out;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
      if (auto* l = dynamic_cast<engine::Label*>(n); l && l->is_visible()) out.push_back(l->get_text());
      for (int i = 0; i < n->get_child_count(); ++i) walk(n->get_child(i));
    };
    walk(p.cards());
    return out;
  }
};

TEST_F(FriendsPanelViewTest, LoadingThenSortedFriends) {
  FriendsPanel* panel = make(1280, 720);
  // Without managers the panel counts as loading; once they are set, an empty list gives the
  // no-friends text instead.
  EXPECT_EQ(texts(*panel), std::vector<std::string>{"Carregando..."});
  panel->set_managers(party, friends);
  EXPECT_EQ(texts(*panel), std::vector<std::string>{friends_panel::NO_FRIENDS});
  friends_list();
  panel->open();
  // Two texts per friend, with the online ones first. ana has a level and a class in the data, but
  // an offline line shows neither.
  EXPECT_EQ(texts(*panel), (std::vector<std::string>{"Beatriz", "@Bia · Nv 12 · mago", "Tomás", "@tom · Nv 20",
                                                     "Ana", "@ana · Offline", "Zeca", "@zeca · Offline"}));
  EXPECT_EQ(panel->field()->get_placeholder(), "Adicionar amigo...");
  EXPECT_TRUE(panel->refresh_button()->is_visible());
  EXPECT_FALSE(panel->leave_button()->is_visible());
  shot(1280, 720, "friends_panel_1280x720.png");

  struct Case {
    const char* what;
    const char* text;
    bool by_enter;
    std::vector<std::string> sent;
  } cases[] = {
      {"the add button", " lia ", false, {"friend_request"}},
      {"Enter in the field", "rui", true, {"friend_request"}},
      {"blank", "   ", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each row, so the types compared below belong to that row only.
    net.sent.clear();
    panel->field()->set_text(c.text);
    // Enter hands the text over with the signal, while the button's signal carries none and the
    // panel has to take it from the field.
    if (c.by_enter)
      panel->field()->text_submitted.emit(c.text);
    else
      panel->add_button()->pressed.emit();
    EXPECT_EQ(net.types(), c.sent);
    // A send must empty the field; for the blank row its content is not checked.
    if (!c.sent.empty()) EXPECT_EQ(panel->field()->get_text(), "");
  }
  net.sent.clear();
  ASSERT_NE(panel->card_button("zeca"), nullptr);
  panel->card_button("zeca")->pressed.emit();
  ASSERT_EQ(net.types(), std::vector<std::string>{"friend_remove"});
  EXPECT_EQ(engine::get_str(net.last(), "targetUsername"), "zeca");
}

TEST_F(FriendsPanelViewTest, PartyTabByRole) {
  FriendsPanel* panel = make(1280, 720);
  panel->set_managers(party, friends);
  panel->open_party_tab();
  settle(2);
  EXPECT_TRUE(panel->is_visible());
  EXPECT_EQ(texts(*panel), std::vector<std::string>{friends_panel::NO_PARTY});
  EXPECT_FALSE(panel->leave_button()->is_visible());
  EXPECT_FALSE(panel->refresh_button()->is_visible());
  struct Case {
    const char* what;
    const char* leader;
    bool dissolve;
    std::vector<std::string> kick;  // members with the button
  } cases[] = {
      {"the player leads", "me", true, {"bia", "tom"}},
      {"a member", "bia", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The update arrives while the party tab is already open, so cards and buttons must follow
    // without reopening it.
    party_of(3, c.leader);
    EXPECT_TRUE(panel->leave_button()->is_visible());
    EXPECT_TRUE(panel->settings_button()->is_visible());
    EXPECT_EQ(panel->dissolve_button()->is_visible(), c.dissolve);
    std::vector<std::string> kick;
    // card_button() gives null for a card without a button. Asking for me as well would expose a
    // kick button on the player's own card.
    for (const char* u : {"me", "bia", "tom"})
      if (panel->card_button(u)) kick.push_back(u);
    EXPECT_EQ(kick, c.kick);
  }
  net.sent.clear();
  panel->field()->set_text("lia");
  panel->add_button()->pressed.emit();
  panel->leave_button()->pressed.emit();
  // The last row left bia as leader, so this shows that a plain member can both invite and leave.
  EXPECT_EQ(net.types(), (std::vector<std::string>{"party_invite", "party_leave"}));
  // "⚙" opens the settings popup at the centre, 80 px to the right.
  panel->settings_button()->pressed.emit();
  settle(2);
  ASSERT_TRUE(popup->is_visible());
  EXPECT_EQ(popup->save_button()->get_text(), "Apenas líder");
  const engine::Vector2 screen{1280, 720};
  // The width is read from the popup, not assumed: one 300 px wide would stand at (1280 - 300) / 2
  // + 80 = 570.
  EXPECT_FLOAT_EQ(popup->get_position().x, (screen.x - popup->get_size().x) / 2 + 80);
}

TEST_F(FriendsPanelViewTest, LongPartyShowsMore) {
  FriendsPanel* panel = make(960, 540);
  panel->set_managers(party, friends);
  // Six members overflow the list at a window height of 540, which brings the label for more to
  // full opacity; a smaller party might fit and leave it hidden.
  party_of(6, "me");
  panel->open_party_tab();
  settle();
  EXPECT_EQ(panel->more_label()->get_modulate().a, 1.f);
  shot(960, 540, "friends_panel_party_960x540.png");
}

}  // namespace
}  // namespace client
