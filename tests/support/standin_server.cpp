/*
 * Accepts loopback connections, wraps each socket in a TCP or WebSocket peer, and passes the lines
 * those peers report to on_line(), which records them and may answer. Everything asynchronous
 * hangs on net::io(), so accepts, reads and replies only progress while that context is polled.
 * Pending handlers hold shared ownership of the listener or peer but reach the server through a
 * raw pointer. stop() must therefore cut both routes, the listener's back pointer and the peers'
 * line handlers, before the server goes away.
 */
#include "tests/support/standin_server.h"

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/write.hpp>
#include <deque>

#include "engine/core/log.h"
#include "engine/net/io_service.h"
#include "tests/support/net_wait.h"
#include "tests/support/standin_peer.h"

namespace engine::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// Raw TCP side of the peer interface. Each pending read or write captures a shared_ptr to the
// peer, so the peer and its buffers live until the last handler has run, even if the server has
// dropped it.
class TcpPeer final : public StandinPeer, public std::enable_shared_from_this<TcpPeer> {
 public:
  explicit TcpPeer(tcp::socket socket) : _socket(std::move(socket)) {
    error_code ignored;
    _socket.set_option(tcp::no_delay(true), ignored);
  }

  void start(LineHandler on_line) override {
    _on_line = std::move(on_line);
    _open = true;
    read();
  }

  // Data written before start() or after the connection has ended is dropped, not queued.
  // Otherwise it waits in _tx, and one async_write at a time sends it.
  void write(std::string data) override {
    if (!_open) return;
    _pending += data.size();
    _tx.push_back(std::move(data));
    write_next();
  }

  // TCP has no place for a code or reason, so both are ignored. Clearing _open first makes write()
  // and write_next() do nothing from here on; the pending read then fails and ends the read loop.
  void close(int, const std::string&) override {
    if (!_open) return;
    _open = false;
    error_code ignored;
    _socket.shutdown(tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
  }

  bool is_open() const override { return _open; }
  size_t pending_write_bytes() const override { return _pending; }
  size_t received_bytes() const override { return _received; }
  void detach() override { _on_line = nullptr; }

 private:
  void read() {
    auto self = shared_from_this();
    _socket.async_read_some(asio::buffer(_chunk), [self](const error_code& ec, size_t n) {
      // Bytes are handled before the error is checked, so lines that arrived with the end of the
      // stream still count.
      self->_received += n;
      self->_rx.append(self->_chunk.data(), n);
      size_t start = 0;
      // Splits off every complete line and keeps the rest for the next read: with "a\nb\nc" in _rx
      // the handler gets "a" and "b", and "c" stays until its newline comes.
      for (size_t nl; (nl = self->_rx.find('\n', start)) != std::string::npos; start = nl + 1)
        if (self->_on_line) self->_on_line(self->_rx.substr(start, nl - start));
      self->_rx.erase(0, start);
      if (ec) {
        self->_open = false;
        return;
      }
      self->read();
    });
  }

  void write_next() {
    // Only one async_write may run at a time, since overlapping ones could interleave their bytes.
    // A finished write calls this again to take the next item.
    if (_writing || _tx.empty() || !_open) return;
    _writing = true;
    auto self = shared_from_this();
    // The buffer points into the front string, which must stay in place until the handler pops it.
    // Appending to a deque does not move its elements, so write() may queue more meanwhile.
    asio::async_write(_socket, asio::buffer(_tx.front()), [self](const error_code& ec, size_t) {
      self->_writing = false;
      self->_pending -= self->_tx.front().size();
      self->_tx.pop_front();
      if (ec) return;
      self->write_next();
    });
  }

  tcp::socket _socket;
  LineHandler _on_line;
  bool _open = false;
  std::array<char, 64 * 1024> _chunk;
  std::string _rx;
  std::deque<std::string> _tx;
  bool _writing = false;
  // Bytes queued but not yet written; an item is subtracted whole when its write completes, not
  // piece by piece.
  size_t _pending = 0;
  size_t _received = 0;
};

}  // namespace

std::shared_ptr<StandinPeer> make_tcp_peer(tcp::socket socket) { return std::make_shared<TcpPeer>(std::move(socket)); }

struct StandinTls {
  std::shared_ptr<boost::asio::ssl::context> context;
  std::string host;
};

