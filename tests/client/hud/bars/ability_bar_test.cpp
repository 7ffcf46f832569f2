/*
 * Runs the real AbilityBar in a scene tree and drives it with input events, frames and a fake
 * clock. A click passes from the input router to a slot, which checks entry, cooldown and
 * availability; the use then goes to the installed SkillSlotUser, or to the HUD's ability_used
 * signal when there is none. Cooldowns live in SkillUseRule under the skill's id, so slots only
 * display them. Presses and fades advance with tree.step, while cooldowns advance with fake_clock,
 * so a test has to move the right one.
 */
#include "client/hud/bars/ability_bar.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/faces/skill_slot_user.h"
#include "client/faces/skill_tree_face.h"
#include "client/game/skill_use_rule.h"
#include "engine/core/services.h"
#include "engine/ui/gui.h"
#include "fake_skill_icons.h"
#include "client/hud/item_widgets_fixture.h"
#include "support/world_node_placeholders.h"

namespace client {
namespace {

// Takes the uses that would otherwise be announced by the HUD. It installs itself in its
// constructor, so adding the node is enough to switch the route, and a test that wants the HUD
// route must click before adding it.
class WorldStandin : public engine::Node, public SkillSlotUser {
 public:
  // Installed as the world scene installs itself.
  WorldStandin() : engine::Node(NODE_NAME) { engine::services::install<SkillSlotUser>(this); }
  void use_skill_slot(int position) override { used.push_back(position); }
  std::vector<int> used;
};

AbilityData entry(const std::string& id, int mana = 0, double cooldown = 1.0) {
  AbilityData a;
  a.id = id;
  a.display_name = id;
  a.mana_cost = mana;
  a.cooldown = cooldown;
  return a;
}

// Shared setup with one bar in a 1280 x 720 window. The pointers refer to nodes and services
// handed to the tree, so tests don't delete them; announced collects the positions that reach the
// HUD signal.
class AbilityBarTest : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    // The HUD service and the viewport size come before the bar, so that the bar finds both when
    // it is built and first laid out by frames().
    hud = engine::services::add(tree, std::make_unique<HUDManager>());
    hud->ability_used.connect([this](int p) { announced.push_back(p); });
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    bar = tree.get_root()->add_child<AbilityBar>();
    frames();
  }
  void key(int code) {
    engine::InputEvent e = engine::InputEvent::key(code, true);
    engine::input_router().dispatch(tree, e);
  }
  engine::Vector2 centre(int position) { return bar->slot(position)->get_global_rect().center(); }
  // Holds the left button on a slot for `seconds` of frame time.
  void hold(int position, double seconds) {
    const engine::Vector2 p = centre(position);
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, p.x, p.y);
    engine::input_router().dispatch(tree, down);
    // Steps of 1 ms let a hold end close to the long-press limit. The 1e-9 absorbs the error that
    // builds up in t, which could otherwise add one more step, and std::min shortens the last step
    // to the time left.
    for (double t = 0; t + 1e-9 < seconds; t += 0.001) tree.step(std::min(0.001, seconds - t));
    auto up = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, p.x, p.y);
    engine::input_router().dispatch(tree, up);
  }
  HUDManager* hud = nullptr;
  AbilityBar* bar = nullptr;
  std::vector<int> announced;
};

TEST_F(AbilityBarTest, BuildsEightSlotsFittedAtTheBottomCentre) {
  for (int p = 0; p < AbilityBarModel::SLOTS; ++p) {
    SCOPED_TRACE(p);
    ASSERT_NE(bar->slot(p), nullptr);
    EXPECT_EQ(bar->slot(p)->slot_index(), p);
    EXPECT_EQ(bar->slot(p)->key_label_text(), std::to_string(p + 1));
  }
  EXPECT_EQ(bar->slot(8), nullptr);
  EXPECT_EQ(bar->slot(-1), nullptr);
  const engine::Rect2 r = bar->get_global_rect();
  EXPECT_NEAR(r.center().x, 640, 1);
  // The bar ends 26 px above the bottom edge, at 694, the same margin the model uses for touch
  // placement.
  EXPECT_NEAR(r.end().y, 720 - 26, 1);
  // Outside positions are ignored, not written past the slots.
  bar->set_ability(8, entry("x"));
  bar->set_ability(-1, entry("x"));
  for (AbilitySlot* s : bar->_get_slots()) EXPECT_FALSE(s->ability());
}

