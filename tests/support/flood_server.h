#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

namespace engine::test {

// A hostile loopback TCP peer on a thread of its own, writing on wall time
// whatever the client does: blocking writes, so the client's reading paces it
// exactly as TCP flow control paces a real server.
class FloodServer {
 public:
  using Clock = std::chrono::steady_clock;

  struct Script {
    // Written again and again for `seconds` (as fast as the link takes it),
    // or one chunk every `interval_ms` when that is above 0.
    std::string chunk;
    double seconds = 1.0;
    int interval_ms = 0;
    // Written once when `marker_at_s` of the flood have passed (empty: none).
    std::string marker;
    double marker_at_s = 0.0;
  };

  FloodServer() = default;
  ~FloodServer();
  FloodServer(const FloodServer&) = delete;
  FloodServer& operator=(const FloodServer&) = delete;

  // Listens on 127.0.0.1 (a free port) and runs the script for the first
  // client that connects; false when it cannot listen.
  bool start(Script script);
  int port() const { return _port; }
  // Stops writing and closes (also when the client stopped reading).
  void stop();

  bool finished() const { return _finished.load(); }
  // When the last write of the flood returned (the OS took its bytes).
  Clock::time_point ended_at() const { return Clock::time_point(Clock::duration(_ended_at.load())); }
  size_t bytes_sent() const { return _sent.load(); }

 private:
  void run(Script script);
  bool write_all(const std::string& data);

  int _listen_fd = -1;
  int _client_fd = -1;
  int _port = 0;
  std::thread _thread;
  std::atomic<bool> _stop{false};
  std::atomic<bool> _finished{false};
  std::atomic<Clock::rep> _ended_at{0};
  std::atomic<size_t> _sent{0};
};

}  // namespace engine::test
