/*
 * Runs the login screen in a scene tree over in-memory transports and checks what a player would
 * see and what reaches the server. Most tests open the screen, bring the link up with establish(),
 * run a frame with step() and then type or press. Labels and buttons that follow the link are read
 * after a frame, since the screen refreshes them there. Anything read at opening, such as the
 * server list, the saved server or a notice, has to be in place before open().
 */
#include "client/entry/login_screen.h"

#include "client/session/entry_messages.h"
#include "client/entry/server_picker.h"
#include "client/util/settings_store.h"
#include "client/tokens/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "client/entry/entry_screen_fixture.h"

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
  // Just past the 4 s that the model allows for connecting.
  step(4.1);
  EXPECT_EQ(s->status_label()->get_text(), "Servidor offline");
  EXPECT_EQ(s->login_button()->get_text(), "Sem conexão");
  EXPECT_TRUE(s->retry_button()->is_visible());
  EXPECT_FALSE(s->login_button()->is_visible());  // only the retry on a short window
  // Retry: connecting again, and the hub reconnects.
  const size_t made = fakes.size();
  s->retry_button()->press();
  step(0.0);
  // The list of transports grows only if the press really led to a new connection attempt.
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
  // The keyboard is ready in the user name field once the link is up, without a click.
  EXPECT_TRUE(s->username_edit()->has_focus());
}

// The frame drawn right after the screen opens is one frame into the intro:
// not the transparent screen it starts from, growing about the panel's centre.
TEST_F(LoginScreenTest, OpensOneFrameIntoItsIntro) {
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  ASSERT_NE(s, nullptr);
  auto* panel = s->get_node_or_null<engine::Control>("Center/Panel");
  ASSERT_NE(panel, nullptr);
  // The upper bounds matter as much as the lower ones: a screen that skipped its intro would have
  // alpha 1 and scale 1 here and fail both.
  EXPECT_GT(s->get_modulate().a, 0.05f);
  EXPECT_LT(s->get_modulate().a, 0.2f);
  EXPECT_GT(panel->get_scale().x, LoginScreenModel::INTRO_FROM_SCALE);
  EXPECT_LT(panel->get_scale().x, 0.96f);
  // A pivot at half the width makes the panel grow evenly to both sides; left at zero it would
  // grow out of its left edge.
  EXPECT_FLOAT_EQ(panel->get_pivot_offset().x, panel->get_size().x * 0.5f);
  // Long enough for the intro to end, after which both values must rest at exactly 1.
  step(0.5);
  EXPECT_FLOAT_EQ(s->get_modulate().a, 1.0f);
  EXPECT_FLOAT_EQ(panel->get_scale().x, 1.0f);
}

// Three tries follow one another with no frame between them, two by Enter and one by the button,
// so the hold on repeats can't depend on a frame having greyed the button out.
TEST_F(LoginScreenTest, EnterWhilePendingSendsOnceAndTimeoutReenables) {
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  establish();
  step(0.0);
  // The blanks are deliberate: unlike the register screen, which trims the names, the login sends
  // both fields untouched.
  type_into(s->username_edit(), " bob ");
  type_into(s->password_edit(), "s3nh4 ");
  enter_in(s->password_edit());
  enter_in(s->password_edit());
  s->login_button()->press();
  EXPECT_EQ(sent_count("login"), 1);
  auto sent = last_sent();
  EXPECT_EQ(engine::get_str(sent, "username"), " bob ");  // sent exactly as typed
  EXPECT_EQ(engine::get_str(sent, "password"), "s3nh4 ");
  step(0.0);
  EXPECT_TRUE(s->login_button()->is_disabled());
  // Past the 10 s after which an unanswered login is given up. The form comes back without an
  // error text.
  step(10.1);
  EXPECT_FALSE(s->login_button()->is_disabled());
  EXPECT_EQ(s->login_button()->get_text(), "ENTRAR");
  EXPECT_FALSE(s->error_label()->is_visible());
}

