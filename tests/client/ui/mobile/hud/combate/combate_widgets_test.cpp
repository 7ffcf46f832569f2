// The combat area under the touch HUD layer: docking and the left-hand
// layout, fingers routed to their controls with several at once, world
// taps by time and distance, the mouse as one more finger, presses the
// interface blocks, and everything let go when the controls hide.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/faces/gather_play_face.h"
#include "client/hud/bars/basic_attack_ui.h"
#include "client/hud/bars/basic_attack_window.h"
#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/router/ui_router.h"
#include "client/util/frame_budget.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/user_dir.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

using engine::InputEvent;
using engine::Vector2;
using B = ArcModel;

// Runs the combat area inside a real MobileHud in a small scene tree. Tests send raw touch and
// mouse events through the engine's input router, then read the outcome in three places: the
// control's own model (who owns a finger, what is pressed), the strengths of the move actions in
// the input map, and the signals the UI router's actions emit, which the fixture collects. Time
// moves on the fake clock alone, so holds and polls are exact.
class CombateTest : public ::testing::Test {
 protected:
  // The router and the frame budget are published as services before the HUD is built, so its
  // nodes can find them from the start.
  void SetUp() override {
    engine::clear_deferred();
    SettingsStore::unload();
    // The input map is shared by the whole process: actions an earlier test added may still be
    // there, so just the missing ones are added.
    for (const char* a : StickModel::ACTIONS)
      if (!engine::input_map().has_action(a)) engine::input_map().add_action(a, 0.0f);
    engine::input_map().release_all();
    // Fixed points in the tests rest on this size: x 422 is the middle of 844, away from both
    // corners where controls dock.
    engine::Gui::of(tree).set_viewport_size({844, 390});
    scenes.add("ui/mobile/screens/Menu/menu_screen", [] { return std::make_unique<MScreen>(); });
    UIRouter::Inputs in;
    in.args = {"--ui=mobile"};
    router = std::make_unique<UIRouter>(in, &scenes);
    serve_router = std::make_unique<engine::services::Scoped<UIRouter>>(router.get());
    serve_budget = std::make_unique<engine::services::Scoped<FrameBudget>>(&budget);
    // These lambdas write into the fixture's vectors; the router goes in TearDown, while the
    // vectors still live.
    router->actions->skill_requested.connect(router.get(), [this](int s) { skills.push_back(s); });
    router->actions->world_tapped.connect(router.get(), [this](Vector2 p) { taps.push_back(p); });
    auto w = std::make_unique<engine::Node>("World");
    world = w.get();
    // The raw pointer was taken before the move, since the tree owns the node from here on.
    tree.change_scene_to_node(std::move(w));
    tree.step(0.016);
    MobileHud::Areas areas;
    areas.emplace(CombateWidgets::PATH, make_combate_widgets);
    hud = world->add_child(std::make_unique<MobileHud>(std::move(areas), &scenes));
    // The cast gives null for a missing child and for one of another type, and the assert stops
    // the test before any use.
    area = dynamic_cast<CombateWidgets*>(hud->find_child("CombateWidgets", false));
    ASSERT_NE(area, nullptr);
    frames(2);
  }
  // Order matters: the nodes go first, while the services they may still ask for exist, then
  // deferred calls are dropped so none runs on a freed node. Each service entry is withdrawn
  // before the router it points to is destroyed.
  void TearDown() override {
    tree.get_root()->free_children();
    engine::clear_deferred();
    engine::input_map().release_all();
    serve_budget.reset();
    serve_router.reset();
    router.reset();
    SettingsStore::unload();
  }
  // Clock and tree advance by the same step, so code that reads the clock agrees with code that
  // sums deltas. A default frame is 16,666 µs, which makes 20 frames about a third of a second.
  void frames(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      clock.advance_usec(uint64_t(dt * 1e6));
      tree.step(dt);
    }
  }
  // Dispatch happens within the call, so ownership and taps can be checked right after a press,
  // with no frame between.
  void send(InputEvent e) { engine::input_router().dispatch(tree, e); }
  void finger(int i, bool down, Vector2 p) { send(InputEvent::touch(i, down, p.x, p.y)); }
  void drag(int i, Vector2 p) { send(InputEvent::touch_drag(i, p.x, p.y, 0, 0)); }
  // A control's centre in viewport pixels (the layer's space scaled).
  Vector2 at(const engine::Control& c) const { return c.get_global_rect().center() * hud->layer_scale(); }
  // The stick's rest point is in the safe area's own units: it takes the safe area's scale and
  // position first, then the layer's scale, to become viewport pixels.
  Vector2 stick_rest() const {
    const engine::Control* safe = hud->safe();
    return (safe->get_position() + area->joy()->rest_center() * safe->get_scale().x) * hud->layer_scale();
  }
  float move(const char* action) const { return engine::input_map().get_action_strength(action); }

  // Members die in reverse order, so each override is lifted before the folder or clock it points
  // to, and the tree goes before both.
  engine::test::ScopedTempDir user{"quintarra-combate-user"};
  engine::user_dir::ScopedOverride user_guard{user.path()};
  engine::FakeClock clock{1'000'000'000};
  engine::ClockOverride clock_override{clock};
  engine::SceneTree tree;
  engine::SceneRegistry scenes;
  std::unique_ptr<UIRouter> router;
  FrameBudget budget;
  std::unique_ptr<engine::services::Scoped<UIRouter>> serve_router;
  std::unique_ptr<engine::services::Scoped<FrameBudget>> serve_budget;
  // The tree owns these three nodes; the pointers are dead once TearDown frees the root's
  // children.
  engine::Node* world = nullptr;
  MobileHud* hud = nullptr;
  CombateWidgets* area = nullptr;
  std::vector<int> skills;
  std::vector<Vector2> taps;
};

