/*
 * Opens an AttributeWindow in a test scene tree and drives it through its buttons' signals and the
 * hub, auth and net objects of the base test. Control goes from an emitted signal into the window,
 * and the checks read back its labels, its geometry and the messages collected in net.sent. Layout
 * and deferred deletion need tree steps, so many checks come after tree.step. Several tests close
 * and open the window, or replace it, because new hub or auth data is written without a signal.
 */
#include "client/windows/character/attribute_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/portrait_util.h"
#include "client/ui_kit/window_fit.h"
#include "client/session/auth_manager.h"
#include "client/windows/character/combat_sheet_view.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

class AttributeWindowView : public test::WindowTest {
 protected:
  // The clock is set to zero, and the screenshots of these tests belong to the references folder
  // named here.
  AttributeWindowView()
      : WindowTest({.clock_usec = 0, .references = "tests/client/windows/character/references/"}) {}
  AttributeWindow* w = nullptr;

  // The stats go into the hub before the window exists. No stats_changed is emitted here, so the
  // first values shown come from what the hub already holds when the window is made and opened.
  void SetUp() override {
    WindowTest::SetUp();
    hub->stats = Dict{{"name", "Ana"}, {"class", "warrior"}, {"level", 7}, {"stat_points", 6}, {"str", 9}, {"agi", 5},
                      {"dex", 4}, {"int", 3}, {"luk", 2}, {"vit", 8}, {"current_hp", 80}, {"max_hp", 120},
                      {"current_mp", 20}, {"max_mp", 40}, {"experience", 30}, {"max_xp", 100},
                      {"attackCooldownMs", 585}, {"healPower", 0}};
    w = tree.get_root()->add_child(std::make_unique<AttributeWindow>());
    w->open();
    tree.step(0.016);
  }
  // Flattens each sent message to "type:stat", so a whole exchange compares as one list. A message
  // without a stat keeps the bare colon, as in "combat_stats_request:".
  std::vector<std::string> sent_types() const {
    std::vector<std::string> out;
    for (const Dict& m : net.sent) out.push_back(engine::get_str(m, "type") + ":" + engine::get_str(m, "stat"));
    return out;
  }
  // Hides the base shot to let time pass first: 40 steps of 1/30 s are about 1.3 s.
  void shot(const char* name) {
    for (int i = 0; i < 40; ++i) tree.step(1.0 / 30);  // past the opening fade
    WindowTest::shot(name);
  }
};

// Plus presses stay local as pending points. Only Apply turns them into signals and messages.
TEST_F(AttributeWindowView, PendingPointsGoOutInEntryOrderOnApply) {
  EXPECT_EQ(w->points_label()->get_text(), "Pontos: 6");
  EXPECT_TRUE(w->apply_button()->is_disabled());
  // Nothing is pending yet, so there is nothing to take back and nothing to apply.
  EXPECT_TRUE(w->minus_button(0)->is_disabled());
  std::vector<std::string> emitted;
  // The lambda holds a reference to the local vector, so the vector has to be declared before the
  // connection and outlive each emission in this test.
  w->allocate_requested.connect(w, [&emitted](const std::string& k) { emitted.push_back(k); });
  w->plus_button(0)->pressed.emit();
  w->plus_button(0)->pressed.emit();
  // Row 5 is vit and row 0 is str, as the keys expected after Apply show.
  w->plus_button(5)->pressed.emit();
  // The label shows the sum and the pending part: 9 from the hub plus 2 presses gives "11 (+2)".
  EXPECT_EQ(w->value_label(0)->get_text(), "11 (+2)");
  EXPECT_EQ(w->points_label()->get_text(), "Pontos: 2");
  EXPECT_FALSE(w->apply_button()->is_disabled());
  shot("attribute_window_1280x720.png");
  w->apply_button()->pressed.emit();
  // One emission goes out per point, not per attribute with an amount, so two presses on str give
  // "str" twice before "vit".
  EXPECT_EQ(emitted, (std::vector<std::string>{"str", "str", "vit"}));
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"allocate_stat:str", "allocate_stat:str", "allocate_stat:vit"}));
  EXPECT_TRUE(w->apply_button()->is_disabled());
  // The server's next record replaces the values.
  hub->stats_changed.emit(Dict{{"stat_points", 2}, {"str", 11}});
  // 11 also equals the old 9 + 2, so it is the missing "(+2)" that shows the pending points are
  // gone and not added a second time.
  EXPECT_EQ(w->value_label(0)->get_text(), "11");
}

