// The chat box in the whole client against the stand-in game, driven
// through SDL's queue: a line sent on every channel tab comes back into the
// box, other players' lines, whispers in their conversation tab, a staff
// account's command answers and the world's notices (a refused pickup, the
// blows of a kill) are drawn in the box itself, not only kept in its log.
#include <string>

#include "client/net/network_client.h"
#include "client/ui_kit/staff_tag.h"
#include "client/windows/chat/chat_window.h"
#include "client/windows/staff/staff_panel.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/rich_text_label.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::Image;
using engine::Rect2i;

class ChatRun : public HudRun {
 protected:
  ChatWindow* chat() const {
    return dynamic_cast<ChatWindow*>(screen->tree().get_root()->find_child(ChatWindow::NODE_NAME, true));
  }
  std::string shown() const { return chat()->history()->get_parsed_text(); }
  Rect2i log_px() const { return screen->rect_of(*chat()->history()); }
  Image log_shot() {
    const Image all = screen->shot();
    const Rect2i r = log_px();
    return all.sub_image(r.position.x, r.position.y, r.size.x, r.size.y);
  }
  // Waits for `text` in the box's log, then holds the box's pixels against
  // `before`: the line is drawn there (the log follows its newest line).
  void expect_drawn(const std::string& text, const Image& before) {
    ASSERT_TRUE(frames_until([&] { return shown().find(text) != std::string::npos; }, 10))
        << "\"" << text << "\" never reached the box; it shows:\n"
        << shown();
    settle(3);
    const Image after = log_shot();
    ASSERT_EQ(after.width(), before.width());
    const Rect2i changed = engine::test::difference_box(before, after);
    EXPECT_GT(changed.size.y, 8) << "\"" << text << "\" is not drawn in the box";
  }
  void click_tab(const std::string& id) {
    auto tabs = chat()->_tab_buttons();
    ASSERT_EQ(tabs.count(id), 1u) << id;
    screen->click(*tabs.at(id));
    settle(3);
    ASSERT_EQ(chat()->model().current(), id);
  }
  void say(const std::string& text) {
    screen->click(*chat()->input_field());
    settle(1);
    screen->type(text);
    screen->enter();
  }
};

TEST_F(ChatRun, EveryTabSendsAndShowsWhatArrives) {
  user = "mestre";  // a staff account: its commands answer in the box
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(chat(), nullptr);
  ASSERT_TRUE(chat()->is_visible_in_tree());
  ASSERT_FALSE(chat()->is_minimized());

  // A line on each channel tab, echoed by the game into the tab it was said on.
  struct Send {
    const char* tab;
    const char* text;
  } sends[] = {{"all", "Bom dia a todos"},
               {"local", "Alguém perto da fonte?"},
               {"party", "Grupo pronto"},
               {"guild", "Reunião da guilda"}};
  for (const Send& s : sends) {
    SCOPED_TRACE(s.tab);
    click_tab(s.tab);
    const Image before = log_shot();
    say(s.text);
    expect_drawn(s.text, before);
    EXPECT_EQ(chat()->model().current(), s.tab) << "sending keeps the tab";
  }

  // Other players' lines, on Geral: a staff tag and a linked item among them.
  click_tab("all");
  {
    const Image before = log_shot();
    say("/conversa");
    expect_drawn("Evento na praça em 5 minutos!", before);
    EXPECT_NE(shown().find("Espada Rúnica"), std::string::npos);
    // Scrolled back to where the staff line is, as a reader would.
    engine::RichTextLabel* log = chat()->history();
    log->set_scroll_following(false);
    log->set_v_scroll(log->get_v_scroll_max() - 3 * 25);
    settle(2);
    const Image box = log_shot();
    log->set_scroll_following(true);
    log->scroll_to_end();
    EXPECT_GT(engine::test::count_colour(box, {0, 0, box.width(), box.height()}, StaffTags::color(2).to_rgba32(), 30), 10)
        << "the staff tag's gold";
  }

  // A whisper opens its conversation tab; both sides show there in the whisper colour.
  {
    say("/w Beatriz tudo certo?");
    ASSERT_TRUE(frames_until([&] { return chat()->_tab_buttons().count("pm:Beatriz") == 1; }, 10));
    settle(3);
    EXPECT_EQ(chat()->model().current(), "pm:Beatriz") << "one's own whisper opens its tab";
    ASSERT_TRUE(frames_until([&] { return shown().find("Recebi: tudo certo?") != std::string::npos; }, 10));
    settle(3);
    const Image box = log_shot();
    EXPECT_GT(engine::test::count_colour(box, {0, 0, box.width(), box.height()}, 0xf0a8e8ff, 30), 20)
        << "whisper lines are drawn in their colour";
  }

  // A staff command typed into the box goes out as chat; its answer is drawn there too.
  click_tab("all");
  {
    const Image before = log_shot();
    say("/who");
    expect_drawn("Jogadores online (3): mestre (você), bia, marta", before);
  }

  // A staff command from the panel "/gm" opens: its answer is a line in the box.
  click_tab("all");
  {
    say("/gm");
    StaffPanel* panel = nullptr;
    ASSERT_TRUE(frames_until(
        [&] {
          panel = dynamic_cast<StaffPanel*>(screen->tree().get_root()->find_child(StaffPanel::NODE_NAME, true));
          return panel && panel->is_visible_in_tree();
        },
        10));
    settle(5);
    const Image before = log_shot();
    screen->click(*panel->target_field());
    screen->type("bia");
    engine::Button* kick = panel->action_button("kick");
    ASSERT_NE(kick, nullptr);
    screen->click(*kick);
    settle(2);
    screen->click(*kick);  // the second press within 3 s sends
    expect_drawn("Feito: /kick bia", before);
  }

  // The world's notices: a refused pickup shows on Geral and on Sistema.
  {
    const Image before = log_shot();
    engine::Dict refused = engine::test::StandinGame::msg("loot_pickup_error");
    refused["dropId"] = "qualquer";
    refused["reason"] = "inventory_full";
    game->send(refused);
    expect_drawn("Inventário cheio.", before);
    click_tab("system");
    EXPECT_NE(shown().find("Inventário cheio."), std::string::npos);
  }

  // A kill: the game reports each blow, a combat line drawn on Combate.
  click_tab("battle");
  {
    const Image before = log_shot();
    const std::string hero_name = engine::get_str(game->hero(), "name");
    for (int hp : {20, 0}) {
      net()->send_attack("", "javali-1", "physical");
      engine::Dict blow = engine::test::StandinGame::msg("damage");
      blow["attacker"] = hero_name;
      blow["target"] = "Javali";
      blow["targetId"] = "javali-1";
      blow["amount"] = 60;
      blow["targetHp"] = hp;
      blow["targetMaxHp"] = 80;
      game->send(blow);
    }
    expect_drawn("Você causou 60 de dano em Javali", before);
  }
}

}  // namespace
}  // namespace client::test
