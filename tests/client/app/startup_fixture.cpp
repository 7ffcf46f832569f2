// The start-up unit's fixture, compiled once.
#include "startup_fixture.h"

#include <string>

#include "engine/core/services.h"

namespace client {

// Points the user folder at the fixture's temporary directory, and registers a network client
// whose transports all proxy the one shared fake.
ServicesSetupTest::ServicesSetupTest() : _user(_dir.path()) {}
ServicesSetupTest::~ServicesSetupTest() = default;

NetworkClient* ServicesSetupTest::install_network_client() {
  _net = std::make_unique<NetworkClient>();
  _net->set_transport_factory(
      [fake = _fake](const std::string&, int) { return engine::test::FakeTransport::proxy(fake); });
  // The registry is given a raw pointer; _net keeps the ownership.
  engine::services::install(_net.get());
  return _net.get();
}

}  // namespace client
