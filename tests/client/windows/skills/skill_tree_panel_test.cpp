/*
 * Drives a whole SkillTreePanel through its buttons, cells, slots and signals, and checks what it
 * sends and shows. Each test builds a panel with the fixture, feeds it a skill tree message,
 * presses widgets and moves time on with step. The messages sent collect in sent, which what()
 * turns into plain strings, and the user notices collect in notices. Tests clear sent between
 * phases, so an expected list covers only the messages since the last clear.
 */
#include "client/windows/skills/skill_tree_panel.h"

#include <gtest/gtest.h>

#include "client/windows/skills/hotbar_row.h"
#include "client/windows/skills/panel_fixture.h"
#include "client/windows/skills/skill_cell.h"
#include "client/windows/skills/talent_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace client {
namespace {

using Sent = std::vector<std::string>;

// The tree has one skill for each rule under test: U can be learned, L and K are learned active
// skills, P is passive and B is blocked. Only L is on a bar. The message gives six slots for the
// first bar and none for the others, while the panel works with eight in each, as the saves and
// reports below show.
constexpr const char* TREE = R"({"type": "skill_tree", "skills": [
    {"id": "U", "name": "Nova", "maxRank": 3, "canLearn": true, "requiredLevel": 1},
    {"id": "L", "name": "Dardo", "learned": true, "rank": 1, "maxRank": 5, "cooldownMs": 3000},
    {"id": "K", "name": "Gelo", "learned": true, "rank": 1, "maxRank": 5},
    {"id": "P", "name": "Aura", "type": "passive", "learned": true},
    {"id": "B", "requiredLevel": 40, "blockedReason": "Requer X"}],
    "points": {"earned": 9, "spent": 4, "available": 5},
    "hotbars": [["L", "", "", "", "", ""], [], []], "activeBar": 0})";

class SkillTreePanelTest : public test::PanelTest {
 protected:
  // Gives a panel that already holds TREE. The seen skills must be stored before apply_tree,
  // otherwise K would be placed on the bar and a save sent. Clearing sent at the end leaves out
  // whatever the setup itself caused.
  SkillTreePanel* ready(bool touch = false) {
    make(touch);
    // The user has seen these skills already: no auto-placement here.
    SettingsStore::set_value("ui", "hotbar_seen", "ana:L,ana:K,ana:U");
    panel->apply_tree(json(TREE));
    step(0.016);
    sent.clear();
    return panel;
  }
  // Presses the plus button of a cell the given number of times. The cell is looked up again on
  // each pass, so no pointer is kept across a press. The ASSERT macros need a function returning
  // void, and a failure leaves only this helper, not the test that called it.
  void plus(const std::string& id, int times = 1) {
    for (int i = 0; i < times; ++i) {
      SkillCell* cell = panel->cell_by_id(id);
      ASSERT_NE(cell, nullptr) << id;
      ASSERT_TRUE(cell->plus_shown()) << id;
      cell->plus()->press();
    }
  }
};

TEST_F(SkillTreePanelTest, TheLearnQueueSendsOneStepPerQuarterSecond) {
  ready();
  plus("U", 3);
  // Five points less three pending ones; nothing has been sent so far.
  EXPECT_EQ(panel->points_label()->get_text(), "Pontos de habilidade: 2");
  EXPECT_FALSE(panel->apply_button()->is_disabled());
  EXPECT_TRUE(panel->cell_by_id("U")->minus_shown());
  panel->apply_button()->press();
  // The first step goes out without waiting for the quarter second; only the later ones are
  // spaced.
  step(0.001);
  EXPECT_EQ(what(), (Sent{"learn_skill U"}));
  // Each of the first two waits releases one rank up. The third finds the queue empty, and the
  // size check below proves that it sends nothing.
  step(0.25);
  step(0.25);
  step(0.25);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(what(), (Sent{"learn_skill U", "rank_up_skill U", "rank_up_skill U"}));
  EXPECT_NEAR(sent[1].at - sent[0].at, 0.25, 0.02);
  EXPECT_NEAR(sent[2].at - sent[1].at, 0.25, 0.02);
  EXPECT_TRUE(panel->apply_button()->is_disabled()) << "nothing pending";
}

