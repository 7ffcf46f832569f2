/*
 * Drives the login screen's model by hand, with the link state and the time passed in as plain
 * arguments, so no window, socket or real clock is needed. One part covers what update() reports
 * as the link goes down, comes up and is retried, the other how submit() holds back a second login
 * while one is pending. The time limits are checked on both sides of their last millisecond.
 */
#include "client/entry/login_screen_model.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"

namespace client {
namespace {

using Link = LoginScreenModel::Link;
using Submit = LoginScreenModel::Submit;

// An arbitrary start other than zero; the times in the tests are milliseconds counted from it.
constexpr uint64_t T0 = 50'000;

TEST(LoginScreenModel, StatusRowsOverTimeWithoutConnection) {
  struct Case {
    uint64_t at_ms;
    bool compact;
    Link link;
    const char* text;
    const char* button;
    // An empty optional is an expected value of its own: the model has no wish about that button
    // then, and neither true nor false would match.
    std::optional<bool> button_shown;
    std::optional<bool> retry_shown;
  };
  const Case cases[] = {
      {0, false, Link::Connecting, "Conectando ao servidor...", "Conectando...", std::nullopt, std::nullopt},
      {4000, false, Link::Connecting, "Conectando ao servidor...", "Conectando...", std::nullopt, std::nullopt},
      {4001, false, Link::Offline, "Servidor offline", "Sem conexão", true, true},
      {4001, true, Link::Offline, "Servidor offline", "Sem conexão", false, true},
  };
  for (const Case& c : cases) {
    LoginScreenModel m;
    // The grace runs from the first update that finds the link down, not from the model's
    // construction, so this call sets its start.
    m.update(false, T0, c.compact);  // first frame down
    auto s = m.update(false, T0 + c.at_ms, c.compact);
    SCOPED_TRACE(c.at_ms);
    EXPECT_EQ(s.link, c.link);
    EXPECT_STREQ(s.text, c.text);
    EXPECT_STREQ(s.button_text, c.button);
    EXPECT_FALSE(s.button_enabled);
    EXPECT_EQ(s.button_shown, c.button_shown);
    EXPECT_EQ(s.retry_shown, c.retry_shown);
  }
}

TEST(LoginScreenModel, ConnectedRowResetsDownTimeAndRetryRestartsGrace) {
  LoginScreenModel m;
  m.update(false, T0, false);
  EXPECT_EQ(m.update(false, T0 + 5000, false).link, Link::Offline);
  auto s = m.update(true, T0 + 5100, false);
  EXPECT_EQ(s.link, Link::Connected);
  EXPECT_STREQ(s.text, "Conectado ao servidor");
  EXPECT_STREQ(s.button_text, "ENTRAR");
  EXPECT_TRUE(s.button_enabled);
  EXPECT_EQ(s.button_shown, true);
  EXPECT_EQ(s.retry_shown, false);
  EXPECT_EQ(s.color, Palette::SUCCESS_GREEN);
  // Down again: a fresh 4 s of "connecting".
  EXPECT_EQ(m.update(false, T0 + 6000, false).link, Link::Connecting);
  // The link was found down at 6000, so 10001 is 4001 ms later, just past the grace.
  EXPECT_EQ(m.update(false, T0 + 10001, false).link, Link::Offline);
  // The retry button counts the link as freshly down.
  m.retry(T0 + 10001);
  // Counted from the retry at 10001, 14001 is exactly 4000 ms and still inside the grace; one more
  // millisecond ends it.
  EXPECT_EQ(m.update(false, T0 + 14001, false).link, Link::Connecting);
  EXPECT_EQ(m.update(false, T0 + 14002, false).link, Link::Offline);
}

TEST(LoginScreenModel, PendingLoginSendsNothingMoreUntilAnswerOrTimeout) {
  LoginScreenModel m;
  // A try without a connection must not leave the model busy, or the real login after it would be
  // held back.
  EXPECT_EQ(m.submit(false, T0), Submit::NotConnected);
  EXPECT_FALSE(m.busy());
  EXPECT_EQ(m.submit(true, T0), Submit::Send);
  EXPECT_EQ(m.submit(true, T0 + 10), Submit::Pending);  // Enter again in the password field
  EXPECT_FALSE(m.update(true, T0 + 10000, false).button_enabled);
  EXPECT_EQ(m.submit(true, T0 + 10000), Submit::Pending);
  EXPECT_TRUE(m.update(true, T0 + 10001, false).button_enabled);  // given up after 10 s
  EXPECT_EQ(m.submit(true, T0 + 10002), Submit::Send);
  m.login_failed();
  // Only 1 ms after the second send, so it is the refusal and not the timeout that frees the
  // button.
  EXPECT_TRUE(m.update(true, T0 + 10003, false).button_enabled);
}

}  // namespace
}  // namespace client