// The second press sends a second request although the first is still unanswered. Until an answer
// comes the sheet holds a single waiting line.
TEST_F(AttributeWindowView, TheCombatTabAsksEachTimeAndFillsFromTheAnswer) {
  w->combat_tab()->pressed.emit();
  w->combat_tab()->pressed.emit();
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"combat_stats_request:", "combat_stats_request:"}));
  EXPECT_EQ(w->sheet()->lines(), std::vector<std::string>{"Aguardando o servidor…"});
  net.combat_stats_received.emit(Dict{{"avgAutoAttack", 20}, {"attacksPerSec", 1.5}, {"hit", 12},
                                      {"resist", Dict{{"fire", 12.6}, {"ice", -5}}},
                                      {"effects", Dict::array({Dict{{"name", "Fúria"}, {"summary", "+10% dano"},
                                                                    {"remainingMs", 1999}}})}});
  tree.step(0.016);
  const auto lines = w->sheet()->lines();
  // The rate is 20 damage × 1.5 attacks a second = 30. The fire resistance of 12.6 is rounded, not
  // cut, and reads +13%.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Dano por segundo: 30"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Fogo +13%"), lines.end());
  shot("attribute_window_combat.png");
}

// Compares three states of one window: the attribute page, the short waiting sheet and the filled
// sheet. The AutoScroll node tells whether the content had to be made scrollable.
TEST_F(AttributeWindowView, APageFitsA720pxScreenAndTheSheetScrollsInAWindowAsTallAsItAllows) {
  const auto inside = [this](const engine::Control& c) {
    return w->get_global_rect().encloses(c.get_global_rect());
  };
  tree.step(0.016);
  EXPECT_EQ(w->find_child("AutoScroll", true), nullptr);
  EXPECT_TRUE(inside(*w->apply_button())) << "\"Aplicar\" in sight without scrolling";
  EXPECT_TRUE(inside(*w->summary_label()));
  const float tallest = WindowFit::window_max({1280, 720}).y;
  w->combat_tab()->pressed.emit();
  EXPECT_LT(w->get_size().y, tallest) << "the waiting sheet is short";
  // No tree step lies between this answer and the checks, so the scroll node and the new height
  // must be there as soon as the signal returns.
  net.combat_stats_received.emit(Dict{{"avgAutoAttack", 20}, {"hit", 12}});
  EXPECT_NE(w->find_child("AutoScroll", true), nullptr) << "the filled sheet outgrows the screen";
  EXPECT_FLOAT_EQ(w->get_size().y, tallest) << "and takes what the screen allows";
  // Going back must undo the scrolled layout. The step lets the page be laid out before its button
  // is measured.
  w->show_tab(AttributeModel::Tab::ATTRIBUTES);
  tree.step(0.016);
  EXPECT_TRUE(inside(*w->apply_button())) << "the page again whole";
}

// Each case needs a new window, since the hub's stats are changed in place with no signal to tell
// an open one.
TEST_F(AttributeWindowView, LargeExperienceTotalsReadWholeInsideTheWindow) {
  const struct {
    int xp, max;
    const char* text;
  } cases[] = {{1250, 5000, "1250/5000"}, {123456, 987654, "123456/987654"}, {30, 100, "30/100"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    hub->stats["experience"] = c.xp;
    hub->stats["max_xp"] = c.max;
    // queue_free only marks the window. The next step deletes it, so that the new one does not
    // share the tree with it, and w must not be used until it is assigned again.
    w->queue_free();
    tree.step(0.016);
    w = tree.get_root()->add_child(std::make_unique<AttributeWindow>());
    w->open();
    for (int i = 0; i < 5; ++i) tree.step(0.016);
    auto* row = w->find_child("XPRow", true);
    ASSERT_NE(row, nullptr);
    // The total is the third child of the row. The cast gives null if another kind of node takes
    // that place, and the assertion then ends the test before the pointer is used.
    auto* text = dynamic_cast<engine::Label*>(row->get_child(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), c.text);
    // get_text returns the full string even when it is drawn clipped, so the visible lines are
    // compared too: one line holding the whole total.
    EXPECT_EQ(text->get_visible_lines(), std::vector<std::string>{c.text}) << "the total is cut";
    EXPECT_TRUE(w->get_global_rect().encloses(text->get_global_rect()));
  }
}

// The record is set while the window is open and no signal follows, so the portrait can only
// appear through the next opening.
TEST_F(AttributeWindowView, EveryOpeningMakesThePortraitOfTheHeroAsItIsDressed) {
  EXPECT_EQ(w->portrait(), nullptr) << "no hero, no portrait";
  auth->current_character_record() = Dict{{"name", "Ana"}, {"race", "Human"}, {"class", "warrior"}, {"sex", "female"}};
  w->_close();
  w->open();
  LPCCharacter* first = w->portrait();
  ASSERT_NE(first, nullptr);
  // The head's centre in the middle of the 80 px clip, twice the frame.
  EXPECT_EQ(first->get_position(), PortraitUtil::placement({80, 80}));
  EXPECT_FLOAT_EQ(first->get_scale().x, PortraitUtil::SCALE);
  w->_close();
  w->open();
  ASSERT_NE(w->portrait(), nullptr);
  // Only the addresses are compared. The first portrait must not be dereferenced here, as the
  // second opening has already replaced it.
  EXPECT_NE(w->portrait(), first) << "made again on the second opening";
  // Deferred deletion needs this step. Without it the old portrait could still be counted beside
  // the new one.
  tree.step(0.016);
  EXPECT_EQ(w->portrait()->get_parent()->get_child_count(), 1) << "the old portrait is freed";
}

}  // namespace
}  // namespace client
