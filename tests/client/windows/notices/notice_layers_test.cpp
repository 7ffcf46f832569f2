/*
 * Puts the notice layers into a scene tree and checks what a player would see and hear. The tests
 * emit network signals by hand, let frames pass with run, and then read labels, visibility,
 * positions and the sounds and chat lines that the fixture collects. Because run moves the time
 * on, the spans are chosen to land just before or after a fade, a deadline or a waiting time. The
 * last test also swaps the global data, theme and screen mode, and puts the data and theme back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/windows/notices/gate_notice.h"
#include "client/windows/notices/global_notice.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "support/shipped_data.h"
#include "support/window_test.h"
#include "tests/support/bare_hero.h"

namespace client {
namespace {

using engine::Dict;

class NoticeLayers : public test::WindowTest {
 protected:
  NoticeLayers() : WindowTest({.session = false, .references = "tests/client/windows/notices/references/"}) {}
};

TEST_F(NoticeLayers, GateWarnsWhenTheHeroWalksUpAndOnServerWarnings) {
  // Below the gate's recommended 8, so walking up to it gives a warning.
  hub->player_level = 3;
  int reads = 0;
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  auto* hero = world->add_child<test::BareHero>();
  hero->set_position({0, 0});
  // The reader counts its calls: the gate data must be read once and not again as frames pass.
  auto* gate = world->add_child(std::make_unique<GateNotice>([&reads] {
    ++reads;
    return std::optional<Dict>(Dict{{"gates", Dict::array({Dict{{"id", "cliff"}, {"name", "Penhasco"},
                                                               {"recommendedLevel", 8},
                                                               {"pos_px", Dict::array({1000, 0})}}})}});
  }));
  EXPECT_EQ(gate->get_layer(), 40);
  // The request goes out as the node enters the tree, before a single frame has run.
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(net.sent[0], (Dict{{"type", "request_gates"}}));
  // This record has no name or position. The count stays at 1 and the plate below still says
  // "Penhasco", so the gate that was read is kept.
  net.world_gates_received.emit(Dict::array({Dict{{"id", "x"}}}));
  EXPECT_EQ(gate->gates().size(), 1u);
  run(2);
  EXPECT_FALSE(gate->plate()->is_visible());
  // The gate stands at x 1000, so the hero goes from 1000 px away, where two seconds brought no
  // plate, to 210 px.
  hero->set_position({790, 0});
  run(0.6);
  ASSERT_TRUE(gate->plate()->is_visible());
  EXPECT_EQ(gate->title_label()->get_text(), "Penhasco");
  EXPECT_EQ(gate->line_label()->get_text(), "Nível recomendado 8  (você: 3)");
  EXPECT_EQ(sounds, std::vector<std::string>{"notify"});
  EXPECT_FLOAT_EQ(gate->plate()->get_position().y, 96.0f);
  // At most 0.6 + 5.2 = 5.8 s have passed since the plate came up: more than the 4.9 s it lasts,
  // but less than the 6 s in which a server warning is dropped. The checks below need both.
  run(5.2);
  EXPECT_FALSE(gate->plate()->is_visible()) << "faded out after 0.3 + 4 + 0.6 s";
  EXPECT_EQ(reads, 1);
  // A server warning within 6 s of the last plate is dropped; later it shows.
  net.gate_warning_received.emit(Dict{{"name", "Campos"}, {"recommendedLevel", 1}, {"level", 3}});
  EXPECT_FALSE(gate->plate()->is_visible());
  run(1);
  // The recommended level 1 is under the player's 3 and the plate still appears, so a server
  // warning is not weighed against the level again.
  net.gate_warning_received.emit(Dict{{"name", "Campos"}, {"recommendedLevel", 1}, {"level", 3}});
  EXPECT_TRUE(gate->plate()->is_visible());
  EXPECT_EQ(gate->title_label()->get_text(), "Campos");
}

TEST_F(NoticeLayers, GlobalNoticeQueueOnScreen) {
  auto* layer = tree.get_root()->add_child(std::make_unique<GlobalNotice>());
  EXPECT_EQ(layer->get_layer(), 140);
  std::vector<std::string> shown;
  layer->notice_shown.connect(layer, [&](const Dict& r) { shown.push_back(engine::get_str(r, "text")); });
  const double now = clock.unix_time();
  // Both notices arrive before a frame runs, and both are reported as shown, because the second
  // pre-empts the first at once.
  net.global_notice_received.emit(Dict{{"text", "um"}, {"priority", 1}});
  net.global_notice_received.emit(
      Dict{{"text", "tres"}, {"priority", 3}, {"kind", "warning"}, {"countdownEndsAtUtc", now + 125}});
  run(0.2);
  EXPECT_EQ(shown, (std::vector<std::string>{"um", "tres"}));
  // "um" is missing here since priority 1 has no sound.
  EXPECT_EQ(sounds, std::vector<std::string>{"error"});
  EXPECT_TRUE(layer->card()->is_visible());
  EXPECT_EQ(layer->body_label()->get_text(), "tres");
  EXPECT_EQ(layer->title_label()->get_text(), "Aviso");
  // About 124.8 s are left after the run, and rounding up keeps the full 02:05.
  EXPECT_EQ(layer->countdown_label()->get_text(), "02:05");
  EXPECT_EQ(layer->button()->get_text(), "Fechar");
  EXPECT_FALSE(layer->veil()->is_visible());
  EXPECT_EQ(layer->queued(), 1);
  EXPECT_EQ(logged, (std::vector<std::string>{"system: [Informativo] um", "system: [Aviso] tres"}));
  layer->button()->pressed.emit();
  // The button only starts the close; these 0.3 s let it finish so that the queue can move on.
  run(0.3);
  EXPECT_EQ(engine::get_str(layer->current(), "text"), "um");
  // A sticky notice waits for "OK" behind the veil.
  net.global_notice_received.emit(Dict{{"text", "fixo"}, {"priority", 2}, {"sticky", true}});
  run(0.2);
  EXPECT_EQ(engine::get_str(layer->current(), "text"), "fixo");
  EXPECT_TRUE(layer->veil()->is_visible());
  EXPECT_EQ(layer->button()->get_text(), "OK");
  // Three times the 10 s that priority 2 would get, so only the sticky flag can be holding the
  // card.
  run(30);
  EXPECT_EQ(engine::get_str(layer->current(), "text"), "fixo");
  layer->button()->pressed.emit();
  run(0.3);
  EXPECT_FALSE(layer->veil()->is_visible());
  EXPECT_EQ(engine::get_str(layer->current(), "text"), "um");
  // "um" starts again with its full 6 s each time it returns, and the seventh second leaves room
  // for the close.
  run(7);
  EXPECT_TRUE(layer->current().empty());
  EXPECT_FALSE(layer->card()->is_visible());
  // "um" came up three times but was received once, and history counts what was received.
  EXPECT_EQ(layer->history().size(), 3u);
}

TEST_F(NoticeLayers, ShutdownNoticeStartsTheStrip) {
  auto* layer = tree.get_root()->add_child(std::make_unique<GlobalNotice>());
  net.server_notice.emit("", 90, "atualização");
  run(0.1);
  EXPECT_EQ(engine::get_str(layer->current(), "id"), "server_shutdown");
  ASSERT_TRUE(layer->strip()->is_visible());
  EXPECT_EQ(layer->strip_label()->get_text(), "Manutenção em 01:30 · atualização");
  EXPECT_FLOAT_EQ(layer->strip()->get_position().y, 8.0f);
  // Past the 90 s, so the countdown gives way to the text for work under way. The next 30 s bring
  // the total to 121.1 s, beyond the 30 s for which that text stays.
  run(91);
  EXPECT_EQ(layer->strip_label()->get_text(), "Manutenção em andamento");
  run(30);
  EXPECT_FALSE(layer->strip()->is_visible());
  // The card has long closed by itself, so this clear finds nothing to remove and must leave the
  // layer empty.
  net.global_notice_cleared.emit("server_shutdown");
  EXPECT_TRUE(layer->current().empty());
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// The phone's strip beside the top bar's collapse toggle, or under it when
// the room on its left is too narrow; a picture of it at 960 x 540.
TEST_F(NoticeLayers, MobileStripBesideTheTopBarToggle) {
  // The mode, data, theme and viewport are all set before the bar and the layer are built, so that
  // both start out with the phone's layout.
  test::UiModeFake mode;
  mode.is_mobile = true;
  const std::string data = engine::test::shipped_data_dir();
  engine::vfs::deinit();
  if (!data.empty()) ASSERT_TRUE(engine::vfs::init(data));
  HudTheme::reset();
  engine::Gui::of(tree).set_viewport_size({960, 540});
  auto* bar = tree.get_root()->add_child(std::make_unique<MenuBar>());
  auto* layer = tree.get_root()->add_child(std::make_unique<GlobalNotice>());
  run(0.2);
  // Half a second of showing gets the card out of the way, while the strip runs on its own end
  // time.
  net.global_notice_received.emit(Dict{{"id", "m"}, {"kind", "maintenance"}, {"priority", 1}, {"showSec", 0.5},
                                       {"text", "Parada. Motivo: troca de servidores"},
                                       {"countdownEndsAtUtc", clock.unix_time() + 3725}});
  // 3725 - 1.5 = 3723.5 s remain, which rounds up to 3724, or 1:02:04.
  run(1.5);
  ASSERT_TRUE(layer->strip()->is_visible());
  EXPECT_EQ(layer->strip_label()->get_text(), "Manutenção em 1:02:04 · troca de servidores");
  engine::Button* toggle = bar->_toggle();
  const engine::Rect2 strip = layer->strip()->get_global_rect();
  if (toggle && toggle->is_visible_in_tree()) {
    const engine::Rect2 t = toggle->get_global_rect();
    EXPECT_GE(strip.position.x, 236.0f);
    // Beside means that the strip ends 8 px short of the toggle; under means that it starts at x
    // 236, 4 px below the toggle. The 1.5 px allow for rounding in the layout.
    const bool beside = std::abs(strip.position.x + strip.size.x + 8 - t.position.x) < 1.5f;
    const bool under = strip.position.x == 236.0f && std::abs(strip.position.y - (t.position.y + t.size.y + 4)) < 1.5f;
    EXPECT_TRUE(beside || under) << strip.position.x << "," << strip.position.y;
  } else {
    EXPECT_NEAR(strip.position.x + strip.size.x / 2, 480.0f, 1.0f) << "top centre while the bar has no toggle";
  }
  shot("maintenance_strip_mobile.png", 960, 540);
  // The nodes go first, while the data, the theme and the local mode they were built with still
  // exist. The resets then keep this setup from reaching later tests.
  tree.get_root()->free_children();
  engine::vfs::deinit();
  HudTheme::reset();
}

}  // namespace
}  // namespace client
