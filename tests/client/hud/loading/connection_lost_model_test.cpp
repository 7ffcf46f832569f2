/*
 * Feeds connection events and simulated frames to the model behind the connection-lost panel, with
 * no network or widgets. The fixture fills the model's links with lambdas that write to its own
 * fields, and counts the model's signals. A drop opens the panel only after about two seconds of
 * frames, while kicks, failed rejoins and logins elsewhere open it at once. The tests then read
 * the panel, the status line and the recorded notices.
 */
#include "client/hud/loading/connection_lost_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/session/entry_messages.h"
#include "client/tokens/palette.h"

namespace client::test {
namespace {

using FB = ConnectionLostModel::FirstButton;

struct Notice {
  std::string text;
  engine::Color color;
  bool important;
};

class ConnectionLostModelTest : public ::testing::Test {
 protected:
  ConnectionLostModel model;
  // The link lambda reads this at call time, so a test may change it after wire().
  bool token = true;
  std::vector<Notice> notices;
  std::string pending;
  int reconnects = 0;
  int shown = 0, removed = 0, status_updates = 0;

  void SetUp() override { wire(model); }
  // The lambdas write to the fixture, so a second model wired here adds to the same counters and
  // lists as the first.
  void wire(ConnectionLostModel& m) {
    m.links.session_token_held = [this] { return token; };
    m.links.notify = [this](const std::string& t, engine::Color c, bool i) { notices.push_back({t, c, i}); };
    m.links.set_pending_notice = [this](const std::string& n) { pending = n; };
    m.links.reconnect = [this] { ++reconnects; };
    m.panel_shown.connect([this] { ++shown; });
    m.panel_removed.connect([this] { ++removed; });
    m.status_changed.connect([this] { ++status_updates; });
  }
  void run(ConnectionLostModel& m, double seconds) {
    // Adding 0.5 rounds to the nearest frame count, so a product just below a whole number does
    // not lose a frame. For example, 1.9 s gives 114 frames.
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) m.process(1.0 / 60.0);
  }
};

TEST_F(ConnectionLostModelTest, ShortDropShowsNothingLastingDropShowsPanelAndHeals) {
  model.on_disconnected();
  run(model, 1.9);
  // Reconnecting after 1.9 s cancels the wait; otherwise the next three seconds would bring the
  // panel up.
  model.on_connected();
  run(model, 3.0);
  EXPECT_FALSE(model.panel());

  model.on_disconnected();
  run(model, 1.0);
  // This attempt is reported while no panel is up yet. The model keeps it, and the status line
  // shows it once the panel opens at about two seconds.
  model.on_reconnect_attempt(1, 1.6);
  run(model, 1.05);
  ASSERT_TRUE(model.panel());
  EXPECT_EQ(model.panel()->title, "Conexão perdida");
  EXPECT_EQ(model.panel()->reason, "Conexão com o servidor perdida.");
  EXPECT_EQ(model.panel()->first, FB::BackToWorlds);
  // The wait is shown in whole seconds, rounded to the nearest: 1.6 becomes 2 here and 3.2 becomes
  // 3 below.
  EXPECT_EQ(model.status(), "Reconectando… tentativa 1\n(se falhar, nova tentativa em 2 s)");
  model.on_reconnect_attempt(2, 3.2);
  // Two attempts raise one status signal between them, because the first came in before there was
  // a status line to refresh.
  EXPECT_EQ(status_updates, 1);
  EXPECT_EQ(model.status(), "Reconectando… tentativa 2\n(se falhar, nova tentativa em 3 s)");
  model.on_connected();
  EXPECT_FALSE(model.panel());
  EXPECT_EQ(removed, 1);
  // After the reconnection the attempt count starts again.
  model.on_disconnected();
  run(model, 2.1);
  EXPECT_EQ(model.status(), "Reconectando…");
}

TEST_F(ConnectionLostModelTest, PanelsByReasonAndCreator) {
  struct Row {
    const char* name;
    bool in_game;
    bool token;
    std::function<void(ConnectionLostModel&)> cause;
    const char* title;
    const char* reason;
    bool status;
    FB first;
  };
  // The model is a parameter because each row builds its own; the frames must run on that one and
  // not on the fixture's model.
  auto drop = [this](ConnectionLostModel& m) {
    m.on_disconnected();
    run(m, 2.1);
  };
  // The first button depends on where the player is. In the world it leads back to the worlds if a
  // session token is held and is absent otherwise, and on the entry screens it is a retry. A panel
  // titled "Sessão encerrada" has no first button in either place. Kick texts end in exactly one
  // full stop, so "reiniciando..." and "Manutenção" both come out with one, and an empty kick text
  // falls back to the login-elsewhere sentence.
  const Row rows[] = {
      {"world drop, token", true, true, drop, "Conexão perdida", "Conexão com o servidor perdida.", true,
       FB::BackToWorlds},
      {"world drop, no token", true, false, drop, "Conexão perdida", "Conexão com o servidor perdida.", true,
       FB::None},
      {"entry drop", false, false, drop, "Conexão perdida", "Conexão com o servidor perdida.", true, FB::Retry},
      {"rejoin failed", true, true, [](ConnectionLostModel& m) { m.on_rejoin_failed("sem personagem"); },
       "Conexão perdida", "Conexão restabelecida, mas a sessão não voltou: sem personagem", false, FB::BackToWorlds},
      {"kick default", true, true,
       [](ConnectionLostModel& m) { m.on_session_kicked("Conta conectada em outro lugar"); }, "Sessão encerrada",
       "Conta conectada em outro lugar.", false, FB::None},
      {"kick empty", false, true, [](ConnectionLostModel& m) { m.on_session_kicked(""); }, "Sessão encerrada",
       "Conta conectada em outro lugar.", false, FB::None},
      {"kick dots, world", true, true, [](ConnectionLostModel& m) { m.on_session_kicked("Servidor reiniciando..."); },
       "Conexão perdida", "Servidor reiniciando.", false, FB::BackToWorlds},
      {"kick, entry", false, true, [](ConnectionLostModel& m) { m.on_session_kicked("Manutenção"); },
       "Conexão perdida", "Manutenção.", false, FB::Retry},
      {"elsewhere", true, true, [](ConnectionLostModel& m) { m.on_error("Login em OUTRA SESSÃO detectado", 0); },
       "Sessão encerrada", "Conta conectada em outro lugar.", false, FB::None},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A new model per row keeps the panel of one row from deciding the next.
    ConnectionLostModel m(r.in_game);
    wire(m);
    token = r.token;
    r.cause(m);
    ASSERT_TRUE(m.panel());
    EXPECT_EQ(m.panel()->title, r.title);
    EXPECT_EQ(m.panel()->reason, r.reason);
    EXPECT_EQ(m.panel()->has_status, r.status);
    // The status line exists only on the panels opened by a drop, where reconnection attempts are
    // still to be reported.
    EXPECT_EQ(m.status().has_value(), r.status);
    EXPECT_EQ(m.panel()->first, r.first);
  }
}

TEST_F(ConnectionLostModelTest, KickAndElsewhereReplaceThePanelOnScreen) {
  model.on_disconnected();
  run(model, 2.1);
  ASSERT_TRUE(model.panel());
  // A ban also counts as an ended session, so its panel takes over from the drop panel and offers
  // no first button.
  model.on_session_kicked("Conta banida...");
  ASSERT_TRUE(model.panel());
  EXPECT_EQ(model.panel()->title, "Sessão encerrada");
  EXPECT_EQ(model.panel()->reason, "Conta banida.");
  EXPECT_EQ(model.panel()->first, FB::None);
  // The server's close after the kick leaves the kick panel.
  model.on_disconnected();
  run(model, 3.0);
  model.on_connected();
  ASSERT_TRUE(model.panel());
  EXPECT_EQ(model.panel()->reason, "Conta banida.");

  ConnectionLostModel m(false);
  wire(m);
  m.on_rejoin_failed("x");
  // The elsewhere error replaces a panel already up, just as a kick does, and also leaves the
  // kicked text as the pending notice.
  m.on_error("Você entrou em outro lugar", 0);
  ASSERT_TRUE(m.panel());
  EXPECT_EQ(m.panel()->reason, "Conta conectada em outro lugar.");
  EXPECT_EQ(pending, entry_messages::KICKED);
  m.on_connected();  // reconnection goes on behind it; the panel stays
  EXPECT_TRUE(m.panel());
}

TEST_F(ConnectionLostModelTest, FailedRejoinPanelHealsOnReconnect) {
  model.on_rejoin_failed("expirou");
  ASSERT_TRUE(model.panel());
  // reason() still gives the general drop text here, although the panel for a failed rejoin
  // carries a sentence with the cause.
  EXPECT_EQ(model.reason(), "Conexão com o servidor perdida.");
  model.on_connected();
  EXPECT_FALSE(model.panel());
}

TEST_F(ConnectionLostModelTest, RetryFromEntryScreenReturnsAfterFiveSeconds) {
  ConnectionLostModel m(false);
  wire(m);
  m.on_disconnected();
  run(m, 2.1);
  ASSERT_TRUE(m.panel());
  // A retry takes the panel down, asks for one reconnect and starts a five second wait. At 4.9 s
  // nothing shows, and by 5.1 s the panel is back with the same button.
  m.retry();
  EXPECT_FALSE(m.panel());
  EXPECT_EQ(reconnects, 1);
  run(m, 4.9);
  EXPECT_FALSE(m.panel());
  run(m, 0.2);
  ASSERT_TRUE(m.panel());
  EXPECT_EQ(m.panel()->first, FB::Retry);
  m.retry();
  run(m, 1.0);
  // Connecting one second into the second retry cancels that wait, so six more seconds bring
  // nothing back.
  m.on_connected();
  run(m, 6.0);
  EXPECT_FALSE(m.panel());
}

TEST_F(ConnectionLostModelTest, ErrorAndAttackNotices) {
  // Times are in milliseconds. The empty text gives no notice, the repeat after 1 s is dropped,
  // and the one 2.5 s after the first is shown. The limit applies per text: the different message
  // 100 ms later still passes.
  model.on_error("", 0);
  model.on_error("Inventário cheio", 10'000);
  model.on_error("Inventário cheio", 11'000);
  model.on_error("Inventário cheio", 12'500);
  model.on_error("Traceback (most recent call last)", 12'600);
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].text, "Inventário cheio");
  EXPECT_EQ(notices[0].color, Palette::NEGATIVE);
  EXPECT_TRUE(notices[0].important);
  EXPECT_EQ(notices[2].text, entry_messages::friendly("Traceback (most recent call last)"));
  EXPECT_FALSE(model.panel());
  notices.clear();
  // An empty code and "cooldown" stay silent, leaving three notices. These are yellow and not
  // important, unlike the error notices above.
  for (const char* code : {"out_of_range", "no_target", "dead_target", "", "cooldown"}) model.on_attack_rejected(code);
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].text, "Alvo fora de alcance");
  EXPECT_EQ(notices[0].color, Palette::HP_YELLOW);
  EXPECT_FALSE(notices[0].important);
  EXPECT_EQ(notices[1].text, "Sem alvo");
  EXPECT_EQ(notices[2].text, "Alvo já morreu");
}

}  // namespace
}  // namespace client::test
