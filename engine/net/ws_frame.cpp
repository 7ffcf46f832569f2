/*
 * Builds and checks the texts of the WebSocket opening handshake, encodes frames, and decodes
 * received bytes into events, with no socket access of its own. A client makes a key, sends it in
 * its request and checks the answer against that key; a server checks the request, takes the key
 * out of it and derives its answer from it. After the handshake, bytes go into the decoder through
 * feed(), and next() is called repeatedly until it returns false. The decoder keeps unread bytes
 * and a partly gathered message between calls, and a close frame or an error ends it for good.
 */
#include "engine/net/ws_frame.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <random>
#include <vector>

#include "engine/core/utf8.h"

namespace engine::net::ws {

namespace {

// Part of the protocol: both ends hash this same text after the key, so any change here makes
// handshake_accept() disagree with every other implementation.
constexpr std::string_view GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

void random_bytes(uint8_t* out, size_t n) {
  if (RAND_bytes(out, static_cast<int>(n)) == 1) return;
  // Masks and keys only need to be unpredictable to a script in the page,
  // not secret: a seeded engine will do when the system source fails.
  static thread_local std::mt19937 fallback{std::random_device{}()};
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(fallback());
}

// Every started group of 3 bytes gives 4 characters, so 16 bytes give 24 and 20 bytes give 28.
// EVP_EncodeBlock also writes a terminating NUL, which lands on the string's own terminator.
std::string base64(const uint8_t* data, size_t n) {
  std::string out(4 * ((n + 2) / 3), '\0');
  int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(n));
  out.resize(static_cast<size_t>(len));
  return out;
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char above 0x7F may be.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool equal_nocase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Whether a comma-separated header value holds `token`, ignoring case.
bool has_token(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    size_t comma = value.find(',');
    if (equal_nocase(trim(value.substr(0, comma)), token)) return true;
    // Must leave the loop here: npos + 1 wraps to 0, so remove_prefix would drop nothing and the
    // last item would be tested forever.
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

// A parsed HTTP head. The views point into the text given to split_head(), so that text must
// outlive this object.
struct Head {
  std::string_view start_line;
  std::vector<std::pair<std::string_view, std::string_view>> fields;
  // Every value of `name`, joined as one list (repeated fields may be).
  std::string get(std::string_view name) const {
    std::string v;
    for (const auto& [n, value] : fields)
      if (equal_nocase(n, name)) {
        // The comma goes in only once something is there, so "keep-alive" and "Upgrade" from two
        // Connection fields become "keep-alive,Upgrade", which has_token() can search. A field
        // that must have a single value fails its equality test when it is repeated with values.
        if (!v.empty()) v += ',';
        v += value;
      }
    return v;
  }
  bool has(std::string_view name) const {
    for (const auto& f : fields)
      if (equal_nocase(f.first, name)) return true;
    return false;
  }
};

// False when a line is not "name: value".
bool split_head(std::string_view head, Head& out) {
  size_t eol = head.find("\r\n");
  out.start_line = head.substr(0, eol);
  // Skips the line and its two-byte ending. Without an ending the rest of the text was the line,
  // so everything is consumed; the same step below guarantees that the loop finishes.
  head.remove_prefix(eol == std::string_view::npos ? head.size() : eol + 2);
  while (!head.empty()) {
    eol = head.find("\r\n");
    std::string_view line = head.substr(0, eol);
    head.remove_prefix(eol == std::string_view::npos ? head.size() : eol + 2);
    if (line.empty()) break;
    size_t colon = line.find(':');
    // A colon at position 0 means an empty field name, which is refused like a missing colon.
    if (colon == std::string_view::npos || colon == 0) return false;
    out.fields.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
  }
  return true;
}

std::string check_upgrade_fields(const Head& h) {
  if (!has_token(h.get("Upgrade"), "websocket")) return "no \"Upgrade: websocket\" header";
  if (!has_token(h.get("Connection"), "upgrade")) return "no \"Connection: Upgrade\" header";
  return {};
}

bool valid_close_code(int code) {
  // 1004-1006 and 1015 are only for reports, never sent; 1016-2999 are
  // reserved; 3000-4999 belong to libraries and applications.
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

}  // namespace

std::string make_handshake_key() {
  uint8_t raw[16];
  random_bytes(raw, sizeof raw);
  return base64(raw, sizeof raw);
}

std::string handshake_accept(std::string_view key) {
  std::string joined = std::string(key) + std::string(GUID);
  uint8_t digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(joined.data()), joined.size(), digest);
  return base64(digest, sizeof digest);
}

std::string client_handshake_request(std::string_view host_header, std::string_view target, std::string_view key) {
  std::string r;
  r.reserve(160 + host_header.size() + target.size());
  r.append("GET ").append(target).append(" HTTP/1.1\r\n");
  r.append("Host: ").append(host_header).append("\r\n");
  r.append("Upgrade: websocket\r\nConnection: Upgrade\r\n");
  r.append("Sec-WebSocket-Key: ").append(key).append("\r\n");
  r.append("Sec-WebSocket-Version: 13\r\n\r\n");
  return r;
}

size_t handshake_head_end(std::string_view data) {
  size_t at = data.find("\r\n\r\n");
  return at == std::string_view::npos ? std::string_view::npos : at + 4;
}

std::string check_handshake_response(std::string_view head, std::string_view key) {
  Head h;
  if (!split_head(head, h)) return "malformed HTTP header";
  std::string_view line = h.start_line;
  if (line.substr(0, 5) != "HTTP/" || line.find(' ') == std::string_view::npos) return "not an HTTP response";
  // The status is the word between the first and second space: "HTTP/1.1 101 Switching Protocols"
  // gives "101". With no reason phrase the second find returns npos and substr takes the whole
  // rest.
  std::string_view rest = line.substr(line.find(' ') + 1);
  std::string_view status = rest.substr(0, rest.find(' '));
  if (status != "101") return "the server answered with status " + std::string(status) + " instead of 101";
  if (std::string e = check_upgrade_fields(h); !e.empty()) return e;
  // Recomputes the answer from the key that was sent, so a reply made for another key is refused.
  // The comparison is case-sensitive, as base64 requires.
  if (trim(h.get("Sec-WebSocket-Accept")) != handshake_accept(key)) return "wrong Sec-WebSocket-Accept";
  return {};
}

std::string check_handshake_request(std::string_view head, std::string& key) {
  Head h;
  if (!split_head(head, h)) return "malformed HTTP header";
  std::string_view line = h.start_line;
  if (line.substr(0, 4) != "GET ") return "not a GET request";
  if (line.size() < 9 || line.substr(line.size() - 9) != " HTTP/1.1") return "not HTTP/1.1";
  if (!h.has("Host")) return "no Host header";
  if (std::string e = check_upgrade_fields(h); !e.empty()) return e;
  if (trim(h.get("Sec-WebSocket-Version")) != "13") return "unsupported Sec-WebSocket-Version";
  std::string k(trim(h.get("Sec-WebSocket-Key")));
  // 16 bytes in base64.
  if (k.size() != 24 || k.compare(22, 2, "==") != 0) return "bad Sec-WebSocket-Key";
  // The caller's string is written only after every check has passed; on an error it keeps its old
  // value.
  key = std::move(k);
  return {};
}

// Expects the key that check_handshake_request() stored. The empty line at the end is what
// handshake_head_end() looks for on the client's side.
std::string server_handshake_response(std::string_view key) {
  return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " +
         handshake_accept(key) + "\r\n\r\n";
}

std::string encode_frame_with_mask(Opcode op, std::string_view payload, bool fin, const uint8_t* mask) {
  std::string f;
  const size_t n = payload.size();
  // 14 is the longest header: 2 fixed bytes, 8 of extended length and 4 of mask.
  f.reserve(n + 14);
  f.push_back(static_cast<char>((fin ? 0x80 : 0x00) | static_cast<uint8_t>(op)));
  const char mask_bit = mask ? '\x80' : '\x00';
  // The length takes the smallest of three forms, which the decoder insists on. Up to 125 it sits
  // in the second byte; 126 and 127 there announce a 2-byte or 8-byte length, high byte first. A
  // payload of 300 bytes gives 126, then 0x01 0x2C.
  if (n < 126) {
    f.push_back(static_cast<char>(mask_bit | static_cast<char>(n)));
  } else if (n <= 0xFFFF) {
    f.push_back(static_cast<char>(mask_bit | 126));
    f.push_back(static_cast<char>(n >> 8));
    f.push_back(static_cast<char>(n));
  } else {
    f.push_back(static_cast<char>(mask_bit | 127));
    for (int shift = 56; shift >= 0; shift -= 8) f.push_back(static_cast<char>(static_cast<uint64_t>(n) >> shift));
  }
  if (!mask) return f.append(payload);
  f.append(reinterpret_cast<const char*>(mask), 4);
  const size_t at = f.size();
  f.append(payload);
  // The mask repeats every 4 bytes, counted from the start of this payload and not of the frame.
  // XOR undoes itself, so next() unmasks with the same operation.
  for (size_t i = 0; i < n; ++i) f[at + i] = static_cast<char>(f[at + i] ^ mask[i & 3]);
  return f;
}

std::string encode_frame(Role sender, Opcode op, std::string_view payload, bool fin) {
  if (sender == Role::Server) return encode_frame_with_mask(op, payload, fin, nullptr);
  uint8_t mask[4];
  random_bytes(mask, sizeof mask);
  return encode_frame_with_mask(op, payload, fin, mask);
}

std::string close_payload(int code, std::string_view reason) {
  if (code == CLOSE_NO_STATUS) return {};
  std::string p;
  p.push_back(static_cast<char>((code >> 8) & 0xFF));
  p.push_back(static_cast<char>(code & 0xFF));
  // A control frame holds at most 125 bytes; a longer reason is cut whole
  // characters at a time.
  size_t n = std::min(reason.size(), MAX_CONTROL_PAYLOAD - 2);
  if (n < reason.size())
    while (n > 0 && (static_cast<uint8_t>(reason[n]) & 0xC0) == 0x80) --n;
  p.append(reason.substr(0, n));
  return p;
}

void Decoder::feed(std::string_view bytes) {
  if (_ended) return;
  // Drop what was decoded before it costs a copy per read.
  if (_pos > 0 && _pos >= _buf.size() / 2) {
    _buf.erase(0, _pos);
    _pos = 0;
  }
  _buf.append(bytes);
}

// Returns true because the error is itself an event, which lets next() end with "return
// fail(...)". Resetting the event discards anything already filled in, such as a close code found
// to be invalid.
bool Decoder::fail(Event& out, int code, std::string what) {
  _ended = true;
  out = Event{};
  out.kind = Event::Kind::Error;
  out.code = code;
  out.reason = std::move(what);
  return true;
}

bool Decoder::next(Event& out) {
  while (!_ended) {
    const std::string_view in = std::string_view(_buf).substr(_pos);
    // Running out of bytes, here or further down, returns without moving _pos, so the next call
    // parses the same frame again from its first byte.
    if (in.size() < 2) return false;
    const uint8_t b0 = static_cast<uint8_t>(in[0]);
    const uint8_t b1 = static_cast<uint8_t>(in[1]);
    const bool fin = b0 & 0x80;
    const uint8_t op = b0 & 0x0F;
    // No extension was agreed, so no reserved bit may be set.
    if (b0 & 0x70) return fail(out, CLOSE_PROTOCOL_ERROR, "frame with a reserved bit set");
    const bool control = op & 0x08;
    if (op != 0x0 && op != 0x1 && op != 0x2 && op != 0x8 && op != 0x9 && op != 0xA)
      return fail(out, CLOSE_PROTOCOL_ERROR, "frame with unknown opcode " + std::to_string(op));
    const bool masked = b1 & 0x80;
    if (masked != (_receiver == Role::Server))
      return fail(out, CLOSE_PROTOCOL_ERROR, masked ? "masked frame from the server" : "unmasked frame from the client");
    size_t header = 2;
    uint64_t len = b1 & 0x7F;
    if (len == 126) {
      if (in.size() < 4) return false;
      len = (uint64_t{static_cast<uint8_t>(in[2])} << 8) | static_cast<uint8_t>(in[3]);
      header = 4;
      if (len < 126) return fail(out, CLOSE_PROTOCOL_ERROR, "frame length not in its shortest form");
    } else if (len == 127) {
      if (in.size() < 10) return false;
      len = 0;
      for (size_t i = 2; i < 10; ++i) len = (len << 8) | static_cast<uint8_t>(in[i]);
      header = 10;
      if (len >> 63) return fail(out, CLOSE_PROTOCOL_ERROR, "frame length over 63 bits");
      if (len <= 0xFFFF) return fail(out, CLOSE_PROTOCOL_ERROR, "frame length not in its shortest form");
    }
    // Control frames may arrive between the fragments of a message, so this branch leaves _message
    // and _in_message untouched.
    if (control) {
      if (len > MAX_CONTROL_PAYLOAD) return fail(out, CLOSE_PROTOCOL_ERROR, "control frame over 125 bytes");
      if (!fin) return fail(out, CLOSE_PROTOCOL_ERROR, "fragmented control frame");
    } else if (op == 0x0 && !_in_message) {
      return fail(out, CLOSE_PROTOCOL_ERROR, "continuation frame without a message to continue");
    } else if (op != 0x0 && _in_message) {
      return fail(out, CLOSE_PROTOCOL_ERROR, "new message inside a fragmented one");
    }
    const size_t gathered = op == 0x0 ? _message.size() : 0;
    // Refused on the header alone, before the payload is even buffered.
    if (!control && (len > _max_message || gathered > _max_message - len))
      return fail(out, CLOSE_TOO_BIG, "message larger than the limit of " + std::to_string(_max_message) + " bytes");
    if (masked) header += 4;
    if (in.size() < header || in.size() - header < len) return false;

    std::string payload(in.substr(header, static_cast<size_t>(len)));
    if (masked) {
      const char* mask = in.data() + header - 4;
      for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(payload[i] ^ mask[i & 3]);
    }
    // Moves past the frame before its content is judged. The buffer itself is not changed here, so
    // the view stays valid.
    _pos += header + static_cast<size_t>(len);

    if (control) {
      out = Event{};
      if (op == 0x9 || op == 0xA) {
        out.kind = op == 0x9 ? Event::Kind::Ping : Event::Kind::Pong;
        out.payload = std::move(payload);
        return true;
      }
      if (payload.size() == 1) return fail(out, CLOSE_PROTOCOL_ERROR, "close frame with a one-byte payload");
      out.kind = Event::Kind::Close;
      // Stands when the close frame is empty. A peer cannot send this code itself, since
      // valid_close_code() rejects 1005.
      out.code = CLOSE_NO_STATUS;
      if (payload.size() >= 2) {
        out.code = (static_cast<uint8_t>(payload[0]) << 8) | static_cast<uint8_t>(payload[1]);
        if (!valid_close_code(out.code))
          return fail(out, CLOSE_PROTOCOL_ERROR, "close frame with invalid code " + std::to_string(out.code));
        out.reason = payload.substr(2);
        if (!is_valid_utf8(out.reason)) return fail(out, CLOSE_BAD_PAYLOAD, "close reason that is not valid UTF-8");
      }
      _ended = true;
      return true;
    }

    if (op != 0x0) {
      // Only the first frame of a message says whether it is text; continuation frames inherit
      // that.
      _message_text = op == 0x1;
      _message = std::move(payload);
    } else {
      _message += payload;
    }
    _in_message = !fin;
    if (!fin) continue;
    // Checked on the whole message, not per frame, because a character may be split between two
    // fragments. Binary messages skip the check.
    if (_message_text && !is_valid_utf8(_message))
      return fail(out, CLOSE_BAD_PAYLOAD, "text that is not valid UTF-8");
    out = Event{};
    out.kind = Event::Kind::Message;
    out.text = _message_text;
    out.payload = std::move(_message);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    _message.clear();
    return true;
  }
  return false;
}

}  // namespace engine::net::ws