TEST_F(CombateTest, DocksTheClusterInTheOuterCornerAndMirrorsFromTheSetting) {
  const Vector2 safe = hud->safe()->get_size();
  EXPECT_NEAR(area->btn_scale(), 0.998f, 1e-3) << "the default touch scale";
  struct Case {
    const char* name;
    engine::Control* c;
    Vector2 size, offset;
  };
  // The scale is read anew on each call because the second one runs after it has changed. The
  // strip's 144 units are about 143.7 from the right edge at 0.998, and 201.6 from the left edge
  // at 1.4.
  const auto check = [&](bool mirror) {
    const float k = area->btn_scale();
    const Case cases[] = {
        {"arc", area->arc(), {B::arc_width(), B::arc_height()}, {0, 0}},
        {"strip", area->quick(), {QuickModel::width(), QuickModel::SLOT}, {144, 0}},
        {"pill", area->interact_pill(), {area->interact_pill()->pill_width(), PillRules::H + PillRules::NAME_H},
         {166, 40}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Vector2 p = c.c->get_position();
      EXPECT_NEAR(c.c->get_scale().x, k, 1e-4);
      // Position is the top left corner and size is unscaled, so the bottom and right edges need
      // the size times k.
      EXPECT_NEAR(p.y + c.size.y * k, safe.y - c.offset.y * k, 0.01) << "bottom edge";
      if (mirror)
        EXPECT_NEAR(p.x, c.offset.x * k, 0.01) << "outer side edge from the left";
      else
        EXPECT_NEAR(p.x + c.size.x * k, safe.x - c.offset.x * k, 0.01) << "outer side edge from the right";
    }
    // The pill's name line (its label's top, one line down) ends the gap
    // above the strip's top edge.
    const float name_top = area->interact_pill()->name_label().get_global_rect().position.y;
    const float strip_top = area->quick()->get_global_rect().position.y;
    EXPECT_NEAR(strip_top - (name_top + PillRules::NAME_H * k), TouchRouter::INTERACT_ABOVE * k, 0.01);
    // The stick's zone: the outer 40 %.
    const engine::Rect2 zone = area->joy()->model().zone();
    // The zone follows the safe area's width and not the button scale, so it keeps its 40 % when
    // the touch scale changes.
    EXPECT_NEAR(zone.size.x, safe.x * 0.4f, 0.01);
    EXPECT_NEAR(zone.position.x, mirror ? safe.x * 0.6f : 0, 0.01);
  };
  check(false);
  // The setting changes: within one poll everything moves.
  SettingsStore::set_value("ui", "touch_left", true);
  SettingsStore::set_value("ui", "touch_scale", 1.0);
  // 16 frames are about 0.27 s, enough for the area to read the settings again.
  frames(16);
  EXPECT_TRUE(area->mirror());
  // The setting is not the factor itself: 1.0 in the store comes out as 1.4.
  EXPECT_NEAR(area->btn_scale(), 1.4f, 1e-4);
  check(true);
}

TEST_F(CombateTest, AStickFingerAndASkillFingerBothAct) {
  router->actions->skills_changed.emit();
  // Walk: finger 0 in the stick's zone, dragged right.
  const Vector2 rest = stick_rest();
  finger(0, true, rest);
  // 100 pixels push the stick to its full reach, so the strength is exactly 1 and not a fraction.
  drag(0, rest + Vector2(100, 0));
  frames(1);
  EXPECT_FLOAT_EQ(move("move_right"), 1.0f);
  // A second finger on the attack button: taken by the arc, the walk goes on.
  const Vector2 atk = at(area->arc()->button(B::ATTACK));
  finger(1, true, atk);
  frames(1);
  EXPECT_TRUE(area->arc()->owns(1));
  EXPECT_TRUE(area->arc()->model().pressed(B::ATTACK));
  EXPECT_FLOAT_EQ(move("move_right"), 1.0f);
  EXPECT_EQ(area->joy()->touch(), 0) << "the stick holds only its own finger";
  finger(1, false, atk);
  EXPECT_FALSE(area->arc()->model().pressed(B::ATTACK));
  // No frame follows this release: the strength has to drop within the event itself.
  finger(0, false, rest + Vector2(100, 0));
  EXPECT_FLOAT_EQ(move("move_right"), 0.0f);
  EXPECT_TRUE(taps.empty()) << "a drag is no tap";
}

// Both limits are inclusive, 300 ms and 14 px. Each failing case breaks one limit by a single step
// and stays well within the other, so it shows which one refused the tap.
TEST_F(CombateTest, WorldTapsByTimeAndDistance) {
  // Over the world, clear of every control.
  const Vector2 p(422, 150);
  struct Case {
    const char* name;
    int64_t hold_ms;
    float drift;
    bool tap;
  };
  const Case cases[] = {{"quick and still", 300, 0, true},  {"14 px", 100, 14, true},
                        {"301 ms", 301, 0, false},          {"15 px", 100, 15, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps.clear();
    finger(2, true, p);
    // Only the clock moves, with no frame, so the hold is measured from press to release and not
    // counted in ticks.
    clock.advance_msec(uint64_t(c.hold_ms));
    // The drift arrives with the release alone, without a drag event, so the release position must
    // be compared with the press. It is also the point the tap reports.
    finger(2, false, p + Vector2(c.drift, 0));
    EXPECT_EQ(taps.size(), c.tap ? 1u : 0u);
    if (c.tap && !taps.empty()) EXPECT_EQ(taps[0], p + Vector2(c.drift, 0));
  }
  // A tap inside the stick's zone is a world tap too; the stick stays still.
  taps.clear();
  finger(3, true, stick_rest());
  finger(3, false, stick_rest());
  EXPECT_EQ(taps.size(), 1u);
  // Strengths are not negative, so a sum of zero means all four are zero.
  EXPECT_FLOAT_EQ(move("move_right") + move("move_left") + move("move_up") + move("move_down"), 0.0f);
  // A press the arc took is no tap.
  taps.clear();
  // This press is quick and still enough for a tap; nothing but the arc owning the finger keeps it
  // from the world.
  finger(4, true, at(area->arc()->button(B::PAGE)));
  finger(4, false, at(area->arc()->button(B::PAGE)));
  EXPECT_TRUE(taps.empty());
}

TEST_F(CombateTest, TheMouseIsFinger99AndTouchMiceAreIgnored) {
  const Vector2 rest = stick_rest();
  send(InputEvent::mouse_button(engine::MOUSE_LEFT, true, rest.x, rest.y));
  EXPECT_EQ(area->joy()->touch(), TouchRouter::MOUSE_INDEX);
  auto m = InputEvent::mouse_motion(rest.x, rest.y - 100);
  // Marks the left button as held during the motion, as in a real mouse drag.
  m.button_mask = 1;
  send(m);
  frames(1);
  EXPECT_FLOAT_EQ(move("move_up"), 1.0f);
  send(InputEvent::mouse_button(engine::MOUSE_LEFT, false, rest.x, rest.y - 100));
  EXPECT_EQ(area->joy()->touch(), -1);
  EXPECT_FLOAT_EQ(move("move_up"), 0.0f);
  // The mouse the platform makes of a finger: never a second press.
  const Vector2 atk = at(area->arc()->button(B::ATTACK));
  finger(0, true, atk);
  auto synth = InputEvent::mouse_button(engine::MOUSE_LEFT, true, atk.x, atk.y);
  // The copy lands on the same button as the real finger, so without this mark being heeded the
  // arc would own the mouse's index as well.
  synth.from_touch = true;
  send(synth);
  EXPECT_TRUE(area->arc()->owns(0));
  EXPECT_FALSE(area->arc()->owns(TouchRouter::MOUSE_INDEX));
  finger(0, false, atk);
}

TEST_F(CombateTest, BlockedPressesReachNoControlAndMakeNoTap) {
  const Vector2 atk = at(area->arc()->button(B::ATTACK));
  const Vector2 sky(422, 150);
  struct Case {
    const char* name;
    std::function<std::function<void()>()> block;  // sets up, answers the undo
  };
  const Case cases[] = {
      {"an open modal",
       [&] {
         auto* m = hud->root()->add_child(std::make_unique<MModal>());
         // The undo outlives this block's locals, so it captures the node pointer by value.
         return std::function<void()>([m] { m->close(); });
       }},
      {"a desktop window",
       [&] {
         auto* w = world->add_child<engine::Control>("Window");
         // A plain control counts as a desktop window through this group. It covers the whole
         // viewport, so both the button and the sky point lie under it.
         w->add_to_group("hud_window");
         w->set_position({0, 0});
         w->set_size({844, 390});
         return std::function<void()>([w] { w->queue_free(); });
       }},
      {"a pointer-stopping control",
       [&] {
         auto* c = hud->root()->add_child<engine::Control>("Frame");
         c->set_mouse_filter(engine::MouseFilter::Stop);
         c->set_size(hud->root()->get_size());
         return std::function<void()>([c] { c->queue_free(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::function<void()> undo = c.block();
    frames(1);
    taps.clear();
    finger(0, true, atk);
    EXPECT_FALSE(area->arc()->owns(0));
    finger(0, false, atk);
    finger(1, true, sky);
    finger(1, false, sky);
    EXPECT_TRUE(taps.empty());
    undo();
    // Closing and queued frees may finish later, so two frames pass before the next blocker is
    // tried alone.
    frames(2);
  }
  finger(0, true, atk);
  EXPECT_TRUE(area->arc()->owns(0)) << "unblocked again";
  finger(0, false, atk);
}

TEST_F(CombateTest, HidingForAScreenOrLosingFocusLetsEverythingGo) {
  struct Case {
    const char* name;
    bool screen;  // else: the window loses focus
  };
  for (const Case c : {Case{"a screen opens", true}, Case{"focus is lost", false}}) {
    SCOPED_TRACE(c.name);
    const Vector2 rest = stick_rest();
    finger(0, true, rest);
    drag(0, rest + Vector2(-100, 0));
    const Vector2 atk = at(area->arc()->button(B::ATTACK));
    finger(1, true, atk);
    frames(1);
    // Asserted, since the zeros checked below would prove nothing if the walk and the press had
    // never begun.
    ASSERT_FLOAT_EQ(move("move_left"), 1.0f);
    ASSERT_TRUE(area->arc()->model().pressed(B::ATTACK));
    MScreen* s = nullptr;
    if (c.screen) {
      s = hud->open_screen("menu");
      ASSERT_NE(s, nullptr);
      frames(1);
      EXPECT_FALSE(area->arc()->is_visible());
      EXPECT_FALSE(area->joy()->is_visible());
      EXPECT_FALSE(area->quick()->is_visible());
    } else {
      area->release_held();  // what the window's focus loss calls
    }
    // No finger has been lifted yet, so these values can come only from the controls letting go.
    EXPECT_FLOAT_EQ(move("move_left"), 0.0f);
    EXPECT_FALSE(area->arc()->model().pressed(B::ATTACK));
    EXPECT_EQ(area->joy()->touch(), -1);
    // The lost releases do nothing.
    finger(0, false, rest);
    finger(1, false, atk);
    if (s) {
      // Presses under an open screen reach no control.
      finger(2, true, atk);
      EXPECT_FALSE(area->arc()->owns(2));
      finger(2, false, atk);
      s->close();
      // The controls need time to come back, and the second case starts by touching them again.
      frames(20);
      EXPECT_TRUE(area->arc()->is_visible());
    }
  }
}

// The gathering minigame as the world installs it.
struct FakeGatherPlay : GatherPlayFace {
  // Handed out by copy on each call, so the area sees a change at its next poll.
  Play play;
  Play gather_play() const override { return play; }
};

// An installed minigame with an empty play must look just like none at all. The kind picks the
// verb: "fish" gives Pescar, "mining" gives Coletar.
TEST_F(CombateTest, TheAttackButtonTurnsIntoTheInstalledMinigamesVerbWhileItGathers) {
  struct Case {
    const char* name;
    bool installed;
    GatherPlayFace::Play play;
    const char* caption;  // empty: the sword, not gathering
  };
  const Case cases[] = {
      {"no minigame", false, {}, ""},
      {"nothing in reach", true, {}, ""},
      {"a fishing run", true, {true, "fish", 1}, "Pescar"},
      {"an ore offered", true, {true, "mining", 2}, "Coletar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGatherPlay minigame;
    minigame.play = c.play;
    // Declared after the fake, so the service is withdrawn first and never points to a dead
    // object.
    std::unique_ptr<engine::services::Scoped<GatherPlayFace>> served;
    if (c.installed) served = std::make_unique<engine::services::Scoped<GatherPlayFace>>(&minigame);
    // This wait also clears the gathering state that the case before left behind.
    frames(20);  // past the area's poll
    const bool gathering = c.caption[0] != '\0';
    EXPECT_EQ(area->arc()->model().gathering(), gathering);
    EXPECT_EQ(area->interact_pill()->suppressed(), gathering) << "the pill gives way to the gathering verb";
    EXPECT_EQ(area->arc()->button(ArcModel::ATTACK).caption_label().get_text(), c.caption);
  }
}

TEST_F(CombateTest, AStyleRequestOpensTheInstalledAttackStyleWindow) {
  area->style_requested();  // none installed: nothing to open, nothing breaks
  auto* layer = world->add_child<engine::Control>("WindowLayer");
  auto* styles = world->add_child<BasicAttackUi>();
  styles->setup(layer);
  // Ends with the test body, before TearDown frees the node it serves.
  engine::services::Scoped<BasicAttackUi> installed(styles);
  frames(1);
  ASSERT_NE(styles->window(), nullptr);
  EXPECT_FALSE(styles->window()->is_visible());
  area->style_requested();
  EXPECT_TRUE(styles->window()->is_open());
}

}  // namespace
}  // namespace client
