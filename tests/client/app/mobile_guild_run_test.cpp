// The touch guild and ranking screens in the stand-in world under the new
// HUD, opened from the game menu's "Guilda" and "Ranking" tiles and driven
// by fingers and typing through the app's event path: the guild's chat
// sent and echoed without a page rebuild, an invitation by name, leaving
// and founding again, and the boards paged and switched.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen.h"
#include "client/ui/mobile/screens/guild/ranking/ranking_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "engine/app/app.h"
#include "engine/io/image.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "touch_screens_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2i;

class MobileGuildRun : public TouchScreensRun {};

TEST_F(MobileGuildRun, GuildaFromTheMenuChatInviteLeaveAndFoundAgain) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  auto* gs = open_from_menu<GuildScreen>("guild");
  ASSERT_NE(gs, nullptr);
  // The screen exists before its guild data does, so the label is read only once the model is
  // shown.
  ASSERT_TRUE(frames_until([&] { return gs->model().shown(); }, 10));
  EXPECT_EQ(gs->context_label().get_text(), "Lobos da Serra · Nv 3 · Membro");
  settle(10);
  screen->shot("mobile_guild_run_phone_844x390");
  // The guild chat: Marta's greeting, then our line echoed by the server.
  tap(*gs->rail()->buttons()[5]);
  // The list can still be null here, hence the pointer test before the count.
  ASSERT_TRUE(frames_until([&] { return gs->chat_list() && gs->chat_list()->get_child_count() >= 1; }, 10));
  // Both baselines are taken after the greeting is in, or its arrival could pass for the echo:
  // with 1 line now, the wait below ends at 2.
  const int lines = gs->chat_list()->get_child_count();
  const int renders = gs->renders();
  type_into(gs->chat_field().line_edit(), "Boa noite, lobos");
  ASSERT_NE(gs->button("Enviar"), nullptr);
  tap(*gs->button("Enviar"), 2);
  ASSERT_TRUE(frames_until([&] { return gs->chat_list()->get_child_count() > lines; }, 10));
  EXPECT_EQ(received("guild_chat"), 1);
  EXPECT_EQ(gs->renders(), renders) << "a new line does not rebuild the page";
  // An invitation by user name.
  tap(*gs->rail()->buttons()[1]);
  type_into(gs->invite_field().line_edit(), "zeca");
  ASSERT_NE(gs->button("Convidar"), nullptr);
  tap(*gs->button("Convidar"), 2);
  // Only the request's arrival at the server is checked, not a reply on the screen.
  ASSERT_TRUE(frames_until([&] { return received("guild_invite") == 1; }, 10));
  // Leaving turns the screen to founding; founding brings the guild back.
  tap(*gs->rail()->buttons()[0]);
  ASSERT_NE(gs->button("Sair da guilda…"), nullptr);
  tap(*gs->button("Sair da guilda…"));
  // The button opens a dialog; the guild is left by the dialog's action button.
  auto* confirm = modal_in<MConfirm>(*gs);
  ASSERT_NE(confirm, nullptr);
  tap(*confirm->action_button());
  ASSERT_TRUE(frames_until([&] { return gs->model().page() == GuildScreenModel::Page::NoGuild; }, 10));
  type_into(gs->name_field().line_edit(), "Lobos Novos");
  ASSERT_NE(gs->button("Criar guilda…"), nullptr);
  tap(*gs->button("Criar guilda…"));
  // Looked up again, because the earlier pointer belongs to the dialog for leaving.
  confirm = modal_in<MConfirm>(*gs);
  ASSERT_NE(confirm, nullptr);
  tap(*confirm->action_button());
  // The count shows that the request arrived, shown() that the screen has a guild again.
  ASSERT_TRUE(frames_until([&] { return received("guild_create") == 1 && gs->model().shown(); }, 10));
}

TEST_F(MobileGuildRun, RankingFromTheMenuPagesAndSwitchesBoards) {
  std::string why;
  if (!enter({2048, 1536}, &why)) GTEST_SKIP() << why;
  auto* rs = open_from_menu<RankingScreen>("ranking");
  ASSERT_NE(rs, nullptr);
  ASSERT_TRUE(frames_until([&] { return !rs->lines().empty(); }, 10));
  EXPECT_EQ(received("ranking_list"), 1);
  ASSERT_NE(rs->next_button(), nullptr);
  settle(10);
  screen->shot("mobile_ranking_run_tablet_2048x1536");
  tap(*rs->next_button());
  ASSERT_TRUE(frames_until([&] { return rs->pager_label() && rs->pager_label()->get_text() == "2/3"; }, 10));
  tap(*rs->rail()->buttons()[3]);
  // Lines alone could still be the old board's, so the wait also needs the request to be over.
  ASSERT_TRUE(frames_until([&] { return !rs->lines().empty() && !rs->model().waiting(); }, 10));
  EXPECT_EQ(rs->model().category(), "pvp");
  // Page 2 was open on the former board; switching starts again at the first.
  EXPECT_EQ(rs->pager_label()->get_text(), "1/3");
  // One request for opening, one for page 2 and one for the new board: a switch must load once,
  // not twice.
  EXPECT_EQ(received("ranking_list"), 3);
}

TEST_F(MobileGuildRun, TheGuildBoardLoadsAfterTheWeeklyPeriod) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  auto* rs = open_from_menu<RankingScreen>("ranking");
  ASSERT_NE(rs, nullptr);
  ASSERT_TRUE(frames_until([&] { return !rs->lines().empty(); }, 10));
  ASSERT_NE(rs->periods(), nullptr);
  ASSERT_EQ(rs->periods()->buttons().size(), 2u);
  tap(*rs->periods()->buttons()[1]);
  // The weekly period is loaded first so that the switch to guilds below starts from a period
  // other than the one the screen opened with.
  ASSERT_TRUE(frames_until([&] { return !rs->model().waiting() && !rs->lines().empty(); }, 10));
  EXPECT_FALSE(rs->model().failed()) << "the weekly level board";
  tap(*rs->rail()->buttons()[2]);
  // The category is checked right after the tap, with no wait for the server; the rows come later.
  ASSERT_EQ(rs->model().category(), "guild");
  ASSERT_TRUE(frames_until([&] { return !rs->model().waiting(); }, 10));
  EXPECT_FALSE(rs->model().failed()) << rs->model().fail_text();
  ASSERT_FALSE(rs->lines().empty()) << "the guilds are listed";
  settle(10);
  const engine::Image img = screen->shot("mobile_ranking_run_guild_after_week_844x390");
  // Looks for the first row in the window's pixels, so a row that is in the tree but not drawn
  // fails.
  EXPECT_TRUE(engine::test::shows_text(img, win_rect(*rs->lines()[0])));
}

}  // namespace
}  // namespace client::test
