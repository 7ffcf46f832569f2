/*
 * Puts a bare TCP socket and an asio TLS stream behind one interface. The user connects the socket
 * from socket(), names the expected host, runs the handshake and then reads and writes; the plain
 * kind answers the middle two steps at once, so its user needs no branch. Buffers are not copied
 * and must stay valid until the completion runs.
 */
#include "engine/net/websocket_channel.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include "engine/net/io_service.h"

namespace engine::net {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

// Parses without any lookup, so "localhost" counts as a name. The error_code form is used because
// a name is an ordinary answer here, not an exception.
bool is_ip_literal(const std::string& host) {
  boost::system::error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

class PlainChannel final : public WebSocketChannel {
 public:
  explicit PlainChannel(tcp::socket socket) : _socket(std::move(socket)) {}
  bool secure() const override { return false; }
  tcp::socket& socket() override { return _socket; }
  bool expect_server_name(const std::string&) override { return true; }
  // Runs `done` before returning, so the caller's state must be ready before the call.
  void handshake(bool, Done done) override { done({}); }
  void read_some(asio::mutable_buffer into, IoDone done) override { _socket.async_read_some(into, std::move(done)); }
  // async_write may take several partial writes, so the next write must wait for this completion
  // or the bytes could mix.
  void write(asio::const_buffer data, IoDone done) override { asio::async_write(_socket, data, std::move(done)); }

 private:
  tcp::socket _socket;
};

class TlsChannel final : public WebSocketChannel {
 public:
  TlsChannel(tcp::socket socket, std::shared_ptr<ssl::context> context)
      : _context(std::move(context)), _stream(std::move(socket), *_context) {}
  bool secure() const override { return true; }
  tcp::socket& socket() override { return _stream.next_layer(); }
  bool expect_server_name(const std::string& host) override {
    // SNI carries only DNS names, so an address skips it; the certificate check below applies to
    // both.
    if (!is_ip_literal(host) && !SSL_set_tlsext_host_name(_stream.native_handle(), host.c_str())) return false;
    _stream.set_verify_mode(ssl::verify_peer);
    _stream.set_verify_callback(ssl::host_name_verification(host));
    return true;
  }
  void handshake(bool as_server, Done done) override {
    _stream.async_handshake(as_server ? ssl::stream_base::server : ssl::stream_base::client, std::move(done));
  }
  void read_some(asio::mutable_buffer into, IoDone done) override { _stream.async_read_some(into, std::move(done)); }
  void write(asio::const_buffer data, IoDone done) override { asio::async_write(_stream, data, std::move(done)); }

 private:
  // Must stay declared before `_stream`, which is built from it and destroyed first.
  std::shared_ptr<ssl::context> _context;  // outlives the stream
  ssl::stream<tcp::socket> _stream;
};

}  // namespace

std::unique_ptr<WebSocketChannel> make_plain_channel() { return make_plain_channel(tcp::socket(io())); }

std::unique_ptr<WebSocketChannel> make_plain_channel(tcp::socket socket) {
  return std::make_unique<PlainChannel>(std::move(socket));
}

std::unique_ptr<WebSocketChannel> make_tls_channel(std::shared_ptr<ssl::context> context) {
  return make_tls_channel(tcp::socket(io()), std::move(context));
}

std::unique_ptr<WebSocketChannel> make_tls_channel(tcp::socket socket, std::shared_ptr<ssl::context> context) {
  return std::make_unique<TlsChannel>(std::move(socket), std::move(context));
}

}  // namespace engine::net