TEST_F(SkillTreePanelTest, UndoAfterTheFirstStepAndASecondApplyStartingASecondChain) {
  ready();
  plus("L", 4);
  panel->apply_button()->press();
  // No time has passed since the press, so the first step is sent by the press itself.
  EXPECT_EQ(sent.size(), 1u);
  // Undo also empties the queue of steps already applied but not yet sent. The second of waiting
  // that follows would have been enough for all three of them.
  panel->undo_button()->press();
  for (int i = 0; i < 8; ++i) step(0.125);
  EXPECT_EQ(what(), (Sent{"rank_up_skill L"})) << "one went, three never go";

  sent.clear();
  // The server has not answered, so the panel still counts with the five points of TREE. K gets
  // three steps, one sent at once and two left waiting.
  plus("K", 3);
  panel->apply_button()->press();  // rank K at 0
  plus("L", 2);
  panel->apply_button()->press();  // the rest of K dropped; L, L on a second chain
  EXPECT_EQ(what(), (Sent{"rank_up_skill K", "rank_up_skill L"}));
  // Two timers now run, one from each apply, but they share a single queue that holds one L. The
  // first to fire takes it and the other finds nothing, so the total is 3 and no step is sent
  // twice.
  step(0.26);
  EXPECT_EQ(sent.size(), 3u) << "both chains each took one step: the queue held one";
  for (int i = 0; i < 4; ++i) step(0.26);
  EXPECT_EQ(what(), (Sent{"rank_up_skill K", "rank_up_skill L", "rank_up_skill L"}));
}

TEST_F(SkillTreePanelTest, HotbarsBySelectionDropAndPlaceOnBar) {
  ready();
  // Each report holds the ids of the whole active bar, with an empty entry for a free slot.
  std::vector<std::vector<std::string>> reported;
  panel->hotbar_changed.connect(panel, [&](const std::vector<std::string>& ids, const std::vector<SkillTreeEntry>&) {
    reported.push_back(ids);
  });
  std::vector<std::string> selected;
  panel->skill_selected.connect(panel, [&](const std::string& id) { selected.push_back(id); });
  // Press K's cell: it is selected; click slot 3, then slot 5.
  panel->talent_tree()->skill_pressed.emit("K");
  EXPECT_EQ(selected, (Sent{"K"}));
  // The selection outlasts the first click, so the second click moves K. A skill stands on the bar
  // only once, and slot 3 is therefore cleared in the same save. Slot indexes start at 0: slot(2)
  // is the third.
  panel->hotbar_row()->slot(2)->press();
  panel->hotbar_row()->slot(4)->press();
  EXPECT_EQ(what(), (Sent{"hotbar_save 0 L _ K _ _ _ _ _", "hotbar_save 0 L _ _ _ K _ _ _"}));
  EXPECT_EQ(reported.back(), (Sent{"L", "", "", "", "K", "", "", ""}));
  // Deselect; a full slot clicked clears, an empty one sends nothing.
  panel->talent_tree()->skill_pressed.emit("K");
  EXPECT_EQ(selected.back(), "");
  sent.clear();
  panel->hotbar_row()->slot(4)->press();
  panel->hotbar_row()->slot(6)->press();
  EXPECT_EQ(what(), (Sent{"hotbar_save 0 L _ _ _ _ _ _ _"}));
  // A drop selects without skill_selected; a passive is refused everywhere.
  sent.clear();
  // A drag is recognised by its skill_id entry; the second drag below has none and is refused.
  engine::DragData drag;
  drag.data = engine::Dict::object();
  drag.data["skill_id"] = "K";
  HotbarSlot* third = panel->hotbar_row()->slot(2);
  ASSERT_TRUE(third->_can_drop_data({}, drag));
  third->_drop_data({}, drag);
  // Still the two emissions from the cell presses above; the drop added none.
  EXPECT_EQ(selected.size(), 2u);
  // L moves from the first slot to index 7, the last one. The next two calls send nothing: P is
  // passive and U has not been learned.
  panel->place_on_bar("L", 7);
  panel->place_on_bar("P", 1);
  panel->place_on_bar("U", 1);
  EXPECT_EQ(what(), (Sent{"hotbar_save 0 L _ K _ _ _ _ _", "hotbar_save 0 _ _ K _ _ _ _ L"}));
  engine::DragData other;
  other.data = engine::Dict::object();
  EXPECT_FALSE(third->_can_drop_data({}, other));
  // Bars switched by tab.
  sent.clear();
  panel->hotbar_row()->tab(1)->press();
  EXPECT_EQ(what(), (Sent{"hotbar_select 1"}));
  // The second bar is empty, and switching reports it as eight empty entries so that listeners
  // drop the old bar. An empty slot shows its own number, counted from 1.
  EXPECT_EQ(reported.back(), Sent(8));
  EXPECT_EQ(panel->hotbar_row()->slot(0)->get_text(), "1");
}

