#pragma once
// The start-up unit's services in a fresh tree each test, with a user folder
// of its own and a network client on an in-memory transport.
#include <gtest/gtest.h>

#include <memory>

#include "client/net/network_client.h"
#include "engine/io/user_dir.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"

namespace client {

class ServicesSetupTest : public ::testing::Test {
 protected:
  // Each test's own tree is a fresh registry and settings store. Out of
  // line, so the fixture compiles once for the start-up's test files.
  ServicesSetupTest();
  ~ServicesSetupTest() override;
  // A network client on an in-memory transport, installed before start-up
  // so no test dials a real server.
  NetworkClient* install_network_client();
  engine::test::ScopedTempDir _dir;
  engine::user_dir::ScopedOverride _user;
  std::shared_ptr<engine::test::FakeTransport> _fake = std::make_shared<engine::test::FakeTransport>();
  std::unique_ptr<NetworkClient> _net;
};

}  // namespace client
