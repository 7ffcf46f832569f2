// wss against a loopback server with certificates made for the test by the
// openssl command (skipped where it is missing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <openssl/ssl.h>

#include "engine/net/tls_context.h"
#include "engine/net/websocket_client.h"
#include "tests/support/net_wait.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/standin_server.h"

namespace engine::net {
namespace {

using test::poll_net_until;
using test::ScopedTempDir;
using test::StandinServer;

// A self-signed certificate for `name` (and 127.0.0.1) in dir/prefix{.crt,.key}.
bool make_cert(const ScopedTempDir& dir, const std::string& prefix, const std::string& name) {
  // The certificate signs itself, so the same .crt can serve the server as its identity and the
  // client as its trusted authority. -nodes leaves the key without a passphrase, and both the DNS
  // name and the address go in subjectAltName for the host check.
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout '" + dir.file(prefix + ".key") + "' -out '" +
                    dir.file(prefix + ".crt") + "' -subj '/CN=" + name + "' -addext 'subjectAltName=DNS:" + name +
                    ",IP:127.0.0.1' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

class WebSocketTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test goes on without its
    // certificates.
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl command not installed";
    ASSERT_TRUE(make_cert(dir, "good", "localhost"));
    ASSERT_TRUE(make_cert(dir, "other", "other.invalid"));
  }
  // Connects to a wss server holding `prefix`'s certificate; gives the final status.
  TransportStatus attempt(const std::string& prefix, const std::string& trusted, std::string host, WebSocketClient*& out,
                          int max_server_version = 0) {
    // Each call replaces the server and then the client, so a pointer given through `out` by an
    // earlier call dangles after the next one.
    server = std::make_unique<StandinServer>(StandinServer::Protocol::WebSocket);
    // The checks here are EXPECT because a fatal ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(server->use_tls(dir.file(prefix + ".crt"), dir.file(prefix + ".key"), host));
    if (max_server_version) server->cap_tls_version(max_server_version);
    EXPECT_TRUE(server->start());
    client = std::make_unique<WebSocketClient>(server->endpoint());
    if (!trusted.empty()) client->add_trusted_ca_file(dir.file(trusted + ".crt"));
    EXPECT_TRUE(client->open());
    // The wait's result is not checked: if it gives up, Connecting is returned and fails the
    // caller's comparison.
    poll_net_until([&] { return client->status() != TransportStatus::Connecting; });
    out = client.get();
    return client->status();
  }

  // Members go in reverse order: the client first, then the server, then the directory with their
  // certificate files.
  ScopedTempDir dir{"quintarra-tls"};
  std::unique_ptr<StandinServer> server;
  std::unique_ptr<WebSocketClient> client;
};

TEST_F(WebSocketTlsTest, TrustedCertificateWithTheRightNameConnectsAndCarriesMessages) {
  for (const char* host : {"localhost", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    WebSocketClient* c = nullptr;
    ASSERT_EQ(attempt("good", "good", host, c), TransportStatus::Connected) << c->last_error();
    ASSERT_TRUE(c->send("{\"type\":\"ping\"}\n"));
    ASSERT_TRUE(server->expect("ping"));
    server->send({{"type", "pong"}});
    std::string m;
    ASSERT_TRUE(poll_net_until([&] { return c->read_message(m); }));
    EXPECT_EQ(m, "{\"type\":\"pong\"}\n");
  }
}

TEST_F(WebSocketTlsTest, UntrustedOrMisnamedCertificateIsRefused) {
  // Each row breaks one condition: the first has the right name but no trust, the second has trust
  // but the wrong name.
  struct Case {
    const char* cert;
    const char* trusted;
    const char* why;
  } cases[] = {{"good", "", "not in the trust store"}, {"other", "other", "issued for another name"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    WebSocketClient* ws = nullptr;
    EXPECT_EQ(attempt(c.cert, c.trusted, "localhost", ws), TransportStatus::Error);
    EXPECT_NE(ws->last_error().find("certificate verify failed"), std::string::npos) << ws->last_error();
    EXPECT_TRUE(server->received().empty());
  }
}

TEST_F(WebSocketTlsTest, NothingBelowTls12IsEverNegotiated) {
  std::string error;
  auto ctx = make_tls_client_context("", &error);
  ASSERT_TRUE(ctx) << error;
  // The floor is read from the context itself, as a handshake with an old version could also fail
  // for other reasons.
  EXPECT_EQ(SSL_CTX_get_min_proto_version(ctx->native_handle()), TLS1_2_VERSION);

  // The TLS 1.2 row shows that a capped server can still connect, so the errors in the other rows
  // come from the version.
  struct Case {
    int server_max;
    TransportStatus expected;
  } cases[] = {{TLS1_1_VERSION, TransportStatus::Error}, {TLS1_VERSION, TransportStatus::Error},
               {TLS1_2_VERSION, TransportStatus::Connected}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "server offers at most 0x" << std::hex << c.server_max);
    WebSocketClient* ws = nullptr;
    EXPECT_EQ(attempt("good", "good", "localhost", ws, c.server_max), c.expected) << ws->last_error();
  }
}

}  // namespace
}  // namespace engine::net