TEST_F(SkillTreePanelTest, ResetAsksFirstAndOnlyOneDialogIsOpen) {
  ready();
  // Leaves one pending point, which shows below that cancelling keeps it and confirming clears it.
  plus("U");
  panel->reset_button()->press();
  ASSERT_NE(panel->dialog(), nullptr);
  EXPECT_EQ(panel->dialog_title()->get_text(), "Reiniciar pontos");
  EXPECT_EQ(panel->dialog_confirm()->get_text(), "Reiniciar");
  panel->reset_button()->press();
  step(0.016);
  int dialogs = 0;
  // Counts the children themselves, since dialog() could only ever return one. A closed dialog may
  // remain a child until its deletion is carried out, so those queued for it are left out, and
  // matching the start of the name also finds a dialog with a suffix.
  for (engine::Node* n : panel->get_children())
    if (n->get_name().starts_with("ConfirmDialog") && !n->is_queued_for_deletion()) ++dialogs;
  EXPECT_EQ(dialogs, 1);
  panel->dialog_cancel()->press();
  EXPECT_EQ(panel->dialog(), nullptr);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(panel->model().has_pending()) << "cancel changes nothing";
  panel->reset_button()->press();
  // Only the confirmation sends the respec, and it drops the pending points along with it.
  panel->dialog_confirm()->press();
  EXPECT_EQ(what(), (Sent{"skill_respec"}));
  EXPECT_FALSE(panel->model().has_pending());
}

TEST_F(SkillTreePanelTest, ErrorsAreNoticedEscapedAndTabsNeedTwoSchools) {
  ready();
  panel->on_skill_error("U", "sem [b]pontos[/b]");
  ASSERT_EQ(notices.size(), 1u);
  // The error text comes from outside the panel, so its tags must not reach the notice as markup.
  EXPECT_EQ(notices[0].find("[b]"), std::string::npos) << notices[0];
  step(0.016);
  EXPECT_FALSE(panel->school_tabs()->is_visible()) << "one school, no tabs";
  EXPECT_EQ(panel->cell_by_id("nothing"), nullptr);
  // A subclass school makes two.
  panel->on_subclass_list(json(R"([{"id": "sub_x", "exclusiveSkills": ["B"]}])"), "");
  step(0.016);
  ASSERT_EQ(panel->school_buttons().size(), 2u);
  EXPECT_TRUE(panel->school_tabs()->is_visible());
  EXPECT_EQ(panel->school_buttons()[1]->get_text(), "sub_x  Nv 30");
  panel->school_buttons()[1]->press();
  EXPECT_EQ(panel->talent_tree()->school(), 1);
  ASSERT_NE(panel->cell_by_id("B"), nullptr);
  // The reason sent with B, "Requer X", is replaced by the one naming the subclass.
  EXPECT_EQ(panel->cell_by_id("B")->skill().blocked_reason, "Subclasse sub_x, nível 30");
  EXPECT_EQ(panel->cell_by_id("U"), nullptr) << "cells of the school shown only";
}

TEST_F(SkillTreePanelTest, TheSubclassPageChoosesOnceUntilTheAnswer) {
  ready();
  std::vector<std::string> chosen;
  panel->subclass_choose_requested.connect(panel, [&](const std::string& id) { chosen.push_back(id); });
  // The three entries differ on purpose: a can be chosen, b belongs to the second tier, and c has
  // neither a tier nor the available flag.
  panel->on_subclass_list(json(R"([{"id": "a", "name": "Alfa", "available": true},
      {"id": "b", "name": "Beta", "tier": 2, "available": true}, {"id": "c", "name": "Gama"}])"),
                          "");
  EXPECT_TRUE(panel->choose_button()->is_visible());
  panel->choose_button()->press();
  EXPECT_TRUE(panel->subclass_page()->is_visible());
  EXPECT_FALSE(panel->tree_page()->is_visible());
  // Opening the page asks for a fresh list, while the page is already built from the one at hand.
  EXPECT_EQ(what().back(), "request_subclass_list");
  std::vector<std::string> heads;
  for (engine::Label* l : panel->page_headings()) heads.push_back(l->get_text());
  EXPECT_EQ(heads, (Sent{"Escolha sua especialização", "Você poderá trocar depois pagando 1 ouro.",
                         "Subclasse (nível 30)", "Ascensão (nível 70)"}));
  auto picks = panel->pick_buttons();
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_FALSE(picks[0]->is_disabled());
  // Buttons follow the tiers on the page and not the order of the list: c stands in the first
  // tier, ahead of b.
  EXPECT_TRUE(picks[1]->is_disabled()) << "no available: not from the window";
  // A pick only opens the dialog; the signal goes out on confirming.
  picks[0]->press();
  ASSERT_NE(panel->dialog(), nullptr);
  EXPECT_EQ(panel->dialog_confirm()->get_text(), "Confirmar");
  panel->dialog_confirm()->press();
  EXPECT_EQ(chosen, (Sent{"a"}));
  // The buttons are fetched again after each change instead of reusing picks, so the checks look
  // at those now on the page.
  for (engine::Button* b : panel->pick_buttons()) EXPECT_TRUE(b->is_disabled()) << "busy";
  // A refusal frees the buttons but chooses nothing, so the same pick can be tried again.
  panel->on_choose_answer(false, "Longe da [cidade]", "a");
  EXPECT_FALSE(panel->pick_buttons()[0]->is_disabled()) << "the answer clears busy";
  // Success takes the name for the notice from the list, stores the id as the current subclass and
  // brings up the button for changing it.
  panel->on_choose_answer(true, "", "a");
  EXPECT_EQ(notices.back(), "Especialização escolhida: Alfa");
  EXPECT_EQ(panel->subclasses().current(), "a");
  EXPECT_TRUE(panel->change_button()->is_visible());
  EXPECT_EQ(panel->change_button()->get_text(), "Trocar subclasse (1 ouro)");
}

