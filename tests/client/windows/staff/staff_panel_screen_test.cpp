// The staff panel in the real app window (software GL), clicked as a staff
// member clicks it, answered through the network client's staff results.
// Pictures are held against reviewed references in
// tests/client/windows/staff/references/.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/social/admin_client.h"
#include "client/ui_kit/hud_theme.h"
#include "client/windows/staff/staff_panel.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

// The command lines sent.
std::vector<std::string> command_lines(const test::RecordingNet& net) {
  // Lines come back in the order they were sent, so a test can compare the whole list or read
  // back() for the latest command.
  std::vector<std::string> out;
  for (const Dict& m : net.of("admin_cmd")) out.push_back(engine::get_str(m, "line"));
  return out;
}

// A staff account, or not, without a "/help" round trip.
class StaffAdmin : public AdminClient {
 public:
  explicit StaffAdmin(NetworkClient* net) : AdminClient(net) {}
  bool has_role() const override { return role; }
  // Read again on each has_role() call, so a test can withdraw the role after the panel is built
  // and the next toggle sees it.
  bool role = true;
};

// A test calls open() first and skips with `why` when it returns false. It then clicks widgets
// through `screen` and plays the server by emitting net.admin_result_received. `panel` stays null
// until open() succeeds.
class StaffScreens : public test::WindowScreenTest {
 protected:
  StaffScreens() : WindowScreenTest("tests/client/windows/staff/references/", "quintarra-staff-screens") {}
  void add_services(engine::SceneTree& tree) override {
    // Only the text of a notice is kept. The colour is dropped, so tests compare wording alone.
    hub->notification_sent.connect(hub, [this](const std::string& t, const engine::Color&) { notices.push_back(t); });
    admin = engine::services::add(tree, std::make_unique<StaffAdmin>(&net));
    // Registered under the base type AdminClient, the type the panel's code knows. It is held by
    // pointer because the guard needs `admin`, which does not exist before this call.
    admin_guard = std::make_unique<engine::services::Scoped<AdminClient>>(admin);
  }
  bool open(engine::Vector2i size = {1280, 720}) {
    if (!open_screen(size)) return false;
    panel = ui->add_child(std::make_unique<StaffPanel>());
    screen->frames(3);
    return true;
  }
  // Toggling sends "/who"; the emitted result then answers it as the server would. Every test that
  // starts here therefore already has one command on record, and the counts and lists checked
  // later include it.
  void open_with_online() {
    panel->toggle();
    screen->frames(3);
    net.admin_result_received.emit(true, "Online (2): bia, caio (afk)");
    screen->frames(3);
  }

  std::unique_ptr<engine::services::Scoped<AdminClient>> admin_guard;
  StaffAdmin* admin = nullptr;
  StaffPanel* panel = nullptr;
  std::vector<std::string> notices;
};

TEST_F(StaffScreens, WithoutARoleThePanelStaysClosed) {
  if (!open()) GTEST_SKIP() << why;
  admin->role = false;
  panel->toggle();
  screen->frames(2);
  EXPECT_FALSE(panel->is_visible());
  EXPECT_EQ(notices, (std::vector<std::string>{"Painel GM indisponível: sua conta não tem papel."}));
  // Not even the opening "/who" may go out for an account without a role.
  EXPECT_TRUE(command_lines(net).empty());
}

TEST_F(StaffScreens, OpeningAsksWhoAndAPlayerFillsTheTarget) {
  if (!open()) GTEST_SKIP() << why;
  open_with_online();
  ASSERT_TRUE(panel->is_visible());
  EXPECT_EQ(command_lines(net), (std::vector<std::string>{"/who"}));
  // A successful result is shown behind "OK: ", a failed one behind "Erro: ".
  EXPECT_EQ(panel->result_label()->get_text(), "OK: Online (2): bia, caio (afk)");
  auto* bia = panel->online_box()->get_node_or_null<engine::Button>("Player_bia");
  ASSERT_NE(bia, nullptr);
  // The list says "caio (afk)", yet the button is named for caio alone: the status in brackets is
  // not part of the name.
  ASSERT_NE(panel->online_box()->get_node_or_null<engine::Button>("Player_caio"), nullptr);
  screen->click(*bia);
  screen->frames(2);
  EXPECT_EQ(panel->target_field()->get_text(), "bia");
  // A second toggle closes it.
  panel->toggle();
  screen->frames(30);
  EXPECT_FALSE(panel->is_open());
}

