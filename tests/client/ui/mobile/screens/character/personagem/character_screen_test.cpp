// The character screen by touch over a fake presenter: planning points on
// the counters, undoing, applying through the server's stepwise answers,
// the combat tab before and after a late sheet, and the two layouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/kit_fixture.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/character/personagem/character_screen.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client::test {
namespace {

using engine::Dict;

// Stands for the game's side of the link. The screen takes ownership of the FakeCharacter, so the
// counters live here, where the test can still read them.
struct Server {
  Dict stats = Dict::object();
  std::vector<Dict> applied;
  int sheet_requests = 0;
  int equipment = 0;
};

// Holds a reference to Server, so stats() returns what the test last wrote there. The name and the
// class come from character(), because stats_at leaves them out.
class FakeCharacter : public CharacterLink {
 public:
  explicit FakeCharacter(Server& s) : _s(s) {}
  void start() override {}
  Dict stats() const override { return _s.stats; }
  Dict character() const override { return Dict{{"name", "Lia"}, {"class", "archer"}, {"level", 4}}; }
  Dict equipped() const override { return Dict::object(); }
  // Notes the request without touching the stats. The screen goes on waiting until the test calls
  // push.
  void apply(const Dict& pending) override { _s.applied.push_back(pending); }
  void request_combat_sheet() override { ++_s.sheet_requests; }
  void open_equipment() override { ++_s.equipment; }

 private:
  Server& _s;
};

// Adds the vitals and the attack cooldown that the compact line and the derived cells show. It has
// no defence or critical values, so those cells have to get theirs from the combat sheet.
Dict stats_at(int each, int free_points) {
  Dict s = Dict::object();
  for (const char* k : {"str", "agi", "dex", "int", "luk", "vit"}) s[k] = each;
  s["stat_points"] = free_points;
  s["level"] = 4;
  s["current_hp"] = 100;
  s["max_hp"] = 100;
  s["current_mp"] = 50;
  s["max_mp"] = 50;
  s["attackCooldownMs"] = 534;
  return s;
}

// Finds a button of the action bar by its exact text and returns null when there is none. Buttons
// queued for deletion still hang in the tree until they are freed, so they are skipped; otherwise
// a button the bar has already dropped could be found and tapped.
engine::Button* action_button(const CharacterScreen& s, const char* text) {
  for (engine::Node* n : s.action_buttons().get_children())
    if (auto* b = dynamic_cast<engine::Button*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text)
      return b;
  return nullptr;
}

class CharacterScreenTest : public KitTest {
 protected:
  // Set server.stats before calling this, since the screen takes its first values from the link.
  // The root gets its size first because the layout depends on the width, and the frames let it
  // settle before taps are aimed at button centres. The root owns the screen; the pointer kept
  // here is a plain observer.
  CharacterScreen* open(float width = 844, float height = 390) {
    root->set_size({width, height});
    auto s = std::make_unique<CharacterScreen>(std::make_unique<FakeCharacter>(server));
    s->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    screen = root->add_child(std::move(s));
    frames(20);
    return screen;
  }
  void plus(const char* key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // The button's centre is looked up again for each tap, and a frame passes in between, so a
      // layout change after one tap cannot send the next one astray.
      tap(centre(screen->counter(key)->plus_button()));
      frames(1);
    }
  }
  void press(const char* name) {
    // Frames run first because the bar may just have appeared or changed its buttons, which need a
    // layout before their centres mean anything.
    frames(2);
    engine::Button* b = action_button(*screen, name);
    // A fatal assertion in a helper leaves the helper, not the test that called it, so the test's
    // later checks still run after a missing button.
    ASSERT_NE(b, nullptr) << name;
    tap(centre(*b));
    frames(1);
  }
  void push(const char* changes) {
    const Dict c = *engine::parse_json(changes);
    // Changes add up in server.stats, so each push delivers a full set of stats in which earlier
    // pushes still count.
    for (const auto& [k, v] : c.items()) server.stats[k] = v;
    screen->on_stats(server.stats);
    frames(1);
  }

  Server server;
  CharacterScreen* screen = nullptr;
};