TEST_F(SkillTreePanelTest, ChangeAndLevelRules) {
  // Level 29 is one short of the 30 needed, and 4000 is the money in hand.
  make(false, 29, 4000);
  panel->on_subclass_list(json(R"([{"id": "a", "available": true}])"), "");
  EXPECT_FALSE(panel->choose_button()->is_visible()) << "level 29";
  // Opened directly, since the button that leads here is hidden. The page still opens, with the
  // level notice as its first heading.
  panel->open_subclass();
  EXPECT_EQ(panel->page_headings()[0]->get_text(), "Especialização: disponível no nível 30 (atual 29)");
  EXPECT_EQ(panel->pick_buttons().size(), 1u) << "the cards still show";
  // With a current subclass the change button takes over; the money falls 60 prata short of the
  // price, so it is disabled and its tooltip names the gap.
  panel->on_subclass_list(json(R"([{"id": "a"}])"), "a");
  EXPECT_TRUE(panel->change_button()->is_disabled());
  EXPECT_EQ(panel->change_button()->get_tooltip_text(), "Ouro insuficiente: faltam 60 prata.");
  EXPECT_EQ(panel->cost_label()->is_visible(), true);
}

TEST_F(SkillTreePanelTest, TouchTapFillsTheDetailPaneAndTheTabCyclesBars) {
  ready(true);
  EXPECT_EQ(panel->points_label()->get_text(), "Pts: 5");
  EXPECT_FALSE(panel->apply_button()->is_visible()) << "shown only while points are pending";
  panel->talent_tree()->skill_pressed.emit("U");
  EXPECT_TRUE(panel->detail_pane()->is_visible());
  EXPECT_EQ(panel->detail_name()->get_text(), "Nova");
  EXPECT_EQ(panel->detail_button()->get_text(), "+ Aprender");
  // On touch the pane's button stands in for the plus button: it adds a pending point, which makes
  // the apply button appear and the status read rank 1 of 3.
  panel->detail_button()->press();
  EXPECT_TRUE(panel->apply_button()->is_visible());
  EXPECT_EQ(panel->detail_status()->get_text(), "Rank 1/3 · Mana 0  Recarga 0.0s");
  // Only the active bar's tab shows; tapping it moves to the next bar.
  EXPECT_TRUE(panel->hotbar_row()->tab(0)->is_visible());
  EXPECT_FALSE(panel->hotbar_row()->tab(1)->is_visible());
  sent.clear();
  panel->hotbar_row()->tab(0)->press();
  EXPECT_EQ(what(), (Sent{"hotbar_select 1"}));
  EXPECT_TRUE(panel->hotbar_row()->tab(1)->is_visible());
  // From bar 1 to 2, and from 2 back to 0, as there are three bars.
  panel->hotbar_row()->tab(1)->press();
  panel->hotbar_row()->tab(2)->press();
  EXPECT_EQ(what().back(), "hotbar_select 0");
}

TEST_F(SkillTreePanelTest, AutoPlacementSavesTheSeenSkills) {
  // Called without ready(), because no skill may be marked as seen here. L already has its slot,
  // so K takes the first free one; U is unlearned and P passive, so neither is placed or recorded.
  make();
  panel->apply_tree(json(TREE));
  EXPECT_EQ(SettingsStore::get_string("ui", "hotbar_seen"), "ana:L,ana:K") << "learned active skills only";
  EXPECT_EQ(what(), (Sent{"hotbar_save 0 L K _ _ _ _ _ _"}));
  EXPECT_TRUE(notices.empty()) << "the user's first time";
  sent.clear();
  // This message again has only L on the bar. K is now in the seen list and is not placed a second
  // time, so a skill the user removes stays off.
  panel->apply_tree(json(TREE));
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace client
