// The touch-screen previews in the real app window (software GL) at the
// phone's and the tablet's size: each draws its screen over the window,
// a tap on a tab behaves as in the game, and nothing is sent. Shots go to
// the screenshots folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/previews/guild_previews.h"
#include "client/ui/mobile/screens/previews/progress_previews.h"
#include "client/ui/mobile/screens/previews/npc_previews.h"
#include "client/ui/mobile/screens/previews/quest_menu_previews.h"
#include "client/ui/mobile/screens/previews/register_screen_previews.h"
#include "client/ui/mobile/screens/previews/social_previews.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "support/mobile_screen_test.h"

namespace client::test {
namespace {

using engine::test::count_unlike;
using engine::test::dominant_colour;
using engine::test::shows_text;

// Takes the network's place and keeps just the type of each message. _send does not call the base
// class, so a message ends in the list. The list is never emptied, but each test gets a new
// fixture and with it a new list.
class KeptNetwork : public NetworkClient {
 public:
  KeptNetwork() : NetworkClient(NetConfig{}) {}
  void _send(engine::Dict msg) override { sent.push_back(engine::get_str(msg, "type")); }
  std::vector<std::string> sent;
};

// A visible label under `n` reading exactly `text`, or null.
engine::Label* label_reading(engine::Node& n, const std::string& text) {
  // A hidden item ends the search of its whole branch, so text that is in the tree but not on show
  // is not found. The node itself is tried before its children, and the children in order, so the
  // first match from the top is returned.
  if (auto* c = dynamic_cast<engine::CanvasItem*>(&n); c && !c->is_visible_in_tree()) return nullptr;
  if (auto* l = dynamic_cast<engine::Label*>(&n); l && l->get_text() == text) return l;
  for (int i = 0; i < n.get_child_count(); ++i)
    if (engine::Label* l = label_reading(*n.get_child(i), text)) return l;
  return nullptr;
}

// Shared base of the window tests. A test opens the window first, as show() needs the page, then
// shows a scene, takes a shot and compares it with the nodes' rectangles. Before the next scene it
// removes the old one, so that one preview at a time is drawn.
class PreviewShots : public MobileScreenTest {
 protected:
  PreviewShots() : MobileScreenTest("previews") {}
  // The scene of `path` over the window, settled.
  PreviewFrame* show(const std::string& path) {
    for (ScreenPreviewScene& s : screen_preview_scenes({}))
      if (s.path == path) {
        // The page takes over the new scene and hands back a plain pointer, good for as long as
        // the scene stays on the page. Thirty frames let layout and the scene's own start-up steps
        // finish before a shot is taken.
        PreviewFrame* p = page->add_child(s.make());
        screen->frames(30);
        return p;
      }
    // An unknown path is reported here and also returned as null, so callers assert on the result
    // before they use it.
    ADD_FAILURE() << "no scene " << path;
    return nullptr;
  }
  // The screen is drawn over its part of the window: its title (for the
  // framed screens) shows text and its area is not one flat colour.
  void drawn(const engine::Image& img, MScreen& s) {
    const engine::Rect2i area = screen->rect_of(s);
    EXPECT_GT(area.size.x, 0);
    // Counts the pixels that differ from the most common colour. The limit is four times the
    // width: an area 844 wide needs more than 3376 such pixels, about four full rows, so a blank
    // background with a stray line does not pass as a drawn screen.
    EXPECT_GT(count_unlike(img, area, dominant_colour(img, area)), area.size.x * 4) << "a flat picture";
    if (s.title_label().is_visible_in_tree() && !s.title_label().get_text().empty())
      EXPECT_TRUE(shows_text(img, screen->rect_of(s.title_label())));
  }