// Covers a login refused on the spot for want of a connection and one refused by the server. Both
// show a reason and tint the fields, and neither leaves the screen.
TEST_F(LoginScreenTest, RefusedAndImpossibleLoginsShowReasonAndTint) {
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  enter_in(s->password_edit());  // not connected yet
  EXPECT_EQ(s->error_label()->get_text(), "Sem conexão com o servidor.");
  EXPECT_TRUE(s->error_label()->is_visible());
  EXPECT_EQ(s->username_edit()->get_modulate(), LoginScreenModel::FIELD_ERROR_TINT);
  EXPECT_EQ(sent_count("login"), 0);
  type_into(s->username_edit(), "x");  // typing clears the tint
  // The typing went into the user name, yet the password is looked at: one edit clears the tint of
  // both fields.
  EXPECT_EQ(s->password_edit()->get_modulate(), engine::Color::white());
  establish();
  step(0.0);
  s->login_button()->press();
  feed_line(R"({"type":"login_response","success":false,"reason":"Senha incorreta."})");
  // The reason is there as soon as the answer is fed, while the button is looked at after the next
  // frame.
  EXPECT_EQ(s->error_label()->get_text(), "Senha incorreta.");
  EXPECT_EQ(s->password_edit()->get_modulate(), LoginScreenModel::FIELD_ERROR_TINT);
  step(0.0);
  EXPECT_FALSE(s->login_button()->is_disabled());
  EXPECT_EQ(scene_path(), LoginScreen::SCENE);
}

TEST_F(LoginScreenTest, RememberBoxRoundTrip) {
  // The order matters: the pass with the box off comes second, so it has to erase the name that
  // the first pass saved, not merely save nothing.
  for (bool remember : {true, false}) {
    SCOPED_TRACE(remember);
    auto* s = open<LoginScreen>(LoginScreen::SCENE);
    establish();
    step(0.0);
    // On the second pass the field opens filled with the remembered name, and typing would add to
    // it: "Bob" would become "Bobbob".
    s->username_edit()->set_text("");
    type_into(s->username_edit(), "bob");
    type_into(s->password_edit(), "s3nh4-forte");
    s->remember_box()->set_pressed(remember);
    s->login_button()->press();
    feed_line(R"({"type":"login_response","success":true,"username":"Bob","token":"T"})");
    step(0.0);
    EXPECT_EQ(scene_path(), LoginScreen::CHAR_SELECT_SCENE);
    // Ends the session so that the login screen can be opened again as a returning player would
    // find it.
    auth->logout();
    auto* again = open<LoginScreen>(LoginScreen::SCENE);
    EXPECT_EQ(again->remember_box()->is_pressed(), remember);
    // The player typed "bob" and the answer said "Bob", so the capital shows which of the two was
    // saved.
    EXPECT_EQ(again->username_edit()->get_text(), remember ? "Bob" : "");  // the name the server reported
  }
  // No password ever reaches the file.
  EXPECT_EQ(entry_messages::saved_user(), "");
}

TEST_F(LoginScreenTest, NoticeShownOnceAndHiddenWhenLoginStarts) {
  // Set before the screen opens, because the screen picks the notice up while it is being built.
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
  // The first opening used the notice up, so the second builds no label at all, rather than a
  // hidden one.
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
  // Enter in the first field only moves the focus on; the count of zero below shows that it
  // doesn't submit a half-filled form.
  enter_in(s->username_edit());
  EXPECT_TRUE(s->password_edit()->has_focus());
  EXPECT_EQ(sent_count("login"), 0);
  // A dropped link is told in the error label.
  fake().set_status(TransportStatus::None);
  // Only the network client is ticked, so the message must come from the disconnect itself and not
  // from the screen's next frame.
  net->tick(0.0);
  EXPECT_EQ(s->error_label()->get_text(), "Desconectado do servidor.");
  EXPECT_TRUE(s->error_label()->is_visible());
  auto* link = s->get_node_or_null<engine::Button>("Center/Panel/Margin/VBox/ActionsVBox/RegisterLink");
  ASSERT_NE(link, nullptr);
  // Retry is first among the actions, so it stands above the login button and the register link.
  EXPECT_EQ(s->get_node_or_null("Center/Panel/Margin/VBox/ActionsVBox")->get_children().front()->get_name(),
            "RetryButton");
  link->press();
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/register_screen");
}