TEST_F(AbilityBarTest, UseRoadsByClickAndTheKeysPress) {
  bar->set_ability(0, entry("ready"));
  bar->set_ability(2, entry("cooling"));
  bar->set_ability(3, entry("greyed"));
  // A cooldown is kept for a skill and not for a slot, so the entry must be set before this call.
  bar->slot(2)->start_cooldown(8);
  bar->slot(3)->set_available(false);
  struct Case {
    const char* name;
    int position;
    bool used;
  };
  // One case for each gate a click has to pass, with one slot that passes them all. Both loops
  // below use the same table, so the two routes must refuse the same slots.
  const Case cases[] = {
      {"ready", 0, true}, {"empty", 1, false}, {"cooling", 2, false}, {"unavailable", 3, false}};
  // Without a world scene a click is announced through the HUD hub.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    announced.clear();
    press_at(centre(c.position));
    EXPECT_EQ(announced, c.used ? std::vector<int>{c.position} : std::vector<int>{});
  }
  // With one, the click reaches it with the position and nothing is announced.
  auto* world = tree.get_root()->add_child<WorldStandin>();
  announced.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world->used.clear();
    press_at(centre(c.position));
    EXPECT_EQ(world->used, c.used ? std::vector<int>{c.position} : std::vector<int>{});
  }
  EXPECT_TRUE(announced.empty());
  // The keys are the world's: the bar hears none, it only shows a press.
  key('1');
  EXPECT_EQ(bar->selected(), -1);
  // Slot 2 is still cooling, yet the press is shown: selection is only a display and doesn't ask
  // whether the skill can be used. Selecting another slot clears the previous one.
  bar->show_press(2);
  EXPECT_EQ(bar->selected(), 2);
  EXPECT_TRUE(bar->slot(2)->selected());
  bar->show_press(0);
  EXPECT_EQ(bar->selected(), 0);
  EXPECT_FALSE(bar->slot(2)->selected());
  bar->show_press(8);
  EXPECT_EQ(bar->selected(), 0) << "outside the bar: ignored";
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(world->used.empty()) << "showing a press uses nothing";
}

TEST_F(AbilityBarTest, LongPressShowsTheTipAndKeepsTheUse) {
  bar->set_ability(4, entry("fire_bolt", 20, 2.5));
  struct Case {
    double held;
    bool used, tip;
  };
  // The two holds lie on either side of the 450 ms limit, and a press ends in a use or in a tip,
  // not both.
  const Case cases[] = {{0.449, true, false}, {0.46, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    announced.clear();
    const engine::Vector2 p = centre(4);
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, p.x, p.y);
    engine::input_router().dispatch(tree, down);
    for (double t = 0; t + 1e-9 < c.held; t += 0.001) tree.step(std::min(0.001, c.held - t));
    // The tip has to be read while the button is down, because the release hides it. That is why
    // this test spells out the press instead of calling hold().
    const bool tip_seen = bar->slot(4)->tip_shown();
    auto up = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, p.x, p.y);
    engine::input_router().dispatch(tree, up);
    EXPECT_EQ(tip_seen, c.tip);
    EXPECT_FALSE(bar->slot(4)->tip_shown());  // hidden on release
    EXPECT_EQ(announced, c.used ? std::vector<int>{4} : std::vector<int>{});
  }
  EXPECT_EQ(bar->slot(4)->tip_text(), "fire_bolt · Mana 20 · 2.5s");
  // A long press on an empty slot shows nothing.
  hold(5, 0.6);
  EXPECT_FALSE(bar->slot(5)->tip_shown());
}

TEST_F(AbilityBarTest, SlotsTakeIconAndFrameFromTheSkillIconService) {
  // Declared before the scoped service so that it is destroyed after it; the service must not
  // outlive the object it points to.
  test::FakeSkillIcons icons;
  engine::services::Scoped<SkillIconSource> serve(&icons);
  struct Case {
    const char* id;
    double cooldown_s;
    const char* kind;
  };
  // Two roads lead to the "ultimate" frame: the id, as for meteor_ultimate with only 5 s of
  // cooldown, or a cooldown of at least 60 s. 59.9 falls just short and gives "active".
  const Case cases[] = {{"meteor_ultimate", 5, "ultimate"}, {"slow", 60, "ultimate"}, {"quick", 59.9, "active"}};
  int position = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Emptied for each case, since the check below compares the whole map and a frame left from
    // the last slot would fail it.
    icons.frames.clear();
    bar->set_ability(position, entry(c.id, 0, c.cooldown_s));
    AbilitySlot* slot = bar->slot(position++);
    slot->update_draw_list();
    EXPECT_EQ(icons.frames, (std::map<std::string, int>{{c.kind, 1}})) << "one frame of the skill's kind";
    EXPECT_EQ(icons.made.count(c.id), 1u) << "the icon came from the service";
  }
}