  KeptNetwork net;
  // The guards put the two objects in the service registry for the length of one test. Members are
  // destroyed in reverse order, so each guard is gone before the object it points to. Declaring a
  // guard ahead of its object would break that.
  engine::services::Scoped<NetworkClient> net_guard{&net};
  HUDManager hud;
  engine::services::Scoped<HUDManager> hud_guard{&hud};
};

TEST_F(PreviewShots, EveryScreenDrawsItsPreviewOnAPhone) {
  struct Case {
    const char* path;
    const char* shot;
  };
  const std::string D = "ui/mobile/screens/";
  const std::vector<Case> cases = {
      {FriendsPreview::PATH, "friends"},          {BankPreview::PATH, "bank"},
      {BankPreview::ACCOUNT_PATH, "bank_account"}, {"ui/mobile/screens/Bestiario/bestiario_preview", "bestiary"},
      {ChatPreview::PATH, "chat"},                {SettingsPreview::PATH, "settings"},
      {MailPreview::PATH, "mail"},                {DialoguePreview::PATH, "dialogue"},
      {GuildPreview::PATH, "guild"},              {"ui/mobile/screens/Habilidades/habilidades_preview", "skills"},
      {InspectPreview::PATH, "inspect"},          {ShopPreview::PATH, "shop"},
      {"ui/mobile/screens/Mapa/mapa_preview", "map"}, {MenuPreview::PATH, "menu"},
      {QuestsPreview::PATH, "quests"},            {QuestsPreview::COMPLETED_PATH, "quests_completed"},
      {RankingPreview::PATH, "ranking"},          {TradePreview::PATH, "trade"},
      {AuctionPreview::PATH, "auction"}};
  // Without a window of this size the test is skipped with the reason and does not fail. That has
  // to come before show(), which adds to the page.
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PreviewFrame* p = show(c.path);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->screen_base(), nullptr);
    const engine::Image img = screen->shot(std::string("preview_") + c.shot + "_phone_844x390");
    drawn(img, *p->screen_base());
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(net.sent.empty()) << net.sent.front();
    // Takes the scene off and runs two frames before the next is added, so the next shot does not
    // show the old screen beneath or beside the new one.
    page->remove_child(p);
    screen->frames(2);
  }
}

TEST_F(PreviewShots, OneScreenOfEachFamilyDrawsItsPreviewOnATablet) {
  struct Case {
    const char* path;
    const char* shot;
  };
  const std::vector<Case> cases = {{FriendsPreview::PATH, "friends"},
                                   {ChatPreview::PATH, "chat"},
                                   {"ui/mobile/screens/Bestiario/bestiario_preview", "bestiary"},
                                   {"ui/mobile/screens/Habilidades/habilidades_preview", "skills"},
                                   {RankingPreview::PATH, "ranking"},
                                   {ShopPreview::PATH, "shop"},
                                   {TradePreview::PATH, "trade"},
                                   {QuestsPreview::PATH, "quests"},
                                   {MenuPreview::PATH, "menu"},
                                   {SettingsPreview::PATH, "settings"}};
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PreviewFrame* p = show(c.path);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->screen_base(), nullptr);
    const engine::Image img = screen->shot(std::string("preview_") + c.shot + "_tablet_2048x1536");
    drawn(img, *p->screen_base());
    page->remove_child(p);
    screen->frames(2);
  }
  // Asked once for all the scenes: the list keeps growing through the loop, so a message sent by
  // the first scene is still in it here.
  EXPECT_TRUE(net.sent.empty()) << net.sent.front();
}

TEST_F(PreviewShots, FriendRequestsOnAPhoneAndATapOnTheFriendsSegment) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  auto* p = dynamic_cast<FriendsPreview*>(show("ui/mobile/screens/Amigos/amigos_requests_preview"));
  ASSERT_NE(p, nullptr);
  FriendsScreen& s = *p->screen();
  // The picture is taken before any tap, so the button rectangles below are compared with the
  // requests segment as it was drawn.
  const engine::Image img = screen->shot("preview_friends_requests_phone_844x390");
  for (const char* id : {"r1", "r2", "r3"}) {
    SCOPED_TRACE(id);
    MButton* accept = s.accept_button(id);
    ASSERT_NE(accept, nullptr);
    EXPECT_TRUE(shows_text(img, screen->rect_of(*accept)));
  }
  EXPECT_EQ(s.model().segment(), "requests");
  // Button 0 is the friends segment. The row looked up afterwards shows that the list was really
  // built, and not only that the model's segment changed.
  tap(*s.segments().buttons()[0], 3);
  EXPECT_EQ(s.model().segment(), "friends");
  EXPECT_NE(s.friend_row("ravi"), nullptr);
  // Accepting the live request answers nobody.
  tap(*s.accept_button("r2"), 3);
  // The request is marked as busy, as after a real answer, while the network list stays empty.
  // Both are needed: an empty list alone would also fit a tap that missed the button.
  EXPECT_TRUE(s.model().busy("r2"));
  EXPECT_TRUE(net.sent.empty()) << net.sent.front();
}

