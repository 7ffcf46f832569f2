// The touch skills screen's branches and subclasses in the real app window
// (software GL): branch chips show locked copies and choose a subclass, and
// resetting the points or the subclass goes through its confirmation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_view.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "skills_screen_suite.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2i;
using T = UITokens;

TEST_F(SkillsScreenTest, BranchChipsShowLockedCopiesAndChooseASubclass) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  SkillsScreen* s = open_skills();
  ASSERT_NE(s, nullptr);
  server_tree(tree_with(Dict::array({"golpe"})));
  net.subclass_list_received.emit(subclass_list(), "");
  screen->frames(3);
  SkillTreeView& tv = s->tree_view();
  ASSERT_EQ(tv.chip_buttons().size(), 4u);
  tv.scroll().set_v_scroll(60);
  screen->frames(2);
  // A data update keeps the scroll; a chip starts its branch at the top.
  server_tree(tree_with(Dict::array({"golpe"}), 1));
  EXPECT_EQ(tv.scroll().get_v_scroll(), std::min(60, tv.scroll().get_v_scroll_max()));
  tap(*tv.chip_buttons()[1]);
  screen->frames(2);
  EXPECT_EQ(tv.branch(), 1);
  EXPECT_EQ(tv.scroll().get_v_scroll(), 0);
  EXPECT_EQ(tv.info().get_text(),
            "Subclasse do nível 30: aparece apagada até você escolhê-la na aba Especialização.");
  ASSERT_NE(tv.slot_of("sangue"), nullptr);  // Berserker sorts before Guardião
  EXPECT_EQ(tv.slot_of("golpe"), nullptr);
  // Selecting flips marks without a redraw.
  const int redraws = tv.redraws();
  tap(*tv.slot_of("sangue"));
  EXPECT_EQ(tv.redraws(), redraws);

  // The subclass tab: choose "Guardião" and confirm.
  tap(s->tab_button(1));
  screen->frames(3);
  EXPECT_EQ(s->tab(), 1);
  ASSERT_NE(s->choose_button("guardiao"), nullptr);
  compare("mobile_skills_subclass_phone_844x390");
  net.sent.clear();
  tap(*s->choose_button("guardiao"));
  screen->frames(20);
  ASSERT_NE(s->confirm(), nullptr);
  EXPECT_EQ(s->confirm()->title_label()->get_text(), "Escolher Guardião?");
  tap(*s->confirm()->action_button());
  screen->frames(20);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "choose_subclass");
  EXPECT_EQ(engine::get_str(net.sent[0], "subclassId"), "guardiao");
  EXPECT_TRUE(s->model().busy());
  // The server agrees: both lists are asked for again.
  net.sent.clear();
  auth.choose_subclass_response.emit(true, "", "guardiao", "Guardião");
  screen->frames(2);
  EXPECT_FALSE(s->model().busy());
  EXPECT_EQ(net.types(), (std::vector<std::string>{"request_subclass_list", "skill_tree_request"}));
  EXPECT_EQ(s->model().current_subclass(), "guardiao");
}

TEST_F(SkillsScreenTest, ResettingPointsAndTheSubclassGoThroughTheirConfirmations) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  SkillsScreen* s = open_skills();
  ASSERT_NE(s, nullptr);
  server_tree(tree_with(Dict::array({"golpe"})));
  net.subclass_reset_cost = 10000;
  net.subclass_list_received.emit(subclass_list(), "guardiao");
  screen->frames(3);

  // "Resetar…": cancelled sends nothing; confirmed sends the respec.
  net.sent.clear();
  tap(s->reset_points_button());
  screen->frames(20);
  ASSERT_NE(s->confirm(), nullptr);
  EXPECT_EQ(s->confirm()->title_label()->get_text(), "Resetar habilidades?");
  tap(*s->confirm()->cancel_button());
  screen->frames(20);
  EXPECT_TRUE(net.sent.empty());
  tap(s->reset_points_button());
  screen->frames(20);
  ASSERT_NE(s->confirm(), nullptr);
  tap(*s->confirm()->action_button());
  screen->frames(20);
  EXPECT_EQ(net.types(), std::vector<std::string>{"skill_respec"});

  // The subclass reset: gold short of the price disables it; with enough,
  // a confirmed reset that the server refuses without a reason says so.
  hud.gold = 9000;
  tap(s->tab_button(1));
  screen->frames(3);
  ASSERT_NE(s->reset_subclass_button(), nullptr);
  EXPECT_EQ(s->reset_subclass_button()->get_text(), "Redefinir subclasse (1 ouro)");
  EXPECT_TRUE(s->reset_subclass_button()->is_disabled());
  hud.gold = 25000;
  tap(s->tab_button(0));
  tap(s->tab_button(1));
  screen->frames(3);
  ASSERT_NE(s->reset_subclass_button(), nullptr);
  EXPECT_FALSE(s->reset_subclass_button()->is_disabled());
  net.sent.clear();
  tap(*s->reset_subclass_button());
  screen->frames(20);
  ASSERT_NE(s->confirm(), nullptr);
  EXPECT_EQ(s->confirm()->title_label()->get_text(), "Redefinir subclasse?");
  tap(*s->confirm()->action_button());
  screen->frames(20);
  EXPECT_EQ(net.types(), std::vector<std::string>{"reset_subclass"});
  EXPECT_TRUE(s->model().busy());
  auth.reset_subclass_response.emit(false, "", 0, "guardiao");
  screen->frames(2);
  EXPECT_FALSE(s->model().busy());
  bool said = false;
  for (engine::Node* n : s->subclass_column().get_children())
    if (auto* l = dynamic_cast<engine::Label*>(n)) said = said || l->get_text() == "O servidor recusou a troca.";
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace client::test
