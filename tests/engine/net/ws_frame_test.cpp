/*
 * Checks the WebSocket handshake helpers, the frame encoder and the incremental decoder on strings
 * alone, with no sockets. Handshake tests build or spell out request and response heads and
 * compare the error text, where an empty string means accepted. Frame tests compare encoded bytes
 * with known ones, then feed frames to a fresh decoder in pieces of several sizes, since the way
 * the input is cut must not change the events. Expected events are written as short strings, which
 * lets one table row hold a whole stream and its outcome.
 */
#include "engine/net/ws_frame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace engine::net::ws {
namespace {

// Takes ints because a braced list of char would reject values above 127 as narrowing where char
// is signed. Zero bytes are kept, which a plain string literal would cut at.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

// A null mask gives an unmasked frame, the form a client must receive.
std::string server_frame(Opcode op, std::string_view payload, bool fin = true) {
  return encode_frame_with_mask(op, payload, fin, nullptr);
}

// Every event of `input` fed in pieces of `piece` bytes.
std::vector<Event> decode(Role receiver, const std::string& input, size_t piece, size_t max = 1 << 20) {
  Decoder d(receiver, max);
  std::vector<Event> got;
  // `piece` must be at least 1 or the loop would never advance. substr shortens the last piece by
  // itself when fewer bytes are left.
  for (size_t at = 0; at < input.size(); at += piece) {
    d.feed(std::string_view(input).substr(at, piece));
    // Events are drained after every feed, so a decoder that gave an event too early or twice
    // would be seen here.
    for (Event e; d.next(e);) got.push_back(e);
  }
  return got;
}

// Puts all that matters of an event in one string, so that a mismatch prints readably. Text and
// binary differ only in their prefix.
std::string describe(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Message: return (e.text ? "text:" : "binary:") + e.payload;
    case Event::Kind::Ping: return "ping:" + e.payload;
    case Event::Kind::Pong: return "pong:" + e.payload;
    case Event::Kind::Close: return "close:" + std::to_string(e.code) + ":" + e.reason;
    case Event::Kind::Error: return "error:" + std::to_string(e.code) + ":" + e.reason;
  }
  return "?";
}

// "Hello" in a masked text frame: each payload byte is XORed with the mask byte at its index
// modulo 4. 'H' is 0x48, and 0x48 ^ 0x37 gives 0x7f; the fifth letter starts again at 0x37.
const std::string HELLO_MASKED = bytes({0x81, 0x85, 0x37, 0xfa, 0x21, 0x3d, 0x7f, 0x9f, 0x4d, 0x51, 0x58});
const uint8_t EXAMPLE_MASK[4] = {0x37, 0xfa, 0x21, 0x3d};

