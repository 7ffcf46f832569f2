/*
 * Runs the connection-lost overlay as a real node in a scene tree, with a HUD manager and a fake
 * transport. Signals from the network client reach the overlay, frames() lets its waits pass, and
 * the tests read labels, press buttons and check the scene path or the endpoints opened. Two kinds
 * of time are in play: panel waits follow frame deltas, while the limit on repeated notices
 * follows the fixture's clock. The last tests cover the connection quality indicator that the
 * overlay creates in the world.
 */
#include "client/hud/loading/connection_lost.h"

#include <SDL2/SDL_keycode.h>

#include <gtest/gtest.h>

#include "client/session/auth_fixture.h"
#include "client/session/entry_messages.h"
#include "client/hud/hud_manager.h"
#include "client/hud/loading/net_quality.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/core/input_event.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace client::test {
namespace {

// One system log line, kept with its colour so that a test can tell a notice's style as well as
// its text.
struct Seen {
  std::string channel, text;
  engine::Color color;
};

class ConnectionLostTest : public AuthFixture {
 protected:
  // The overlay takes the touch or desktop mode from this when it is made, so a test sets
  // is_mobile before calling make().
  test::UiModeFake ui_mode;
  HUDManager* hud = nullptr;
  std::vector<Seen> log;    // system log lines of the HUD hub
  std::vector<std::string> pills;

  void SetUp() override {
    // The base set-up has to run first, since the HUD manager is added to the tree it provides.
    AuthFixture::SetUp();
    hud = engine::services::add(*tree, std::make_unique<HUDManager>());
    hud->log_line.connect([this](const std::string& ch, const std::string& t, const engine::Color& c) {
      log.push_back({ch, t, c});
    });
    hud->notification_sent.connect([this](const std::string& t, const engine::Color&) { pills.push_back(t); });
    // The position checks count from this width, so it is fixed here instead of left to a default.
    engine::Gui::of(*tree).set_viewport_size({1280, 720});
    // Return and Escape reach the buttons through these actions. The check avoids adding the
    // defaults again when an earlier test has already done so.
    if (!engine::input_map().has_action("ui_accept")) engine::input_map().add_ui_defaults();
  }
  ConnectionLost* make(bool in_game) {
    auto overlay = std::make_unique<ConnectionLost>();
    // in_game is set before the overlay enters the tree, so it is in place when the overlay builds
    // itself. The tree owns the overlay, and the returned pointer is borrowed.
    overlay->in_game = in_game;
    return tree->get_root()->add_child(std::move(overlay));
  }
  void frames(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) step(1.0 / 60.0);
  }
};

TEST_F(ConnectionLostTest, LastingDropInTheWorldShowsPanelFollowsAttemptsAndHeals) {
  logged_in();
  ConnectionLost* cl = make(true);
  EXPECT_EQ(cl->get_layer(), 150);
  // The failure starts at the transport, so the network client itself has to turn it into the
  // drop. The other tests emit its signals directly.
  fake().set_status(TransportStatus::Error);
  frames(0.5);
  EXPECT_EQ(cl->panel(), nullptr);
  // This makes 2.3 s in total, past the two second wait that 0.5 s did not reach.
  frames(1.8);
  ASSERT_NE(cl->panel(), nullptr);
  EXPECT_EQ(cl->title_label()->get_text(), "Conexão perdida");
  EXPECT_EQ(cl->reason_label()->get_text(), "Conexão com o servidor perdida.");
  ASSERT_NE(cl->status_label(), nullptr);
  // Only the beginning is compared, because the running client may already have reported an
  // attempt that extends the text.
  EXPECT_TRUE(cl->status_label()->get_text().starts_with("Reconectando…")) << cl->status_label()->get_text();
  ASSERT_NE(cl->first_button(), nullptr);
  EXPECT_EQ(cl->first_button()->get_text(), "Voltar à seleção de mundo");
  EXPECT_EQ(cl->login_button()->get_text(), "Voltar ao login");
  net->reconnect_attempt.emit(2, 3.6);
  EXPECT_EQ(cl->status_label()->get_text(), "Reconectando… tentativa 2\n(se falhar, nova tentativa em 4 s)");
  net->connected.emit();
  EXPECT_EQ(cl->panel(), nullptr);
  // A later drop: the gold button leads back to world select (token held).
  net->disconnected.emit();
  frames(2.1);
  ASSERT_NE(cl->first_button(), nullptr);
  cl->first_button()->press();
  // The press asks for a scene change; a few frames let it happen before the path is read.
  frames(0.1);
  EXPECT_EQ(tree->current_scene_path(), AuthManager::WORLD_SELECT_SCENE);
}

