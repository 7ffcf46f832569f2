// The mobile registration's rules: the form check in the order of its
// rules and which field each error marks, live checking after the first
// try, what is sent, and the busy, stalled and disconnected states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/entry/conta/register_model.h"

namespace client::test {
namespace {

using Field = RegisterModel::Field;
using Form = RegisterModel::Form;

// Keeps each registration as its four strings in the order user, e-mail, password, confirmation,
// so a test can compare exactly what left the model and an empty list proves that nothing did.
// Tests set online directly; the fake never tells the model about the change, so a test must also
// call poll or connection_changed when the model has to notice.
struct FakeLink : RegisterModel::Link {
  bool online = true;
  std::vector<std::vector<std::string>> sent;
  int reconnects = 0;
  bool connected() const override { return online; }
  void register_account(const std::string& u, const std::string& e, const std::string& p,
                        const std::string& c) override {
    sent.push_back({u, e, p, c});
  }
  void reconnect() override { ++reconnects; }
};

// A form that passes every rule, in the member order user, e-mail, password, confirmation, terms.
// Tests copy it and spoil single members, so the result they see comes from that change alone.
Form good() { return {"ana_123", "ana@exemplo.com", "segredo123", "segredo123", true}; }

class RegisterModelTest : public ::testing::Test {
 protected:
  FakeLink link;
  // Declared after link because it is built with the link's address; members are destroyed in
  // reverse order, so the link also outlives the model.
  RegisterModel model{&link};
  // The one field showing an error, or -1; fails when more than one does.
  int marked_field() const {
    int at = -1;
    for (int i = 0; i < 4; ++i)
      if (!model.field_errors()[size_t(i)].empty()) {
        // The check is non-fatal, so with two marks the loop goes on and the later index is
        // returned along with the failure.
        EXPECT_EQ(at, -1) << "two fields marked";
        at = i;
      }
    return at;
  }
};

TEST_F(RegisterModelTest, TheRulesInOrderMarkOneFieldWithTheirText) {
  struct Case {
    const char* what;
    Form form;
    int field;
    const char* text;
  };
  // Many rows leave later fields bad as well, which proves the order: "user of 2" also has an
  // empty e-mail, yet only USER is marked. The rows also pin the limits from both sides. The
  // 20-letter user in "e-mail empty" passes the user rule, 93 letters plus the 8 of "@exe.com"
  // make 101, and "Aventura" has 8 letters, so it gets past the length rule and fails only on
  // equality with the user.
  const Case cases[] = {
      {"user empty", {"", "", "", "", true}, Field::USER, "Digite um nome de usuário."},
      {"user blank only", {"   ", "x@y.com", "segredo123", "segredo123", true}, Field::USER,
       "Digite um nome de usuário."},
      {"user of 2", {"ab", "", "", "", true}, Field::USER, "Usuário inválido: use 3 a 20 letras, números ou _."},
      {"user of 21", {std::string(21, 'a'), "", "", "", true}, Field::USER,
       "Usuário inválido: use 3 a 20 letras, números ou _."},
      {"user with a dash", {"ana-1", "", "", "", true}, Field::USER,
       "Usuário inválido: use 3 a 20 letras, números ou _."},
      {"e-mail empty", {std::string(20, 'a'), "", "", "", true}, Field::EMAIL, "Digite seu e-mail."},
      {"e-mail without a dot", {"ana", "ana@exemplo", "", "", true}, Field::EMAIL, "E-mail inválido."},
      {"e-mail of 101", {"ana", std::string(93, 'a') + "@exe.com", "", "", true}, Field::EMAIL,
       "E-mail inválido."},
      {"password of 7", {"ana", "ana@exemplo.com", "1234567", "1234567", true}, Field::PASSWORD,
       "A senha precisa ter pelo menos 8 caracteres."},
      {"password of 129", {"ana", "ana@exemplo.com", std::string(129, 'x'), std::string(129, 'x'), true},
       Field::PASSWORD, "A senha é longa demais (máx. 128)."},
      {"password equal to the user in other case", {"Aventura", "a@b.com", "aVENTURA", "aVENTURA", true},
       Field::PASSWORD, "A senha não pode ser igual ao usuário."},
      {"confirmation differs", {"ana", "ana@exemplo.com", "segredo123", "segredo124", true}, Field::CONFIRM,
       "As senhas não coincidem."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One model serves all the rows, so each submit has to drop the mark of the row before, or
    // marked_field would find two. A refused form must not start the wait either, or the next row
    // would get BUSY.
    EXPECT_EQ(model.submit(c.form, 0), RegisterModel::Submit::INVALID);
    EXPECT_EQ(marked_field(), c.field);
    EXPECT_EQ(model.field_errors()[size_t(c.field)], c.text);
    // Ties the wording to field_for, which finds the field from the text alone; rewording a
    // message can therefore move its mark to another field.
    EXPECT_EQ(RegisterModel::field_for(c.text), c.field) << "the wording names the field";
  }
  EXPECT_TRUE(link.sent.empty());
}

TEST_F(RegisterModelTest, TermsOffAloneShowsOnlyTheTermsLineAndSendsNothing) {
  Form f = good();
  f.terms = false;
  EXPECT_EQ(model.submit(f, 0), RegisterModel::Submit::INVALID);
  // The terms have no place among the four fields, so their error is reported by terms_error
  // alone.
  EXPECT_EQ(marked_field(), -1);
  EXPECT_TRUE(model.terms_error());
  EXPECT_TRUE(link.sent.empty());
  f.terms = true;
  // The check runs again here only because submit was called before; without a first try changed
  // marks nothing.
  model.changed(f);
  EXPECT_FALSE(model.terms_error()) << "the toggle checks again";
}

TEST_F(RegisterModelTest, BlanksAreTrimmedFromTheNameAndAddressOnly) {
  Form f = good();
  f.user = "  ana_123 ";
  f.email = "\tana@exemplo.com  ";
  f.password = " segredo123";
  f.confirm = " segredo123";
  EXPECT_EQ(model.submit(f, 0), RegisterModel::Submit::SENT);
  ASSERT_EQ(link.sent.size(), 1u);
  // The user loses spaces and the e-mail a tab as well, while both passwords keep their leading
  // space, since a blank may be a real part of a password.
  EXPECT_EQ(link.sent[0], (std::vector<std::string>{"ana_123", "ana@exemplo.com", " segredo123", " segredo123"}));
}

TEST_F(RegisterModelTest, NothingIsMarkedBeforeTheFirstTryAndEveryChangeChecksAfterIt) {
  Form f = good();
  // One letter breaks the minimum of 3, so the missing mark below comes from the missing first try
  // and not from a valid form.
  f.user = "a";
  model.changed(f);
  EXPECT_EQ(marked_field(), -1);
  f.terms = false;
  model.changed(f);
  EXPECT_FALSE(model.terms_error());
  model.submit(f, 0);
  EXPECT_EQ(marked_field(), Field::USER);
  // "an" is still too short and "ana" just long enough; only the state after the last change is
  // checked.
  for (const char* typed : {"an", "ana"}) {
    f.user = typed;
    model.changed(f);
  }
  EXPECT_EQ(marked_field(), -1) << "fixed live";
  // Correcting the user does not hide the terms, which are still off.
  EXPECT_TRUE(model.terms_error());
  // Five characters break the minimum of 8. The confirmation no longer matches either, but the
  // password rule comes first, so only PASSWORD is marked.
  f.password = "curta";
  model.changed(f);
  EXPECT_EQ(marked_field(), Field::PASSWORD);
}

TEST_F(RegisterModelTest, NotConnectedSaysSoWithoutCheckingTheForm) {
  link.online = false;
  model.poll(0);
  EXPECT_EQ(model.view().net, entry_kit::Net::CONNECTING);
  EXPECT_FALSE(model.view().primary_enabled);
  // This form breaks every rule, so an answer of NOT_CONNECTED with no marks shows that the
  // connection is tested before the form.
  EXPECT_EQ(model.submit({"", "", "", "", false}, 0), RegisterModel::Submit::NOT_CONNECTED);
  EXPECT_EQ(model.error(), "Sem conexão com o servidor.");
  EXPECT_EQ(marked_field(), -1);
  EXPECT_FALSE(model.terms_error());
}

TEST_F(RegisterModelTest, BusyStalledAndDisconnectedStates) {
  model.poll(0);
  ASSERT_EQ(model.submit(good(), 1000), RegisterModel::Submit::SENT);
  // A second press while the first is unanswered is refused as BUSY, even with a valid form.
  EXPECT_EQ(model.submit(good(), 1000), RegisterModel::Submit::BUSY);
  auto v = model.view();
  EXPECT_STREQ(v.primary_text, "Criando...");
  EXPECT_FALSE(v.primary_enabled);
  EXPECT_FALSE(v.back_enabled);
  EXPECT_FALSE(model.back_allowed());
  // 11001 is 10001 ms after the submit at 1000. The wait now counts as stalled, and the button
  // that was disabled comes back as the way to reconnect.
  model.poll(11001);
  v = model.view();
  EXPECT_STREQ(v.primary_text, "Reconectar");
  EXPECT_TRUE(v.primary_enabled);
  EXPECT_EQ(model.error(), RegisterModel::NO_REPLY);
  // Passes the request to the link and ends the wait, so the button returns to its first text.
  model.reconnect();
  EXPECT_EQ(link.reconnects, 1);
  EXPECT_STREQ(model.view().primary_text, "Criar conta");
  model.register_failed("Este nome de usuário já existe.");
  EXPECT_EQ(model.error(), "Este nome de usuário já existe.") << "a late refusal still shows";

  // Getting SENT again shows that neither the reconnect nor the late refusal left the model busy.
  ASSERT_EQ(model.submit(good(), 20000), RegisterModel::Submit::SENT);
  // Losing the connection ends the wait at once, without a poll, and lets the player go back.
  model.connection_changed(false);
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.error(), RegisterModel::DISCONNECTED);
  EXPECT_TRUE(model.back_allowed());
}

TEST(RegisterModelRules, TheSubmitKeyWalksTheFieldsAndTheLastRegisters) {
  // Left unset on purpose; it is read only after a call that returned true, which is why those
  // calls are asserted and not merely expected.
  Field next;
  ASSERT_TRUE(RegisterModel::next_field(Field::USER, &next));
  EXPECT_EQ(next, Field::EMAIL);
  ASSERT_TRUE(RegisterModel::next_field(Field::EMAIL, &next));
  EXPECT_EQ(next, Field::PASSWORD);
  ASSERT_TRUE(RegisterModel::next_field(Field::PASSWORD, &next));
  EXPECT_EQ(next, Field::CONFIRM);
  EXPECT_FALSE(RegisterModel::next_field(Field::CONFIRM, &next));
  struct Case {
    const char* text;
    Field field;
  };
  // The start of the text decides: "As senhas" and "A senha" differ by little but name different
  // fields, and wording that matches nothing falls back to USER.
  const Case cases[] = {{"As senhas x", Field::CONFIRM}, {"A senha y", Field::PASSWORD},
                        {"Seu e-mail já tem conta", Field::EMAIL}, {"E-mail z", Field::EMAIL},
                        {"Qualquer outra coisa", Field::USER}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RegisterModel::field_for(c.text), c.field);
  }
}

}  // namespace
}  // namespace client::test
