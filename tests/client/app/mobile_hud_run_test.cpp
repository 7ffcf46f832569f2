// The touch HUD in the stand-in world, driven by fingers through the app's
// event path: walking with the stick while a second finger casts, a tap on
// a monster targeting it, the attack hold, a potion, the game menu from the
// menu button, the left-hand layout, a ground skill aimed from the new
// skill buttons, and the shots at phone, tablet and desktop sizes.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/combat/skill_feedback.h"
#include "client/faces/skill_feedback_face.h"
#include "client/input/touch_neighbours.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/hud_manager.h"
#include "client/mail/mail_manager.h"
#include "client/player/player.h"
#include "client/ui/mobile/hud/combate/combate_widgets.h"
#include "client/ui/mobile/hud/desktop_hider.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/router/ui_router.h"
#include "client/util/settings_store.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/os/command_line.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "hud_run.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;
using B = ArcModel;

class MobileHudRun : public HudRun {
 protected:
  bool enter(Vector2i size, std::string* why) {
    desktop_entry = true;
    if (!enter_world(size, why)) return false;
    settle(30);
    layer = dynamic_cast<MobileHud*>(world()->get_node_or_null("MobileHud"));
    EXPECT_NE(layer, nullptr);
    combat = layer ? dynamic_cast<CombateWidgets*>(layer->find_child("CombateWidgets", false)) : nullptr;
    EXPECT_NE(combat, nullptr);
    router = engine::services::get<UIRouter>();
    router->actions->skill_requested.connect(router, [this](int s) { skills.push_back(s); });
    return layer && combat;
  }
  // Window pixels of a point in the layer's space.
  Vector2i px(Vector2 layer_point) const {
    const float k = layer->layer_scale() * screen->app().viewport().get_final_scale();
    return {int(std::lround(layer_point.x * k)), int(std::lround(layer_point.y * k))};
  }
  Vector2i px(const engine::Control& c) const { return px(c.get_global_rect().center()); }
  engine::Rect2i win_rect(const engine::Control& c) const {
    const engine::Rect2 r = c.get_global_rect();
    const Vector2i a = px(r.position), b = px(r.position + r.size);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  Vector2i stick_rest() const {
    const engine::Control* safe = layer->safe();
    return px(safe->get_position() + combat->joy()->rest_center() * safe->get_scale().x);
  }
  Vector2i button(int b) const { return px(combat->arc()->button(b)); }
  void finger(Vector2i p, bool down, int i) { engine::test::finger_at(*screen, p, down, i); }
  void drag(Vector2i p, int i) { engine::test::drag_to(*screen, p, i); }
  // A short tap: down, two frames, up.
  void tap(Vector2i p, int i) {
    finger(p, true, i);
    screen->frames(2);
    finger(p, false, i);
    screen->frames(1);
  }
  // The stick held by finger 0, pushed `by` units; the attack held by finger 1.
  void engage(Vector2 by) {
    const Vector2i rest = stick_rest();
    finger(rest, true, 0);
    screen->frames(1);
    const float k = layer->layer_scale() * screen->app().viewport().get_final_scale();
    for (int i = 1; i <= 4; ++i) {
      drag(rest + Vector2i(int(by.x * k * i / 4), int(by.y * k * i / 4)), 0);
      screen->frames(1);
    }
  }
  // The combat states the shots show: stick engaged, attack pressed, a
  // skill cooling down, the meteor beyond the hero's mana, the pill up.
  engine::Image combat_shot(const std::string& name) {
    router->actions->set_interactable(&pill_source, "Abrir", "Baú antigo");
    // Enough mana for all but the meteor.
    hub()->current_mana = 20;
    screen->frames(20);
    engage({40, -30});
    finger(button(B::ATTACK), true, 1);
    screen->frames(2);
    combat->arc()->start_cooldown(1, 4.2);
    screen->frames(2);
    EXPECT_TRUE(combat->arc()->model().pressed(B::ATTACK));
    EXPECT_TRUE(combat->arc()->button(B::SKILL3).no_mana()) << "the meteor costs more than the hero has";
    for (std::string_view n : DesktopHideLists::OLD_WIDGETS) {
      auto* item = dynamic_cast<engine::CanvasItem*>(world()->find_child(n, true));
      EXPECT_TRUE(!item || !item->is_visible_in_tree()) << n;
    }
    engine::Image img = shot_and_compare(name);
    finger(button(B::ATTACK), false, 1);
    finger(stick_rest(), false, 0);
    screen->frames(2);
    router->actions->clear_interactable(&pill_source);
    return img;
  }
  MenuScreen* open_menu() {
    auto* b = dynamic_cast<engine::Control*>(layer->safe()->find_child("MenuButton", true));
    EXPECT_NE(b, nullptr);
    if (!b) return nullptr;
    engine::test::tap_at(*screen, px(*b));
    settle(20);
    return dynamic_cast<MenuScreen*>(layer->root()->find_child("MenuScreen", false));
  }

  engine::CommandLineOverride phone{std::vector<std::string>{"--ui=mobile"}};
  MobileHud* layer = nullptr;
  CombateWidgets* combat = nullptr;
  UIRouter* router = nullptr;
  std::vector<int> skills;
  engine::Object pill_source;
};

// A desktop run standing in for a phone, as `--fake-phone` starts one, and
// one whose display keeps a notch and a home bar clear.
class PhoneHudRun : public MobileHudRun {
 protected:
  engine::CommandLineOverride fake{std::vector<std::string>{"--ui=mobile", "--fake-phone"}};
};
class NotchedPhoneHudRun : public MobileHudRun {
 protected:
  engine::CommandLineOverride fake{std::vector<std::string>{"--ui=mobile", "--fake-phone", "--safe-area=47,0,47,21"}};
};

TEST_F(MobileHudRun, WalkCastTargetAttackAndAPotionByFinger) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  // The old touch controls are off and hidden under the new layer.
  auto* old = dynamic_cast<engine::CanvasLayer*>(world()->get_node_or_null("TouchControls"));
  ASSERT_NE(old, nullptr);
  EXPECT_FALSE(old->is_visible());
  ASSERT_FALSE(combat->arc()->button(B::SKILL0).dimmed()) << "the skill list reached the arc";
  // Walk up with the stick; a second finger casts the first skill meanwhile.
  Player* hero = world()->player();
  const Vector2 start = hero->get_global_position();
  engage({0, -80});
  finger(button(B::SKILL0), true, 1);
  screen->frames(2);
  EXPECT_EQ(skills, std::vector<int>{0});
  EXPECT_FLOAT_EQ(engine::input_map().get_action_strength("move_up"), 1.0f) << "the walk goes on";
  finger(button(B::SKILL0), false, 1);
  screen->frames(20);
  finger(stick_rest(), false, 0);
  screen->frames(2);
  EXPECT_LT(hero->get_global_position().y, start.y - 20) << "walked up";
  EXPECT_FLOAT_EQ(engine::input_map().get_action_strength("move_up"), 0.0f);
  // Hold attack past the long press with no target: still held, and the
  // attack style window opens; it is a desktop window the touch HUD leaves be.
  finger(button(B::ATTACK), true, 2);
  screen->frames(40);
  EXPECT_TRUE(hub()->attack_held());
  finger(button(B::ATTACK), false, 2);
  screen->frames(2);
  EXPECT_FALSE(hub()->attack_held());
  auto* style = dynamic_cast<engine::Control*>(world()->find_child("BasicAttackWindow", true));
  ASSERT_NE(style, nullptr);
  EXPECT_TRUE(style->is_visible_in_tree());
  style->set_visible(false);
  screen->frames(2);
  // A potion from the strip reaches the server.
  const int used = received("use_item");
  tap(px(combat->quick()->slot(0)), 3);
  ASSERT_TRUE(frames_until([&] { return received("use_item") > used; }, 10));
  // A tap on a monster targets it.
  MonsterEntity* wolf = world()->monster_manager()->get_monster("lobo-1");
  ASSERT_NE(wolf, nullptr);
  const engine::Viewport& vp = screen->app().viewport();
  const Vector2 at = vp.get_canvas_transform().xform(wolf->get_global_position() + Vector2(0, -16)) *
                     vp.get_final_scale();
  std::vector<Vector2> world_taps;
  router->actions->world_tapped.connect(router, [&](Vector2 p) { world_taps.push_back(p); });
  world()->monster_manager()->set_target("");
  tap({int(at.x), int(at.y)}, 4);
  ASSERT_EQ(world_taps.size(), 1u) << "a short still tap over the world is a world tap";
  EXPECT_NEAR(world_taps[0].x, at.x / vp.get_final_scale(), 1.5);
  EXPECT_EQ(world()->monster_manager()->target_id(), "lobo-1") << "the tapped monster is the target";
}

