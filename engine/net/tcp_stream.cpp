/*
 * Runs a TCP connection as a chain of asio completions: resolve, connect, then a read loop and a
 * write loop that each keep at most one operation pending. The outer object checks the arguments
 * and moves bytes in and out of the Impl's buffers, which the handlers fill and drain while the io
 * context is polled. The Impl records the first failure, and close() copies an error out of it
 * before letting it go, so the reason outlives the connection.
 */
#include "engine/net/tcp_stream.h"

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <cerrno>

#include "engine/net/io_service.h"

namespace engine::net {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// Everything a pending handler may touch lives here, so destroying the
// TcpStream while operations are in flight is safe: the handlers keep the
// Impl alive, find it closed and return.
struct TcpStream::Impl : std::enable_shared_from_this<TcpStream::Impl> {
  tcp::resolver resolver{io()};
  tcp::socket socket{io()};
  TransportStatus state = TransportStatus::Connecting;
  bool closed = false;  // close() was called: ignore every completion

  // Bytes received but not read yet; while there are any, status() reports Connected.
  std::string rx;
  std::array<char, 64 * 1024> chunk;
  bool reading = false;

  // The buffer being written must not move while a write is in flight, so
  // new data goes to `tx_queue` and the two swap when the first is done.
  std::string tx_inflight;
  // How much of `tx_inflight` the socket has already taken.
  size_t tx_off = 0;
  std::string tx_queue;
  bool writing = false;

  std::string error_text;
  int error_value = 0;

  // Only the first outcome is kept. Closing the socket makes the other pending operation complete
  // with an error, and that later call returns at the state check instead of overwriting the real
  // cause.
  void fail(TransportStatus s, const std::string& what, const error_code& ec) {
    if (state == TransportStatus::None || state == TransportStatus::Error) return;
    state = s;
    error_text = what;
    error_value = ec.value();
    error_code ignored;
    socket.close(ignored);
  }

  void start(const std::string& host, int port) {
    auto self = shared_from_this();
    resolver.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                           [self](const error_code& ec, tcp::resolver::results_type results) {
                             if (self->closed) return;
                             if (ec) return self->fail(TransportStatus::Error, "cannot resolve host: " + ec.message(), ec);
                             self->connect(results);
                           });
  }

  void connect(const tcp::resolver::results_type& results) {
    auto self = shared_from_this();
    asio::async_connect(socket, results, [self](const error_code& ec, const tcp::endpoint&) {
      if (self->closed) return;
      if (ec) return self->fail(TransportStatus::Error, "cannot connect: " + ec.message(), ec);
      error_code ignored;
      // Game messages are small and latency matters more than packet count.
      self->socket.set_option(tcp::no_delay(true), ignored);
      self->state = TransportStatus::Connected;
      self->start_read();
      self->start_write();
    });
  }

  void start_read() {
    // These checks let any caller ask for a read without starting a second one into the shared
    // `chunk`. The size is tested before reading, so the limit can be passed by up to one chunk:
    // 1048575 waiting bytes still allow a read of 65536, which gives 1114111.
    if (reading || closed || state != TransportStatus::Connected || rx.size() >= RX_PAUSE_BYTES) return;
    reading = true;
    auto self = shared_from_this();
    socket.async_read_some(asio::buffer(chunk), [self](const error_code& ec, size_t n) {
      self->reading = false;
      if (self->closed) return;
      self->rx.append(self->chunk.data(), n);
      if (ec == asio::error::eof) return self->fail(TransportStatus::None, "connection closed by peer", ec);
      if (ec) return self->fail(TransportStatus::Error, "read failed: " + ec.message(), ec);
      self->start_read();
    });
  }

  void start_write() {
    if (writing || closed || state != TransportStatus::Connected) return;
    // A partial write only advances the offset: with 10 bytes in flight and 4 taken, the next call
    // sends the other 6. The queue is swapped in once the offset reaches the end, which keeps the
    // bytes in order.
    if (tx_off >= tx_inflight.size()) {
      tx_inflight.clear();
      tx_off = 0;
      if (tx_queue.empty()) return;
      tx_inflight.swap(tx_queue);
    }
    writing = true;
    auto self = shared_from_this();
    socket.async_write_some(asio::buffer(tx_inflight.data() + tx_off, tx_inflight.size() - tx_off),
                            [self](const error_code& ec, size_t n) {
                              self->writing = false;
                              if (self->closed) return;
                              self->tx_off += n;
                              if (ec) return self->fail(TransportStatus::Error, "write failed: " + ec.message(), ec);
                              self->start_write();
                            });
  }

  void shut() {
    // The aborted handlers run later, from poll(); this flag makes them return without touching
    // the state.
    closed = true;
    state = TransportStatus::None;
    error_code ignored;
    resolver.cancel();
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }
};

TcpStream::TcpStream(std::string host, int port) : _host(std::move(host)), _port(port) {}

TcpStream::~TcpStream() { close(); }

bool TcpStream::open() {
  close();
  _error.clear();
  _error_code = 0;
  // Assumed until the checks pass: without an Impl, this flag makes status() answer Error instead
  // of None.
  _start_failed = true;
  if (_host.empty()) {
    _error = "no host given";
    _error_code = EINVAL;
    return false;
  }
  if (_port < 1 || _port > 65535) {
    _error = "port out of range: " + std::to_string(_port);
    _error_code = EINVAL;
    return false;
  }
  _start_failed = false;
  // A new Impl for each attempt, so late handlers of an earlier one cannot disturb this
  // connection.
  _impl = std::make_shared<Impl>();
  _impl->start(_host, _port);
  return true;
}

TransportStatus TcpStream::status() const {
  if (!_impl) return _start_failed ? TransportStatus::Error : TransportStatus::None;
  // What the peer sent before it went away is still to be read.
  if (!_impl->rx.empty()) return TransportStatus::Connected;
  return _impl->state;
}

size_t TcpStream::read_available(std::string& out) {
  if (!_impl) return 0;
  size_t n = _impl->rx.size();
  if (out.empty())
    out.swap(_impl->rx);
  else
    out += _impl->rx;
  _impl->rx.clear();
  // Emptying `rx` may end a pause. No read is pending then, so without this call a paused
  // connection would never read again.
  _impl->start_read();
  return n;
}

bool TcpStream::send(std::string_view data) {
  // Asks the Impl, not status(): after the peer has closed, status() can still say Connected for
  // unread data, but nothing more can be sent.
  if (!_impl || _impl->state != TransportStatus::Connected) return false;
  _impl->tx_queue.append(data);
  _impl->start_write();
  return true;
}

size_t TcpStream::pending_send_bytes() const {
  if (!_impl) return 0;
  // With 10 bytes in flight, 4 of them taken, and 20 queued, this gives 26.
  return _impl->tx_inflight.size() - _impl->tx_off + _impl->tx_queue.size();
}

void TcpStream::close() {
  if (!_impl) return;
  // Keep the reason of an earlier failure readable after the close.
  if (_impl->state == TransportStatus::Error) {
    _error = _impl->error_text;
    _error_code = _impl->error_value;
  }
  _impl->shut();
  _impl.reset();
}

std::string TcpStream::last_error() const { return _impl && !_impl->error_text.empty() ? _impl->error_text : _error; }

int TcpStream::last_error_code() const { return _impl && _impl->error_value ? _impl->error_value : _error_code; }

}  // namespace engine::net
