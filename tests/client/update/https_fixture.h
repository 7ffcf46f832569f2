#pragma once
// A loopback HTTPS server holding a certificate for the allowed host
// "dl.test", issued by a test CA the requests trust; URLs keep their
// https://dl.test/ form and reach the server through the loopback mapping.
#include <string>

#include "engine/net/http_client.h"
#include "tests/client/update/update_fixture.h"
#include "tests/support/net_wait.h"
#include "tests/support/test_https_server.h"

namespace client::update::test {

inline const engine::test::TestCa& test_ca() {
  static engine::test::TestCa ca("Quintarra Test CA");
  return ca;
}

class HttpsFixture : public UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    ASSERT_TRUE(certs.put("ca.pem", test_ca().cert_pem()));
    const auto issued = test_ca().issue("dl.test");
    ASSERT_TRUE(server.start_tls(issued.cert_pem, issued.key_pem));
  }
  engine::net::HttpOptions trust() const {
    engine::net::HttpOptions o;
    o.extra_ca_file = certs.file("ca.pem");
    o.loopback_host = "dl.test";
    o.loopback_port = server.port();
    return o;
  }
  static std::string payload(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) % 251);
    return s;
  }

  engine::test::ScopedTempDir certs{"quintarra-upd-certs"};
  engine::test::TestHttpsServer server;
};

}  // namespace client::update::test
