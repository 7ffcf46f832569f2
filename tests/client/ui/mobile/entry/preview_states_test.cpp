// The sample states preview scenes and shots put the entry screens in:
// each shows what its state says and asks no presenter.
#include <gtest/gtest.h>

#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "client/ui/mobile/kit/kit_fixture.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"

namespace client::test {
namespace {

using entry_kit::Net;

// Gives the tests a screen already in a sample state, on a tree without a window.
class PreviewTest : public KitTest {
 protected:
  // Builds the screen, marks it as a preview, adds it to the tree and applies the state, with
  // frames to settle before and after. The tree owns the result, so the pointer is good only until
  // the screen is freed.
  template <class S>
  S* add(const std::string& state) {
    auto s = std::make_unique<S>();
    // Set before the screen enters the tree, so whatever runs on entering already knows it is a
    // preview.
    s->preview = true;
    S* raw = tree.get_root()->add_child(std::move(s));
    frames(2);
    raw->preview_state(state);
    frames(2);
    return raw;
  }
};

// The connection alone does not decide the buttons: "stalled" is online, yet it shows the retry
// button and an error in place of the main one. "anything" is no known state and must look like
// plain online.
TEST_F(PreviewTest, LoginStates) {
  struct Case {
    const char* state;
    Net net;
    // In the rows below these follow the net value in this order; `marked` is the model's flag for
    // wrong fields, apart from the error line being shown.
    bool primary, retry, error_shown, marked, notice, remember;
  };
  const Case cases[] = {
      {"connecting", Net::CONNECTING, true, false, false, false, false, false},
      {"offline", Net::OFFLINE, false, true, false, false, false, true},
      {"loading", Net::ONLINE, true, false, false, false, false, true},
      {"stalled", Net::ONLINE, false, true, true, false, false, true},
      {"error", Net::ONLINE, true, false, true, true, false, true},
      {"notice", Net::ONLINE, true, false, false, false, true, true},
      {"anything", Net::ONLINE, true, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto* l = add<LoginMobile>(c.state);
    EXPECT_EQ(l->model().net(), c.net);
    EXPECT_EQ(l->primary().is_visible(), c.primary);
    EXPECT_EQ(l->retry_button().is_visible(), c.retry);
    EXPECT_EQ(l->error_line().is_visible(), c.error_shown);
    EXPECT_EQ(l->model().marked(), c.marked);
    EXPECT_EQ(l->notice_line().is_visible(), c.notice);
    EXPECT_EQ(l->remember().is_pressed(), c.remember);
    EXPECT_EQ(l->version_line().get_text(), "v1.0.25 (25)");
    // The name is empty in "connecting" alone; every other state, the unknown one included, has a
    // sample name.
    EXPECT_EQ(l->user_field().text().empty(), std::string(c.state) == "connecting");
    // Freed and given a frame to go, so each state is looked at with no other login in the tree.
    l->queue_free();
    frames(1);
  }
}

// These screens stay in the tree side by side; each check goes through its own pointer, so they do
// not mix.
TEST_F(PreviewTest, RegistrationStates) {
  auto* invalid = add<ContaMobile>("invalid");
  EXPECT_EQ(invalid->field(RegisterModel::PASSWORD).error_text(), "A senha precisa ter pelo menos 8 caracteres.");
  EXPECT_TRUE(invalid->terms_error().is_visible());
  auto* stalled = add<ContaMobile>("stalled");
  EXPECT_EQ(stalled->primary().get_text(), "Reconectar");
  EXPECT_EQ(stalled->error_line().get_text(), RegisterModel::NO_REPLY);
  auto* loading = add<ContaMobile>("loading");
  EXPECT_EQ(loading->primary().get_text(), "Criando...");
  // While the account is being created the way back is shut, whereas the "error" state below has
  // its button ready for another try.
  EXPECT_TRUE(loading->back_button().is_disabled());
  auto* error = add<ContaMobile>("error");
  EXPECT_EQ(error->error_line().get_text(), "Este nome de usuário já existe.");
  EXPECT_FALSE(error->primary().is_disabled());
  auto* connecting = add<ContaMobile>("connecting");
  EXPECT_TRUE(connecting->field(RegisterModel::USER).text().empty());
  EXPECT_TRUE(connecting->primary().is_disabled());
}

// Takes the world list through its states: rows with pings, entering, a refusal, and the three
// kinds of the state panel that stands in for the list.
TEST_F(PreviewTest, WorldStates) {
  auto* list = add<MundoMobile>("list");
  ASSERT_EQ(list->rows().size(), 3u);
  EXPECT_EQ(list->account_line().get_text(), "Conta: aventureira");
  // Fetches the ping label of row `i` by its path inside the right slot. The result is used
  // unchecked, so `i` must be an existing row, here 0 to 2.
  auto ping = [](MundoMobile* m, int i) {
    return m->rows()[size_t(i)]->right_slot().get_node_or_null<engine::Label>("Right/Ping");
  };
  EXPECT_EQ(ping(list, 0)->get_text(), "23 ms");
  // The full world has no time to show but keeps a visible dash, while the offline world's label
  // exists and is hidden.
  EXPECT_EQ(ping(list, 1)->get_text(), "—");
  EXPECT_FALSE(ping(list, 2)->is_visible());
  auto* entering = add<MundoMobile>("entering");
  EXPECT_EQ(entering->primary().get_text(), "Entrando...");
  EXPECT_TRUE(entering->primary().is_disabled());
  auto* error = add<MundoMobile>("error");
  EXPECT_EQ(error->error_line().get_text(), "Este mundo está lotado agora. Tente outro.");
  auto* empty = add<MundoMobile>("empty");
  EXPECT_TRUE(empty->state().is_visible());
  // No worlds and no connection are told apart: "empty" is the EMPTY kind, "offline" the ERROR
  // kind with the main button disabled.
  EXPECT_EQ(empty->state().kind(), MState::Kind::EMPTY);
  auto* offline = add<MundoMobile>("offline");
  EXPECT_EQ(offline->state().kind(), MState::Kind::ERROR);
  EXPECT_TRUE(offline->primary().is_disabled());
  auto* loading = add<MundoMobile>("loading");
  EXPECT_EQ(loading->state().kind(), MState::Kind::LOADING);
}

// Checks the data behind the rows and not their text. The full world has 500 of 500 players, which
// agrees with its status, and only the first world is marked as the player's own.
TEST_F(PreviewTest, TheSampleWorldsHoldTheirRegionsAndAnUnknownStateOnlyTheContextLine) {
  auto* list = add<MundoMobile>("list");
  ASSERT_EQ(list->model().worlds().size(), 3u);
  struct Row {
    const char* region;
    const char* status;
    int population, max;
    bool here;
  };
  const Row rows[] = {{"Brasil", "online", 142, 500, true}, {"Brasil", "full", 500, 500, false},
                      {"Portugal", "offline", 0, 300, false}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const MundoModel::World& w = list->model().worlds()[i];
    EXPECT_EQ(w.region, rows[i].region);
    EXPECT_EQ(w.status, rows[i].status);
    EXPECT_EQ(w.population, rows[i].population);
    EXPECT_EQ(w.max, rows[i].max);
    EXPECT_EQ(w.here, rows[i].here);
  }
  // An unknown state still fills the account line, but brings no rows, no error and no wait.
  auto* other = add<MundoMobile>("nada");
  EXPECT_EQ(other->account_line().get_text(), "Conta: aventureira");
  EXPECT_TRUE(other->rows().empty()) << "no sample worlds";
  EXPECT_FALSE(other->error_line().is_visible());
  EXPECT_FALSE(other->model().busy());
}

// Five digits are under the minimum of 8, which is what the field's message says. The form is not
// waiting for an answer, so both of its buttons must stay usable.
TEST_F(PreviewTest, TheAccountPreviewsInvalidStateTypesFiveDigitsAndWaitsForNothing) {
  auto* invalid = add<ContaMobile>("invalid");
  EXPECT_EQ(invalid->field(RegisterModel::PASSWORD).text(), "12345");
  EXPECT_FALSE(invalid->model().busy());
  EXPECT_FALSE(invalid->primary().is_disabled());
  EXPECT_FALSE(invalid->back_button().is_disabled());
}

// "stalled" and "error" both carry a message but differ in `busy`: without a reply the request
// still counts as running, while a refusal has ended it. Unknown names fall back to the same look
// as "online".
TEST_F(PreviewTest, EveryAccountStateFillsWhatItSays) {
  struct Case {
    const char* state;
    Net net;
    // `filled` stands for the name and the e-mail together; the password and its repeat have
    // columns of their own, as "online" fills the first two only.
    bool filled, password, confirm, terms, busy;
    const char* error;
  };
  const Case cases[] = {
      {"online", Net::ONLINE, true, false, false, false, false, ""},
      {"connecting", Net::CONNECTING, false, false, false, false, false, ""},
      {"loading", Net::ONLINE, true, true, true, true, true, ""},
      {"stalled", Net::ONLINE, true, true, true, true, true, RegisterModel::NO_REPLY},
      {"error", Net::ONLINE, true, true, true, true, false, "Este nome de usuário já existe."},
      {"nada", Net::ONLINE, true, false, false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto* a = add<ContaMobile>(c.state);
    EXPECT_EQ(a->model().net(), c.net);
    EXPECT_EQ(!a->field(RegisterModel::USER).text().empty(), c.filled);
    EXPECT_EQ(!a->field(RegisterModel::EMAIL).text().empty(), c.filled);
    EXPECT_EQ(!a->field(RegisterModel::PASSWORD).text().empty(), c.password);
    EXPECT_EQ(!a->field(RegisterModel::CONFIRM).text().empty(), c.confirm);
    EXPECT_EQ(a->terms_check().is_pressed(), c.terms);
    EXPECT_EQ(a->model().busy(), c.busy);
    // An empty string in the table means that the model must hold no error at all.
    EXPECT_EQ(a->model().error(), c.error);
    a->queue_free();
    frames(1);
  }
}

// A password is present only in the states that follow an attempt to log in. "error" has a single
// character, unlike the longer ones of "loading" and "stalled".
TEST_F(PreviewTest, TheLoginStatesTypeTheirPasswords) {
  struct Case {
    const char* state;
    bool typed, one_character;
  };
  const Case cases[] = {{"online", false, false},  {"connecting", false, false}, {"loading", true, false},
                        {"stalled", true, false},  {"error", true, true},        {"notice", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto* l = add<LoginMobile>(c.state);
    const std::string& typed = l->password_field().text();
    EXPECT_EQ(!typed.empty(), c.typed);
    // The length is compared only where something was typed, so `one_character` has no meaning in
    // the rows without a password.
    if (c.typed) EXPECT_EQ(typed.size() == 1, c.one_character);
    l->queue_free();
    frames(1);
  }
}

}  // namespace
}  // namespace client::test