TEST_F(MobileHudRun, TheMenuButtonOpensTheMenuAndItsTilesTheirScreens) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  if (auto* mail = engine::services::get<MailManager>()) mail->unread_total = 120;
  MenuScreen* menu = open_menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->badge(), nullptr);
  EXPECT_EQ(menu->badge()->get_text(), "99+");
  EXPECT_TRUE(layer->screen_open());
  EXPECT_FALSE(combat->arc()->is_visible()) << "the combat controls hide under a screen";
  shot_and_compare("mobile_menu_phone_844x390");
  // "Config": its screen when one is registered, else the desktop road; the menu closes either way.
  const bool has_options = router->actions->has_mobile_screen("options");
  engine::test::tap_at(*screen, px(*menu->tile("options")));
  settle(20);
  EXPECT_EQ(layer->root()->find_child("MenuScreen", false), nullptr);
  if (has_options) {
    EXPECT_TRUE(layer->screen_open());
    for (engine::Node* n : layer->root()->get_children())
      if (auto* open = dynamic_cast<MScreen*>(n)) open->close();
    settle(20);
  }
  EXPECT_FALSE(layer->screen_open());
  EXPECT_TRUE(combat->arc()->is_visible());
}

static_assert(std::string_view(HudExtras::TOUCH_GUARD_MARK) == DesktopHideLists::GUARD_MARK,
              "the desktop menu key knows the touch HUD's guard by its mark");