TEST_F(PreviewShots, ATapOnATabMovesTheScreenAsInTheGameAndSendsNothing) {
  // The four screens reach their tab strip and their current tab by different calls, so each case
  // brings two functions. They cast statically from MScreen, which is right only while the path in
  // the same case builds that very screen.
  struct Case {
    const char* path;
    std::function<MTabs*(MScreen&)> tabs;
    int tab;
    std::function<int(MScreen&)> now;
  };
  const std::vector<Case> cases = {
      {RankingPreview::PATH, [](MScreen& s) { return s.rail(); }, 1,
       [](MScreen& s) { return static_cast<RankingScreen&>(s).model().category_index(); }},
      {MailPreview::PATH, [](MScreen& s) { return static_cast<MailScreen&>(s).segments(); }, 1,
       [](MScreen& s) { return static_cast<MailScreen&>(s).model().segment(); }},
      {QuestsPreview::PATH, [](MScreen& s) { return &static_cast<MissoesScreen&>(s).tabs(); }, 1,
       [](MScreen& s) { return int(static_cast<MissoesScreen&>(s).tab()); }},
      {ShopPreview::PATH, [](MScreen& s) { return static_cast<ShopScreen&>(s).modes(); }, 1,
       [](MScreen& s) { return int(static_cast<ShopScreen&>(s).model().mode()); }}};
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PreviewFrame* p = show(c.path);
    ASSERT_NE(p, nullptr);
    MScreen& s = *p->screen_base();
    MTabs* tabs = c.tabs(s);
    ASSERT_NE(tabs, nullptr);
    ASSERT_GT(int(tabs->buttons().size()), c.tab);
    // The tab must not be the current one beforehand, or the check after the tap would hold even
    // if the tap did nothing.
    EXPECT_NE(c.now(s), c.tab);
    tap(*tabs->buttons()[size_t(c.tab)], 3);
    EXPECT_EQ(c.now(s), c.tab);
    EXPECT_TRUE(net.sent.empty()) << net.sent.front();
    page->remove_child(p);
    screen->frames(2);
  }
}

TEST_F(PreviewShots, TheShopErrorAndTheEmptyRankingShowTheirTexts) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  auto* shop = dynamic_cast<ShopPreview*>(show("ui/mobile/screens/Loja/loja_error_preview"));
  ASSERT_NE(shop, nullptr);
  MState* state = shop->screen()->state();
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->kind(), MState::Kind::ERROR);
  engine::Image img = screen->shot("preview_shop_error_phone_844x390");
  // A state of the right kind could still be drawn blank, so the pixels inside its rectangle are
  // checked for text too.
  EXPECT_TRUE(shows_text(img, screen->rect_of(*state)));
  page->remove_child(shop);
  screen->frames(2);

  auto* ranking = dynamic_cast<RankingPreview*>(show("ui/mobile/screens/Ranking/ranking_empty_preview"));
  ASSERT_NE(ranking, nullptr);
  img = screen->shot("preview_ranking_empty_phone_844x390");
  // Searches from the screen's root for a visible label with exactly this title, so the message is
  // found without depending on where the layout puts it.
  engine::Label* empty = label_reading(*ranking->screen(), RankingScreenModel::EMPTY_TITLE);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(shows_text(img, screen->rect_of(*empty)));
  EXPECT_TRUE(ranking->screen()->lines().empty());
  EXPECT_TRUE(net.sent.empty()) << net.sent.front();
}

TEST_F(PreviewShots, OnATabletTheRankEditorAndTheAccountBankWithItsDeposit) {
  if (!open(TABLET, 3)) GTEST_SKIP() << why;
  auto* guild = dynamic_cast<GuildPreview*>(show("ui/mobile/screens/Guilda/guilda_ranks_edit_preview"));
  ASSERT_NE(guild, nullptr);
  engine::Node* editor = guild->screen()->rank_editor();
  ASSERT_NE(editor, nullptr);
  // The editor is handed out as a plain Node, while its visibility and its rectangle are asked of
  // a Control, hence the cast.
  auto* editor_c = dynamic_cast<engine::Control*>(editor);
  ASSERT_NE(editor_c, nullptr);
  engine::Image img = screen->shot("preview_guild_ranks_edit_tablet_2048x1536");
  EXPECT_TRUE(editor_c->is_visible_in_tree());
  EXPECT_TRUE(shows_text(img, screen->rect_of(*editor_c)));
  drawn(img, *guild->screen());
  page->remove_child(guild);
  screen->frames(2);

  auto* bank = dynamic_cast<BankPreview*>(show(BankPreview::ACCOUNT_PATH));
  ASSERT_NE(bank, nullptr);
  BankScreen& s = *bank->screen();
  img = screen->shot("preview_bank_account_tablet_2048x1536");
  drawn(img, s);
  EXPECT_EQ(s.context_label().get_text(), "Banco da conta");
  // Fatal, since the next line measures the text inside the bar, which says little when the bar is
  // hidden. The bar shows because the scene starts with an item selected for deposit.
  ASSERT_TRUE(s.action_bar().is_visible_in_tree()) << "the potions' deposit is offered";
  EXPECT_TRUE(shows_text(img, screen->rect_of(s.action_text())));
  EXPECT_TRUE(net.sent.empty()) << net.sent.front();
}

}  // namespace
}  // namespace client::test
