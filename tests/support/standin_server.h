#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace engine::test {

class StandinPeer;
struct StandinTls;

// A scriptable game-protocol peer for tests: newline-delimited JSON over TCP
// or WebSocket on 127.0.0.1 with an ephemeral port.
//
// It runs on the engine's own io context (engine::net::io()), so whatever
// polls that context — the test loop through poll()/poll_until(), or the
// code under test through engine::net::poll() — drives client and server in
// one thread, in a deterministic order. Received lines are recorded and
// auto-replies sent from inside those polls.
//
// Sending and closing act on the newest connection.
class StandinServer {
 public:
  enum class Protocol { Tcp, WebSocket };
  // Lines to answer a request with (each one JSON object).
  using Reply = std::function<std::vector<Dict>(const Dict& request)>;

  explicit StandinServer(Protocol protocol = Protocol::Tcp);
  ~StandinServer();
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  // WebSocket only, before start(): serve wss with this PEM certificate
  // (chain) and key; endpoint() then names `tls_host`. False when the files
  // do not load.
  bool use_tls(const std::string& cert_file, const std::string& key_file, std::string tls_host = "localhost");
  // Listens; false (and a log line) when it cannot.
  // Listens on 127.0.0.1; port 0 picks a free one.
  bool start(int port = 0);
  void stop();
  int port() const { return _port; }
  std::string host() const { return "127.0.0.1"; }
  // "ws://127.0.0.1:PORT/" for WebSocket ("wss://TLS_HOST:PORT/" with
  // TLS), "127.0.0.1" for TCP.
  std::string endpoint() const;
  Protocol protocol() const { return _protocol; }

  // One turn of the shared io context.
  void poll();
  // Polls until `done` holds, at most `timeout_ms` of wall time; gives done().
  bool poll_until(const std::function<bool()>& done, int timeout_ms = 5000);

  // While paused, connections wait in the listen backlog unaccepted (TCP
  // connects still succeed; a WebSocket handshake never completes).
  void pause_accept(bool paused);
  size_t accepted() const { return _peers.size(); }
  bool has_client() const;
  bool wait_for_client(int timeout_ms = 5000);

  // Every line received, parsed, in order; a line that is not JSON is kept
  // in invalid_lines() instead.
  const std::vector<Dict>& received() const { return _received; }
  const std::vector<std::string>& invalid_lines() const { return _invalid; }
  std::vector<std::string> received_types() const;
  size_t received_bytes() const;
  // The first request of `type` not handed out by expect() before, waiting
  // for it up to `timeout_ms`; nothing when it does not come.
  std::optional<Dict> expect(std::string_view type, int timeout_ms = 5000);

  // Auto-reply: each request of `type` is answered with the lines `reply`
  // gives (in one write), unless silent.
  void on(std::string type, Reply reply);
  // A reply of these JSON texts, whatever the request.
  static Reply lines(std::vector<std::string> texts);
  void set_silent(bool silent) { _silent = silent; }

  // To the newest client. One line (TCP: one write; WebSocket: one frame).
  void send(const Dict& message);
  // Several lines in one write (WebSocket: one frame per line).
  void send_lines(const std::vector<Dict>& messages);
  // Exact bytes as one write (WebSocket: one frame, nothing appended).
  void send_raw(std::string data);
  // The text in several writes (frames), cut at these byte offsets. Over
  // WebSocket a piece that is not whole UTF-8 goes as a binary frame, since a
  // text frame may not hold it.
  void send_split(std::string_view text, const std::vector<size_t>& cuts);
  // A line written in two parts cut inside its first multi-byte UTF-8
  // character; false when it has none.
  bool send_cut_in_utf8(const Dict& message);
  // Everything written has been handed to the OS.
  bool flushed() const;
  // WebSocket: a close frame with code and reason; TCP: the socket closes.
  void close_client(int code = 1000, const std::string& reason = {});

  // The compact line of a message, with its newline.
  static std::string line_of(const Dict& message);

 private:
  struct Listener;
  void accept_next();
  void on_line(std::string line);
  std::shared_ptr<StandinPeer> newest() const;

  Protocol _protocol;
  int _port = 0;
  bool _silent = false;
  bool _paused = false;
  bool _accepting = false;
  std::shared_ptr<Listener> _listener;
  std::shared_ptr<StandinTls> _tls;
  std::vector<std::shared_ptr<StandinPeer>> _peers;
  std::vector<Dict> _received;
  std::vector<bool> _expected;
  std::vector<std::string> _invalid;
  std::map<std::string, Reply, std::less<>> _replies;
};

}  // namespace engine::test
