// The session hub's host switch for a world served elsewhere.
#include "client/session/auth_fixture.h"

namespace client::test {
namespace {

using Events = std::vector<std::string>;

// ---- the host switch of a world served elsewhere

enum class Answer { LoginThere, LoginFailsThere, Silence };

// One way the other host can answer and whether the switch should then succeed. name becomes the
// suffix of the generated test, so it must be unique and hold only characters GoogleTest accepts
// in a test name.
struct SwitchCase {
  const char* name;
  Answer answer;
  bool ok;
};

// AuthFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HostSwitch : public AuthFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(HostSwitch, SelectsThereOrReturnsToTheOldEndpoint) {
  const SwitchCase& c = GetParam();
  logged_in();
  // All three parts matter: a host, a port that is not 0, and here given as false. Without any one
  // of them the selection would go out on the current connection.
  auth->current_world = engine::parse_json(R"({"id":"w2","host":"world.test","port":7100,"here":false})").value();
  auth->select_character(1);
  EXPECT_TRUE(auth->is_switching());
  ASSERT_EQ(endpoints.back(), "world.test:7100");
  EXPECT_EQ(fakes.size(), 2u);
  // The character choice is held back until the new host has accepted the session, so the old one
  // has seen only the login.
  EXPECT_TRUE(fakes[0]->sent_types() == (std::vector<std::string>{"login"})) << "nothing selected on the old host";

  establish();  // the new connection resumes the session by itself
  EXPECT_EQ(fake().sent_types(), (std::vector<std::string>{"session_resume"}));
  switch (c.answer) {
    case Answer::LoginThere:
      // The reply has no username, yet login_success is still raised for bob.
      feed_line(R"({"type":"login_response","success":true,"token":"TOK-W"})");
      break;
    case Answer::LoginFailsThere:
      // Refusing the resume does not end the switch yet, because the client then tries a full
      // login. The second refusal ends it.
      feed_line(R"({"type":"login_response","success":false,"reason":"expirado"})");  // resume refused: re-login
      feed_line(R"({"type":"login_response","success":false,"reason":"Conta bloqueada."})");
      break;
    case Answer::Silence:
      // Fifteen steps of 0.5 s make 7.5 s, and the two steps after the check bring it to 8.1 s.
      // The time limit must therefore fall between those two points.
      for (int i = 0; i < 15; ++i) step(0.5);
      EXPECT_TRUE(auth->is_switching()) << "still waiting at 7.5 s";
      step(0.5);
      step(0.1);
      break;
  }
  EXPECT_FALSE(auth->is_switching()) << "every switch ends";
  if (c.ok) {
    EXPECT_EQ(events, (Events{"loading_begin enter", "login_success bob"}));
    EXPECT_EQ(last_sent(), engine::parse_json(R"({"type":"select_character","index":1,"token":"TOK-W"})").value());
    EXPECT_EQ(endpoints.back(), "world.test:7100");
  } else {
    // Guards the size() - 2 index below. The exact list is left open, and just the first and the
    // last two events are fixed.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "loading_begin enter");
    EXPECT_EQ(events[events.size() - 2], "loading_cancel");
    EXPECT_EQ(events.back(), std::string("character_select_failed ") + AuthManager::WORLD_UNAVAILABLE);
    // Looks through all transports, the one made for the way back included: a failed switch must
    // not select a character anywhere.
    for (const auto& f : fakes)
      for (const auto& t : f->sent_types()) EXPECT_NE(t, "select_character");
    EXPECT_EQ(endpoints.back(), "login.test:7001") << "back to the endpoint it came from";
    EXPECT_EQ(net->host(), LOGIN_HOST);
    EXPECT_EQ(net->port(), LOGIN_PORT);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, HostSwitch,
                         ::testing::Values(SwitchCase{"LoginThere", Answer::LoginThere, true},
                                           SwitchCase{"LoginFailsThere", Answer::LoginFailsThere, false},
                                           SwitchCase{"Silence", Answer::Silence, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AuthFixture, SwitchToTheConnectedEndpointAnswersAtOnceAndASecondSwitchIsRefused) {
  logged_in();
  std::vector<bool> answers;
  auth->goto_endpoint(LOGIN_HOST, LOGIN_PORT, [&](bool ok) { answers.push_back(ok); });
  // The callback has run before goto_endpoint returns, and no second transport was made.
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(fakes.size(), 1u);
  EXPECT_TRUE(events.empty()) << "no login raised";

  auth->goto_endpoint("world.test", 7100, [&](bool ok) { answers.push_back(ok); });
  auth->goto_endpoint("third.test", 7200, [&](bool ok) { answers.push_back(ok); });
  // The second switch is told false at once, while the first has no answer yet and keeps its
  // target, world.test:7100.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(endpoints.back(), "world.test:7100");
  auth->select_character(0);  // ignored while switching
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(auth->is_switching());
}

TEST_F(AuthFixture, LogoutDuringASwitchEndsItWithoutReturning) {
  logged_in();
  auth->current_world = engine::parse_json(R"({"id":"w2","host":"world.test","port":7100,"here":false})").value();
  auth->select_character(1);
  auth->logout();
  EXPECT_FALSE(auth->is_switching());
  EXPECT_EQ(events.back(), std::string("character_select_failed ") + AuthManager::WORLD_UNAVAILABLE);
  EXPECT_EQ(endpoints, (std::vector<std::string>{"login.test:7001", "world.test:7100", "login.test:7001"}));
  // Ten seconds pass, more than the silent switch above needs to give up.
  for (int i = 0; i < 20; ++i) step(0.5);  // the dead switch's timer changes nothing
  // Further connections to the login endpoint are allowed; one to world.test would mean that the
  // ended switch was still at work.
  for (size_t i = 2; i < endpoints.size(); ++i) EXPECT_EQ(endpoints[i], "login.test:7001");
  EXPECT_FALSE(auth->is_switching());
}

}  // namespace
}  // namespace client::test
