// Restoring the session after a drop: resume, re-login, world rejoin, the
// host switch, and the secrets that must never reach a log line.
#include <string>
#include <string_view>
#include <vector>

#include "client/net/net_fixture.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

// The last test searches all captured log text for these two strings, so both must stay unlike
// anything an ordinary log line could contain.
constexpr const char* PASSWORD = "s3nh4-Secreta!";
constexpr const char* TOKEN = "TOK-9f8e7d6c5b4a";

// Through the engine's parser, compiled once, rather than nlohmann's, which
// each input type would instantiate here anew.
Dict parsed(std::string_view text) { return engine::parse_json(text).value(); }

// Each signal the fixture listens to becomes one string in events, in order of arrival. A test
// compares the whole vector, so a missing, extra or reordered signal fails as surely as a wrong
// one.
class SessionTest : public NetFixture {
 protected:
  std::vector<std::string> events;
  void SetUp() override {
    NetFixture::SetUp();
    // The flag is written as 1 or 0 and the reason follows a space, so a success without a reason
    // reads "login_result 1 " with the space kept.
    net->login_result.connect([this](bool ok, const std::string& r, const std::string&) {
      events.push_back("login_result " + std::to_string(ok) + " " + r);
    });
    net->rejoin_failed.connect([this](const std::string& r) { events.push_back("rejoin_failed " + r); });
    net->world_rejoined.connect([this](const Dict& c) { events.push_back("world_rejoined " + c.dump()); });
    net->character_selected.connect([this](bool ok, const Dict&) { events.push_back("character_selected " + std::to_string(ok)); });
    net->characters_received.connect([this](const Dict&) { events.push_back("characters_received"); });
    net->player_respawned_received.connect([this](const Dict& d) { events.push_back("respawned " + d.dump()); });
  }
  // Logs in, selects character 2 and enters the world.
  void enter_world(const std::string& token = TOKEN) {
    // The token goes into the login reply as given, so a test can pass an empty one to enter the
    // world with nothing to resume by. The signals of this first login are cleared at the end,
    // which leaves events holding only what the test itself causes.
    connect();
    net->send_login("bob", PASSWORD);
    feed_line(R"({"type":"login_response","success":true,"username":"bob","token":")" + token +
              R"(","tokenExpiresMs":1800000000000})");
    net->send_select_character(2);
    feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bobo"}})");
    ASSERT_TRUE(net->is_in_world());
    events.clear();
  }
  // The link drops and the automatic reconnect establishes a new one.
  void drop_and_reconnect() {
    server_close();
    // Waits out the reconnect delay in at most 200 steps of 0.01, 2.0 in sum, and stops as soon as
    // the newest transport is connecting.
    for (int i = 0; i < 200 && fakes.back()->status() != TransportStatus::Connecting; ++i) step(0.01);
    ASSERT_EQ(fakes.back()->status(), TransportStatus::Connecting);
    // Setting the status only changes the fake; the client notices on its next tick and writes its
    // first message there. The tick passes no time, so no delay runs on because of it.
    fake().set_status(TransportStatus::Connected);
    net->tick(0.0);
  }
};