TEST(WsHandshake, AcceptKeyAndTheClientRequest) {
  // The protocol's own worked example.
  EXPECT_EQ(handshake_accept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");

  const std::string key = make_handshake_key();
  // A key is 16 bytes in base64: 22 characters and two of padding, 24 in all.
  EXPECT_EQ(key.size(), 24u);
  EXPECT_EQ(key.substr(22), "==");
  EXPECT_NE(make_handshake_key(), key) << "each handshake has its own key";

  // An IPv6 host keeps its brackets in the Host field, and the query stays part of the request
  // target.
  const std::string req = client_handshake_request("[::1]:7000", "/ws?a=1", key);
  EXPECT_EQ(req.rfind("GET /ws?a=1 HTTP/1.1\r\n", 0), 0u) << req;
  for (const std::string& line : std::vector<std::string>{"\r\nHost: [::1]:7000\r\n", "\r\nUpgrade: websocket\r\n", "\r\nConnection: Upgrade\r\n",
                                 "\r\nSec-WebSocket-Version: 13\r\n", "\r\nSec-WebSocket-Key: " + key + "\r\n"})
    EXPECT_NE(req.find(line), std::string::npos) << line;
  // The result is the offset just past the blank line, here the whole request. One byte short, the
  // head is unfinished and the answer is npos.
  EXPECT_EQ(handshake_head_end(req), req.size());
  EXPECT_EQ(handshake_head_end(req.substr(0, req.size() - 1)), std::string::npos);

  // The server side takes our request and its answer satisfies us.
  std::string got_key;
  ASSERT_EQ(check_handshake_request(req, got_key), "");
  EXPECT_EQ(got_key, key);
  EXPECT_EQ(check_handshake_response(server_handshake_response(got_key), key), "");
}

TEST(WsHandshake, ResponseCheck) {
  const std::string key = "dGhlIHNhbXBsZSBub25jZQ==";
  // The accept value belongs to the key above. The field carries its own line end, so the "\r\n"
  // that each row adds after it is the blank line that closes the head.
  const std::string accept = "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n";
  // The rows about status, Upgrade, Connection and the accept key each spoil one thing and keep
  // the others right, so the error can only come from the check it names.
  struct Case {
    const char* name;
    std::string head;
    const char* error;  // "" for accepted
  } cases[] = {
      {"plain", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + accept + "\r\n", ""},
      {"tokens in any case, in lists",
       "HTTP/1.1 101 OK\r\nupgrade: WebSocket\r\nCONNECTION: keep-alive, UPGRADE\r\n" + accept + "\r\n", ""},
      {"another status", "HTTP/1.1 403 Forbidden\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + accept + "\r\n",
       "status 403"},
      {"no upgrade", "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n" + accept + "\r\n", "Upgrade"},
      {"upgrade to something else",
       "HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\nConnection: Upgrade\r\n" + accept + "\r\n", "Upgrade"},
      {"no connection", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n" + accept + "\r\n", "Connection"},
      {"wrong accept",
       "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
       "Sec-WebSocket-Accept: AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\n\r\n",
       "Sec-WebSocket-Accept"},
      {"no accept", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n",
       "Sec-WebSocket-Accept"},
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", "not an HTTP response"},
      {"bad field line", "HTTP/1.1 101 OK\r\nUpgrade websocket\r\n\r\n", "malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = check_handshake_response(c.head, key);
    // The accepted case needs its own branch: find("") succeeds in any string, so a wrongly
    // refused response would pass the test below.
    if (*c.error == '\0')
      EXPECT_EQ(error, "");
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(WsHandshake, RequestCheck) {
  // Everything a valid request needs except the key, which is kept apart so that rows can drop it
  // or replace it.
  const std::string ok_fields = "Host: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n";
  const std::string key_field = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
  // The last two rows spell out their fields because ok_fields already holds the right version and
  // a Host.
  struct Case {
    const char* name;
    std::string head;
    const char* error;
  } cases[] = {
      {"plain", "GET / HTTP/1.1\r\n" + ok_fields + key_field + "\r\n", ""},
      {"POST", "POST / HTTP/1.1\r\n" + ok_fields + key_field + "\r\n", "GET"},
      {"HTTP/1.0", "GET / HTTP/1.0\r\n" + ok_fields + key_field + "\r\n", "HTTP/1.1"},
      {"no key", "GET / HTTP/1.1\r\n" + ok_fields + "\r\n", "Key"},
      {"short key", "GET / HTTP/1.1\r\n" + ok_fields + "Sec-WebSocket-Key: abc\r\n\r\n", "Key"},
      {"version 8",
       "GET / HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 8\r\n" +
           key_field + "\r\n",
       "Version"},
      {"no host", "GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n" +
                      key_field + "\r\n",
       "Host"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string key;
    const std::string error = check_handshake_request(c.head, key);
    if (*c.error == '\0') {
      EXPECT_EQ(error, "");
      // The key is checked only on acceptance; nothing is said here about its value after a
      // refusal.
      EXPECT_EQ(key, "dGhlIHNhbXBsZSBub25jZQ==");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(WsFrame, EncodesTheProtocolsExampleFrames) {
  // The length rows sit on the borders. 125 still fits in the second byte (0x7D). 126 needs the
  // marker 0x7E and two bytes, 00 7E. 65536 needs the marker 0x7F and eight bytes. With a mask the
  // top bit joins the marker: 0x80 + 0x7E is 0xFE, then 200 as 00 C8, then the four mask bytes.
  struct Case {
    const char* name;
    std::string frame;
    std::string head;          // the whole frame when the payload is short
    size_t payload_after = 0;  // bytes after the head when it is long
  } cases[] = {
      {"unmasked text", server_frame(Opcode::Text, "Hello"), bytes({0x81, 0x05, 0x48, 0x65, 0x6c, 0x6c, 0x6f})},
      {"masked text", encode_frame_with_mask(Opcode::Text, "Hello", true, EXAMPLE_MASK), HELLO_MASKED},
      {"first fragment", server_frame(Opcode::Text, "Hel", false), bytes({0x01, 0x03, 0x48, 0x65, 0x6c})},
      {"last fragment", server_frame(Opcode::Continuation, "lo"), bytes({0x80, 0x02, 0x6c, 0x6f})},
      {"unmasked ping", server_frame(Opcode::Ping, "Hello"), bytes({0x89, 0x05, 0x48, 0x65, 0x6c, 0x6c, 0x6f})},
      {"masked pong", encode_frame_with_mask(Opcode::Pong, "Hello", true, EXAMPLE_MASK),
       bytes({0x8a, 0x85, 0x37, 0xfa, 0x21, 0x3d, 0x7f, 0x9f, 0x4d, 0x51, 0x58})},
      {"125 bytes: 7-bit length", server_frame(Opcode::Binary, std::string(125, 'x')), bytes({0x82, 0x7D}), 125},
      {"126 bytes: 16-bit length", server_frame(Opcode::Binary, std::string(126, 'x')), bytes({0x82, 0x7E, 0x00, 0x7E}), 126},
      {"256 bytes", server_frame(Opcode::Binary, std::string(256, 'x')), bytes({0x82, 0x7E, 0x01, 0x00}), 256},
      {"65535 bytes", server_frame(Opcode::Binary, std::string(65535, 'x')), bytes({0x82, 0x7E, 0xff, 0xff}), 65535},
      {"64 KiB: 64-bit length", server_frame(Opcode::Binary, std::string(65536, 'x')),
       bytes({0x82, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}), 65536},
      {"masked 16-bit length", encode_frame_with_mask(Opcode::Text, std::string(200, 'x'), true, EXAMPLE_MASK),
       bytes({0x81, 0xFE, 0x00, 0xC8, 0x37, 0xfa, 0x21, 0x3d}), 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.frame.substr(0, c.head.size()), c.head);
    // The total size catches a header with extra or missing bytes. For long payloads only the
    // header and this size are compared, not the payload itself.
    EXPECT_EQ(c.frame.size(), c.head.size() + c.payload_after);
  }
}

TEST(WsFrame, ClientFramesAreMaskedFreshAndDecodeBack) {
  const std::string payload = "olá, mundo";
  const std::string a = encode_frame(Role::Client, Opcode::Text, payload);
  const std::string b = encode_frame(Role::Client, Opcode::Text, payload);
  // The payload is 11 bytes, as "á" takes two in UTF-8, so the frame has 2 + 4 + 11 = 17 and its
  // second byte is 0x80 | 11 = 0x8B.
  ASSERT_EQ(a.size(), 2 + 4 + payload.size());
  EXPECT_EQ(static_cast<uint8_t>(a[1]), 0x80 | payload.size());
  EXPECT_EQ(a.find(payload), std::string::npos) << "the payload goes out masked";
  // A mask has four bytes, so two random ones would match by chance about once in four billion
  // runs.
  EXPECT_NE(a.substr(2, 4), b.substr(2, 4)) << "each frame has its own mask";
  for (const auto& frame : {a, b}) {
    auto got = decode(Role::Server, frame, frame.size());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(describe(got[0]), "text:" + payload);
  }
  // The server role must add no mask, which makes its output fixed and comparable byte for byte.
  const std::string s = encode_frame(Role::Server, Opcode::Text, payload);
  EXPECT_EQ(s, server_frame(Opcode::Text, payload));
}

TEST(WsDecoder, GivesWholeMessagesAndControlFramesFromPiecesOfAnySize) {
  // More than 65535 bytes, so its frame uses the 64-bit length.
  const std::string big(70000, 'q');
  // Control frames come out as soon as they are complete, so the ping and pong inside a fragmented
  // message precede it. The message takes its kind from the first fragment: "ab", "cd" and "ef"
  // give one binary "abcdef". UTF-8 is judged over the whole message, so a character may be split
  // between fragments. After a close, later frames give no events.
  struct Case {
    const char* name;
    Role receiver;
    std::string input;
    std::vector<std::string> events;
  } cases[] = {
      {"the example's fragmented text", Role::Client, bytes({0x01, 0x03, 0x48, 0x65, 0x6c, 0x80, 0x02, 0x6c, 0x6f}),
       {"text:Hello"}},
      {"masked text to a server", Role::Server, HELLO_MASKED, {"text:Hello"}},
      {"control frames inside a fragmented message", Role::Client,
       server_frame(Opcode::Binary, "ab", false) + server_frame(Opcode::Ping, "p1") +
           server_frame(Opcode::Continuation, "cd", false) + server_frame(Opcode::Pong, "") +
           server_frame(Opcode::Continuation, "ef"),
       {"ping:p1", "pong:", "binary:abcdef"}},
      {"empty text, then 16- and 64-bit lengths", Role::Client,
       server_frame(Opcode::Text, "") + server_frame(Opcode::Text, std::string(300, 'z')) + server_frame(Opcode::Text, big),
       {"text:", "text:" + std::string(300, 'z'), "text:" + big}},
      {"a character cut between fragments", Role::Client,
       server_frame(Opcode::Text, "ol\xc3", false) + server_frame(Opcode::Continuation, "\xa1"), {"text:olá"}},
      {"close with code and reason", Role::Client, server_frame(Opcode::Close, bytes({0x0f, 0xa1}) + "até logo"),
       {"close:4001:até logo"}},
      {"close without a code", Role::Client, server_frame(Opcode::Close, ""), {"close:1005:"}},
      {"nothing after the close", Role::Client,
       server_frame(Opcode::Close, bytes({0x03, 0xe8})) + server_frame(Opcode::Text, "late"), {"close:1000:"}},
  };
  for (const auto& c : cases) {
    // Small pieces cut inside the header, the extended length, the mask and the payload; the last
    // size feeds the input in one go.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, c.input.size()}) {
      SCOPED_TRACE(testing::Message() << c.name << ", fed " << piece << " bytes at a time");
      std::vector<std::string> got;
      for (const auto& e : decode(c.receiver, c.input, piece)) got.push_back(describe(e));
      EXPECT_EQ(got, c.events);
    }
  }
}

TEST(WsDecoder, ABrokenRuleEndsTheStreamWithItsCloseCode) {
  // A ping with the 16-bit length form, spelled out by hand so that the row doesn't depend on what
  // the encoder does with an oversized control frame.
  const std::string ping126 = bytes({0x89, 0x7E, 0x00, 0x7E}) + std::string(126, 'p');
  // 1002 is for broken framing rules, 1007 for bad UTF-8 and 1009 for a message over the limit.
  // The fragments of 600 and 425 bytes each fit, but their sum of 1025 is one over 1024. The huge
  // length has its top bit clear, so it passes the 63-bit rule and must fail on the limit, without
  // waiting for a payload that never comes.
  struct Case {
    const char* name;
    Role receiver;
    std::string input;
    int code;
    const char* error;
  } cases[] = {
      {"reserved bit", Role::Client, bytes({0xC1, 0x00}), 1002, "reserved bit"},
      {"reserved bit 3", Role::Client, bytes({0x91, 0x00}), 1002, "reserved bit"},
      {"opcode 3", Role::Client, bytes({0x83, 0x00}), 1002, "unknown opcode 3"},
      {"opcode 11", Role::Client, bytes({0x8B, 0x00}), 1002, "unknown opcode 11"},
      {"masked frame to the client", Role::Client, HELLO_MASKED, 1002, "masked frame from the server"},
      {"unmasked frame to the server", Role::Server, server_frame(Opcode::Text, "Hello"), 1002, "unmasked"},
      {"control frame over 125 bytes", Role::Client, ping126, 1002, "over 125"},
      {"fragmented ping", Role::Client, server_frame(Opcode::Ping, "x", false), 1002, "fragmented control"},
      {"continuation without a message", Role::Client, server_frame(Opcode::Continuation, "x"), 1002, "continuation"},
      {"new message inside a fragmented one", Role::Client,
       server_frame(Opcode::Text, "a", false) + server_frame(Opcode::Text, "b"), 1002, "inside a fragmented"},
      {"16-bit length that fits in 7", Role::Client, bytes({0x81, 0x7E, 0x00, 0x05}) + "Hello", 1002, "shortest"},
      {"64-bit length that fits in 16", Role::Client, bytes({0x82, 0x7F, 0, 0, 0, 0, 0, 0, 0x01, 0x00}), 1002,
       "shortest"},
      {"64-bit length with the top bit", Role::Client, bytes({0x82, 0x7F, 0x80, 0, 0, 0, 0, 0, 0, 0}), 1002, "63 bits"},
      {"close with one byte", Role::Client, server_frame(Opcode::Close, "\x03"), 1002, "one-byte"},
      {"close code 1005 sent", Role::Client, server_frame(Opcode::Close, bytes({0x03, 0xed})), 1002, "invalid code 1005"},
      {"close code 999", Role::Client, server_frame(Opcode::Close, bytes({0x03, 0xe7})), 1002, "invalid code 999"},
      {"close code 2000", Role::Client, server_frame(Opcode::Close, bytes({0x07, 0xd0})), 1002, "invalid code 2000"},
      {"close code 5000", Role::Client, server_frame(Opcode::Close, bytes({0x13, 0x88})), 1002, "invalid code 5000"},
      {"close reason not UTF-8", Role::Client, server_frame(Opcode::Close, bytes({0x03, 0xe8, 0xff})), 1007, "UTF-8"},
      {"text not UTF-8", Role::Client, server_frame(Opcode::Text, "a\xff\xfe"), 1007, "not valid UTF-8"},
      {"overlong encoding", Role::Client, server_frame(Opcode::Text, "\xc0\x80"), 1007, "not valid UTF-8"},
      {"surrogate", Role::Client, server_frame(Opcode::Text, "\xed\xa0\x80"), 1007, "not valid UTF-8"},
      {"text ending inside a character", Role::Client, server_frame(Opcode::Text, "ol\xc3"), 1007, "not valid UTF-8"},
      {"one frame over the limit", Role::Client, server_frame(Opcode::Text, std::string(1025, 'b')), 1009,
       "limit of 1024 bytes"},
      {"fragments over the limit together", Role::Client,
       server_frame(Opcode::Text, std::string(600, 'b'), false) + server_frame(Opcode::Continuation, std::string(425, 'b')),
       1009, "limit of 1024 bytes"},
      {"a huge length refused from the header alone", Role::Client,
       bytes({0x82, 0x7F, 0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), 1009, "limit"},
  };
  for (const auto& c : cases) {
    // One byte at a time shows that a fault is found with the least input; all at once shows that
    // the valid frame behind it is not decoded.
    for (size_t piece : {size_t{1}, c.input.size()}) {
      SCOPED_TRACE(testing::Message() << c.name << ", fed " << piece << " bytes at a time");
      // What went before the fault still comes out; the fault is the last event.
      auto got = decode(c.receiver, c.input + server_frame(Opcode::Text, "after"), piece, 1024);
      // Fatal, because back() on an empty vector is undefined.
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got.back().kind, Event::Kind::Error) << describe(got.back());
      EXPECT_EQ(got.back().code, c.code);
      EXPECT_NE(got.back().reason.find(c.error), std::string::npos) << got.back().reason;
      // Writing i + 1 < size() avoids size() - 1, which would wrap round on an empty vector. With
      // the check on back(), this allows exactly one error in the stream.
      for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_NE(got[i].kind, Event::Kind::Error);
    }
  }
  // Exactly at the limit is fine.
  auto at_limit = decode(Role::Client, server_frame(Opcode::Text, std::string(1024, 'a')), 100, 1024);
  // The limit is inclusive. The frame is 1028 bytes with its 4-byte header, so it arrives in
  // eleven pieces.
  ASSERT_EQ(at_limit.size(), 1u);
  EXPECT_EQ(at_limit[0].payload.size(), 1024u);
}

TEST(WsFrame, ClosePayload) {
  // The code goes first as two bytes, high byte first: 1000 is 0x03E8. CLOSE_NO_STATUS gives an
  // empty payload even with a reason, since a reason can't be sent without a code.
  EXPECT_EQ(close_payload(1000, ""), bytes({0x03, 0xe8}));
  EXPECT_EQ(close_payload(4001, "até"), bytes({0x0f, 0xa1}) + "até");
  EXPECT_EQ(close_payload(CLOSE_NO_STATUS, "ignored"), "");
  // A reason too long for a control frame is cut between characters.
  std::string long_reason = std::string(122, 'a') + "é";  // the é would end at byte 126
  const std::string p = close_payload(1000, long_reason);
  // A control frame holds 125 bytes, which leaves 123 for the reason after the code. The reason
  // has 124, and a cut at 123 would halve the "é", so it drops back to 122.
  EXPECT_EQ(p.size(), 2 + 122u);
  // Decoding proves the cut: half a character would come back as a 1007 error instead of a close.
  // The added 2 is the frame header, so all of it is fed at once.
  auto got = decode(Role::Client, server_frame(Opcode::Close, p), p.size() + 2);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(describe(got[0]), "close:1000:" + std::string(122, 'a'));
}

}  // namespace
}  // namespace engine::net::ws
