/*
 * Checks the register screen's model alone, with connection and time given as arguments. submit()
 * either returns the cleaned fields to send, an error text to show, or word that the try is
 * ignored because one is already pending; update() gives the status line and whether the button
 * may be pressed. A pending try ends with a refusal or after 10 s.
 */
#include "client/entry/register_screen_model.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"

namespace client {
namespace {

constexpr uint64_t T0 = 50'000;

TEST(RegisterScreenModel, StatusAndTimeout) {
  RegisterScreenModel m;
  auto off = m.update(false, T0);
  EXPECT_STREQ(off.text, "Conectando...");
  EXPECT_EQ(off.color, Palette::GOLD);
  EXPECT_FALSE(off.button_enabled);
  auto on = m.update(true, T0);
  EXPECT_STREQ(on.text, "Conectado");
  EXPECT_EQ(on.color, Palette::SUCCESS_GREEN);
  EXPECT_TRUE(on.button_enabled);
  ASSERT_EQ(m.submit(true, T0, "bob_1", "b@x.com", "senha-forte", "senha-forte").kind,
            RegisterScreenModel::Submit::Kind::Send);
  // At exactly 10000 ms the try still counts as pending; one millisecond more gives it up.
  EXPECT_FALSE(m.update(true, T0 + 10000).button_enabled);
  EXPECT_TRUE(m.update(true, T0 + 10001).button_enabled);
}

TEST(RegisterScreenModel, TrimsNamesKeepsPasswordsAndNeverSendsTwice) {
  using Kind = RegisterScreenModel::Submit::Kind;
  RegisterScreenModel m;
  // Blanks in the passwords count: " 1234567" is 8 characters, "1234567" alone would not be.
  auto r = m.submit(true, T0, "  bob_1 \t", " b@x.com ", " 1234567", " 1234567");
  ASSERT_EQ(r.kind, Kind::Send) << r.message;
  EXPECT_EQ(r.username, "bob_1");
  EXPECT_EQ(r.email, "b@x.com");
  EXPECT_EQ(r.password, " 1234567");
  EXPECT_EQ(r.confirm, " 1234567");
  EXPECT_EQ(m.submit(true, T0 + 5, "bob_1", "b@x.com", " 1234567", " 1234567").kind, Kind::Ignored);
  m.register_failed();
  // Only 6 ms after the first send, so the refusal, not the timeout, is what allows this one.
  EXPECT_EQ(m.submit(true, T0 + 6, "bob_1", "b@x.com", " 1234567", " 1234567").kind, Kind::Send);
}

TEST(RegisterScreenModel, ErrorsComeBeforeSending) {
  using Kind = RegisterScreenModel::Submit::Kind;
  struct Case {
    bool connected;
    const char* user;
    const char* pw;
    const char* message;
  };
  const Case cases[] = {
      {false, "", "", "Sem conexão com o servidor."},  // no rule runs without a connection
      {true, "", "", "Digite um nome de usuário."},
      {true, "  ", "", "Digite um nome de usuário."},
      {true, "bob_1", "1234567", "A senha precisa ter pelo menos 8 caracteres."},
  };
  for (const Case& c : cases) {
    // A fresh model for each row, so nothing pending from one can hide the error of the next.
    RegisterScreenModel m;
    // The address is well formed and the password is given twice alike, so neither can be the
    // cause of the message. In the last row "1234567" is 7 characters, one short of the limit.
    auto r = m.submit(c.connected, T0, c.user, "b@x.com", c.pw, c.pw);
    EXPECT_EQ(r.kind, Kind::Error);
    EXPECT_EQ(r.message, c.message);
    EXPECT_FALSE(m.busy());
  }
}

}  // namespace
}  // namespace client
