// The touch skills screen in the real app window (software GL), opened by
// the kit's screen host and driven by finger: the tree arrives through the
// network client's signals, a skill is learned, another armed and put on
// the bar's second page, the bar saved (and a save left unanswered), and a
// subclass chosen. Each picture is held against a reviewed reference.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/progress/habilidades/skill_tree_view.h"
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "progress_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2i;
using T = UITokens;

Dict skill(const char* id, const char* name, int level, int rank, int max_rank, bool learned, bool can,
           const char* parent = "", const char* type = "active") {
  Dict s = Dict::object();
  s["id"] = id;
  s["name"] = name;
  s["type"] = type;
  s["requiredLevel"] = level;
  s["rank"] = rank;
  s["maxRank"] = max_rank;
  s["learned"] = learned;
  s["canLearn"] = can;
  s["pointCost"] = 1;
  s["manaCost"] = 10 + level;
  s["cooldownMs"] = 1500 + 500 * level;
  s["description"] = std::string("Técnica de ") + name + ": golpeia à frente e empurra o alvo.";
  if (*parent) s["requiredSkillId"] = parent;
  return s;
}

Dict tree_with(Dict bar, int points = 2) {
  Dict t = Dict::object();
  t["skills"] = Dict::array({skill("golpe", "Golpe", 1, 1, 3, true, true),
                             skill("lamina", "Corte", 1, 1, 2, true, true, "golpe"),
                             skill("escudo", "Escudo", 3, 1, 1, true, false, "", "passive"),
                             skill("investida", "Investida", 5, 0, 2, false, true, "lamina"),
                             skill("grito", "Grito de Guerra", 9, 0, 1, false, true),
                             skill("furia", "Fúria", 12, 0, 3, false, false, "investida"),
                             skill("muralha", "Muralha", 6, 0, 1, false, false, "escudo"),
                             skill("baluarte", "Baluarte", 30, 0, 1, false, false),
                             skill("sangue", "Sangue Quente", 30, 0, 1, false, false),
                             skill("colosso", "Colosso", 70, 0, 1, false, false, "baluarte")});
  t["points"] = Dict{{"available", points}};
  t["mastery"] = Dict{{"damage", 0.08}, {"support", 0.03}};
  t["hotbars"] = Dict::array({bar, Dict::array(), Dict::array()});
  t["activeBar"] = 0;
  return t;
}

Dict subclass_list() {
  return Dict::parse(R"([
    {"id": "guardiao", "name": "Guardião", "tier": 1, "role": "tank", "primaryElement": "earth", "available": true,
     "description": "Segura a linha de frente.", "exclusiveSkills": ["baluarte"]},
    {"id": "berserker", "name": "Berserker", "tier": 1, "role": "dps", "primaryElement": "fire", "available": true,
     "description": "Troca defesa por fúria.", "exclusiveSkills": ["sangue"]},
    {"id": "titan", "name": "Titã", "tier": 2, "available": false, "exclusiveSkills": ["colosso"]}])");
}

class SkillsScreenTest : public ProgressScreenTest {
 protected:
  void SetUp() override {
    ProgressScreenTest::SetUp();
    hud.player_level = 32;
    hud.gold = 25000;
    registry.add(SkillsScreen::PATH, [this] { return std::make_unique<SkillsScreen>(&presenter); });
  }
  SkillsScreen* open_skills() { return open_screen<SkillsScreen>("skills", SkillsScreen::PATH); }
  void server_tree(const Dict& t) {
    net.skill_tree_received.emit(t);
    screen->frames(2);
  }

  SkillsPresenter presenter{presenter_host};
};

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