TEST_F(AbilityBarTest, SlotsShowTheRulesCooldownOfTheirSkillAndManaFollowsTheHub) {
  AbilityData a = entry("a", 20);
  a.key = "S2";  // the entry's own key replaces the slot's
  bar->set_ability(1, a);
  AbilitySlot* s = bar->slot(1);
  SkillUseRule& rule = SkillUseRule::of(&tree);
  // The slot passes the start on to the rule under the id "a", so the rule can be asked for the
  // time directly.
  s->start_cooldown(1.0);
  EXPECT_NEAR(rule.cooldown("a").remaining, 1.0, 1e-6) << "the slot keeps no cooldown of its own";
  // Whether a frame asks the slot to draw again (its sweep runs).
  const auto redrawn = [&](AbilitySlot* slot) {
    // Drawing first settles any redraw already waiting; a redraw queued after the next frame was
    // therefore asked for by that frame.
    slot->update_draw_list();
    frames(1);
    return slot->is_redraw_queued();
  };
  fake_clock.advance_msec(500);
  EXPECT_NEAR(s->cooldown_remaining(), 0.5, 1e-6);
  EXPECT_EQ(AbilityBarModel::cooldown_label(s->cooldown()), "0.5") << "the sweep runs on the clock";
  EXPECT_TRUE(redrawn(s));
  // 500 + 520 ms is 20 ms past the one-second cooldown. The frame after the end must still redraw,
  // or the last bit of the sweep would stay on screen.
  fake_clock.advance_msec(520);
  EXPECT_FALSE(s->cooldown().running());
  EXPECT_TRUE(redrawn(s)) << "once more, to clear the sweep";
  EXPECT_FALSE(redrawn(s)) << "then a still slot costs nothing";
  // A start by the rule itself shows on the slot of that skill; moved to
  // another slot, the skill keeps cooling there.
  rule.start("a", 5);
  EXPECT_TRUE(redrawn(s));
  bar->set_ability(1, entry("b"));
  bar->set_ability(6, a);
  EXPECT_FALSE(bar->slot(1)->cooldown().running());
  // The result is ignored on purpose: the first frame after the swap may still clear the old
  // skill's sweep, and only the second shows that the slot is at rest.
  redrawn(s);
  EXPECT_FALSE(redrawn(s)) << "the new skill is not cooling";
  EXPECT_NEAR(bar->slot(6)->cooldown_remaining(), 5.0, 1e-6);
  EXPECT_TRUE(redrawn(bar->slot(6)));
  rule.end("a");
  EXPECT_FALSE(bar->slot(6)->cooldown().running());
  // Slot 6 gives the skill back to slot 1 and stays empty, which the disabled style check further
  // down relies on.
  bar->set_ability(6, std::nullopt);
  bar->set_ability(1, a);
  s->start_cooldown(0);  // a cooldown of 0 shows nothing
  EXPECT_FALSE(s->cooldown().running());
  bar->slot(7)->start_cooldown(3);
  EXPECT_FALSE(bar->slot(7)->cooldown().running()) << "an empty slot has no skill to cool";

  // The cost is 20, so 15 is too little and exactly 20 is enough. The slot picks up the hub's
  // value without its entry being set again.
  hud->current_mana = 15;
  EXPECT_TRUE(s->short_of_mana());
  hud->current_mana = 20;
  EXPECT_FALSE(s->short_of_mana());
  EXPECT_EQ(s->style_variation(), "SlotPanel");
  EXPECT_EQ(bar->slot(6)->style_variation(), "SlotPanelDisabled");
  bar->set_ability(1, std::nullopt);
  EXPECT_EQ(s->key_label_text(), "S2");  // an emptied slot keeps its last key text
  EXPECT_FLOAT_EQ(s->get_modulate().a, AbilityBarModel::EMPTY_SLOT_OPACITY);
}

