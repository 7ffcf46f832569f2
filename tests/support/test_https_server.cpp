/*
 * Serves canned HTTP answers on a loopback port, plain or over TLS, and records every request it
 * parses. Each accepted socket becomes a Session that reads one request head, looks its path up in
 * the answers and closes after replying, unless the answer says to stall. The server object, the
 * sessions and the pending handlers share one State, so handlers that run late still find valid
 * data. All of it advances only while net::io() is polled.
 */
#include "support/test_https_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/net/io_service.h"

namespace engine::test {

namespace asio = boost::asio;
using asio::ip::tcp;

// Kept apart from the server object so that handlers can own it through a shared_ptr. Clearing
// running tells them to start nothing new.
struct TestHttpsServer::State {
  std::unique_ptr<tcp::acceptor> acceptor;
  std::shared_ptr<asio::ssl::context> tls;
  std::map<std::string, Answer> answers;
  std::vector<Seen> seen;
  std::vector<std::shared_ptr<void>> held;  // stalled links stay open
  bool running = false;
};

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Other codes get a placeholder phrase.
std::string reason_of(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    default: return "Status";
  }
}

// One connection, over either a bare socket or a TLS stream. Its pending handlers own it, so it is
// destroyed, and its socket closed, when the last one ends without starting another.
template <class Stream>
struct Session : std::enable_shared_from_this<Session<Stream>> {
  std::shared_ptr<TestHttpsServer::State> state;
  Stream stream;
  asio::streambuf in;
  std::string out;

  template <class... A>
  Session(std::shared_ptr<TestHttpsServer::State> s, A&&... a) : state(std::move(s)), stream(std::forward<A>(a)...) {}

  void read_head() {
    auto self = this->shared_from_this();
    // Waits for the blank line after the headers. A request body is not read.
    asio::async_read_until(stream, in, "\r\n\r\n", [self](boost::system::error_code ec, size_t) {
      if (!ec) self->respond();
    });
  }

  void respond() {
    std::istream is(&in);
    std::string line;
    std::getline(is, line);
    std::istringstream req(line);
    std::string method, target;
    req >> method >> target;
    TestHttpsServer::Seen seen{target, {}};
    // getline() removes only the newline, so the blank line that ends the headers shows up as a
    // lone "\r".
    while (std::getline(is, line) && line != "\r" && !line.empty()) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      seen.headers.push_back(line);
    }
    state->seen.push_back(seen);
    // Answers are looked up without the query, while the recorded target keeps it: "/a?x=1" is
    // answered as "/a".
    const std::string path = target.substr(0, target.find('?'));
    TestHttpsServer::Answer a;
    if (auto it = state->answers.find(path); it != state->answers.end()) a = it->second;
    else a.status = 404, a.body = "missing";
    std::string body = a.body;
    int status = a.status;
    std::vector<std::string> extra = a.headers;
    const std::string range = seen.header("Range");
    // Only the start of the range is used. For a 10-byte body and "bytes=4-" the status becomes
    // 206, Content-Range says "bytes 4-9/10" and 6 bytes are left to send. A start at or past the
    // end leaves the full 200 answer.
    if (status == 200 && a.honour_range && range.rfind("bytes=", 0) == 0) {
      const int64_t from = std::stoll(range.substr(6));
      if (from < static_cast<int64_t>(body.size())) {
        status = 206;
        extra.push_back("Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(body.size() - 1) + "/" +
                        std::to_string(body.size()));
        body = body.substr(static_cast<size_t>(from));
      }
    }
    out = "HTTP/1.1 " + std::to_string(status) + " " + reason_of(status) + "\r\nConnection: close\r\n";
    // An answer may declare a length that differs from its body, and a negative one leaves the
    // header out, so that only the closing connection marks the end.
    const int64_t declared = a.declared.value_or(static_cast<int64_t>(body.size()));
    if (declared >= 0) out += "Content-Length: " + std::to_string(declared) + "\r\n";
    for (const auto& h : extra) out += h + "\r\n";
    out += "\r\n";
    // Cuts the body but not the declared length: with 6 bytes and cut_after 2, the client is told
    // 6 and gets 2 before the connection closes.
    const bool cut = a.cut_after < body.size();
    out += cut ? body.substr(0, a.cut_after) : body;
    auto self = this->shared_from_this();
    const bool stall = a.stall;
    // The buffer refers to the member string, which lives as long as the session captured here; a
    // local string would be gone before the write ended.
    asio::async_write(stream, asio::buffer(out), [self, stall](boost::system::error_code, size_t) {
      if (stall) {
        // Holding the session keeps its socket open with nothing more sent. Session and state now
        // own each other, and stop() breaks that circle by clearing held.
        self->state->held.push_back(self);
        return;
      }
      self->close();
    });
  }

  void close();
};