TEST_F(SessionTest, DropInTheWorldResumesAndRejoins) {
  enter_world();
  net->send_chat("queued while down");  // sent before the drop is noticed: written
  server_close();
  net->send_chat("offline");
  // Exactly one: the first chat went out on the live link, and only the one sent after the close
  // is waiting.
  ASSERT_EQ(net->queued_count(), 1u);
  // Done by hand instead of through drop_and_reconnect, because the handler below has to be
  // attached after the second transport exists and before it is connected.
  for (int i = 0; i < 200 && fakes.size() < 2; ++i) step(0.01);
  // 99 is a value the check cannot accept, so a connected signal that never fires fails the test
  // instead of passing as zero writes.
  size_t written_when_connected = 99;
  net->connected.connect([&] { written_when_connected = fake().writes().size(); });
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);

  EXPECT_EQ(written_when_connected, 0u);  // announced before the session is restored
  EXPECT_TRUE(net->is_rejoining());
  // The link is up again, yet the queued chat is not among the writes: the resume has to be
  // answered first.
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"session_resume"}));
  EXPECT_EQ(last_sent(), parsed(std::string(R"({"type":"session_resume","token":")") + TOKEN + "\"}"));
  EXPECT_TRUE(logs.contains("[NetworkClient] Retomando sessão de bob..."));
  EXPECT_EQ(net->queued_count(), 1u);  // held during the rejoin

  feed_line(R"({"type":"login_response","success":true,"token":"TOK-2"})");
  EXPECT_EQ(net->session_token, "TOK-2");
  // The select must carry the token from the resume reply, not the one the session was resumed
  // with, and repeat the index chosen before the drop.
  EXPECT_EQ(last_sent(), parsed(R"({"type":"select_character","index":2,"token":"TOK-2"})"));
  EXPECT_TRUE(logs.contains("[NetworkClient] Sessão retomada: reentrando no mundo com o personagem 2..."));
  feed_line(R"({"type":"character_list","characters":[]})");  // not passed on during a rejoin

  feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bobo"}})");
  EXPECT_FALSE(net->is_rejoining());
  EXPECT_TRUE(logs.contains("[NetworkClient] De volta ao mundo."));
  // One signal for the whole restoration. The resume reply, the character list and the select
  // reply raise none of their usual signals while the client is rejoining.
  EXPECT_EQ(events, (std::vector<std::string>{R"(world_rejoined {"name":"Bobo"})"}));
  EXPECT_EQ(net->queued_count(), 0u);
  // The queue is released only once the hero is back in the world, so the held chat is the last
  // thing written, after the select.
  EXPECT_EQ(last_sent(), parsed(R"({"type":"chat","text":"offline","channel":"all"})"));
}

