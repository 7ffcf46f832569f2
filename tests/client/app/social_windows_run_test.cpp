// The guild, mail and ranking windows in the real client against the
// stand-in game: the I key toggles the guild window, its tabs answer
// clicks, the menu and the capital's mailbox open the mail window, a click
// reads a letter and "Receber" claims it, and the ranking window asks for
// each board a player chooses.
#include <algorithm>
#include <string>

#include "client/faces/chat_face.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/hud_manager.h"
#include "client/mail/mail_manager.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/guild/guild_window.h"
#include "client/windows/mail/mail_window.h"
#include "client/windows/ranking/ranking_window.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "hud_run.h"

namespace client::test {
namespace {

engine::Button* named_button(engine::Node* root, const std::string& name, const std::string& text = "") {
  if (auto* b = dynamic_cast<engine::Button*>(root);
      b && b->is_visible_in_tree() && (name.empty() || b->get_name() == name) && (text.empty() || b->get_text() == text))
    return b;
  for (engine::Node* c : root->get_children())
    if (auto* f = named_button(c, name, text)) return f;
  return nullptr;
}

class SocialWindowsRun : public HudRun {
 protected:
  GuildWindow* guild_window() const {
    return world() ? dynamic_cast<GuildWindow*>(world()->window(window_id::GUILD)) : nullptr;
  }
  MailWindow* mail_window() const {
    return world() ? dynamic_cast<MailWindow*>(world()->window(window_id::MAIL)) : nullptr;
  }
  RankingWindow* ranking_window() const {
    return world() ? dynamic_cast<RankingWindow*>(world()->window(window_id::RANKING)) : nullptr;
  }
  // A click where a player would make it, through SDL's queue.
  bool click(engine::Node* root, const std::string& name, const std::string& text = "") {
    screen->frames(3);  // laid out after the last redraw
    engine::Button* b = named_button(root, name, text);
    if (!b) return false;
    screen->click(*b);
    screen->frames(3);
    return true;
  }
};

TEST_F(SocialWindowsRun, GuildMailAndRankingWindowsAgainstTheStandinGame) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(guild_window(), nullptr) << "the real guild window, not a stand-in";
  ASSERT_NE(mail_window(), nullptr);
  ASSERT_NE(ranking_window(), nullptr);
  EXPECT_FALSE(guild_window()->is_visible()) << "built hidden";

  // I opens the guild window over the stand-in's guild (with the chat
  // folded, letters are the world's); a tab by click.
  if (auto* chat = world()->chat_window()) chat->set_chat_minimized(true);
  screen->frames(2);
  screen->key('i');
  ASSERT_TRUE(frames_until([&] { return guild_window()->is_open(); }));
  ASSERT_TRUE(frames_until([&] { return guild_window()->last_draw().kind == GuildDraw::Guild; }));
  ASSERT_TRUE(click(guild_window(), "", "Membros"));
  EXPECT_EQ(guild_window()->model().tab(), "members");
  ASSERT_TRUE(click(guild_window(), "", "Skills"));
  EXPECT_EQ(guild_window()->model().tab(), "skills");
  screen->key('i');
  ASSERT_TRUE(frames_until([&] { return !guild_window()->is_visible(); }));

  // The menu's entry and the capital's mailbox open the mail window.
  extras()->_on_menu_action("mail");
  ASSERT_TRUE(frames_until([&] { return mail_window()->is_open(); }));
  const int lists = received("mail_list");
  ASSERT_TRUE(frames_until([&] { return !mail_window()->last_draw().rows.empty(); }));
  mail_window()->_close();
  ASSERT_TRUE(frames_until([&] { return !mail_window()->is_visible(); }));
  hub()->mailbox_requested.emit("capital_mailbox");
  ASSERT_TRUE(frames_until([&] { return mail_window()->is_open(); }));
  ASSERT_TRUE(frames_until([&] { return received("mail_list") > lists; })) << "opening refreshes";

  // A click on the welcome letter reads it; "Receber" claims it.
  const std::string first = mail_window()->last_draw().rows.at(0).id;
  ASSERT_TRUE(click(mail_window(), "Mail_" + first));
  EXPECT_EQ(mail_window()->model().selected(), first);
  ASSERT_TRUE(click(mail_window(), "Claim"));
  ASSERT_TRUE(frames_until([&] { return received("mail_claim") >= 1; }));
  mail_window()->_close();
  ASSERT_TRUE(frames_until([&] { return !mail_window()->is_visible(); }));

  // The ranking window through the menu: a tab, "Semana", the pager.
  extras()->_on_menu_action("ranking");
  ASSERT_TRUE(frames_until([&] { return ranking_window()->is_open(); }));
  ASSERT_TRUE(frames_until([&] { return !ranking_window()->last_draw().rows.empty(); }));
  settle(40);  // the opening animation done
  EXPECT_EQ(ranking_window()->last_draw().info.rfind("Sua posição: #23", 0), 0u) << ranking_window()->last_draw().info;
  ASSERT_TRUE(click(ranking_window(), "Period_week"));
  EXPECT_EQ(ranking_window()->model().period(), "week");
  ASSERT_TRUE(frames_until([&] { return !ranking_window()->last_draw().week_line.empty(); }));
  EXPECT_EQ(ranking_window()->last_draw().week_line, "Semana desde 28/12 (zera toda segunda)");
  ASSERT_TRUE(click(ranking_window(), "Next"));
  ASSERT_TRUE(frames_until([&] { return ranking_window()->model().page() == 2 && !ranking_window()->model().waiting(); }));
  ASSERT_TRUE(click(ranking_window(), "Tab_guild"));
  ASSERT_TRUE(frames_until([&] {
    return ranking_window()->model().category() == "guild" && !ranking_window()->model().waiting();
  }));
  EXPECT_EQ(ranking_window()->model().page(), 1);
  EXPECT_EQ(ranking_window()->last_draw().info, "Você ainda não está neste ranking.");
  shot_and_compare("social_windows_ranking_guild_1280x720");
}

}  // namespace
}  // namespace client::test