// Follows one plan from the first tap to the last answer and checks that the labels, the counters,
// the bar and the timer agree with the draft at each stage.
TEST_F(CharacterScreenTest, PlanUndoPlanAgainAndApplyThroughTheStepwiseAnswers) {
  server.stats = stats_at(10, 5);
  open();
  // The sheet is requested when the screen opens, before the combat tab is touched.
  EXPECT_EQ(server.sheet_requests, 1);
  EXPECT_EQ(screen->title_label().get_text(), "PERSONAGEM");
  EXPECT_EQ(screen->name_label()->get_text(), "Lia");
  EXPECT_EQ(screen->sub_label()->get_text(), "Arqueiro · Nv 4");
  EXPECT_EQ(screen->badge_label()->get_text(), "5 pontos livres");
  EXPECT_FALSE(screen->action_bar().is_visible());
  plus("str", 2);
  EXPECT_EQ(screen->badge_label()->get_text(), "1 ponto livre");
  EXPECT_TRUE(screen->action_bar().is_visible());
  EXPECT_EQ(screen->action_text().get_text(), "Gastar 2 pontos · restam 1");
  // Two points from 10 cost 4 of the 5. The one left cannot pay the next price of 2, so the
  // counter is bounded at the planned value.
  EXPECT_EQ(screen->counter("str")->max_value(), 12);
  EXPECT_EQ(screen->cost_label("str")->get_text(), "+2 pendente · Sem pontos livres");
  EXPECT_EQ(screen->effect_label("str")->get_text(), "+18 de dano físico");
  press("Desfazer");
  EXPECT_FALSE(screen->action_bar().is_visible());
  // Undo returns the counter to the server's 10, and the same plan can then be made again from
  // there.
  EXPECT_EQ(screen->counter("str")->value(), 10);
  plus("str", 2);
  press("Aplicar");
  press("Aplicar");  // locked: the draft goes once
  ASSERT_EQ(server.applied.size(), 1u);
  EXPECT_EQ(server.applied[0], *engine::parse_json(R"({"str":2})"));
  EXPECT_TRUE(screen->counter("str")->disabled());
  EXPECT_EQ(screen->action_text().get_text(), "Aplicando 2 pontos…");
  EXPECT_TRUE(screen->apply_timer_running());
  push(R"({"str":11,"stat_points":3})");
  EXPECT_TRUE(screen->draft().applying());
  EXPECT_EQ(screen->action_text().get_text(), "Aplicando 1 ponto…");
  // The level-up raises the free points from 3 to 8 while strength stays at 11. The apply must go
  // on, because it is the attribute that proves it complete.
  push(R"({"level":5,"stat_points":8})");
  EXPECT_TRUE(screen->draft().applying());
  push(R"({"str":12,"stat_points":6})");
  EXPECT_FALSE(screen->draft().applying());
  EXPECT_FALSE(screen->apply_timer_running());
  EXPECT_FALSE(screen->action_bar().is_visible());
  EXPECT_FALSE(screen->counter("str")->disabled());
  // The level in the link's character record is still 4, so this 5 shows that the level in the
  // stats wins.
  EXPECT_EQ(screen->sub_label()->get_text(), "Arqueiro · Nv 5");
  EXPECT_EQ(screen->badge_label()->get_text(), "6 pontos livres");
}

TEST_F(CharacterScreenTest, TheApplyTimesOutWithANoticeAndNoResend) {
  server.stats = stats_at(10, 5);
  open();
  plus("agi");
  press("Aplicar");
  // Six seconds at 60 frames each, plus five frames to be past the limit.
  frames(6 * 60 + 5);
  EXPECT_FALSE(screen->draft().applying());
  EXPECT_TRUE(screen->action_bar().is_visible());
  EXPECT_EQ(screen->action_text().get_text(), "Não deu para confirmar. Confira seus atributos.");
  // The notice keeps the bar on screen but takes its buttons away, so the same draft cannot be
  // sent a second time from there.
  EXPECT_EQ(action_button(*screen, "Aplicar"), nullptr);
  // The answer comes after the screen gave up. The stats are taken, nothing is sent again and the
  // apply does not start anew.
  push(R"({"agi":11,"stat_points":4})");
  EXPECT_EQ(server.applied.size(), 1u);
  EXPECT_FALSE(screen->draft().applying());
  // No free points: no badge.
  push(R"({"stat_points":0})");
  EXPECT_FALSE(screen->badge()->is_visible());
  // With nothing to spend, the upper bound falls back to the attribute's own value.
  EXPECT_EQ(screen->counter("vit")->max_value(), 10);
}