// Plays the server's replies to a resume and checks what the client writes next and what it tells
// its listeners. A refused resume ends the rejoin only when no password is held; a refused select
// ends it even with one. The server's reason is passed on when there is one, otherwise a fixed
// text stands in.
TEST_F(SessionTest, RejoinBranches) {
  struct Case {
    const char* name;
    bool keep_password;
    std::vector<std::string> replies;  // server lines after the resume
    std::vector<std::string> sent;     // types written after establishment
    std::vector<std::string> events;
  };
  // In the first case the refusal "expirado" is not reported, because the password allows a login;
  // its reply brings T3 and the select follows. No select reply is fed, so the rejoin is still
  // open and events stays empty.
  const Case cases[] = {
      {"failed resume with a password logs in again",
       true,
       {R"({"type":"login_response","success":false,"reason":"expirado"})",
        R"({"type":"login_response","success":true,"token":"T3"})"},
       {"session_resume", "login", "select_character"},
       {}},
      {"failed resume without a password",
       false,
       {R"({"type":"login_response","success":false})"},
       {"session_resume"},
       {"rejoin_failed Sessão expirada. Entre de novo."}},
      {"failed resume gives the server's reason",
       false,
       {R"({"type":"login_response","success":false,"reason":"Conta bloqueada"})"},
       {"session_resume"},
       {"rejoin_failed Conta bloqueada"}},
      {"failed select",
       true,
       {R"({"type":"login_response","success":true,"token":"T3"})",
        R"({"type":"select_character_response","success":false})"},
       {"session_resume", "select_character"},
       {"rejoin_failed Não foi possível voltar ao mundo."}},
      {"failed select with reason",
       true,
       {R"({"type":"login_response","success":true,"token":"T3"})",
        R"({"type":"select_character_response","success":false,"reason":"Mundo cheio"})"},
       {"session_resume", "select_character"},
       {"rejoin_failed Mundo cheio"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case begins without the transports of the one before, and SetUp runs again so that the
    // recording handlers are attached to the client this case uses.
    fakes.clear();
    make(NetConfig{});
    SetUp();
    enter_world();
    // The password is dropped only after the world is entered. The token survives this, which is
    // why these cases still begin with session_resume.
    if (!c.keep_password) net->clear_credentials();
    drop_and_reconnect();
    for (const auto& r : c.replies) feed_line(r);
    EXPECT_EQ(sent_types(), c.sent);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(SessionTest, FailedResumeFallsBackToAPlainLoginWithoutClientFields) {
  net->neighbours.client_fields = [] { return parsed(R"({"clientCode":7,"clientVersion":"1.0.7"})"); };
  enter_world();
  drop_and_reconnect();
  feed_line(R"({"type":"login_response","success":false})");
  EXPECT_EQ(net->session_token, "");
  // The comparison covers the whole message, so a clientCode or clientVersion taken from the hook
  // above would make it fail.
  EXPECT_EQ(last_sent(), parsed(std::string(R"({"type":"login","username":"bob","password":")") + PASSWORD + "\"}"));
  // The refusal stays silent as long as a login can still be tried.
  EXPECT_TRUE(events.empty());
}

TEST_F(SessionTest, WithoutTokenTheHeldCredentialsLogInAgain) {
  net->neighbours.client_fields = [] { return parsed(R"({"clientCode":7,"clientVersion":"1.0.7"})"); };
  enter_world("");
  drop_and_reconnect();
  // With no token there is no resume to attempt, so the login is the first and only message.
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"login"}));
  // The automatic login carries the credentials only.
  EXPECT_EQ(last_sent(), parsed(std::string(R"({"type":"login","username":"bob","password":")") + PASSWORD + "\"}"));
  EXPECT_TRUE(logs.contains("[NetworkClient] Re-autenticando como bob..."));
}

TEST_F(SessionTest, RestorationLogLinesAreWrittenOverTcpOnly) {
  struct Case {
    bool websocket;
    const char* token;
    const char* sent;
    const char* line;  // expected over TCP, absent over WebSocket
  };
  const Case cases[] = {
      {false, TOKEN, "session_resume", "[NetworkClient] Retomando sessão de bob..."},
      {false, "", "login", "[NetworkClient] Re-autenticando como bob..."},
      {true, TOKEN, "session_resume", "[NetworkClient] Retomando sessão de bob..."},
      {true, "", "login", "[NetworkClient] Re-autenticando como bob..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.websocket ? "ws " : "tcp ") << c.sent);
    fakes.clear();
    // Set before the client is made and connected, so that the whole case runs over one kind of
    // transport.
    message_based = c.websocket;
    make(NetConfig{});
    SetUp();
    enter_world(c.token);
    // Drops the lines of the first login, so that the check sees only what the reconnect logged.
    logs.clear();
    drop_and_reconnect();
    EXPECT_EQ(sent_types(), (std::vector<std::string>{c.sent}));
    // Both ways at once: the line must be there over TCP and must be missing over WebSocket, while
    // the message sent is the same for both.
    EXPECT_EQ(logs.contains(c.line), !c.websocket);
  }
}

TEST_F(SessionTest, DeathFlagClearedByASuccessfulRejoin) {
  enter_world();
  feed_line(R"({"type":"player_died"})");
  ASSERT_TRUE(net->player_dead);
  events.clear();
  drop_and_reconnect();
  feed_line(R"({"type":"login_response","success":true,"token":"T"})");
  feed_line(R"({"type":"select_character_response","success":true})");
  EXPECT_FALSE(net->player_dead);
  // The respawn is announced before the rejoin, so listeners have left the death state when the
  // world comes back. The select reply names no character, hence the empty object.
  EXPECT_EQ(events, (std::vector<std::string>{"respawned {}", "world_rejoined {}"}));
}

TEST_F(SessionTest, HostSwitchResumesOnlyAndReachesLoginResult) {
  enter_world();
  net->connect_to_server("127.0.0.1", 7002);  // a world served elsewhere
  EXPECT_FALSE(net->is_in_world());
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  // A chosen change of host is not a rejoin: the token is presented, but no select follows, and
  // the reply goes to login_result as for an ordinary login.
  EXPECT_FALSE(net->is_rejoining());
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"session_resume"}));
  feed_line(R"({"type":"login_response","success":true,"username":"bob","token":"T9"})");
  EXPECT_EQ(events, (std::vector<std::string>{"login_result 1 "}));
}