// Where the server picker and the developer link stand at opening, by the
// server list's wish and the developer switch.
TEST_F(LoginScreenTest, PickerAndDeveloperLinkAtOpening) {
  // Two switches give four rows. The picker follows the server list alone, and the link appears
  // only in developer mode when the picker isn't already there.
  struct Case {
    bool picker_on_login;
    bool dev;
    bool want_picker;
    bool want_link;
  };
  const Case cases[] = {
      {true, true, true, false},  // the server list wins over developer mode
      {true, false, true, false},
      {false, true, false, true},
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "picker_on_login=" << c.picker_on_login << " dev=" << c.dev);
    // Written anew on each pass and before open(), as the screen decides on the picker while
    // opening.
    write_servers(std::string(R"({"login":{"host":"login.test","port":7001},"picker_on_login":)") +
                  (c.picker_on_login ? "true" : "false") + "}");
    // Lives for one pass of the loop, so the developer switch of one row doesn't leak into the
    // next.
    engine::CommandLineOverride line(c.dev ? std::vector<std::string>{"--dev=1"} : std::vector<std::string>{});
    auto* s = open<LoginScreen>(LoginScreen::SCENE);
    ASSERT_NE(s, nullptr);
    auto* vbox = s->get_node_or_null("Center/Panel/Margin/VBox");
    ASSERT_NE(vbox, nullptr);
    EXPECT_EQ(s->server_picker() != nullptr, c.want_picker);
    if (ServerPicker* p = s->server_picker()) {
      EXPECT_EQ(p->get_parent(), vbox);
      // Neighbouring indexes under the same parent prove the position: a picker at index 2 needs
      // the fields at index 3.
      EXPECT_EQ(p->get_index() + 1, vbox->get_node_or_null("FieldsVBox")->get_index()) << "just above the fields";
      EXPECT_GE(p->list()->get_custom_minimum_size().y, 46.0f) << "raised with every button";
    }
    EXPECT_EQ(s->dev_link() != nullptr, c.want_link);
    if (engine::Button* link = s->dev_link()) {
      EXPECT_EQ(link->get_text(), "Conexão");
      EXPECT_EQ(link->get_parent()->get_children().back(), link) << "the last of the actions";
      EXPECT_TRUE(link->is_flat());
      EXPECT_EQ(link->get_theme_type_variation(), "SmallLabel");
      EXPECT_EQ(link->get_custom_minimum_size().y, 46.0f);
    }
  }
}

TEST_F(LoginScreenTest, RetryGoesThroughThePickerToTheServerItShows) {
  write_servers(R"({"login":{"host":"login.test","port":7001},"picker_on_login":true,"login_endpoints":[
      {"id":"a","name":"Aurora","region":"Sul","host":"a.h","port":1},
      {"id":"b","name":"Brisa","host":"b.h","port":2}]})");
  // The saved choice is the second entry on purpose; a picker that ignored it would show Aurora,
  // the first, and the retry would go to the wrong host.
  SettingsStore::set_value("ui", "server", std::string("b"));
  viewport(1280, 720);
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  ServerPicker* p = s->server_picker();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->list()->get_item_text(p->list()->get_selected()), "Brisa");
  step(0.0);
  EXPECT_EQ(p->status_label()->get_text(), "offline");  // no probe socket can start here
  const size_t made = endpoints.size();
  step(4.1);
  ASSERT_TRUE(s->retry_button()->is_visible());
  s->retry_button()->press();
  // Exactly one more endpoint: a retry that asked both the picker and the session hub would add
  // two.
  ASSERT_EQ(endpoints.size(), made + 1);
  EXPECT_EQ(endpoints.back(), "b.h:2") << "the picker's server, not the login endpoint";
  // Hidden by the press itself, before any frame, so the same button can't be pressed twice in a
  // row.
  EXPECT_FALSE(s->retry_button()->is_visible());
  step(0.0);
  EXPECT_EQ(s->status_label()->get_text(), "Conectando ao servidor...");
}

// The link is a toggle, and the retry follows it: each time the picker comes or goes, the next
// retry must go to the server that now applies.
TEST_F(LoginScreenTest, DeveloperLinkShowsAndRemovesThePicker) {
  engine::CommandLineOverride line(std::vector<std::string>{"--dev=1"});
  auto* s = open<LoginScreen>(LoginScreen::SCENE);
  ASSERT_NE(s->dev_link(), nullptr);
  ASSERT_EQ(s->server_picker(), nullptr);
  s->dev_link()->press();
  ServerPicker* p = s->server_picker();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->get_index() + 1, s->get_node_or_null("Center/Panel/Margin/VBox/FieldsVBox")->get_index());
  // The list without its own entries offers the local server.
  EXPECT_EQ(p->list()->get_item_text(0), "Servidor local");
  // A frame between the two presses lets the tree settle with the picker in it before it is taken
  // out.
  step(0.0);
  s->dev_link()->press();
  EXPECT_EQ(s->server_picker(), nullptr);
  step(0.0);
  // Without the picker the retry asks the session hub for the login endpoint.
  step(4.1);
  s->retry_button()->press();
  EXPECT_EQ(endpoints.back(), "login.test:7001");
  s->dev_link()->press();
  ASSERT_NE(s->server_picker(), nullptr);
  // The retry above started the grace anew, so another 4 s have to pass before the screen offers
  // it again.
  step(4.1);
  s->retry_button()->press();
  // With the picker back, its local entry is used and no longer the login endpoint from before.
  EXPECT_EQ(endpoints.back(), "127.0.0.1:7777");
}

}  // namespace
}  // namespace client::test