// The combat tab waits for a sheet the screen has already requested. It moves from loading to
// error after the wait, back to loading on a retry, and to the list once a sheet arrives.
TEST_F(CharacterScreenTest, CombatTabLoadsFailsRetriesAndTakesTheLateSheet) {
  server.stats = stats_at(10, 0);
  open();
  tap(centre(*screen->tabs()->buttons()[1]));
  frames(2);
  EXPECT_FALSE(screen->attr_grid()->is_visible());
  EXPECT_TRUE(screen->combat_list()->is_visible());
  EXPECT_TRUE(screen->combat_state()->is_visible());
  EXPECT_EQ(screen->combat_state()->kind(), MState::Kind::LOADING);
  EXPECT_EQ(server.sheet_requests, 1);  // the one of the start
  frames(6 * 60 + 5);
  EXPECT_EQ(screen->combat_state()->kind(), MState::Kind::ERROR);
  EXPECT_EQ(screen->combat_state()->title_label().get_text(), "Não deu para abrir a ficha");
  EXPECT_EQ(screen->combat_state()->message_label().get_text(), "O servidor não respondeu.");
  EXPECT_EQ(screen->combat_state()->action_button().get_text(), "Tentar de novo");
  tap(centre(screen->combat_state()->action_button()));
  frames(2);
  EXPECT_EQ(screen->combat_state()->kind(), MState::Kind::LOADING);
  // The retry sends a new request; showing the tab did not, as the count above it proves.
  EXPECT_EQ(server.sheet_requests, 2);
  screen->set_combat_sheet(*engine::parse_json(R"({"offense":{"avgAutoAttack":31,"minAutoAttack":26,
      "maxAutoAttack":36,"attacksPerSec":1.87,"critChancePct":6.4},"defense":{"physDef":3,"magicDef":12,"flee":14}})"));
  frames(2);
  EXPECT_FALSE(screen->combat_state()->is_visible());
  std::vector<std::string> values;
  // Rows queued for deletion are passed over, because a refilled list can still hold its old ones
  // and they would appear among the values.
  for (MRow* r : screen->combat_list()->find_children_of<MRow>())
    if (!r->is_queued_for_deletion())
      values.push_back(dynamic_cast<engine::Label*>(r->find_child("Value", true))->get_text());
  // Damage reads as the average with its range behind it, and both defences share one row.
  EXPECT_EQ(values, (std::vector<std::string>{"31  (26\u201336)", "1,87", "6,4%", "3 / 12", "14"}));
  // The defences and the critical chance come from the sheet, while the 534 ms come from the
  // stats, so the cells draw on both sources at once.
  EXPECT_EQ(screen->derived_values()[0]->get_text(), "3");
  EXPECT_EQ(screen->derived_values()[2]->get_text(), "6,4%");
  EXPECT_EQ(screen->derived_values()[3]->get_text(), "534 ms");
  // No error comes after the sheet.
  frames(7 * 60);
  EXPECT_FALSE(screen->combat_state()->is_visible());
}

TEST_F(CharacterScreenTest, ASheetBeforeTheTabShowsAtOnceAndLayoutsFollowTheWidth) {
  server.stats = stats_at(10, 0);
  open();
  // This sheet carries its numbers at the top level, without an offense part, and must be accepted
  // all the same.
  screen->set_combat_sheet(*engine::parse_json(R"({"avgAutoAttack":5,"minAutoAttack":4,"maxAutoAttack":6})"));
  screen->show_tab(1);
  frames(2);
  // The sheet came first, so the tab goes straight to the list without a loading state.
  EXPECT_FALSE(screen->combat_state()->is_visible());
  screen->show_tab(0);
  struct Case {
    float width;
    bool wide, compact;
    int columns;
  };
  // One open screen is resized from case to case, so this covers switching the layout as well as
  // choosing it. At 600 the left card gives way to the compact line while two columns remain; at
  // 500 the grid drops to one.
  for (const Case c : {Case{844, true, false, 2}, Case{600, false, true, 2}, Case{500, false, true, 1}}) {
    SCOPED_TRACE(c.width);
    root->set_size({c.width, 390});
    frames(2);
    EXPECT_EQ(screen->wide(), c.wide);
    EXPECT_EQ(screen->left_card()->is_visible(), c.wide);
    EXPECT_EQ(screen->compact_label()->is_visible(), c.compact);
    EXPECT_EQ(screen->attr_grid()->get_columns(), c.columns);
  }
  EXPECT_EQ(screen->compact_label()->get_text(), "HP 100/100  ·  MP 50/50  ·  ataque a cada 534 ms");
  // The equipment button sits in the left card, which is hidden at the last width of 500. The root
  // is widened again so that the tap has a visible target.
  root->set_size({844, 390});
  frames(2);
  auto* equip = dynamic_cast<engine::Button*>(screen->left_card()->find_child("Equipment", true));
  ASSERT_NE(equip, nullptr);
  tap(centre(*equip));
  EXPECT_EQ(server.equipment, 1);
}

}  // namespace
}  // namespace client::test
