/*
 * Drives the combat windows from the outside: a test emits a network signal, lets time pass with
 * run, then reads the widgets, the hero node, the messages in net.sent and the notice lines. SetUp
 * registers the windows in the catalogue and builds a small world with a hero, and each test then
 * opens its window by id through make. The two behaviour tests for death follow one death to its
 * end, by the statue and by a revival, while another only takes pictures. The cast test follows
 * one bar from its start through a failure until it hides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/combat/cast_alerts.h"
#include "client/windows/combat/death_window.h"
#include "client/windows/combat/register_combat.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "support/window_test.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Dict;

class CombatViews : public test::WindowTest {
 protected:
  CombatViews() : WindowTest({.session = false, .references = "tests/client/windows/combat/references/"}) {}
  engine::Node2D* world = nullptr;
  engine::Node2D* hero = nullptr;
  // A reference, not a copy, so entries added to lines during a test can be read here.
  std::vector<std::string>& notices = lines;

  void SetUp() override {
    // The base set-up comes first because catalogue() and tree are used straight after it.
    // Registration comes before any test calls make with a window id.
    WindowTest::SetUp();
    register_combat(catalogue());
    world = tree.get_root()->add_child<engine::Node2D>("World");
    hero = world->add_child<test::BareHero>();
    // A place that no message in these tests names, so a respawn that moves the hero (to 50, 60)
    // can be told from a revival that leaves it where it fell.
    hero->set_position({300, 400});
  }
};

TEST_F(CombatViews, DeathCountsDownRespawnsAtTheStatueAndCloses) {
  auto* w = make<DeathWindow>(window_id::DEATH, world);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->get_layer(), 90);
  EXPECT_FALSE(w->root()->is_visible());
  net.player_died_received.emit(Dict{{"killer", "Chefe do Acampamento"}, {"xpLost", 40}, {"respawnDelayMs", 3000},
                                     {"options", Dict::array({Dict{{"mode", "village"}, {"village", "vale_sombrio"}}})}});
  ASSERT_TRUE(w->root()->is_visible());
  EXPECT_EQ(w->cause_label()->get_text(), "Você foi derrotado por Chefe do Acampamento.");
  EXPECT_EQ(w->penalty_label()->get_text(), "Você perdeu 40 de experiência.");
  EXPECT_EQ(hero->get_modulate(), DeathWindowModel::GHOST);
  EXPECT_EQ(w->respawn_text()->get_text(), "Ressuscitar em 3s");
  EXPECT_TRUE(w->respawn_button()->is_disabled());
  // 1980 ms of the 3000 remain, which rounds up to 2 s. The time is also past the fade, so the
  // grey has reached its full value.
  run(1.02);
  EXPECT_EQ(w->respawn_text()->get_text(), "Ressuscitar em 2s");
  EXPECT_FLOAT_EQ(w->grey_amount(), 1.0f);
  // The total is now 3.02 s, just over the delay, so the countdown gives way to the offer and the
  // button unlocks.
  run(2.0);
  EXPECT_EQ(w->respawn_text()->get_text(), "Ressuscitar na estátua\n(vila Vale Sombrio)");
  EXPECT_FALSE(w->respawn_button()->is_disabled());
  w->respawn_button()->pressed.emit();
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0], (Dict{{"type", "respawn"}, {"mode", "village"}}));
  // The server can refuse although the local countdown has ended. The refusal starts a new
  // countdown from its remainingMs: 0.1 s later 1900 ms are left, still shown as 2 s, and the
  // window stays open.
  net.respawn_error_received.emit(Dict{{"reason", "too_soon"}, {"remainingMs", 2000}});
  run(0.1);
  EXPECT_EQ(w->respawn_text()->get_text(), "Ressuscitar em 2s");
  // A village respawn carries the new position. The window must close, move the hero and take the
  // ghost tint off again.
  net.player_respawned_received.emit(Dict{{"mode", "village"}, {"x", 50}, {"y", 60}, {"village", "vale_sombrio"}});
  EXPECT_FALSE(w->root()->is_visible());
  EXPECT_EQ(hero->get_position(), engine::Vector2(50, 60));
  EXPECT_EQ(hero->get_modulate(), engine::Color::white());
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "Você ressuscitou em Vale Sombrio.");
}

TEST_F(CombatViews, WaitingShowsTheBannerAndLetsThePointerThrough) {
  auto* w = make<DeathWindow>(window_id::DEATH, world);
  ASSERT_NE(w, nullptr);
  // An empty record is a valid death: the delay falls back to 3 s, which the later steps of this
  // test rely on.
  net.player_died_received.emit(Dict::object());
  run(0.3);
  EXPECT_GT(w->grey_amount(), 0.0f);
  EXPECT_EQ(w->root()->get_mouse_filter(), engine::MouseFilter::Stop);
  // Waiting swaps the modal for the banner, drops the grey at once and switches the root's mouse
  // filter from Stop to Ignore. Without the last step the invisible root would still catch clicks
  // meant for the world.
  w->wait_button()->pressed.emit();
  run(1.0);
  EXPECT_FALSE(w->modal()->is_visible());
  EXPECT_TRUE(w->banner()->is_visible());
  EXPECT_EQ(w->grey_amount(), 0.0f);
  EXPECT_EQ(w->root()->get_mouse_filter(), engine::MouseFilter::Ignore);
  // 0.3 + 1.0 + 2.1 = 3.4 s since the death, past the default 3 s: the countdown keeps going while
  // the player waits.
  run(2.1);
  EXPECT_EQ(w->banner_button()->get_text(), "Ressuscitar na estátua");
  // A revival has no position, so the hero stays at (300, 400). The notice turns 50 of 200 hp into
  // 25%.
  net.player_respawned_received.emit(Dict{{"mode", "revive"}, {"hp", 50}, {"maxHp", 200}, {"by", "Ana"}});
  EXPECT_FALSE(w->root()->is_visible());
  EXPECT_EQ(hero->get_position(), engine::Vector2(300, 400));
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "Você foi ressuscitado por Ana (vida 25%)");
}

TEST_F(CombatViews, DeathWindowShots) {
  // A coloured ground behind the window gives the grey effect something to act on in the picture.
  auto* field = world->add_child<engine::ColorRect>("Field", engine::Color(0.2f, 0.5f, 0.25f));
  field->set_size({1280, 720});
  auto* w = make<DeathWindow>(window_id::DEATH, world);
  ASSERT_NE(w, nullptr);
  // With a delay of 0 the picture shows the ready button instead of a digit that depends on the
  // frame time.
  net.player_died_received.emit(Dict{{"killer", "Chefe do Acampamento"}, {"xpLost", 40}, {"goldLost", 12050},
                                     {"respawnDelayMs", 0},
                                     {"options", Dict::array({Dict{{"mode", "village"}, {"village", "vale_sombrio"}}})}});
  // Longer than the fade, so the grey is steady when the picture is taken.
  run(1.0);
  shot("death_window_1280x720.png");
  w->wait_button()->pressed.emit();
  run(0.2);
  shot("death_window_waiting_960x540.png", 960, 540);
}

TEST_F(CombatViews, CastAlertsShowTheOwnCastAndItsFailure) {
  auto* hud = world->add_child<engine::Control>("HUD");
  hud->set_size({1280, 720});
  auto* alerts = make<CastAlerts>(window_id::CAST_ALERTS, hud);
  ASSERT_NE(alerts, nullptr);
  run(0.1);
  // A cast of 2000 ms that has run for 0.5 s fills a quarter of the bar. The tolerance of 0.03
  // below allows 60 ms of difference in frame timing.
  net.player_cast_started.emit("fireball", 2000, true);
  run(0.5);
  ASSERT_TRUE(alerts->bar()->is_visible());
  EXPECT_EQ(alerts->bar_label()->get_text(), "fireball");
  EXPECT_NEAR(alerts->bar()->get_value(), 0.25, 0.03);
  EXPECT_EQ(alerts->bar()->get_position(), engine::Vector2(510, 592));
  // A cast that ends without success keeps the bar up with the reason as text. It is still there
  // after 0.2 s and gone 0.6 s later, so the picture has to be taken between the two.
  net.player_cast_ended.emit("fireball", false, "moved", 0);
  run(0.2);
  EXPECT_EQ(alerts->bar_label()->get_text(), "Cancelado: você se moveu");
  shot("cast_alert_failed.png");
  run(0.6);
  EXPECT_FALSE(alerts->bar()->is_visible());
  // A monster unknown to the world is not shown.
  net.mob_cast_received.emit("mob_cast_start", Dict{{"mobId", "9"}, {"name", "Rugido"}, {"castMs", 900}});
  EXPECT_FALSE(alerts->bar()->is_visible());
}

}  // namespace
}  // namespace client
