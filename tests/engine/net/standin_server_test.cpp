// The stand-in server is what the network tests stand on: check that what
// it claims to send is what a client receives, over both protocols.
#include "tests/support/standin_server.h"

#include <gtest/gtest.h>

#include "engine/net/transport.h"
#include "tests/support/fake_transport.h"
#include "tests/support/net_wait.h"

namespace engine::test {
namespace {

using net::TransportStatus;

TEST(StandinServer, AutoRepliesAndScriptedWritesReachTheClientIntact) {
  for (auto proto : {StandinServer::Protocol::Tcp, StandinServer::Protocol::WebSocket}) {
    SCOPED_TRACE(proto == StandinServer::Protocol::Tcp ? "tcp" : "ws");
    StandinServer server(proto);
    ASSERT_TRUE(server.start());
    // The handler returns two messages for one request and copies the username into the first,
    // which shows that the request was really parsed.
    server.on("login", [](const Dict& req) {
      return std::vector<Dict>{{{"type", "login_response"}, {"success", true}, {"user", req["username"]}},
                               {{"type", "notice"}}};
    });
    auto client = net::make_transport(server.endpoint(), server.port());
    ASSERT_TRUE(client->open());
    ASSERT_TRUE(poll_net_until([&] { return client->status() == TransportStatus::Connected; }));
    ASSERT_TRUE(server.wait_for_client());

    client->send("{\"type\":\"login\",\"username\":\"ana\"}\n");
    // Not JSON, so it must end up among the invalid lines and not among the received types, and it
    // gets no reply.
    client->send("not json\n");
    auto req = server.expect("login");
    ASSERT_TRUE(req);
    EXPECT_EQ((*req)["username"], "ana");
    EXPECT_FALSE(server.expect("login", 50)) << "each request is handed out once";

    Dict accented = {{"type", "chat"}, {"text", "ação"}};
    server.send_lines({{{"type", "a"}}, {{"type", "b"}}});
    ASSERT_TRUE(server.send_cut_in_utf8(accented));
    // A line of plain ASCII has no multi-byte character to cut through, so the call reports false,
    // and the expected text below leaves the line out.
    EXPECT_FALSE(server.send_cut_in_utf8({{"type", "ascii"}}));
    // Both replies come first, since the login was handled before the scripted lines were sent.
    // The accented line must arrive joined, with no trace of the cut.
    std::string expected = StandinServer::line_of({{"type", "login_response"}, {"success", true}, {"user", "ana"}}) +
                           StandinServer::line_of({{"type", "notice"}}) + StandinServer::line_of({{"type", "a"}}) +
                           StandinServer::line_of({{"type", "b"}}) + StandinServer::line_of(accented);
    std::string got;
    poll_net_until([&] {
      client->read_available(got);
      return got.size() >= expected.size();
    });
    EXPECT_EQ(got, expected);
    EXPECT_EQ(server.invalid_lines(), std::vector<std::string>{"not json"});
    EXPECT_EQ(server.received_types(), std::vector<std::string>{"login"});

    server.set_silent(true);
    client->send("{\"type\":\"login\",\"username\":\"bia\"}\n");
    // Silence stops the replies only: the request is still recorded, though the "login" handler is
    // still registered.
    ASSERT_TRUE(server.expect("login"));
    // Gives a wrongly sent reply time to arrive before the check that nothing did.
    for (int i = 0; i < 50; ++i) net::poll();
    std::string none;
    EXPECT_EQ(client->read_available(none), 0u) << "silent means silent";
  }
}

TEST(FakeTransport, RecordsSendsAndOutlivesItsProxy) {
  auto fake = std::make_shared<FakeTransport>();
  {
    auto t = FakeTransport::proxy(fake);
    // A send before the connection is refused, not queued, so "early" is missing from the writes
    // checked at the end.
    EXPECT_FALSE(t->send("early\n")) << "not connected yet";
    ASSERT_TRUE(t->open());
    EXPECT_EQ(t->status(), TransportStatus::Connecting);
    fake->set_status(TransportStatus::Connected);
    fake->hold_sends(true);
    ASSERT_TRUE(t->send("{\"type\":\"ping\"}\n{\"type\":"));
    // The ping line is 16 bytes with its newline and the start of the next message is 8, which
    // makes 24. While sends are held they count as pending and not as written.
    EXPECT_EQ(t->pending_send_bytes(), 24u);
    EXPECT_TRUE(fake->writes().empty());
    fake->release_sends();
    fake->hold_sends(false);
    // Completes the message begun in the previous send. There are two writes, but sent_types()
    // goes by lines and so sees "ping" and "move".
    ASSERT_TRUE(t->send("\"move\",\"x\":1}\n"));
    fake->inject("{\"type\":\"po");
    fake->inject("ng\"}\n");
    std::string got;
    EXPECT_EQ(t->read_available(got), 16u);
    EXPECT_EQ(got, "{\"type\":\"pong\"}\n");
    EXPECT_EQ(fake->proxies_alive(), 1);
  }
  // The proxy is gone, yet the fake keeps its records, so a test can inspect them after the code
  // it tests has dropped the transport.
  EXPECT_EQ(fake->proxies_alive(), 0);
  EXPECT_EQ(fake->writes().size(), 2u);
  EXPECT_EQ(fake->sent_types(), (std::vector<std::string>{"ping", "move"}));
  EXPECT_EQ(fake->sent_json()[1]["x"], 1);

  // In message mode the two injected texts stay apart, and one read takes only the first.
  FakeTransport ws(true);
  ws.set_connect_on_open(true);
  ASSERT_TRUE(ws.open());
  ws.inject("{\"a\":1}");
  ws.inject("{\"b\":2}");
  std::string one;
  ASSERT_TRUE(ws.read_message(one));
  EXPECT_EQ(one, "{\"a\":1}");
  ws.send("{\"type\":\"x\"}");
  EXPECT_EQ(ws.sent_types(), std::vector<std::string>{"x"}) << "a message without newline is one line";
}

}  // namespace
}  // namespace engine::test