// Shared between the server and the pending accept handler, so the acceptor outlives a destroyed
// server. A null server pointer tells the handler that nobody is left to serve.
struct StandinServer::Listener {
  tcp::acceptor acceptor{net::io()};
  StandinServer* server = nullptr;
};

StandinServer::StandinServer(Protocol protocol) : _protocol(protocol) {}

StandinServer::~StandinServer() { stop(); }

bool StandinServer::use_tls(const std::string& cert_file, const std::string& key_file, std::string tls_host) {
  auto ctx = std::make_shared<boost::asio::ssl::context>(boost::asio::ssl::context::tls_server);
  error_code ec;
  ctx->use_certificate_chain_file(cert_file, ec);
  if (!ec) ctx->use_private_key_file(key_file, boost::asio::ssl::context::pem, ec);
  if (ec) {
    log_error("[StandinServer] cannot load the TLS certificate: " + ec.message());
    return false;
  }
  // Set only after both files loaded, so a failed call leaves the earlier setting as it was.
  _tls = std::make_shared<StandinTls>(StandinTls{std::move(ctx), std::move(tls_host)});
  return true;
}

bool StandinServer::start(int port) {
  stop();
  auto l = std::make_shared<Listener>();
  error_code ec;
  tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
  l->acceptor.open(ep.protocol(), ec);
  if (!ec) l->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) l->acceptor.bind(ep, ec);
  if (!ec) l->acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    log_error("[StandinServer] cannot listen: " + ec.message());
    return false;
  }
  // Read back from the socket, because with port 0 the system chooses the number during bind.
  _port = l->acceptor.local_endpoint().port();
  l->server = this;
  _listener = l;
  accept_next();
  return true;
}

void StandinServer::stop() {
  if (_listener) {
    _listener->server = nullptr;
    error_code ignored;
    _listener->acceptor.close(ignored);
    _listener.reset();
  }
  // The peers stay in the list after closing, so accepted() and received_bytes() keep counting
  // them across a restart.
  for (auto& p : _peers) {
    p->detach();
    p->close(1001, "");
  }
  // The cancelled accept handler returns early on the null server and never clears this flag. Left
  // set, it would stop accept_next() from accepting after the next start().
  _accepting = false;
}

std::string StandinServer::endpoint() const {
  if (_protocol == Protocol::WebSocket && _tls) return "wss://" + _tls->host + ":" + std::to_string(_port) + "/";
  if (_protocol == Protocol::WebSocket) return "ws://127.0.0.1:" + std::to_string(_port) + "/";
  return "127.0.0.1";
}

void StandinServer::accept_next() {
  // At most one accept is outstanding; _accepting guards that, so this may be called freely.
  if (!_listener || _paused || _accepting) return;
  _accepting = true;
  auto l = _listener;
  l->acceptor.async_accept([l](const error_code& ec, tcp::socket socket) {
    StandinServer* self = l->server;
    if (!self) return;
    self->_accepting = false;
    // pause_accept() cancelled this accept. If the pause was lifted before this handler ran, the
    // call made then found _accepting still set and did nothing, so accepting has to resume here;
    // if still paused, accept_next() returns at once.
    if (ec == boost::asio::error::operation_aborted) return self->accept_next();
    if (ec) {
      log_warning("[StandinServer] accept failed: " + ec.message());
      return;
    }
    auto peer = self->_protocol == Protocol::WebSocket ? make_websocket_peer(std::move(socket), self->_tls ? self->_tls->context : nullptr) : make_tcp_peer(std::move(socket));
    self->_peers.push_back(peer);
    // The raw pointer is valid only because stop(), which the destructor also calls, detaches
    // every peer.
    peer->start([self](std::string line) { self->on_line(std::move(line)); });
    self->accept_next();
  });
}

void StandinServer::pause_accept(bool paused) {
  _paused = paused;
  if (paused && _accepting && _listener) {
    error_code ignored;
    _listener->acceptor.cancel(ignored);
  }
  accept_next();
}

void StandinServer::on_line(std::string line) {
  if (line.empty()) return;
  Dict d = Dict::parse(line, nullptr, false);
  if (d.is_discarded()) {
    _invalid.push_back(std::move(line));
    return;
  }
  // Recorded before any reply is considered, so silent mode and requests without a reply still
  // show up in received(). _expected must grow in step, as expect() uses one index for both.
  _received.push_back(d);
  _expected.push_back(false);
  if (_silent || !d.is_object()) return;
  auto t = d.find("type");
  if (t == d.end() || !t->is_string()) return;
  auto r = _replies.find(t->get<std::string>());
  if (r == _replies.end()) return;
  auto lines = r->second(d);
  if (!lines.empty()) send_lines(lines);
}

