#pragma once
// A loopback HTTP(S) server on the engine's io context (so tests poll it with
// engine::net::poll()), serving fixed answers by path with the faults a
// download must survive: Range with 206, a 200 that ignores Range, wrong
// declared lengths, redirects, an early close and a stall.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::test {

class TestHttpsServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;    // extra "Name: value" lines
    bool honour_range = true;            // a 200 with Range becomes 206
    std::optional<int64_t> declared;     // Content-Length to claim; -1: none
    size_t cut_after = std::string::npos;  // body bytes sent before closing
    bool stall = false;                  // after cut_after, keep the link open, silent
  };
  struct Seen {
    std::string target;                  // path with query
    std::vector<std::string> headers;
    std::string header(const std::string& name) const;  // value, "" when absent
  };

  TestHttpsServer();
  ~TestHttpsServer();
  // TLS with this certificate and key (PEM text); false when they do not load.
  bool start_tls(const std::string& cert_pem, const std::string& key_pem);
  bool start_plain();
  // After start_tls: offers at most this protocol version (TLS1_1_VERSION...),
  // with every cipher allowed, as an old or downgraded server would.
  void cap_tls_version(int max_version);
  void stop();
  int port() const;

  void answer(const std::string& path, Answer a);
  const std::vector<Seen>& seen() const;
  // Requests for `path` (query left out).
  std::vector<Seen> seen_for(const std::string& path) const;

  struct State;

 private:
  std::shared_ptr<State> _s;
};

}  // namespace engine::test
