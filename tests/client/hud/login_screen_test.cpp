/*
 * Plays the login screen against a fake server connection: tests open the scene, type and press as
 * a user would, feed server lines and step time. The screen follows the link's state for its
 * status and buttons, sends the login through the session hub and moves to another scene on
 * success. Button state and scene changes show up on the next step, so many checks come after a
 * step of zero length.
 */
#include "client/hud/login_screen.h"

#include "client/hud/entry_messages.h"
#include "client/ui_kit/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "entry_screen_fixture.h"

namespace client::test {
namespace {

class LoginScreenTest : public EntryScreenFixture {};

TEST_F(LoginScreenTest, StatusWhileConnectingOfflineAndConnected) {
  viewport(800, 560);  // compact
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->status_label()->get_text(), "Conectando ao servidor...");
  EXPECT_EQ(s->login_button()->get_text(), "Conectando...");
  EXPECT_TRUE(s->login_button()->is_disabled());
  EXPECT_FALSE(s->retry_button()->is_visible());
  // Just over 4 s without a connection turns "connecting" into "offline".
  step(4.1);
  EXPECT_EQ(s->status_label()->get_text(), "Servidor offline");
  EXPECT_EQ(s->login_button()->get_text(), "Sem conexão");
  EXPECT_TRUE(s->retry_button()->is_visible());
  EXPECT_FALSE(s->login_button()->is_visible());  // only the retry on a short window
  // Retry: connecting again, and the hub reconnects.
  const size_t made = fakes.size();
  s->retry_button()->press();
  step(0.0);
  // Each connection attempt makes a new fake transport, so a larger count proves that the retry
  // really opened another one.
  EXPECT_GT(fakes.size(), made);
  EXPECT_EQ(s->status_label()->get_text(), "Conectando ao servidor...");
  EXPECT_FALSE(s->retry_button()->is_visible());
  EXPECT_FALSE(s->login_button()->is_visible());  // stays hidden until the link is up
  establish();
  step(0.0);
  EXPECT_EQ(s->status_label()->get_text(), "Conectado ao servidor");
  EXPECT_EQ(s->login_button()->get_text(), "ENTRAR");
  EXPECT_FALSE(s->login_button()->is_disabled());
  EXPECT_TRUE(s->login_button()->is_visible());
  EXPECT_TRUE(s->username_edit()->has_focus());
}

TEST_F(LoginScreenTest, EnterWhilePendingSendsOnceAndTimeoutReenables) {
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  establish();
  step(0.0);
  type_into(s->username_edit(), " bob ");
  type_into(s->password_edit(), "s3nh4 ");
  // Two Enter presses and a button press ask for the same login; the first one is pending, so the
  // other two must send nothing.
  enter_in(s->password_edit());
  enter_in(s->password_edit());
  s->login_button()->press();
  EXPECT_EQ(sent_count("login"), 1);
  auto sent = last_sent();
  EXPECT_EQ(engine::get_str(sent, "username"), " bob ");  // sent exactly as typed
  EXPECT_EQ(engine::get_str(sent, "password"), "s3nh4 ");
  step(0.0);
  EXPECT_TRUE(s->login_button()->is_disabled());
  // Ten seconds without an answer free the button for another try. This timeout shows no error
  // text.
  step(10.1);
  EXPECT_FALSE(s->login_button()->is_disabled());
  EXPECT_EQ(s->login_button()->get_text(), "ENTRAR");
  EXPECT_FALSE(s->error_label()->is_visible());
}

TEST_F(LoginScreenTest, RefusedAndImpossibleLoginsShowReasonAndTint) {
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  // Without a link the login is refused on the spot: reason and tint appear and nothing is sent.
  enter_in(s->password_edit());  // not connected yet
  EXPECT_EQ(s->error_label()->get_text(), "Sem conexão com o servidor.");
  EXPECT_TRUE(s->error_label()->is_visible());
  EXPECT_EQ(s->username_edit()->get_modulate(), LoginScreenModel::FIELD_ERROR_TINT);
  EXPECT_EQ(sent_count("login"), 0);
  // Typing in one field clears the tint of both, which is why the other field is the one checked.
  type_into(s->username_edit(), "x");  // typing clears the tint
  EXPECT_EQ(s->password_edit()->get_modulate(), engine::Color::white());
  establish();
  step(0.0);
  s->login_button()->press();
  feed_line(R"({"type":"login_response","success":false,"reason":"Senha incorreta."})");
  EXPECT_EQ(s->error_label()->get_text(), "Senha incorreta.");
  EXPECT_EQ(s->password_edit()->get_modulate(), LoginScreenModel::FIELD_ERROR_TINT);
  step(0.0);
  EXPECT_FALSE(s->login_button()->is_disabled());
  EXPECT_EQ(scene_path(), LoginScreen::SCENE);
}

TEST_F(LoginScreenTest, RememberBoxRoundTrip) {
  // The order matters: the pass with the box off runs second, so it must also erase the name that
  // the first pass saved.
  for (bool remember : {true, false}) {
    SCOPED_TRACE(remember);
    auto* s = open<LoginScreen>(LoginScreen::SCENE);
    establish();
    step(0.0);
    // In the second pass the screen opens with the remembered "Bob" already filled in, and typing
    // would add to it.
    s->username_edit()->set_text("");
    type_into(s->username_edit(), "bob");
    type_into(s->password_edit(), "s3nh4-forte");
    s->remember_box()->set_pressed(remember);
    s->login_button()->press();
    feed_line(R"({"type":"login_response","success":true,"username":"Bob","token":"T"})");
    step(0.0);
    EXPECT_EQ(scene_path(), LoginScreen::CHAR_SELECT_SCENE);
    // The session has to end before the login screen is opened again to read back what was
    // remembered.
    auth->logout();
    auto* again = open<LoginScreen>(LoginScreen::SCENE);
    EXPECT_EQ(again->remember_box()->is_pressed(), remember);
    EXPECT_EQ(again->username_edit()->get_text(), remember ? "Bob" : "");  // the name the server reported
  }
  // No password ever reaches the file.
  EXPECT_EQ(entry_messages::saved_user(), "");
}

TEST_F(LoginScreenTest, NoticeShownOnceAndHiddenWhenLoginStarts) {
  // Set before the scene opens, because the screen takes the waiting notice while it is being
  // built.
  auth->pending_notice = entry_messages::KICKED;
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  ASSERT_NE(s->notice_label(), nullptr);
  EXPECT_EQ(s->notice_label()->get_text(), entry_messages::KICKED);
  EXPECT_TRUE(s->notice_label()->is_visible());
  establish();
  step(0.0);
  s->login_button()->press();
  EXPECT_FALSE(s->notice_label()->is_visible());
  auto* again = open<LoginScreen>(LoginScreen::SCENE);
  // The notice was used up by the first screen: the second has no label at all, not just a hidden
  // one.
  EXPECT_EQ(again->notice_label(), nullptr);
  EXPECT_EQ(again->version_label()->get_text(), "v0.0.0 (0)");
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

TEST_F(LoginScreenTest, EnterInUserNameMovesToPasswordAndRegisterLinkLeads) {
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  establish();
  step(0.0);
  type_into(s->username_edit(), "bob");
  // Enter in the first field only moves the focus; a login is sent from the password field or the
  // button.
  enter_in(s->username_edit());
  EXPECT_TRUE(s->password_edit()->has_focus());
  EXPECT_EQ(sent_count("login"), 0);
  // A dropped link is told in the error label.
  fake().set_status(TransportStatus::None);
  // The lost transport is noticed when the network is next ticked, not when the status changes.
  net->tick(0.0);
  EXPECT_EQ(s->error_label()->get_text(), "Desconectado do servidor.");
  EXPECT_TRUE(s->error_label()->is_visible());
  auto* link = s->get_node_or_null<engine::Button>("Center/Panel/Margin/VBox/ActionsVBox/RegisterLink");
  ASSERT_NE(link, nullptr);
  // The retry button comes first among the actions even while it is hidden.
  EXPECT_EQ(s->get_node_or_null("Center/Panel/Margin/VBox/ActionsVBox")->get_children().front()->get_name(),
            "RetryButton");
  link->press();
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/register_screen");
}

}  // namespace
}  // namespace client::test