TEST_F(SessionTest, TokenFieldsFromRepliesAndClearSession) {
  connect();
  feed_line(R"({"type":"register_response","success":true,"token":"R1","tokenExpiresMs":5})");
  EXPECT_EQ(net->session_token, "R1");
  EXPECT_EQ(net->session_token_exp_ms, 5);
  EXPECT_TRUE(net->is_authenticated());
  feed_line(R"({"type":"world_selected","success":true,"worldId":"w2","token":"W1"})");
  EXPECT_EQ(net->world_id, "w2");
  EXPECT_EQ(net->session_token, "W1");
  feed_line(R"({"type":"world_selected","success":true,"worldId":"w3"})");  // no token: no world either
  EXPECT_EQ(net->world_id, "");
  // 1e300 is far beyond a 64-bit integer, and converting such a double directly is undefined in
  // C++. The expiry must stop at the largest value instead.
  feed_line(R"({"type":"login_response","success":true,"token":"L1","tokenExpiresMs":1e300})");
  EXPECT_EQ(net->session_token_exp_ms, INT64_MAX);
  net->clear_session();
  EXPECT_EQ(net->session_token, "");
  EXPECT_EQ(net->session_token_exp_ms, 0);
}

TEST_F(SessionTest, DisconnectForgetsLoginStateAndPassword) {
  enter_world();
  EXPECT_TRUE(net->holds_password());
  net->send_chat("x");
  server_close();
  net->send_chat("queued");
  net->disconnect_from_server();
  EXPECT_FALSE(net->holds_password());
  EXPECT_FALSE(net->is_authenticated());
  EXPECT_FALSE(net->is_in_world());
  EXPECT_EQ(net->queued_count(), 0u);
  // The automatic reconnect comes back without restoring a login.
  for (int i = 0; i < 300 && fakes.back()->status() != TransportStatus::Connecting; ++i) step(0.01);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  // A token or password still held would have produced a session_resume or a login on this tick.
  EXPECT_TRUE(sent_types().empty());
}

TEST_F(SessionTest, NeitherPasswordNorTokenEverReachesALogLine) {
  engine::LogCapture all(true);
  enter_world();
  // The closing brace is left out. The 23 characters before the filler and the 210 of filler put
  // the token 233 characters into the line, so a log line quoting a long stretch of bad input is
  // tested too.
  feed_line(std::string(R"({"type":"chat","text":")") + std::string(210, 'x') + TOKEN + "\"");  // malformed, token late
  feed_line(R"({"type":"nonsense_type","token":")" + std::string(TOKEN) + "\"}");
  drop_and_reconnect();
  feed_line(R"({"type":"login_response","success":false})");  // resume refused: plain login with the password
  feed_line(std::string(R"({"type":"login_response","success":true,"token":")") + TOKEN + "\"}");
  feed_line(R"({"type":"select_character_response","success":true})");
  run(9.0);  // heartbeat and watchdog
  drop_and_reconnect();
  net->disconnect_from_server();
  // Without a fair number of entries the loop below would pass by having nothing to search.
  ASSERT_GT(all.entries().size(), 8u);
  for (const auto& e : all.entries()) {
    EXPECT_EQ(e.text.find(PASSWORD), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(TOKEN), std::string::npos) << e.text;
  }
}

}  // namespace
}  // namespace client::test
