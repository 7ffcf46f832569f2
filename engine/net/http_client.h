#pragma once
// One HTTP GET on libcurl's multi interface, advanced by engine::net::poll()
// once per frame on the main thread. Only https:// is spoken, with the
// system's certificate store and host-name checks that cannot be turned
// off; plain http:// only to 127.0.0.1 or localhost when the caller allows
// it (development runs). Redirects are never followed here: the caller sees
// the 3xx answer and decides. Time limits count on engine::clock().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::net {

struct HttpOptions {
  std::vector<std::string> headers;  // "Name: value"
  double timeout_s = 0;              // whole request; 0: none
  double idle_s = 0;                 // no body byte for this long; 0: none
  size_t body_cap = 0;               // a longer body fails the request; 0: none
  // Bytes held unread before the transfer pauses (the reader's share per frame).
  size_t hold_bytes = 1 << 20;
  bool allow_local_http = false;
  // For tests only (nothing in settings, the command line or the environment
  // reaches these): one more trusted CA file, and a host name answered by a
  // loopback port, so URLs keep their https://host/ form; a cipher list
  // that lowers the system's security level, so a test shows that the
  // protocol floor is the request's own.
  std::string extra_ca_file;
  std::string loopback_host;
  int loopback_port = 0;
  std::string test_cipher_list;
};

class HttpRequest {
 public:
  enum class State { Idle, Running, Done, Failed };
  enum class Failure { None, Refused, Connect, Send, Timeout, Idle, TooLarge, Internal };

  HttpRequest();
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // False (state Failed, Refused) when the URL's scheme is not allowed.
  bool start(const std::string& url, HttpOptions options = {});
  // Stops at once; state Idle.
  void cancel();

  State state() const;
  Failure failure() const;
  const std::string& error() const;
  // The answer's head (status line and headers) has fully arrived.
  bool head_received() const;
  int status() const;
  // Header lines of the answer, without line ends.
  const std::vector<std::string>& header_lines() const;
  // The declared body length, when there was one.
  std::optional<int64_t> content_length() const;
  // Moves up to `max` received body bytes to the end of `out`; returns how many.
  size_t read(std::string& out, size_t max);
  // Received body bytes not read yet.
  size_t buffered() const;
  // The body has fully arrived (state Done); buffered bytes may remain.
  bool body_complete() const { return state() == State::Done; }

  struct Impl;

 private:
  std::shared_ptr<Impl> _impl;
};

// True for "http://127.0.0.1:" and "http://localhost:" prefixes.
bool is_local_http_url(const std::string& url);

namespace detail {
// Runs the transfers; engine::net::poll() calls it.
void poll_http();
}  // namespace detail

}  // namespace engine::net