TEST_F(StaffScreens, KickAsksThenSends) {
  if (!open()) GTEST_SKIP() << why;
  open_with_online();
  panel->target_field()->set_text("bia");
  // The mute's reason field also serves the kick: "abuso" typed here ends up in "/kick bia abuso".
  panel->mute_reason()->set_text("abuso");
  engine::Button* kick = panel->action_button("kick");
  ASSERT_NE(kick, nullptr);
  screen->click(*kick);
  screen->frames(2);
  EXPECT_EQ(kick->get_text(), "Confirmar?");
  EXPECT_EQ(panel->preview_label()->get_text(), "Comando: /kick bia abuso");
  EXPECT_EQ(command_lines(net), (std::vector<std::string>{"/who"})) << "nothing sent on the first press";
  // A failed result lands between the two presses. Only its first line is shown, and the kick
  // stays armed, since the next click still sends it.
  net.admin_result_received.emit(false, "Jogador não encontrado\nsegunda linha");
  screen->frames(2);
  EXPECT_EQ(panel->result_label()->get_text(), "Erro: Jogador não encontrado");
  // Taken while the kick waits for its confirmation and the error is on show, so the picture
  // covers both.
  shot_and_compare("staff_panel_1280x720");
  screen->click(*kick);
  screen->frames(2);
  EXPECT_EQ(command_lines(net), (std::vector<std::string>{"/who", "/kick bia abuso"}));
  EXPECT_EQ(kick->get_text(), "Kick");
  // Once and left alone: the label comes back after 3 s.
  screen->click(*kick);
  screen->frames(2);
  EXPECT_EQ(kick->get_text(), "Confirmar?");
  // Long enough to outlast the wait: at 60 frames a second, 200 frames are about 3.3 s.
  screen->frames(200);
  EXPECT_EQ(kick->get_text(), "Kick");
  // Still "/who" and the one confirmed kick; a confirmation that lapses sends nothing.
  EXPECT_EQ(command_lines(net).size(), 2u);
}

// Three targets count as blank: empty, spaces only, and a name with a space inside. In "nome 1440"
// the second word would land where a mute puts its number, as in "/mute x 10".
TEST_F(StaffScreens, BlankTargetsSendNothing) {
  if (!open()) GTEST_SKIP() << why;
  open_with_online();
  struct Case {
    const char* target;
  } cases[] = {{""}, {"   "}, {"nome 1440"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    panel->target_field()->set_text(c.target);
    screen->click(*panel->action_button("tp"));
    screen->frames(2);
    EXPECT_EQ(panel->preview_label()->get_text(), "Informe o alvo (digite ou toque num jogador online).");
    // The one command is the "/who" from opening.
    EXPECT_EQ(command_lines(net).size(), 1u);
  }
  panel->target_field()->set_text("x");
  screen->click(*panel->action_button("mute"));
  screen->frames(2);
  // Mute goes out on the first press, unlike the kick. The test never sets the 10, so it is the
  // panel's own value, and the empty reason adds nothing after it.
  EXPECT_EQ(command_lines(net).back(), "/mute x 10");
}

TEST_F(StaffScreens, ASmallScreen) {
  if (!open({960, 540})) GTEST_SKIP() << why;
  open_with_online();
  const engine::Rect2 view = engine::Gui::of(screen->tree()).viewport_rect();
  // At 960x540 the whole panel must fit, edges included, not just its top left corner.
  EXPECT_TRUE(view.encloses(panel->get_global_rect())) << "inside the screen";
  panel->target_field()->set_text("caio");
  screen->click(*panel->action_button("tp"));
  screen->frames(2);
  shot_and_compare("staff_panel_960x540");
}

}  // namespace
}  // namespace client
