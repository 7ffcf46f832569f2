#include "engine/net/http_client.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tests/support/net_wait.h"
#include "tests/support/test_https_server.h"

namespace engine::net {
namespace {

using test::TestHttpsServer;

bool curl_loaded() {
  void* lib = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
  if (lib) dlclose(lib);
  return lib != nullptr;
}

// libcurl and what it brings are no part of the start: the first request
// that gets past the scheme check opens them. (First in the file: a case
// run before it in the same process may have opened them already.)
TEST(HttpRequest, LibcurlIsOpenedByTheFirstRequestNotByTheStart) {
  EXPECT_FALSE(curl_loaded());
  HttpRequest refused;
  EXPECT_FALSE(refused.start("http://example.invalid/a"));
  EXPECT_FALSE(curl_loaded());

  TestHttpsServer plain;
  ASSERT_TRUE(plain.start_plain());
  plain.answer("/a", {200, "hello"});
  HttpRequest r;
  ASSERT_TRUE(r.start("http://127.0.0.1:" + std::to_string(plain.port()) + "/a", {.allow_local_http = true}));
  EXPECT_TRUE(curl_loaded());
  test::poll_net_until([&] { return r.state() != HttpRequest::State::Running; });
  EXPECT_EQ(r.state(), HttpRequest::State::Done);
  std::string body;
  r.read(body, 1 << 20);
  EXPECT_EQ(body, "hello");
}

// Plain http is spoken only to this machine and only when allowed; redirects
// come back to the caller; a body over the cap gives nothing.
TEST(HttpRequest, SchemesRedirectsAndTheBodyCap) {
  TestHttpsServer plain;
  ASSERT_TRUE(plain.start_plain());
  plain.answer("/a", {200, "hello"});
  plain.answer("/moved", {302, "", {"Location: https://elsewhere/"}});
  plain.answer("/big", {200, std::string(100, 'x')});
  const std::string base = "http://127.0.0.1:" + std::to_string(plain.port());
  struct Case {
    const char* why;
    std::string url;
    HttpOptions opts;
    HttpRequest::State state;
    int status;
    std::string body;
  } cases[] = {
      {"plain http refused", base + "/a", {}, HttpRequest::State::Failed, 0, ""},
      {"plain http to this machine when allowed", base + "/a", {.allow_local_http = true}, HttpRequest::State::Done, 200,
       "hello"},
      {"plain http elsewhere refused even when allowed", "http://example.invalid/a", {.allow_local_http = true},
       HttpRequest::State::Failed, 0, ""},
      {"a redirect is handed back", base + "/moved", {.allow_local_http = true}, HttpRequest::State::Done, 302, ""},
      {"a body at the cap", base + "/big", {.body_cap = 100, .allow_local_http = true}, HttpRequest::State::Done, 200,
       std::string(100, 'x')},
      {"a body over the cap", base + "/big", {.body_cap = 99, .allow_local_http = true}, HttpRequest::State::Failed, 200,
       ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.why);
    HttpRequest r;
    r.start(c.url, c.opts);
    test::poll_net_until([&] { return r.state() != HttpRequest::State::Running; });
    EXPECT_EQ(r.state(), c.state);
    if (c.state == HttpRequest::State::Done) EXPECT_EQ(r.status(), c.status);
    std::string body;
    r.read(body, 1 << 20);
    if (c.state == HttpRequest::State::Done) EXPECT_EQ(body, c.body);
    if (c.status == 302) EXPECT_NE(std::find(r.header_lines().begin(), r.header_lines().end(), "Location: https://elsewhere/"),
                                   r.header_lines().end());
  }
  EXPECT_EQ(plain.seen().size(), 4u);  // the refused ones never left
}

}  // namespace
}  // namespace engine::net