// Both specialisations must stand before accept_next(), whose use of Session instantiates the code
// that calls them.
template <>
void Session<tcp::socket>::close() {
  boost::system::error_code ec;
  stream.shutdown(tcp::socket::shutdown_both, ec);
  stream.close(ec);
}

template <>
void Session<asio::ssl::stream<tcp::socket>>::close() {
  auto self = shared_from_this();
  // Ends the TLS session properly before the socket is closed, so the client can tell a finished
  // stream from a broken one. The socket is closed whatever the result.
  stream.async_shutdown([self](boost::system::error_code) {
    boost::system::error_code ec;
    self->stream.lowest_layer().close(ec);
  });
}

void accept_next(const std::shared_ptr<TestHttpsServer::State>& s) {
  if (!s->running) return;
  s->acceptor->async_accept([s](boost::system::error_code ec, tcp::socket socket) {
    if (ec || !s->running) return;
    if (s->tls) {
      auto session = std::make_shared<Session<asio::ssl::stream<tcp::socket>>>(s, std::move(socket), *s->tls);
      session->stream.async_handshake(asio::ssl::stream_base::server, [session](boost::system::error_code hec) {
        if (!hec) session->read_head();
      });
    } else {
      std::make_shared<Session<tcp::socket>>(s, std::move(socket))->read_head();
    }
    // Accepts the next client without waiting for this session, so several connections can be
    // served at once.
    accept_next(s);
  });
}

}  // namespace

// Compares names without regard to case and gives the first match: asking for "Range" finds
// "range: bytes=4-" and returns "bytes=4-". A missing header and an empty one both give an empty
// string.
std::string TestHttpsServer::Seen::header(const std::string& name) const {
  const std::string want = lower(name) + ":";
  for (const auto& h : headers) {
    if (lower(h.substr(0, want.size())) == want) {
      std::string v = h.substr(want.size());
      v.erase(0, v.find_first_not_of(' '));
      return v;
    }
  }
  return "";
}

TestHttpsServer::TestHttpsServer() : _s(std::make_shared<State>()) {}
TestHttpsServer::~TestHttpsServer() { stop(); }

bool TestHttpsServer::start_tls(const std::string& cert_pem, const std::string& key_pem) {
  auto ctx = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
  boost::system::error_code ec;
  ctx->use_certificate_chain(asio::buffer(cert_pem), ec);
  if (!ec) ctx->use_private_key(asio::buffer(key_pem), asio::ssl::context::pem, ec);
  if (ec) return false;
  // Must be set before listening starts, because the accept handler looks at it to choose between
  // TLS and plain sessions.
  _s->tls = std::move(ctx);
  return start_plain();
}

// Works only after start_tls(), which creates the context, and affects connections accepted later.
// OpenSSL's security level would otherwise rule out old protocol versions and their ciphers, so it
// is lowered along with the maximum; a minimum of 0 means the lowest version the library supports.
void TestHttpsServer::cap_tls_version(int max_version) {
  if (!_s->tls) return;
  SSL_CTX* ctx = _s->tls->native_handle();
  SSL_CTX_set_security_level(ctx, 0);
  SSL_CTX_set_cipher_list(ctx, "ALL:@SECLEVEL=0");
  SSL_CTX_set_min_proto_version(ctx, 0);
  SSL_CTX_set_max_proto_version(ctx, max_version);
}

bool TestHttpsServer::start_plain() {
  boost::system::error_code ec;
  _s->acceptor = std::make_unique<tcp::acceptor>(net::io());
  _s->acceptor->open(tcp::v4(), ec);
  if (!ec) _s->acceptor->bind({asio::ip::address_v4::loopback(), 0}, ec);
  if (!ec) _s->acceptor->listen(16, ec);
  if (ec) return false;
  // accept_next() returns at once unless this is set first.
  _s->running = true;
  accept_next(_s);
  return true;
}

void TestHttpsServer::stop() {
  // Cleared before anything else, so that an accept that has already completed starts no session
  // during the polls below.
  _s->running = false;
  if (_s->acceptor) {
    boost::system::error_code ec;
    _s->acceptor->close(ec);
  }
  _s->held.clear();
  // Let the cancelled handlers run while the state is still alive.
  for (int i = 0; i < 50; ++i) net::poll();
}

int TestHttpsServer::port() const { return _s->acceptor ? _s->acceptor->local_endpoint().port() : 0; }
void TestHttpsServer::answer(const std::string& path, Answer a) { _s->answers[path] = std::move(a); }
// Refers to the live list, which grows during polls; take a copy to keep entries across them.
const std::vector<TestHttpsServer::Seen>& TestHttpsServer::seen() const { return _s->seen; }

std::vector<TestHttpsServer::Seen> TestHttpsServer::seen_for(const std::string& path) const {
  std::vector<Seen> out;
  for (const auto& s : _s->seen)
    if (s.target.substr(0, s.target.find('?')) == path) out.push_back(s);
  return out;
}

}  // namespace engine::test
