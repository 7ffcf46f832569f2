#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/windows/combat/cast_alerts.h"
#include "client/windows/combat/death_window.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "support/ui_screenshot.h"

namespace client {
namespace {

using engine::Dict;

class RecordingNet : public NetworkClient {
 public:
  RecordingNet() : NetworkClient(NetConfig{}) {}
  void _send(Dict msg) override { sent.push_back(msg); }
  std::vector<Dict> sent;
};

class CombatViews : public ::testing::Test {
 protected:
  engine::FakeClock clock{10'000'000};
  engine::ClockOverride clock_guard{clock};
  RecordingNet net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  engine::SceneTree tree;
  HUDManager* hub = nullptr;
  engine::Node2D* world = nullptr;
  engine::Node2D* hero = nullptr;
  std::vector<std::string> notices;

  void SetUp() override {
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    hub = engine::services::add(tree, std::make_unique<HUDManager>());
    hub->log_line.connect(hub, [this](const std::string&, const std::string& text, const engine::Color&) {
      notices.push_back(text);
    });
    world = tree.get_root()->add_child<engine::Node2D>("World");
    hero = world->add_child<engine::Node2D>("Player");
    hero->set_position({300, 400});
  }
  void TearDown() override { tree.get_root()->free_children(); }
  void run(double seconds, double dt = 1.0 / 30) {
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      clock.advance_sec(dt);
      tree.step(dt);
    }
  }
  void shot(const char* name, int w = 1280, int h = 720) {
    std::string why;
    const std::string png = std::string(test::SHOT_DIR) + name;
    const auto r = test::save_ui_screenshot(tree, w, h, 1.0f, png, &why);
    if (r == test::ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
    EXPECT_EQ(r, test::ShotResult::Saved) << why;
    test::expect_matches_reference(png, std::string("tests/client/windows/combat/references/") + name);
  }
};

TEST_F(CombatViews, DeathCountsDownRespawnsAtTheStatueAndCloses) {
  auto* w = world->add_child(std::make_unique<DeathWindow>());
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
  run(1.02);
  EXPECT_EQ(w->respawn_text()->get_text(), "Ressuscitar em 2s");
  EXPECT_FLOAT_EQ(w->grey_amount(), 1.0f);
  run(2.0);
  EXPECT_EQ(w->respawn_text()->get_text(), "Ressuscitar na estátua\n(vila Vale Sombrio)");
  EXPECT_FALSE(w->respawn_button()->is_disabled());
  w->respawn_button()->pressed.emit();
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0], (Dict{{"type", "respawn"}, {"mode", "village"}}));
  net.respawn_error_received.emit(Dict{{"reason", "too_soon"}, {"remainingMs", 2000}});
  run(0.1);
  EXPECT_EQ(w->respawn_text()->get_text(), "Ressuscitar em 2s");
  net.player_respawned_received.emit(Dict{{"mode", "village"}, {"x", 50}, {"y", 60}, {"village", "vale_sombrio"}});
  EXPECT_FALSE(w->root()->is_visible());
  EXPECT_EQ(hero->get_position(), engine::Vector2(50, 60));
  EXPECT_EQ(hero->get_modulate(), engine::Color::white());
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "Você ressuscitou em Vale Sombrio.");
}

TEST_F(CombatViews, WaitingShowsTheBannerAndLetsThePointerThrough) {
  auto* w = world->add_child(std::make_unique<DeathWindow>());
  net.player_died_received.emit(Dict::object());
  run(0.3);
  EXPECT_GT(w->grey_amount(), 0.0f);
  EXPECT_EQ(w->root()->get_mouse_filter(), engine::MouseFilter::Stop);
  w->wait_button()->pressed.emit();
  run(1.0);
  EXPECT_FALSE(w->modal()->is_visible());
  EXPECT_TRUE(w->banner()->is_visible());
  EXPECT_EQ(w->grey_amount(), 0.0f);
  EXPECT_EQ(w->root()->get_mouse_filter(), engine::MouseFilter::Ignore);
  run(2.1);
  EXPECT_EQ(w->banner_button()->get_text(), "Ressuscitar na estátua");
  net.player_respawned_received.emit(Dict{{"mode", "revive"}, {"hp", 50}, {"maxHp", 200}, {"by", "Ana"}});
  EXPECT_FALSE(w->root()->is_visible());
  EXPECT_EQ(hero->get_position(), engine::Vector2(300, 400));
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "Você foi ressuscitado por Ana (vida 25%)");
}

TEST_F(CombatViews, DeathWindowShots) {
  auto* field = world->add_child<engine::ColorRect>("Field", engine::Color(0.2f, 0.5f, 0.25f));
  field->set_size({1280, 720});
  auto* w = world->add_child(std::make_unique<DeathWindow>());
  net.player_died_received.emit(Dict{{"killer", "Chefe do Acampamento"}, {"xpLost", 40}, {"goldLost", 12050},
                                     {"respawnDelayMs", 0},
                                     {"options", Dict::array({Dict{{"mode", "village"}, {"village", "vale_sombrio"}}})}});
  run(1.0);
  shot("death_window_1280x720.png");
  w->wait_button()->pressed.emit();
  run(0.2);
  shot("death_window_waiting_960x540.png", 960, 540);
}

TEST_F(CombatViews, CastAlertsShowTheOwnCastAndItsFailure) {
  auto* hud = world->add_child<engine::Control>("HUD");
  hud->set_size({1280, 720});
  auto* alerts = hud->add_child(std::make_unique<CastAlerts>());
  run(0.1);
  net.player_cast_started.emit("fireball", 2000, true);
  run(0.5);
  ASSERT_TRUE(alerts->bar()->is_visible());
  EXPECT_EQ(alerts->bar_label()->get_text(), "fireball");
  EXPECT_NEAR(alerts->bar()->get_value(), 0.25, 0.03);
  EXPECT_EQ(alerts->bar()->get_position(), engine::Vector2(510, 592));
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
