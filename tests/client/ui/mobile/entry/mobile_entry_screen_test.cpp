// The mobile entry road in the real window (software GL) against the
// stand-in game: the desktop login hands over to the mobile one, a player
// logs in by finger and keyboard, picks a world and reaches the hero list;
// registers with a wrong field fixed live; Escape asks to quit and closes
// only the dialog; a server that is down turns offline. Pictures held
// against reviewed references.
#include <SDL2/SDL_keycode.h>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/shared/presenters/entry_presenter.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/texture_rect.h"
#include "mobile_entry_run.h"

namespace client::test {
namespace {

using engine::test::shows_text;
using T = UITokens;

// Adds the steps that the login tests share to the run fixture: finding the mobile login and
// filling it in.
class MobileEntry : public MobileEntryRun {
 protected:
  // Gives null when the current scene is not the mobile login, so callers assert on it before use.
  // With `online` it waits for the connection, as typing or tapping earlier would meet a screen
  // still connecting; a test with the server down passes false, or the wait would fail.
  LoginMobile* login_screen(bool online = true) {
    auto* l = scene_as<LoginMobile>();
    if (!l) return nullptr;
    if (online) EXPECT_TRUE(until([&] { return l->model().net() == entry_kit::Net::ONLINE; }));
    frames(5);
    return l;
  }
  // Logs in as `user` through the real fields and button.
  void log_in(LoginMobile& l, const std::string& user) {
    type_into(l.user_field().line_edit(), user);
    type_into(l.password_field().line_edit(), "segredo123");
    tap(l.primary());
  }
};

TEST_F(MobileEntry, TheDesktopLoginHandsOverAndThePlayerReachesTheHeroesThroughAWorld) {
  // Each size is a complete round with its own start and TearDown, so nothing but the temporary
  // folder and the fixture's own members carries over.
  for (const EntrySize& size : {PHONE, PHONE_NOTCHED, TABLET}) {
    SCOPED_TRACE(size.tag);
    // The skip returns from the whole test, so a failed start in one round also leaves out the
    // sizes after it.
    if (!start(size)) GTEST_SKIP() << why;
    EXPECT_EQ(scene_path(), LoginMobile::SCENE) << "the twin replaces the desktop login at once";
    LoginMobile* l = login_screen();
    ASSERT_NE(l, nullptr);
    // The tablet's 2048 pixels give scale 3 and both phones' 844 give 1.
    EXPECT_EQ(l->bp_k(), size.w >= 1280 ? 3 : 1);
    // With the notch this is 12 + 47 = 59. No division by the scale is needed, because the one
    // size with scale 3 has no cut-outs.
    EXPECT_EQ(l->margins()[0], 12 + size.cutouts.left);
    EXPECT_EQ(l->version_line().get_text(), "v1.4.2 (142)");
    EXPECT_TRUE(l->primary().is_visible());
    EXPECT_EQ(l->primary().get_text(), "Entrar");
    // One picture serves both text checks, so they speak of the same frame.
    const engine::Image opened = screen->shot();
    EXPECT_TRUE(shows_text(opened, screen->rect_of(l->primary()))) << "the button's word is drawn";
    EXPECT_TRUE(shows_text(opened, screen->rect_of(l->version_line())));
    // Inside the safe area, clear of the cut-outs.
    EXPECT_GE(screen->rect_of(l->version_line()).position.x, size.cutouts.left);
    // There is no reference for the notched phone, so only the two sizes without a left cut-out
    // are compared.
    if (size.cutouts.left == 0) compare(std::string("mobile_login_") + (size.w > 1000 ? "tablet_2048x1536" : "phone_844x390"));

    log_in(*l, "bia");
    ASSERT_TRUE(until([&] { return scene_as<MundoMobile>() != nullptr; })) << scene_path();
    auto* m = scene_as<MundoMobile>();
    // The rows may come some frames after the scene itself, and the lines below index them up to
    // 2.
    ASSERT_TRUE(until([&] { return m->rows().size() == 3; }));
    // The ping label becomes visible only once its probe has an answer, so this waits for the
    // network and not just for layout.
    EXPECT_TRUE(until([&] { return m->rows()[1]->right_slot().get_node_or_null<engine::Label>("Right/Ping")->is_visible(); }))
        << "the full world's probe answers";
    frames(10);
    EXPECT_EQ(m->account_line().get_text(), "Conta: bia");
    EXPECT_EQ(m->rows()[0]->subtitle_label().get_text(), "Online  ·  você está aqui");
    EXPECT_EQ(m->rows()[1]->subtitle_label().get_text(), "Lotado");
    EXPECT_TRUE(m->rows()[2]->locked());
    EXPECT_FALSE(m->primary().is_disabled());
    if (size.cutouts.left == 0) compare(std::string("mobile_worlds_") + (size.w > 1000 ? "tablet_2048x1536" : "phone_844x390"));
    // The three taps build on each other: the full world becomes the selection and disables the
    // button, the offline one must leave the selection at index 1, and the first world makes
    // entering possible again.
    tap(*m->rows()[1]);
    EXPECT_TRUE(m->primary().is_disabled()) << "a full world is selected but not entered";
    tap(*m->rows()[2]);
    EXPECT_EQ(m->model().selected(), 1) << "an offline tap changes nothing";
    tap(*m->rows()[0]);
    tap(m->primary());
    ASSERT_TRUE(until([&] { return scene_path() == HeroisMobile::SCENE; })) << scene_path();
    // Ends the round by hand so the next start finds no old window or services; the automatic call
    // after the last round then finds no screen.
    TearDown();
  }
}

// The order true, then false matters. Both rounds share the user folder under `tmp`, so the second
// one opens with the choice the first one saved.
TEST_F(MobileEntry, TheSubmitKeyWalksToThePasswordAndTheAnswersNameIsRememberedOnlyWhenAsked) {
  for (bool remember : {true, false}) {
    SCOPED_TRACE(remember ? "remember" : "forget");
    if (!start(PHONE)) GTEST_SKIP() << why;
    LoginMobile* l = login_screen();
    ASSERT_NE(l, nullptr);
    // In the first round nothing is saved yet and the box is off; in the second it is on from the
    // first. Either way it starts opposite to what the round wants.
    EXPECT_EQ(l->remember().is_pressed(), !remember) << "the last run's choice";
    if (l->remember().is_pressed() != remember) tap(l->remember());
    // The second round opens with the remembered name filled in, and typing on top of it would
    // give a longer name than "Bia".
    l->user_field().set_text("");
    type_into(l->user_field().line_edit(), "Bia");
    // Compared with its earlier value and not with an empty name, since the game object outlives
    // the rounds and may hold the last login.
    const std::string before = game.user;
    screen->enter();
    frames(2);
    EXPECT_EQ(engine::Gui::of(screen->tree()).focus_owner(), &l->password_field().line_edit());
    EXPECT_EQ(game.user, before) << "the user field's submit sends nothing";
    // Typed without a tap first, so the text lands in the password field only if the submit key
    // really moved the focus there.
    screen->type("segredo123");
    screen->enter();
    ASSERT_TRUE(until([&] { return scene_as<MundoMobile>() != nullptr; })) << scene_path();
    EXPECT_EQ(EntryPresenter::remember_flag(), remember);
    // The name is kept with its capital letter as typed, and the round that does not ask to be
    // remembered must also wipe the name saved before.
    EXPECT_EQ(EntryPresenter::saved_user(), remember ? "Bia" : "");
    TearDown();
  }
}

// Only the name and the terms are left wrong, so the marks seen after the first try can be traced
// to those two.
TEST_F(MobileEntry, ARegistrationWithAWrongFieldIsFixedLiveAndCreated) {
  for (const EntrySize& size : {EntrySize{844, 390, {90, 0, 0, 0}, "phone_notch"}, TABLET}) {
    SCOPED_TRACE(size.tag);
    if (!start(size)) GTEST_SKIP() << why;
    LoginMobile* l = login_screen();
    ASSERT_NE(l, nullptr);
    tap(l->create_link());
    ASSERT_TRUE(until([&] { return scene_as<ContaMobile>() != nullptr; })) << scene_path();
    auto* c = scene_as<ContaMobile>();
    ASSERT_TRUE(until([&] { return c->model().net() == entry_kit::Net::ONLINE; }));
    frames(5);
    MField& user = c->field(RegisterModel::USER);
    EXPECT_EQ(engine::Gui::of(screen->tree()).focus_owner(), &user.line_edit()) << "the form opens on the name";
    // Two characters, one short of the smallest name allowed. No tap comes before it, because the
    // form has already put the focus on this field.
    screen->type("ab");
    type_into(c->field(RegisterModel::EMAIL).line_edit(), "bia@exemplo.com");
    type_into(c->field(RegisterModel::PASSWORD).line_edit(), "segredo123");
    type_into(c->field(RegisterModel::CONFIRM).line_edit(), "segredo123");
    EXPECT_FALSE(user.error_label().is_visible()) << "nothing marked before the first try";
    // The first try turns the marking on. Being invalid, the form stays open and the checks below
    // still have their screen.
    tap(c->primary());
    frames(3);
    EXPECT_TRUE(user.error_label().is_visible());
    EXPECT_EQ(user.error_text(), "Usuário inválido: use 3 a 20 letras, números ou _.");
    EXPECT_TRUE(c->terms_error().is_visible());
    if (size.w < 1000)
      compare("mobile_register_errors_phone_844x390");
    else
      compare("mobile_register_tablet_2048x1536");
    // One more letter brings "ab" to three characters, which is enough wherever the tap put the
    // caret. The mark must go without another press of the button.
    type_into(user.line_edit(), "a");
    EXPECT_FALSE(user.error_label().is_visible()) << "fixed live";
    tap(c->terms_check());
    EXPECT_TRUE(c->terms_check().is_pressed());
    EXPECT_FALSE(c->terms_error().is_visible());
    tap(c->primary());
    // Waits for the form to go away and leaves open what follows; the next line accepts the hero
    // list or the world list.
    ASSERT_TRUE(until([&] { return scene_as<ContaMobile>() == nullptr; })) << "created and moved on";
    EXPECT_TRUE(scene_path() == HeroisMobile::SCENE || scene_path() == MundoMobile::SCENE) << scene_path();
    TearDown();
  }
}

// Every field passes the local checks, so the form is really sent and the refusal comes from the
// game.
TEST_F(MobileEntry, ATakenNameIsShownOnTheGeneralLineAndBackReturnsToLogin) {
  if (!start(PHONE)) GTEST_SKIP() << why;
  LoginMobile* l = login_screen();
  ASSERT_NE(l, nullptr);
  tap(l->create_link());
  ASSERT_TRUE(until([&] { return scene_as<ContaMobile>() != nullptr; }));
  auto* c = scene_as<ContaMobile>();
  ASSERT_TRUE(until([&] { return c->model().net() == entry_kit::Net::ONLINE; }));
  type_into(c->field(RegisterModel::USER).line_edit(), engine::test::StandinGame::TAKEN_NAME);
  type_into(c->field(RegisterModel::EMAIL).line_edit(), "o@exemplo.com");
  type_into(c->field(RegisterModel::PASSWORD).line_edit(), "segredo123");
  type_into(c->field(RegisterModel::CONFIRM).line_edit(), "segredo123");
  tap(c->terms_check());
  tap(c->primary());
  ASSERT_TRUE(until([&] { return c->error_line().is_visible(); }));
  EXPECT_EQ(c->error_line().get_text(), "Este nome de usuário já existe.");
  // Field marks belong to the local checks; a refusal by the server shows on the general line
  // only.
  EXPECT_FALSE(c->field(RegisterModel::USER).error_label().is_visible()) << "server reasons mark no field";
  tap(c->back_button());
  EXPECT_TRUE(until([&] { return scene_as<LoginMobile>() != nullptr; })) << scene_path();
}

// The dialog must take the second Escape for itself. If the screen heard it as well, the dialog
// would close and a new one would open at once, which the check for any open modal would catch.
TEST_F(MobileEntry, EscapeAsksToQuitAndAgainClosesOnlyTheDialog) {
  if (!start(PHONE)) GTEST_SKIP() << why;
  LoginMobile* l = login_screen();
  ASSERT_NE(l, nullptr);
  screen->escape();
  frames(20);
  ASSERT_NE(l->quit_confirm(), nullptr);
  EXPECT_EQ(l->quit_confirm()->title_text, "Sair do jogo?");
  EXPECT_FALSE(l->quit_confirm()->destructive);
  screen->escape();
  frames(10);
  EXPECT_EQ(l->quit_confirm(), nullptr);
  EXPECT_FALSE(MModal::any_open()) << "no second dialog opened";
  // The same pointer as before shows that the login was neither replaced nor rebuilt while the
  // dialog came and went.
  EXPECT_EQ(scene_as<LoginMobile>(), l);
  EXPECT_FALSE(phone.quit_requested());
  screen->escape();
  frames(20);
  ASSERT_NE(l->quit_confirm(), nullptr);
  // Confirming leaves its request on the fake platform, where it can be read and then cleared
  // without ending the test program.
  tap(*l->quit_confirm()->action_button());
  EXPECT_TRUE(phone.quit_requested());
  phone.clear_quit_request();
}

TEST_F(MobileEntry, AServerThatIsDownTurnsOfflineAfterFourSecondsAndRetryWaitsAgain) {
  if (!start(PHONE, false)) GTEST_SKIP() << why;
  LoginMobile* l = login_screen(false);
  ASSERT_NE(l, nullptr);
  EXPECT_NE(l->model().net(), entry_kit::Net::ONLINE);
  // Six seconds are 360 frames, enough to pass the 4000 ms limit with room to spare.
  ASSERT_TRUE(until([&] { return l->model().net() == entry_kit::Net::OFFLINE; }, 6));
  frames(5);
  EXPECT_TRUE(l->retry_button().is_visible());
  EXPECT_FALSE(l->primary().is_visible());
  auto* status = l->status().get_node_or_null<engine::Label>("Text");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->get_text(), "Servidor offline");
  compare("mobile_login_offline_phone_844x390");
  // The tap runs three frames, so the status is read almost at once, long before a new attempt
  // could time out.
  tap(l->retry_button());
  EXPECT_EQ(status->get_text(), "Conectando ao servidor...");
  // 180 frames are 3 seconds, less than the 4 that a fresh wait lasts. Had the retry kept the old
  // start time, the screen would already be offline again.
  frames(3 * 60);
  EXPECT_EQ(l->model().net(), entry_kit::Net::CONNECTING) << "another 4000 ms from the retry";
}

}  // namespace
}  // namespace client::test