TEST_F(AbilityBarTest, ANarrowWindowScalesTheBarDown) {
  engine::Gui::of(tree).set_viewport_size({300, 540});
  frames();
  bar->_fit_to_viewport();
  // With a side of 52 and a gap of 8 the bar is 8 * 52 + 7 * 8 = 472 px wide. A 300 px window less
  // the 24 px margin leaves 276, a scale of about 0.585.
  EXPECT_NEAR(bar->get_scale().x, AbilityBarModel::fit_scale(300, 52, 8), 1e-5);
  EXPECT_LT(bar->get_scale().x, 1.0f);
  EXPECT_GE(bar->get_global_rect().position.x, 0);
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// Records what is dropped on the bar. As with the world, constructing it installs the service, so
// the drop test can check the refusal first and add the window afterwards.
class SkillTreeWindow : public engine::Node, public SkillTreeFace {
 public:
  // Installed as the world scene installs the real one.
  SkillTreeWindow() : engine::Node("SkillTreePanel") {
    add_to_group(GROUP);
    engine::services::install<SkillTreeFace>(this);
  }
  void place_on_bar(const std::string& id, int column) override { placed.emplace_back(id, column); }
  std::vector<std::pair<std::string, int>> placed;
};

TEST_F(AbilityBarTest, TouchControlsSqueezeTheBarAndAHalfSecondCheckPutsItBack) {
  auto* touch = tree.get_root()->add_child<test::TouchControlsPlaceholder>();
  touch->left = 168;
  touch->buttons = 900;
  struct Case {
    const char* name;
    bool shown, mirrored, placed;
  };
  // Touch placement needs controls that are both shown and not mirrored; in the other cases the
  // bar must return to the centre, even right after a touch placement.
  const Case cases[] = {{"shown", true, false, true}, {"mirrored", true, true, false}, {"hidden", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    touch->shown = c.shown;
    touch->mirrored = c.mirrored;
    bar->_fit_to_viewport();
    EXPECT_EQ(bar->touch_placed(), c.placed);
    if (!c.placed) {
      EXPECT_NEAR(bar->get_global_rect().center().x, 640, 1);  // the desktop place
      continue;
    }
    // The expected place comes from the model, fed with the bar's own size, so this checks that
    // the bar passes the right edges and applies the result. The room is 900 - 12 - 168 = 720 px.
    const auto want = AbilityBarModel::touch_place({168, 900}, {1280, 720}, bar->get_size(),
                                                   bar->get_custom_minimum_size().y, 52, 8);
    EXPECT_NEAR(bar->get_position().x, want.position.x, 0.01);
    EXPECT_NEAR(bar->get_position().y, want.position.y, 0.01);
    EXPECT_NEAR(bar->get_scale().x, want.scale, 1e-5);
    const engine::Rect2 r = bar->get_global_rect();
    EXPECT_GE(r.position.x, 168 - 0.01);
    EXPECT_LE(r.end().x, 900 - 12 + 0.01);
  }
  // Placed for touch, moved away by another part: back within half a second.
  touch->shown = true;
  touch->mirrored = false;
  bar->_fit_to_viewport();
  const float top = bar->get_position().y;
  bar->set_position({bar->get_position().x, top - 100});
  // The check runs on a timer and not on each frame: after 0.4 s the bar is still where it was
  // pushed, and six more steps bring the total to 0.52 s, past the half second.
  for (int i = 0; i < 20; ++i) tree.step(0.02);  // 0.4 s
  EXPECT_FLOAT_EQ(bar->get_position().y, top - 100);
  for (int i = 0; i < 6; ++i) tree.step(0.02);
  EXPECT_FLOAT_EQ(bar->get_position().y, top);
}

TEST_F(AbilityBarTest, ADroppedSkillGoesToTheSkillTreeWithItsColumn) {
  engine::DragData skill;
  skill.data = engine::Dict::object();
  skill.data["skill_id"] = "frost_bolt";
  AbilitySlot* s = bar->slot(5);
  EXPECT_FALSE(s->_can_drop_data({}, skill)) << "no skill tree window: refused";
  auto* window = tree.get_root()->add_child<SkillTreeWindow>();
  struct Case {
    const char* name;
    engine::Dict data;
    bool accepted;
  };
  engine::Dict other = engine::Dict::object();
  other["item_id"] = "x";
  // Only a record that carries skill_id is accepted. The last case wraps a bare string, so the
  // slot must test the kind of value before looking up a key.
  const Case cases[] = {{"a skill", skill.data, true},
                        {"another record", other, false},
                        {"not a record", engine::Dict("frost_bolt"), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::DragData d;
    d.data = c.data;
    EXPECT_EQ(s->_can_drop_data({}, d), c.accepted);
  }
  // The drop hands over the skill's id and the slot's position as the column. The slot doesn't
  // fill itself, so the skill tree stays the one that decides what is on the bar.
  s->_drop_data({}, skill);
  EXPECT_EQ(window->placed, (std::vector<std::pair<std::string, int>>{{"frost_bolt", 5}}));
  EXPECT_FALSE(s->ability()) << "the bar waits for the window's report";
  // The bar has faded in over 0.4 s; with one row, setting and clearing
  // entries never dims it.
  EXPECT_LT(bar->get_modulate().a, 1.0f) << "still fading in";
  // 25 steps of 0.016 s add 0.4 s, the whole fade. The check above depends on few frames having
  // run since SetUp, so extra frames earlier in this test would break it.
  for (int i = 0; i < 25; ++i) tree.step(0.016);
  EXPECT_FLOAT_EQ(bar->get_modulate().a, 1.0f);
  bar->set_ability(0, entry("a"));
  bar->set_ability(0, std::nullopt);
  EXPECT_FLOAT_EQ(bar->get_modulate().a, 1.0f);
}

}  // namespace
}  // namespace client
