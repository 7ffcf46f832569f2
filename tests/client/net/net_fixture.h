#pragma once
// A network client wired to in-memory transports, a fake clock and a seeded
// generator: every test drives time and the peer by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/net/network_client.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "support/fake_transport.h"

namespace client::test {

using engine::Dict;
using engine::net::TransportStatus;
using engine::test::FakeTransport;

class NetFixture : public ::testing::Test {
 protected:
  // Starts well after program start, as a real session does.
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::RngOverride rng_guard{1234};
  engine::LogCapture logs;
  std::unique_ptr<NetworkClient> net;
  std::vector<std::shared_ptr<FakeTransport>> fakes;
  bool fail_open = false;
  bool message_based = false;

  void SetUp() override { make(NetConfig{}); }

  void make(NetConfig config) {
    net = std::make_unique<NetworkClient>(config);
    net->set_transport_factory([this](const std::string& host, int) {
      auto f = std::make_shared<FakeTransport>(message_based || host.starts_with("ws"));
      f->set_fail_open(fail_open);
      fakes.push_back(f);
      return FakeTransport::proxy(f);
    });
  }

  FakeTransport& fake() { return *fakes.back(); }
  // One frame of `s` seconds.
  void step(double s) {
    clock.advance_sec(s);
    net->tick(s);
  }
  // Frames of `dt` until `s` seconds have passed.
  void run(double s, double dt = 0.1) {
    for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) step(dt);
  }
  // Opens and establishes a connection (the establishment frame takes no time).
  void connect(const std::string& host = "127.0.0.1", int port = 7777) {
    net->connect_to_server(host, port);
    fake().set_status(TransportStatus::Connected);
    net->tick(0.0);
  }
  // The server sends `text`; one frame of no time handles it.
  void feed(const std::string& text) {
    fake().inject(text);
    net->tick(0.0);
  }
  void feed_line(const std::string& line) { feed(line + "\n"); }
  std::vector<std::string> sent_types() { return fake().sent_types(); }
  Dict last_sent() {
    auto all = fake().sent_json();
    return all.empty() ? Dict() : all.back();
  }
  // The server closes the link.
  void server_close() {
    fake().set_status(TransportStatus::None);
    net->tick(0.0);
  }
};

}  // namespace client::test