void StandinServer::poll() { net::poll(); }

bool StandinServer::poll_until(const std::function<bool()>& done, int timeout_ms) {
  return poll_net_until(done, timeout_ms);
}

std::shared_ptr<StandinPeer> StandinServer::newest() const { return _peers.empty() ? nullptr : _peers.back(); }

bool StandinServer::has_client() const {
  auto p = newest();
  return p && p->is_open();
}

bool StandinServer::wait_for_client(int timeout_ms) {
  return poll_until([&] { return has_client(); }, timeout_ms);
}

std::vector<std::string> StandinServer::received_types() const {
  std::vector<std::string> out;
  for (auto& d : _received) {
    auto t = d.is_object() ? d.find("type") : d.end();
    // A message without a string type gives an empty entry, which keeps the indexes equal to those
    // of received().
    out.push_back(t != d.end() && t->is_string() ? t->get<std::string>() : std::string());
  }
  return out;
}

size_t StandinServer::received_bytes() const {
  size_t n = 0;
  for (auto& p : _peers) n += p->received_bytes();
  return n;
}

std::optional<Dict> StandinServer::expect(std::string_view type, int timeout_ms) {
  std::optional<Dict> found;
  // Runs again on each check and searches from the oldest message, so requests that came before
  // the call are found too. Marking the entry lets a second expect() of the same type move on to
  // the next one.
  auto scan = [&] {
    for (size_t i = 0; i < _received.size(); ++i) {
      if (_expected[i] || !_received[i].is_object()) continue;
      auto t = _received[i].find("type");
      if (t != _received[i].end() && t->is_string() && t->get<std::string>() == type) {
        _expected[i] = true;
        found = _received[i];
        return true;
      }
    }
    return false;
  };
  poll_until(scan, timeout_ms);
  return found;
}

void StandinServer::on(std::string type, Reply reply) { _replies[std::move(type)] = std::move(reply); }

std::string StandinServer::line_of(const Dict& message) { return message.dump() + "\n"; }

StandinServer::Reply StandinServer::lines(std::vector<std::string> texts) {
  return [texts = std::move(texts)](const Dict&) {
    std::vector<Dict> out;
    for (const auto& t : texts) out.push_back(Dict::parse(t));
    return out;
  };
}

void StandinServer::send(const Dict& message) { send_raw(line_of(message)); }

void StandinServer::send_lines(const std::vector<Dict>& messages) {
  if (_protocol == Protocol::WebSocket) {
    for (auto& m : messages) send(m);
    return;
  }
  std::string all;
  for (auto& m : messages) all += line_of(m);
  send_raw(std::move(all));
}

void StandinServer::send_raw(std::string data) {
  if (auto p = newest()) p->write(std::move(data));
}

void StandinServer::send_split(std::string_view text, const std::vector<size_t>& cuts) {
  size_t from = 0;
  for (size_t cut : cuts) {
    // Cuts that would make an empty piece or lie outside the text are skipped: for 10 bytes and
    // cuts 3, 3, 12, 7 the pieces are 0-3, 3-7 and 7-10.
    if (cut <= from || cut >= text.size()) continue;
    send_raw(std::string(text.substr(from, cut - from)));
    from = cut;
  }
  send_raw(std::string(text.substr(from)));
}

bool StandinServer::send_cut_in_utf8(const Dict& message) {
  std::string line = line_of(message);
  for (size_t i = 0; i < line.size(); ++i) {
    // Bytes from 0xC0 up start a multi-byte character, while continuation bytes lie below. In
    // {"n":"é"} the lead byte is at offset 6, so the cut at 7 leaves its second byte to the next
    // piece.
    if (static_cast<unsigned char>(line[i]) >= 0xC0) {
      send_split(line, {i + 1});
      return true;
    }
  }
  return false;
}

bool StandinServer::flushed() const {
  for (auto& p : _peers)
    if (p->pending_write_bytes() > 0) return false;
  return true;
}

void StandinServer::close_client(int code, const std::string& reason) {
  if (auto p = newest()) p->close(code, reason);
}

}  // namespace engine::test