TEST_F(ConnectionLostTest, KickReplacesTheDropPanelAndLoginEndsTheSession) {
  logged_in();
  ConnectionLost* cl = make(true);
  net->disconnected.emit();
  frames(2.1);
  ASSERT_NE(cl->panel(), nullptr);
  // The kick arrives while the drop panel is up and must replace it, including its first button
  // and its status line.
  net->session_kicked.emit("Conta conectada em outro lugar");
  frames(0.1);
  ASSERT_NE(cl->panel(), nullptr);
  EXPECT_EQ(cl->title_label()->get_text(), "Sessão encerrada");
  EXPECT_EQ(cl->reason_label()->get_text(), "Conta conectada em outro lugar.");
  EXPECT_EQ(cl->first_button(), nullptr);
  EXPECT_EQ(cl->status_label(), nullptr);
  // One blocker is left, so the replaced panel did not leave its own behind to cover the screen.
  EXPECT_EQ(tree->get_root()->find_children("Blocker*", true).size(), 1u);
  cl->login_button()->press();
  frames(0.1);
  EXPECT_EQ(tree->current_scene_path(), AuthManager::LOGIN_SCENE);
  // Going to the login also ends the session. If the user stayed set, the login scene would open
  // with an account still held.
  EXPECT_TRUE(auth->get_current_user().empty());
}

TEST_F(ConnectionLostTest, ReturnPressesTheFirstButtonAndEscapeGoesToTheLogin) {
  struct Row {
    const char* name;
    bool kicked;
    SDL_Keycode key;
    bool to_login;  // else the entry panel's retry
  };
  // A kicked panel has no first button, so Return falls to the login button. Escape leads to the
  // login from both panels.
  const Row rows[] = {{"kicked, Return", true, SDLK_RETURN, true},
                      {"kicked, Escape", true, SDLK_ESCAPE, true},
                      {"entry drop, Return retries", false, SDLK_RETURN, false},
                      {"entry drop, Escape", false, SDLK_ESCAPE, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The fixture is rebuilt by hand for each row, since a row may leave the tree in another
    // scene. The first TearDown pairs with the framework's SetUp, and the framework's TearDown
    // closes the last row.
    TearDown();
    SetUp();
    if (r.kicked)
      logged_in();  // the session-ended panel: its only button leads to the login
    else
      establish();
    ConnectionLost* cl = make(r.kicked);
    net->disconnected.emit();
    if (r.kicked) net->session_kicked.emit("Conta conectada em outro lugar");
    frames(2.1);
    ASSERT_NE(cl->panel(), nullptr);
    ASSERT_EQ(cl->first_button() == nullptr, r.kicked);
    // The list of endpoints grows with each connection opened, so a longer list later proves that
    // the retry really connected.
    const size_t made = endpoints.size();
    // Press and release are both sent, so the stroke is complete whichever half the button acts
    // on.
    for (const bool down : {true, false}) {
      engine::InputEvent e = engine::InputEvent::key(r.key, down);
      engine::input_router().dispatch(*tree, e);
    }
    // Three frames are enough for the key to take effect and far fewer than the five seconds after
    // which a retry brings the panel back.
    frames(0.05);
    if (r.to_login) {
      EXPECT_EQ(tree->current_scene_path(), AuthManager::LOGIN_SCENE);
    } else {
      EXPECT_EQ(cl->panel(), nullptr);
      EXPECT_GT(endpoints.size(), made);
    }
  }
}

TEST_F(ConnectionLostTest, ElsewhereErrorSetsTheKickedNoticeWithoutANotice) {
  ConnectionLost* cl = make(false);
  // The phrase is recognised in capitals too. The panel opens within the signal, with no wait, and
  // the text does not also appear as a notice.
  net->error_received.emit("Sua conta entrou em OUTRO LUGAR");
  ASSERT_NE(cl->panel(), nullptr);
  EXPECT_EQ(cl->title_label()->get_text(), "Sessão encerrada");
  EXPECT_EQ(auth->pending_notice, entry_messages::KICKED);
  EXPECT_TRUE(pills.empty());
}

TEST_F(ConnectionLostTest, EntryRetryReconnectsToTheSameEndpointAndReturnsAfter5s) {
  establish();
  ConnectionLost* cl = make(false);
  // The quality indicator is created only for an overlay in the world.
  EXPECT_EQ(cl->quality(), nullptr);
  net->disconnected.emit();
  frames(2.1);
  ASSERT_NE(cl->first_button(), nullptr);
  EXPECT_EQ(cl->first_button()->get_text(), "Tentar de novo");
  const size_t made = endpoints.size();
  cl->first_button()->press();
  frames(0.05);
  EXPECT_EQ(cl->panel(), nullptr);
  ASSERT_GT(endpoints.size(), made);
  // endpoints[made - 1] is the last one used before the press, so the retry must go to the same
  // server.
  EXPECT_EQ(endpoints.back(), endpoints[made - 1]);
  // With the 0.05 s above this is 4.85 s after the press, and the next 0.3 s cross the five second
  // mark.
  frames(4.8);
  EXPECT_EQ(cl->panel(), nullptr);
  frames(0.3);
  EXPECT_NE(cl->panel(), nullptr);
}

TEST_F(ConnectionLostTest, ServerRefusalsBecomeNotices) {
  make(true);
  net->error_received.emit("Inventário cheio");
  // The clock is moved without frames. The second message comes 1 s after the first and is
  // dropped; the third comes 2.5 s after it and is shown, which makes two.
  clock.advance_msec(1000);
  net->error_received.emit("Inventário cheio");
  clock.advance_msec(1500);
  net->error_received.emit("Inventário cheio");
  EXPECT_EQ(pills, (std::vector<std::string>{"Inventário cheio", "Inventário cheio"}));
  log.clear();
  pills.clear();
  clock.advance_msec(1000);
  net->attack_rejected.emit("out_of_range");
  clock.advance_msec(1000);
  // An unknown code is silent. A known one goes to the system log in yellow and not to the
  // notices, which are left for errors.
  net->attack_rejected.emit("weird");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].text, "Alvo fora de alcance");
  EXPECT_EQ(log[0].color, Palette::HP_YELLOW);
  EXPECT_TRUE(pills.empty());
}