// A screen the menu opens is framed as the kit frames it, bar and all, and
// the back key closes it: the desktop hider must not take the frame's own
// parts for the desktop HUD's, nor the world keep the key from the screen.
TEST_F(PhoneHudRun, ScreensFromTheMenuShowTheirBarAndEscapeClosesThem) {
  struct Case {
    const char* id;
  };
  const Case cases[] = {{"character"}, {"map"}, {"options"}};
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(UIRouter::is_phone());
    ASSERT_TRUE(router->actions->has_mobile_screen(c.id));
    MenuScreen* menu = open_menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->tile(c.id), nullptr);
    engine::test::tap_at(*screen, px(*menu->tile(c.id)));
    settle(40);
    MScreen* open = nullptr;
    for (engine::Node* n : layer->root()->get_children())
      if (auto* s = dynamic_cast<MScreen*>(n); s && !s->is_closing() && !dynamic_cast<MenuScreen*>(s)) open = s;
    ASSERT_NE(open, nullptr) << "the tile opened its screen";
    EXPECT_TRUE(open->top_bar().is_visible_in_tree());
    EXPECT_TRUE(open->close_button().is_visible_in_tree());
    // On the window's pixels: the title and the close icon are drawn in the
    // bar, inside the window.
    const engine::Image img = screen->shot(std::string("mobile_hud_screen_bar_") + c.id);
    const engine::Rect2i window(0, 0, 844, 390);
    const engine::Rect2i bar = win_rect(open->top_bar());
    EXPECT_TRUE(engine::test::contains(window, bar)) << bar.position.x << "," << bar.position.y;
    EXPECT_GT(bar.size.y, 20);
    EXPECT_TRUE(engine::test::shows_text(img, win_rect(open->title_label())));
    EXPECT_TRUE(engine::test::shows_text(img, win_rect(open->close_button()), 8));
    screen->escape();
    settle(40);
    EXPECT_FALSE(layer->screen_open()) << "Escape closed the screen";
    EXPECT_TRUE(combat->arc()->is_visible());
    for (engine::Node* n : layer->root()->get_children())
      if (auto* s = dynamic_cast<MScreen*>(n)) s->close();
    settle(20);
  }
  // The menu itself closes with Escape too.
  ASSERT_NE(open_menu(), nullptr);
  screen->escape();
  settle(40);
  EXPECT_FALSE(layer->screen_open());
}

TEST_F(MobileHudRun, TheLeftHandLayoutFollowsTheSetting) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  const float safe_w = layer->safe()->get_size().x;
  EXPECT_GT(combat->arc()->get_position().x, safe_w / 2);
  SettingsStore::set_value("ui", "touch_left", true);
  settle(20);
  EXPECT_LT(combat->arc()->get_position().x, safe_w / 2);
  EXPECT_GT(combat->joy()->model().zone().position.x, safe_w / 2);
  combat_shot("mobile_hud_mirrored_phone_844x390");
  SettingsStore::set_value("ui", "touch_left", false);
}

