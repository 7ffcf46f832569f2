/*
 * Sends one loopback client a stream of bytes for a set time, from a thread of its own. start()
 * opens the listener and hands the script to the thread; run() waits for the client, repeats the
 * chunk and inserts the marker when it is due. The waiting loops check the flag that stop()
 * raises. Nothing is read from the client.
 */
#include "support/flood_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace engine::test {

FloodServer::~FloodServer() { stop(); }

bool FloodServer::start(Script script) {
  _listen_fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (_listen_fd < 0) return false;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname() reads back below.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(_listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listen_fd, 1) != 0 ||
      ::getsockname(_listen_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(_listen_fd);
    _listen_fd = -1;
    return false;
  }
  _port = ntohs(addr.sin_port);
  // Started last, when the listener and the port are ready. The lambda is mutable so that it can
  // move its own copy of the script into run().
  _thread = std::thread([this, s = std::move(script)]() mutable { run(std::move(s)); });
  return true;
}

void FloodServer::stop() {
  _stop = true;
  // Joined before the sockets are closed, because the thread uses both descriptors and sets
  // `_client_fd` itself.
  if (_thread.joinable()) _thread.join();
  if (_client_fd >= 0) ::close(_client_fd);
  if (_listen_fd >= 0) ::close(_listen_fd);
  _client_fd = _listen_fd = -1;
}

// Blocks while the peer does not read, waking now and then to see stop().
bool FloodServer::write_all(const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    if (_stop) return false;
    pollfd p{_client_fd, POLLOUT, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a signal that would end
    // the process. Fewer bytes than asked may be taken, hence the offset.
    const ssize_t n = ::send(_client_fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    off += static_cast<size_t>(n);
    _sent += static_cast<size_t>(n);
  }
  return true;
}

void FloodServer::run(Script script) {
  while (!_stop) {
    pollfd p{_listen_fd, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) break;
  }
  if (_stop) return;
  _client_fd = ::accept(_listen_fd, nullptr, nullptr);
  if (_client_fd < 0) return;
  // A small send buffer of its own: what waits is then the client's backlog,
  // not this side's kernel queue.
  const int sndbuf = 64 * 1024;
  ::setsockopt(_client_fd, SOL_SOCKET, SO_SNDBUF, &sndbuf, sizeof sndbuf);
  // Many copies per write: a flood, not a stream of tiny packets.
  std::string block;
  // Paced scripts send one chunk per interval. Otherwise whole copies are added up to at least 256
  // KiB: a chunk of 100000 bytes is repeated three times. The chunk must not be empty, or this
  // loop would not end.
  if (script.interval_ms > 0)
    block = script.chunk;
  else
    while (block.size() < 256 * 1024) block += script.chunk;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(script.seconds));
  const auto marker_at =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(script.marker_at_s));
  bool marker_sent = script.marker.empty();
  while (!_stop && Clock::now() < end) {
    // Checked between blocks, so the marker does not cut a chunk in two, but it can be late by the
    // time one write or pause takes.
    if (!marker_sent && Clock::now() >= marker_at) {
      if (!write_all(script.marker)) break;
      marker_sent = true;
    }
    if (!write_all(block)) break;
    if (script.interval_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(script.interval_ms));
  }
  // The end time is stored before the flag that announces it. A failed write also gets here, while
  // the early returns above leave the flag unset.
  _ended_at = Clock::now().time_since_epoch().count();
  _finished = true;
}

}  // namespace engine::test
