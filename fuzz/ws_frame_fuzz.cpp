// Bytes from the network through the WebSocket frame decoder, cut into reads
// of a size the first byte picks (and, with its top bit, as a server would
// receive them); also through the handshake checks. What comes out must obey
// the protocol's limits and survive re-encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/utf8.h"
#include "engine/net/ws_frame.h"

using namespace engine::net::ws;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Role receiver = data[0] & 0x80 ? Role::Server : Role::Client;
  const size_t piece = (data[0] & 0x7F) + 1;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr size_t MAX = 4096;

  Decoder d(receiver, MAX);
  bool ended = false;
  for (size_t at = 0; at < input.size(); at += piece) {
    d.feed(input.substr(at, piece));
    for (Event e; d.next(e);) {
      if (ended) std::abort();  // nothing after a close or an error
      switch (e.kind) {
        case Event::Kind::Message: {
          if (e.payload.size() > MAX) std::abort();
          if (e.text && !engine::is_valid_utf8(e.payload)) std::abort();
          // The peer's decoder takes what this end would send back.
          const Role sender = receiver == Role::Client ? Role::Server : Role::Client;
          Decoder back(receiver, MAX);
          back.feed(encode_frame(sender, e.text ? Opcode::Text : Opcode::Binary, e.payload));
          Event again;
          if (!back.next(again) || again.kind != Event::Kind::Message || again.payload != e.payload) std::abort();
          break;
        }
        case Event::Kind::Ping:
        case Event::Kind::Pong:
          if (e.payload.size() > MAX_CONTROL_PAYLOAD) std::abort();
          break;
        case Event::Kind::Close:
          ended = true;
          if (e.reason.size() > MAX_CONTROL_PAYLOAD - 2 || !engine::is_valid_utf8(e.reason)) std::abort();
          if (close_payload(e.code, e.reason).size() > MAX_CONTROL_PAYLOAD) std::abort();
          break;
        case Event::Kind::Error:
          ended = true;
          if (e.code != CLOSE_PROTOCOL_ERROR && e.code != CLOSE_BAD_PAYLOAD && e.code != CLOSE_TOO_BIG) std::abort();
          break;
      }
    }
  }

  const size_t end = handshake_head_end(input);
  const std::string_view head = input.substr(0, end == std::string_view::npos ? input.size() : end);
  (void)check_handshake_response(head, "dGhlIHNhbXBsZSBub25jZQ==");
  std::string key;
  if (check_handshake_request(head, key).empty() && check_handshake_response(server_handshake_response(key), key) != "")
    std::abort();
  return 0;
}
