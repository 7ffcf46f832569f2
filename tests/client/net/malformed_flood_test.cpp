// Thirty seconds of a server sending, fifty lines a second, every message
// type the dispatcher handles, each line spoiled one way (all fields
// missing or of another kind, nulls, 64 KiB texts, arrays 256 deep, odd
// Unicode, extra fields, negative numbers, lines that are no JSON): the
// link stays, and what the client holds afterwards is within 64 MiB of
// what it held before.
#include <map>
#include <string>

#include "client/net/net_fields.h"

#include "client/net/net_fixture.h"
#include "support/flood_lines.h"
#include "support/heap_bytes.h"
#include "support/message_samples.h"

namespace client::test {
namespace {

using engine::test::MalformedFlood;

class MalformedFloodTest : public NetFixture {};

TEST_F(MalformedFloodTest, EveryTypeSpoiledEveryWayKeepsTheLinkAndTheHeapBounded) {
  connect();
  feed_line(R"({"type":"login_response","success":true,"username":"bia","token":"T"})");
  MalformedFlood flood(20270102);
  // A first round of every type and spoil settles what is kept by design
  // (one record a type, the once-only warnings).
  for (size_t i = 0; i < 3 * flood.types(); ++i) feed_line(flood.next());
  logs.clear();
  const size_t before = engine::test::heap_bytes_in_use();
  constexpr int SECONDS = 30, PER_SECOND = 50;
  for (int s = 0; s < SECONDS; ++s) {
    for (int i = 0; i < PER_SECOND; ++i) {
      const std::string line = flood.next();
      SCOPED_TRACE(flood.last_kind());
      fake().inject(line + "\n");
      step(1.0 / PER_SECOND);
      ASSERT_TRUE(net->is_connected_to_server());
    }
    feed_line(R"({"type":"pong"})");
    logs.clear();
  }
  const size_t after = engine::test::heap_bytes_in_use();
  EXPECT_LT(after, before + (size_t(64) << 20)) << "grew " << (after - before) / 1024 << " KiB";
  EXPECT_LE(net->open_rifts.size(), NetDispatcher::MAX_OPEN_RIFTS);
  EXPECT_LE(net->item_links.size(), NetDispatcher::MAX_ITEM_LINKS);
}

// The samples follow the dispatcher's table: every type it handles by name
// has a well-formed line with the fields its handler reads, which the
// message layer passes untouched.
TEST(MessageSamples, EveryDispatchedTypeHasAWellFormedLine) {
  std::map<std::string, std::string> samples;
  for (const auto& [type, line] : engine::test::message_samples()) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(samples.emplace(type, line).second) << "one line a type";
    const auto msg = engine::parse_json(line);
    ASSERT_TRUE(msg && msg->is_object());
    EXPECT_EQ(engine::get_str(*msg, "type"), type);
    EXPECT_EQ(netf::check_message(*msg).verdict, netf::MessageVerdict::Clean);
  }
  for (const std::string& type : NetworkClient::server_message_types()) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(samples.contains(type)) << "a new type needs its sample line";
  }
  // The seeds see fields: most lines carry more than their type.
  size_t with_fields = 0;
  for (const auto& [type, line] : samples) with_fields += engine::parse_json(line)->size() > 1;
  EXPECT_GT(with_fields, samples.size() * 9 / 10);
}

}  // namespace
}  // namespace client::test
