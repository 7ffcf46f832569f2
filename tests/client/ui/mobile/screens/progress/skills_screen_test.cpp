// The touch skills screen in the real app window (software GL), opened by
// the kit's screen host and driven by finger: the tree arrives through the
// network client's signals, a skill is learned, another armed and put on
// the bar's second page, the bar saved (and a save left unanswered); the
// tree on a tablet. Each picture is held against a reviewed reference.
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

TEST_F(SkillsScreenTest, LearnArmOntoPageTwoAndSaveTheBarByFinger) {
  if (!open(PHONE, 1, PHONE_SAFE)) GTEST_SKIP() << why;
  SkillsScreen* s = open_skills();
  ASSERT_NE(s, nullptr);
  // No tree yet: loading, and both lists asked for.
  EXPECT_TRUE(s->list_state().is_visible());
  EXPECT_EQ(s->list_state().kind(), MState::Kind::LOADING);
  EXPECT_EQ(net.types(), (std::vector<std::string>{"skill_tree_request", "request_subclass_list"}));

  server_tree(tree_with(Dict::array({"golpe", "lamina"})));
  net.subclass_list_received.emit(subclass_list(), "");
  screen->frames(3);
  EXPECT_EQ(s->context_label().get_text(), "Maestria: dano +8% · suporte +3%");
  ASSERT_NE(s->badge(), nullptr);
  SkillTreeView& tv = s->tree_view();
  ASSERT_TRUE(tv.is_visible());
  EXPECT_EQ(tv.chip_buttons().size(), 4u);  // the class, two subclasses, the ascension
  EXPECT_GE(tv.columns(), 3);
  EXPECT_FALSE(s->action_bar().is_visible());
  EXPECT_TRUE(s->is_wide());
  EXPECT_NEAR(s->detail_card().get_size().x, 280, 1);
  compare("mobile_skills_tree_phone_844x390");

  // Tap "Investida" (learnable) and learn it.
  ASSERT_NE(tv.slot_of("investida"), nullptr);
  tap(*tv.slot_of("investida"));
  ASSERT_NE(s->learn_button(), nullptr);
  EXPECT_EQ(s->learn_button()->get_text(), "Aprender (1 ponto)");
  EXPECT_EQ(s->arm_button(), nullptr);
  net.sent.clear();
  tap(*s->learn_button());
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "learn_skill");
  EXPECT_EQ(engine::get_str(net.sent[0], "skillId"), "investida");

  // Arm "Corte" and put it into the first slot of page 2: it leaves slot 2.
  tap(*tv.slot_of("lamina"));
  ASSERT_NE(s->arm_button(), nullptr);
  tap(*s->arm_button());
  screen->frames(1);
  ASSERT_NE(s->arm_button(), nullptr);
  EXPECT_EQ(s->arm_button()->get_text(), "Cancelar escolha");
  EXPECT_EQ(s->bar_hint().get_text(), "Toque numa casa para pôr Corte");
  tap(s->page_button());
  EXPECT_EQ(s->page_button().get_text(), "Página 2/2");
  tap(s->bar_slot(0));
  screen->frames(3);
  EXPECT_EQ(s->model().edited()[1], "");
  EXPECT_EQ(s->model().edited()[4], "lamina");
  ASSERT_TRUE(s->action_bar().is_visible());
  EXPECT_EQ(s->action_text().get_text(), "Barra de combate alterada");
  // Arm once more so the shot shows an armed skill over the dirty bar.
  tap(*tv.slot_of("golpe"));
  tap(*s->arm_button());
  screen->frames(3);
  compare("mobile_skills_bar_dirty_phone_844x390");
  tap(*s->arm_button());  // disarmed again
  screen->frames(1);

  // Save: in flight, then unanswered for 6 s.
  net.sent.clear();
  ASSERT_NE(s->save_button(), nullptr);
  tap(*s->save_button());
  screen->frames(1);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "hotbar_save");
  EXPECT_EQ(net.sent[0]["slots"], Dict::array({"golpe", "", "", "", "lamina", "", "", ""}));
  EXPECT_EQ(s->action_text().get_text(), "Salvando a barra…");
  // A tree with another bar leaves the edits and the flight.
  server_tree(tree_with(Dict::array({"golpe", "lamina"})));
  EXPECT_EQ(s->action_text().get_text(), "Salvando a barra…");
  screen->clock().advance_sec(6.0);
  screen->frames(1);
  EXPECT_EQ(s->action_text().get_text(), "Não foi salvo. Tentar de novo");
  tap(*s->save_button());
  screen->frames(1);
  // The matching tree ends the save and hides the bar.
  server_tree(tree_with(Dict::array({"golpe", "", "", "", "lamina"})));
  screen->frames(2);
  EXPECT_FALSE(s->action_bar().is_visible());
  EXPECT_FALSE(s->model().dirty());
}

TEST_F(SkillsScreenTest, TheTreeOnATablet) {
  if (!open(TABLET, 3, {})) GTEST_SKIP() << why;
  SkillsScreen* s = open_skills();
  ASSERT_NE(s, nullptr);
  server_tree(tree_with(Dict::array({"golpe", "lamina"})));
  net.subclass_list_received.emit(subclass_list(), "guardiao");
  screen->frames(3);
  // About 683 units: narrow, so the narrow detail card.
  EXPECT_FALSE(s->is_wide());
  EXPECT_NEAR(s->detail_card().get_size().x, 220, 1);
  compare("mobile_skills_tree_tablet_2048x1536");
}

}  // namespace
}  // namespace client::test
