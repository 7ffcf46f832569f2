/*
 * Runs the register screen over in-memory transports: filling and sending the form, the errors
 * shown instead of sending, and the layout in small windows. Fields are reached through the
 * screen's accessors and the rest by node path, so renaming a node in the scene breaks these
 * tests. As with the login, the status line and the button follow the link after a frame.
 */
#include "client/entry/register_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "client/entry/entry_neighbours.h"
#include "client/session/entry_messages.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/link_button.h"
#include "client/entry/entry_screen_fixture.h"

namespace client::test {
namespace {

class RegisterScreenTest : public EntryScreenFixture {};

TEST_F(RegisterScreenTest, TrimsNamesSendsOnceAndLeadsOn) {
  auto* s = open<RegisterScreen>(RegisterScreen::SCENE);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->password_edit()->get_placeholder(), "Senha (mín. 8 caracteres)");
  EXPECT_TRUE(s->register_button()->is_disabled());
  EXPECT_EQ(s->status_label()->get_text(), "Conectando...");
  establish();
  step(0.0);
  EXPECT_EQ(s->status_label()->get_text(), "Conectado");
  type_into(s->username_edit(), "  bob_1 ");
  type_into(s->email_edit(), " b@x.com  ");
  type_into(s->password_edit(), " senha-forte");
  type_into(s->confirm_edit(), " senha-forte");
  enter_in(s->confirm_edit());
  enter_in(s->confirm_edit());
  // The third try in a row, after two by Enter, with no frame and no answer between them; only the
  // first may send.
  s->register_button()->press();
  ASSERT_EQ(sent_count("register"), 1);
  auto sent = last_sent();
  EXPECT_EQ(engine::get_str(sent, "username"), "bob_1");
  EXPECT_EQ(engine::get_str(sent, "email"), "b@x.com");
  // The leading blank survives, since trimming a password would change it without the player
  // knowing.
  EXPECT_EQ(engine::get_str(sent, "password"), " senha-forte");
  feed_line(R"({"type":"register_response","success":true,"username":"bob_1","token":"T"})");
  step(0.0);
  // A successful registration also logs the player in, so the way leads to the heroes and not back
  // to the login.
  EXPECT_EQ(scene_path(), "scenes/hud/char_select_screen");
}

TEST_F(RegisterScreenTest, ErrorsWithoutSending) {
  auto* s = open<RegisterScreen>(RegisterScreen::SCENE);
  enter_in(s->confirm_edit());
  EXPECT_EQ(s->error_label()->get_text(), "Sem conexão com o servidor.");
  establish();
  step(0.0);
  // All fields are still empty here, and the missing user name is the first thing reported.
  s->register_button()->press();
  EXPECT_EQ(s->error_label()->get_text(), "Digite um nome de usuário.");
  EXPECT_TRUE(s->error_label()->is_visible());
  type_into(s->username_edit(), "bob_1");
  type_into(s->email_edit(), "b@x.com");
  type_into(s->password_edit(), "senha-forte");
  // Differs from the password in the case of its last letter alone, so the comparison has to be
  // exact.
  type_into(s->confirm_edit(), "senha-fortE");
  s->register_button()->press();
  EXPECT_EQ(s->error_label()->get_text(), "As senhas não coincidem.");
  // Checked after all three kinds of error: no connection, no name and unlike passwords.
  EXPECT_EQ(sent_count("register"), 0);
  // A refusal re-enables the form with the reason.
  s->confirm_edit()->set_text("senha-forte");
  s->register_button()->press();
  feed_line(R"({"type":"register_response","success":false,"reason":"Usuário já existe."})");
  EXPECT_EQ(s->error_label()->get_text(), "Usuário já existe.");
  // The reason shows at once, and the button is looked at after a frame has refreshed it.
  step(0.0);
  EXPECT_FALSE(s->register_button()->is_disabled());
  s->back_link()->press();
  step(0.0);
  EXPECT_EQ(scene_path(), "scenes/hud/login_screen");
}

TEST_F(RegisterScreenTest, CompactWindowHidesCaptionsAndUsesPlaceholders) {
  viewport(800, 560);
  auto* s = open<RegisterScreen>(RegisterScreen::SCENE);
  EXPECT_EQ(s->username_edit()->get_placeholder(), "Usuário");
  EXPECT_EQ(s->password_edit()->get_placeholder(), "Senha (mín. 8 caracteres)");
  // The caption node must exist and be hidden, not removed; the placeholder then names the field
  // in its place.
  auto* caption = s->get_node_or_null<engine::Control>("Center/Panel/Margin/VBox/FieldsVBox/UsernameCaption");
  ASSERT_NE(caption, nullptr);
  EXPECT_FALSE(caption->is_visible());
}

TEST_F(RegisterScreenTest, TermsRowSitsAboveActionsWithAnUnderlinedLink) {
  auto* s = open<RegisterScreen>(RegisterScreen::SCENE);
  auto* vbox = s->get_node_or_null<engine::Control>("Center/Panel/Margin/VBox");
  ASSERT_NE(vbox, nullptr);
  auto* row = vbox->get_node_or_null<engine::Control>("TermsRow");
  auto* actions = vbox->get_node_or_null<engine::Control>("ActionsVBox");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(actions, nullptr);
  // Directly above the actions, with nothing between the terms and the button that accepts them.
  EXPECT_EQ(row->get_index() + 1, actions->get_index());
  auto* text = row->get_node_or_null<engine::Label>("TermsText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->get_text(), "Ao criar a conta você aceita os");
  auto* link = row->get_node_or_null<engine::LinkButton>("TermsLink");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->get_text(), "Termos de Uso");
  EXPECT_EQ(link->get_underline_mode(), engine::LinkUnderline::Always);
  // A line of text is lower than this, so the link needs a minimum height of its own to stay easy
  // to hit.
  EXPECT_GE(link->get_combined_minimum_size().y, 44.0f);
  // Takes the place of the real neighbours, so the press records the address instead of starting a
  // browser.
  struct Browser final : EntryNeighbours {
    std::string opened;
    void open_url(const std::string& url) override { opened = url; }
  } browser;
  // Declared after the browser and therefore destroyed before it, so the service never points to
  // an object that is gone.
  engine::services::Scoped<EntryNeighbours> browser_guard(&browser);
  link->press();
  EXPECT_EQ(browser.opened, entry_messages::TERMS_URL);
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

TEST_F(RegisterScreenTest, ShortWindowScrollsTheFormOnceAfterTwoFrames) {
  // The form fits at 720 and not at 300. The tall window is the counter-check that a form with
  // enough room is left where it is.
  for (auto [h, wraps] : {std::pair{720.0f, false}, {300.0f, true}}) {
    SCOPED_TRACE(h);
    viewport(1280, h);
    auto* s = open<RegisterScreen>(RegisterScreen::SCENE);
    auto* center = s->get_node_or_null<engine::Control>("Center");
    ASSERT_NE(center, nullptr);
    // open() has already run the frame that swaps the screen in, so the frames counted here come
    // after that one.
    step(0.0);
    EXPECT_EQ(center->get_parent(), s);  // one frame: not yet
    step(0.0);
    EXPECT_EQ(center->get_parent() != s, wraps);
    // One frame more than needed, to catch a second wrapping: the scroll's parent must still be
    // the screen itself, not another scroll.
    step(0.0);
    if (wraps) {
      EXPECT_EQ(center->get_parent()->get_name(), "EntryScroll");
      EXPECT_EQ(center->get_parent()->get_parent(), s);
      // The form has moved to a new parent, so the screen must still find its fields there.
      EXPECT_NE(s->username_edit(), nullptr);
      type_into(s->username_edit(), "ok");  // the form still works inside the scroll
      EXPECT_EQ(s->username_edit()->get_text(), "ok");
    }
  }
}

}  // namespace
}  // namespace client::test
