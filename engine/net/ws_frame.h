#pragma once
// The WebSocket wire format (RFC 6455) without any I/O: the opening
// handshake's texts and the frames, for both ends of a link.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::net::ws {

enum class Opcode : uint8_t { Continuation = 0x0, Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

// Which end of the link this is: clients mask what they send and expect
// unmasked frames back, servers the other way round.
enum class Role { Client, Server };

constexpr int CLOSE_NORMAL = 1000;
constexpr int CLOSE_PROTOCOL_ERROR = 1002;
constexpr int CLOSE_NO_STATUS = 1005;  // a close frame without a code
constexpr int CLOSE_BAD_PAYLOAD = 1007;
constexpr int CLOSE_TOO_BIG = 1009;
constexpr size_t MAX_CONTROL_PAYLOAD = 125;
// A handshake head longer than this is refused rather than buffered.
constexpr size_t MAX_HANDSHAKE_BYTES = 16 * 1024;

// 16 random bytes in base64, fresh for every handshake.
std::string make_handshake_key();
// base64(SHA-1(key + the protocol's fixed GUID)).
std::string handshake_accept(std::string_view key);

// The client's opening request for `target` on `host_header`.
std::string client_handshake_request(std::string_view host_header, std::string_view target, std::string_view key);
// Where the head of an HTTP message ends (after its blank line) in `data`,
// or npos while it is incomplete.
size_t handshake_head_end(std::string_view data);
// Empty when `head` is a server's valid answer to a request sent with `key`;
// otherwise what is wrong with it.
std::string check_handshake_response(std::string_view head, std::string_view key);
// Server side: empty and `key` set when `head` is a valid opening request;
// otherwise what is wrong with it.
std::string check_handshake_request(std::string_view head, std::string& key);
std::string server_handshake_response(std::string_view key);

// One frame. A client frame is masked with a fresh random key; a server
// frame is not.
std::string encode_frame(Role sender, Opcode op, std::string_view payload, bool fin = true);
// The same with this masking key (nullptr: unmasked).
std::string encode_frame_with_mask(Opcode op, std::string_view payload, bool fin, const uint8_t* mask);
// The payload of a close frame (empty for CLOSE_NO_STATUS).
std::string close_payload(int code, std::string_view reason);

// What the decoder found.
struct Event {
  enum class Kind { Message, Ping, Pong, Close, Error };
  Kind kind = Kind::Message;
  bool text = true;     // Message: text or binary
  std::string payload;  // Message, Ping, Pong
  // Close: the peer's code (CLOSE_NO_STATUS when it gave none) and reason.
  // Error: the code to close with, and what was wrong.
  int code = 0;
  std::string reason;
};

// Turns received bytes, in pieces of any size, into whole messages and
// control frames. After a Close or an Error it gives nothing more.
class Decoder {
 public:
  Decoder(Role receiver, size_t max_message_bytes) : _receiver(receiver), _max_message(max_message_bytes) {}

  void feed(std::string_view bytes);
  // The next event; false when more bytes are needed (or after the end).
  bool next(Event& out);
  // Bytes fed but not yet decoded into an event.
  size_t buffered() const { return _buf.size() - _pos; }
  bool ended() const { return _ended; }

 private:
  bool fail(Event& out, int code, std::string what);

  Role _receiver;
  size_t _max_message;
  std::string _buf;
  size_t _pos = 0;
  bool _ended = false;
  bool _in_message = false;  // a fragmented message is being gathered
  bool _message_text = true;
  std::string _message;
};

}  // namespace engine::net::ws