TEST_F(MobileHudRun, AGroundSkillIsAimedFromItsButton) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  auto* hub_fx = engine::services::get<SkillFeedbackFace>();
  auto* aim = engine::services::get<TouchAiming>();
  ASSERT_NE(aim, nullptr);
  auto* fx = dynamic_cast<SkillFeedback*>(hub_fx);
  ASSERT_NE(fx, nullptr);
  const Vector2i on = button(B::SKILL3);
  finger(on, true, 1);
  screen->frames(2);
  // The world's combat hands a ground skill to the hub; as for the old controls.
  if (!aim->is_targeting()) fx->begin_touch_targeting("meteor_ultimate");
  ASSERT_TRUE(aim->is_targeting());
  drag(on - Vector2i(200, 80), 1);
  screen->frames(1);
  drag(on - Vector2i(300, 120), 1);
  screen->frames(1);
  EXPECT_FLOAT_EQ(engine::input_map().get_action_strength("move_left"), 0.0f) << "the skill finger is no stick";
  finger(on - Vector2i(300, 120), false, 1);
  screen->frames(2);
  EXPECT_FALSE(aim->is_targeting()) << "let go away from the button: cast at the aim";
  // Pressed again and let go on the button: the aim is dropped.
  screen->frames(30);
  finger(on, true, 2);
  screen->frames(2);
  if (!aim->is_targeting()) fx->begin_touch_targeting("meteor_ultimate");
  ASSERT_TRUE(aim->is_targeting());
  finger(on, false, 2);
  screen->frames(2);
  EXPECT_FALSE(aim->is_targeting());
}

TEST_F(MobileHudRun, CombatShotsAtEachSize) {
  struct Case {
    const char* name;
    Vector2i size;
    int bp_k;
  };
  const Case cases[] = {{"mobile_hud_combat_phone_844x390", {844, 390}, 1},
                        {"mobile_hud_combat_1024x600", {1024, 600}, 1},
                        {"mobile_hud_combat_1280x720", {1280, 720}, 2}};
  std::string why;
  if (!enter(cases[0].size, &why)) GTEST_SKIP() << why;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->resize(c.size);
    settle(10);
    EXPECT_EQ(layer->bp_k(), c.bp_k);
    combat_shot(c.name);
  }
}

TEST_F(MobileHudRun, TheTabletShowsTheHudAndTheMenu) {
  std::string why;
  if (!enter({2048, 1536}, &why)) GTEST_SKIP() << why;
  EXPECT_EQ(layer->bp_k(), 3);
  EXPECT_NEAR(layer->root()->get_size().x, 2048 / 3.0f, 1);
  combat_shot("mobile_hud_combat_tablet_2048x1536");
  if (auto* mail = engine::services::get<MailManager>()) mail->unread_total = 7;
  MenuScreen* menu = open_menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->badge(), nullptr);
  EXPECT_EQ(menu->badge()->get_text(), "7");
  shot_and_compare("mobile_menu_tablet_2048x1536");
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

// The notch and the home bar: the touch HUD keeps its controls and the
// menu's card clear of them.
TEST_F(NotchedPhoneHudRun, TheSafeAreaKeepsTheHudAndTheMenuClearOfTheCutOuts) {
  std::string why;
  if (!enter({844, 390}, &why)) GTEST_SKIP() << why;
  ASSERT_TRUE(UIRouter::is_phone());
  EXPECT_EQ(layer->bp_k(), 1);
  const std::array<float, 4> margins{59, 12, 59, 33};
  EXPECT_EQ(layer->margins(), margins);
  EXPECT_FLOAT_EQ(layer->safe()->get_size().x, 844 - 118);
  combat_shot("mobile_hud_combat_phone_safe_844x390");
  const engine::Rect2i inside(47, 0, 844 - 94, 390 - 21);
  EXPECT_TRUE(engine::test::contains(inside, win_rect(*combat->arc())));
  EXPECT_TRUE(engine::test::contains(inside, win_rect(combat->quick()->slot(0))));
  MenuScreen* menu = open_menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(engine::test::contains(inside, win_rect(menu->card())));
  shot_and_compare("mobile_menu_phone_safe_844x390");
}

}  // namespace
}  // namespace client::test
