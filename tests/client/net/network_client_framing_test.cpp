// Framing of received text: lines, partial lines, UTF-8 across reads, bad
// lines, the per-frame time budget and the WebSocket whole-frame rule.
#include <string>
#include <vector>

#include "client/net/net_fixture.h"

namespace client::test {
namespace {

std::string chat(const std::string& text) { return R"({"type":"chat","username":"u","text":")" + text + R"("})"; }

class FramingTest : public NetFixture {
 protected:
  std::vector<std::string> texts;
  void SetUp() override {
    NetFixture::SetUp();
    connect();
    net->chat_received.connect([this](const std::string&, const std::string& t, const std::string&) {
      texts.push_back(t);
    });
  }
};

TEST_F(FramingTest, ThreeAndAHalfLinesInOneReadKeepTheHalf) {
  const std::string fourth = chat("d");
  feed(chat("a") + "\n" + chat("b") + "\n" + chat("c") + "\n" + fourth.substr(0, 10));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(net->buffered_bytes(), 10u);
  feed(fourth.substr(10) + "\n");
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(net->buffered_bytes(), 0u);
}

TEST_F(FramingTest, MultiByteCharacterSplitAcrossReadsIsDecodedWhole) {
  const std::string line = chat("a\xC3\xA7\xC3\xA3o") + "\n";  // "ação"
  const size_t cut = line.find("\xC3\xA7") + 1;                 // inside "ç"
  feed(line.substr(0, cut));
  EXPECT_TRUE(texts.empty());
  feed(line.substr(cut));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "a\xC3\xA7\xC3\xA3o");
  EXPECT_FALSE(logs.contains("JSON inválido"));
}

TEST_F(FramingTest, EmptyLinesSkippedAndBadLinesLoggedBetweenGoodOnes) {
  feed("\n\n" + chat("a") + "\n\nnot json\n[1,2]\n" + chat("b") + "\n");
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(logs.count("[NetworkClient] JSON inválido: "), 2u);
  EXPECT_TRUE(logs.contains("[NetworkClient] JSON inválido: not json"));
  EXPECT_TRUE(logs.contains("[NetworkClient] JSON inválido: [1,2]"));
  EXPECT_TRUE(net->is_connected_to_server());
}

// Lines are parsed where they lie in the received text, the next lines
// after them: each is read up to its newline only, even where the bytes
// after it would finish a cut line.
TEST_F(FramingTest, LineReadWhereItLiesEndsAtItsNewline) {
  struct Case {
    const char* name;
    std::string cut;   // a line that is no document alone
    std::string next;  // the line after it, which would complete it
  };
  const std::string whole = chat("a");
  const Case cases[] = {
      {"object left open", whole.substr(0, whole.size() - 1), "}"},
      {"number cut", R"({"type":"chat","username":"u","text":"a","n":1)", "2}"},
      {"field list cut", R"({"type":"chat","username":"u","text":"a")", R"(,"n":1})"},
      {"atom cut", R"({"type":"chat","username":"u","text":"a","n":tr)", "ue}"},
  };
  // Long enough that every line has more than the parser's look-ahead after it.
  const std::string tail = chat(std::string(100, 'z'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    texts.clear();
    logs.clear();
    feed(chat("b") + "\n" + c.cut + "\n" + c.next + "\n" + tail + "\n" + tail + "\n");
    EXPECT_EQ(texts, (std::vector<std::string>{"b", std::string(100, 'z'), std::string(100, 'z')}));
    EXPECT_EQ(logs.count("[NetworkClient] JSON inválido: "), 2u) << logs.joined();
  }
}

TEST_F(FramingTest, InvalidLineLogsOnlyItsFirst200Characters) {
  const std::string head(200, 'x');
  feed("{" + head + "SECRET-TOKEN-TAIL\n");
  ASSERT_EQ(logs.count("JSON inválido"), 1u);
  const std::string logged = logs.joined();
  EXPECT_EQ(logged.find("SECRET"), std::string::npos);
  EXPECT_NE(logged.find("{" + head.substr(0, 199)), std::string::npos);
}

TEST_F(FramingTest, QuotedServerTextIsLoggedCleanAndSecretsMasked) {
  struct Case {
    const char* name;
    std::string line;
    std::string logged;     // this text is in the log
    std::string never;      // and this never is
  };
  const std::string esc = "\x1b[31m";
  const Case cases[] = {
      {"token of a cut reply", R"({"type":"login_response","success":true,"token":"tok-123456",)",
       R"(JSON inválido: {"type":"login_response","success":true,"token":"***",)", "tok-123456"},
      {"password and session keys", R"({"password" : "hunter2", "sessionToken":"abc","x":)",
       R"(JSON inválido: {"password" : "***", "sessionToken":"***","x":)", "hunter2"},
      {"unterminated secret", R"({"refresh_token":"abcdef)", R"(JSON inválido: {"refresh_token":"***)", "abcdef"},
      {"other keys stay readable", R"({"type":"chat","text":"olá")", R"(JSON inválido: {"type":"chat","text":"olá")", "***"},
      {"control characters escaped", "{\"type\":\"x" + esc + "\r", "JSON inválido: {\"type\":\"x\\x1B[31m\\r", esc},
      {"invalid UTF-8 replaced", "{\"type\":\"a\xff\xc3\"", "JSON inválido: {\"type\":\"a\xEF\xBF\xBD\xEF\xBF\xBD\"",
       "\xff"},
      {"unknown type with a control character", "{\"type\":\"a\\u0007b" + std::string("\"}"),
       "Tipo desconhecido: a\\x07b", "\a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    feed(c.line + "\n");
    EXPECT_TRUE(logs.contains(c.logged)) << logs.joined();
    EXPECT_EQ(logs.joined().find(c.never), std::string::npos) << logs.joined();
  }
}

struct BudgetCase {
  int64_t cost_usec;  // time each line's handling takes
  bool loading;
  size_t per_frame;
};

TEST_F(FramingTest, TimeBudgetBoundsLinesPerFrameButOneAlwaysRuns) {
  const BudgetCase cases[] = {
      {10'000, false, 1},  // over budget after the first: still one per frame
      {10'000, true, 3},   // three times the budget while loading
      {2'000, false, 5},   // 8000 µs is not over; the fifth line passes it
      {3'000, false, 3},
      {0, false, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cost_usec << " us, loading " << c.loading);
    texts.clear();
    net->neighbours.is_loading = [&c] { return c.loading; };
    auto slow = net->chat_received.connect(
        [&](const std::string&, const std::string&, const std::string&) { clock.advance_usec(c.cost_usec); });
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += chat(std::to_string(i)) + "\n";
    feed(ten);
    EXPECT_EQ(texts.size(), c.per_frame);
    // The rest waits for later frames, in order.
    for (int frame = 0; frame < 12 && texts.size() < 10; ++frame) net->tick(0.0);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "0");
    EXPECT_EQ(texts.back(), "9");
    slow.disconnect();
  }
}

TEST_F(FramingTest, PendingLinesAreWholeLinesLeftForLaterFramesNotAPartialTail) {
  EXPECT_FALSE(net->has_pending_lines());
  const std::string last = chat("z");
  feed(last.substr(0, 7));
  EXPECT_FALSE(net->has_pending_lines());  // bytes held, but no line yet
  EXPECT_GT(net->buffered_bytes(), 0u);

  // Each line costs the whole budget: the rest waits, newlines and all.
  auto slow = net->chat_received.connect(
      [&](const std::string&, const std::string&, const std::string&) { clock.advance_usec(10'000); });
  feed(last.substr(7) + "\n" + chat("a") + "\n" + chat("b") + "\n" + last.substr(0, 7));
  EXPECT_EQ(texts, (std::vector<std::string>{"z"}));
  EXPECT_TRUE(net->has_pending_lines());
  net->tick(0.0);
  EXPECT_TRUE(net->has_pending_lines());
  net->tick(0.0);
  EXPECT_EQ(texts, (std::vector<std::string>{"z", "a", "b"}));
  EXPECT_FALSE(net->has_pending_lines());  // only the new half line is left
  EXPECT_EQ(net->buffered_bytes(), 7u);
  slow.disconnect();
}

TEST_F(FramingTest, UnterminatedTextBeyondLimitDropsTheConnection) {
  int drops = 0;
  net->disconnected.connect([&] { ++drops; });
  feed(std::string(NetworkClient::MAX_PARTIAL_LINE_BYTES, 'a'));
  EXPECT_TRUE(net->is_connected_to_server());
  feed("a");
  EXPECT_FALSE(net->is_connected_to_server());
  EXPECT_FALSE(net->has_transport());
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(net->buffered_bytes(), 0u);
  EXPECT_TRUE(logs.contains("sem fim de linha"));
}

TEST_F(FramingTest, OnlyTextWithoutNewlineCountsTowardTheLimit) {
  feed(chat("a") + std::string(NetworkClient::MAX_PARTIAL_LINE_BYTES + 100, ' ') + "\n" + chat("b") + "\n");
  EXPECT_TRUE(net->is_connected_to_server());
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FramingTest, NothingMoreIsTakenWhileWaitingLinesReachTheBound) {
  for (bool message_based_link : {false, true}) {
    SCOPED_TRACE(message_based_link ? "message transport" : "stream transport");
    message_based = message_based_link;
    connect();
    texts.clear();
    // Every line takes the whole budget: one line per frame.
    auto slow = net->chat_received.connect(
        [&](const std::string&, const std::string&, const std::string&) { clock.advance_usec(10'000); });
    const std::string line = chat(std::string(1000, 'x')) + "\n";
    std::string burst;
    while (burst.size() < NetworkClient::MAX_WAITING_LINE_BYTES + 4 * line.size()) burst += line;
    fake().inject(burst);
    net->tick(0.0);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_GE(net->waiting_line_bytes(), NetworkClient::MAX_WAITING_LINE_BYTES);
    // More comes; it stays with the transport while the backlog is at the bound.
    fake().inject(line);
    fake().inject(chat("last") + "\n");
    net->tick(0.0);
    EXPECT_GT(fake().unread_bytes(), 0u);
    // Draining below the bound takes from the transport again, in order.
    slow.disconnect();
    for (int frame = 0; frame < 4 && fake().unread_bytes() > 0; ++frame) net->tick(0.0);
    net->tick(0.0);
    EXPECT_EQ(fake().unread_bytes(), 0u);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "last");
    EXPECT_EQ(net->buffered_bytes(), 0u);
    EXPECT_TRUE(net->is_connected_to_server());
  }
}

class WebSocketFramingTest : public FramingTest {
 protected:
  void SetUp() override {
    message_based = true;
    FramingTest::SetUp();
  }
};

TEST_F(WebSocketFramingTest, FrameWithoutNewlineIsHandledWhole) {
  feed(chat("a"));
  EXPECT_EQ(texts, (std::vector<std::string>{"a"}));
  EXPECT_EQ(net->buffered_bytes(), 0u);
}

TEST_F(WebSocketFramingTest, HalfDocumentWaitsForTheRest) {
  const std::string doc = chat("a");
  feed(doc.substr(0, 12));
  EXPECT_TRUE(texts.empty());
  net->tick(0.0);
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(logs.contains("JSON inválido"));
  feed(doc.substr(12));
  EXPECT_EQ(texts, (std::vector<std::string>{"a"}));
}

TEST_F(WebSocketFramingTest, TwoBareFramesInOneFrameStayApart) {
  fake().inject(chat("a"));
  fake().inject(chat("b"));
  net->tick(0.0);
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
}

TEST_F(WebSocketFramingTest, FramesWithNewlinesAreLines) {
  feed(chat("a") + "\n" + chat("b") + "\n");
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace client::test