TEST_F(ConnectionLostTest, QualityIndicatorSitsTopRightAndWarnsOnce) {
  ConnectionLost* cl = make(true);
  NetQuality* q = cl->quality();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->get_name(), "NetQuality");
  step(0.0);
  // The indicator starts 42 px from the right edge, at x = 1238. After the resize it moves to 958
  // without a frame in between.
  EXPECT_EQ(q->get_position(), (engine::Vector2{1280 - 34 - 8, 6}));
  engine::Gui::of(*tree).set_viewport_size({1000, 600});
  EXPECT_EQ(q->get_position(), (engine::Vector2{1000 - 34 - 8, 6}));
  EXPECT_EQ(q->get_mouse_filter(), engine::MouseFilter::Stop);

  // Created while offline: level -1, the text reads "Sem conexão".
  EXPECT_EQ(q->model().level(), -1);
  frames(0.1);
  EXPECT_TRUE(q->text_label()->is_visible());
  EXPECT_EQ(q->text_label()->get_text(), "Sem conexão");
  EXPECT_EQ(q->get_tooltip_text(), "Sem conexão");
  net->quality_changed.emit(0);  // -1 → 0: no warning
  net->quality_changed.emit(3);
  frames(0.1);
  EXPECT_FALSE(q->text_label()->is_visible());
  engine::InputEvent click;
  click.type = engine::InputType::MouseButton;
  click.pressed = true;
  click.button = 1;
  // A click is consumed and shows the text for a while even at a good level; it is gone again
  // about three seconds later.
  q->_gui_input(click);
  EXPECT_TRUE(click.handled);
  frames(0.1);
  EXPECT_TRUE(q->text_label()->is_visible());
  frames(3.0);
  EXPECT_FALSE(q->text_label()->is_visible());
  // Falling from 3 to 0 warns once. The second fall comes a second after a short recovery to 2 and
  // adds no further notice.
  net->quality_changed.emit(0);
  net->quality_changed.emit(2);
  clock.advance_msec(1000);
  net->quality_changed.emit(0);
  EXPECT_EQ(pills, (std::vector<std::string>{"Conexão instável"}));
}

TEST_F(ConnectionLostTest, QualityIndicatorOnTouchLetsPointerThroughWithoutHover) {
  ui_mode.is_mobile = true;
  ConnectionLost* cl = make(true);
  // The mode is put back at once to show that the indicator keeps what it read when it was made.
  ui_mode.is_mobile = false;
  NetQuality* q = cl->quality();
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(q->touch_mode());
  EXPECT_EQ(q->get_mouse_filter(), engine::MouseFilter::Ignore);
  net->quality_changed.emit(3);
  engine::InputEvent touch;
  touch.type = engine::InputType::Touch;
  touch.pressed = true;
  q->_gui_input(touch);
  // An unhandled touch goes on to what lies beneath, so the indicator does not block play in its
  // corner. It has no tooltip either, as touch has no hover.
  EXPECT_FALSE(touch.handled);
  frames(0.1);
  EXPECT_FALSE(q->text_label()->is_visible());
  EXPECT_TRUE(q->get_tooltip_text().empty());
  net->quality_changed.emit(1);
  frames(0.1);
  EXPECT_TRUE(q->text_label()->is_visible());  // still shown at level 1 and below
}

}  // namespace
}  // namespace client::test
