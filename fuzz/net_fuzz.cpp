// Arbitrary bytes from the "server" through the framing and the dispatcher,
// over a stream and over whole messages, on a fake transport and clock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "client/net/network_client.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "support/fake_transport.h"

namespace {

using engine::net::TransportStatus;
using engine::test::FakeTransport;

struct Harness {
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::RngOverride rng_guard{7};
  engine::LogCapture logs;  // quiet; the fuzzer needs no log output
  std::shared_ptr<FakeTransport> fake;
  std::unique_ptr<client::NetworkClient> net;

  explicit Harness(bool message_based) {
    net = std::make_unique<client::NetworkClient>(client::NetConfig{});
    net->set_transport_factory([this, message_based](const std::string&, int) {
      fake = std::make_shared<FakeTransport>(message_based);
      return FakeTransport::proxy(fake);
    });
    net->connect_to_server("127.0.0.1", 7777);
    fake->set_status(TransportStatus::Connected);
    net->tick(0.0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the transport kind and how the rest is cut into
  // reads, so splits inside lines and characters get explored too.
  const bool message_based = data[0] & 1;
  const size_t chunk = 1 + (data[0] >> 1);
  Harness h(message_based);
  const char* text = reinterpret_cast<const char*>(data + 1);
  size_t left = size - 1;
  while (left > 0 && h.fake) {
    size_t n = left < chunk ? left : chunk;
    h.fake->inject(std::string(text, n));
    text += n;
    left -= n;
    h.clock.advance_msec(16);
    h.net->tick(0.016);
  }
  h.logs.clear();
  return 0;
}
