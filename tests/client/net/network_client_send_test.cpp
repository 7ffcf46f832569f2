// The send path: offline queue, rate limit of heavy types, artificial lag.
#include <vector>

#include "client/net/net_fixture.h"

namespace client::test {
namespace {

class SendTest : public NetFixture {
 protected:
  std::vector<std::string> notices;
  void SetUp() override {
    NetFixture::SetUp();
    // Colour and importance of each notice are checked here, so the tests themselves compare only
    // the texts.
    net->neighbours.notify = [this](const std::string& t, engine::Color c, bool important) {
      notices.push_back(t);
      EXPECT_EQ(c, engine::Color(0.784f, 0.471f, 0.165f));
      EXPECT_TRUE(important);
    };
  }
  static Dict chat(int i) { return Dict{{"type", "chat"}, {"text", std::to_string(i)}}; }
};

TEST_F(SendTest, OfflineQueueKeepsTheOldest64AndDropsNeverQueuedTypes) {
  net->connect_to_server();  // still connecting: offline
  // Moves, cancelled casts and pings mean nothing later, so offline they are dropped instead of
  // queued.
  net->send_player_move(1, 2, "idle", "down");
  net->send_cancel_cast();
  net->_send(Dict{{"type", "ping"}});
  EXPECT_EQ(net->queued_count(), 0u);
  // The last of the 65 finds the queue full and is the one lost: 0 to 63 stay, in order.
  for (int i = 0; i < 65; ++i) net->_send(chat(i));
  EXPECT_EQ(net->queued_count(), 64u);
  fake().set_status(TransportStatus::Connected);
  // No login came before, so there is no session to wait for and the queue leaves as soon as the
  // link is up.
  net->tick(0.0);
  const auto sent = fake().sent_json();
  ASSERT_EQ(sent.size(), 64u);
  EXPECT_EQ(sent.front()["text"], "0");
  EXPECT_EQ(sent.back()["text"], "63");
}

TEST_F(SendTest, StaleMessagesExpireAtTheFlushWithOneCountLine) {
  net->connect_to_server();
  net->_send(Dict{{"type", "chat"}, {"text", "old"}});  // 31 s before the flush
  clock.advance_msec(11'000);
  net->_send(Dict{{"type", "chat"}, {"text", "20s"}});
  // Ages at the flush are 31.0 s and 20.0 s for the chats, 1.2 s for the attack and the pet skill,
  // 0.9 s for the skill. How long a message keeps depends on its type: a chat outlives 20 s, while
  // an attack is stale after 1.2 s.
  clock.advance_msec(18'800);
  net->send_attack("", "m1");  // 1.2 s before the flush
  net->send_pet_use_skill("bite");
  clock.advance_msec(300);
  net->send_use_skill("fireball");  // 0.9 s
  clock.advance_msec(900);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"chat", "use_skill"}));
  EXPECT_EQ(fake().sent_json()[0]["text"], "20s");
  EXPECT_TRUE(logs.contains("[NetworkClient] Fila de reenvio: 3 mensagens velhas descartadas."));
}

TEST_F(SendTest, QueueWaitsForTheRejoinAndExpiresLater) {
  connect();
  net->send_login("bob", "pw");
  feed_line(R"({"type":"login_response","success":true,"token":"T"})");
  net->send_select_character(0);
  feed_line(R"({"type":"select_character_response","success":true})");
  server_close();
  net->send_chat("while down");
  // Up to 2 s of frames, enough for the first back-off of at most 1.25 s to open the second
  // transport.
  for (int i = 0; i < 200 && fakes.size() < 2; ++i) step(0.01);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  net->send_chat("new");  // queued behind the restoring: a server serves no line before the session
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"session_resume"}));
  EXPECT_EQ(net->queued_count(), 2u);
  feed_line(R"({"type":"login_response","success":true,"token":"T"})");
  feed_line(R"({"type":"select_character_response","success":false})");  // rejoin failed: still held
  EXPECT_EQ(net->queued_count(), 2u);
  clock.advance_msec(31'000);
  net->connect_to_server();  // a later connection that is no rejoin
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  EXPECT_EQ(net->queued_count(), 2u) << "held until the session is back";
  // Here the login reply alone releases the queue, with no character reply. Both chats are past 31
  // s by now, so they are dropped rather than sent, and the player is told.
  feed_line(R"({"type":"login_response","success":true,"token":"T"})");
  EXPECT_EQ(net->queued_count(), 0u);
  EXPECT_TRUE(logs.contains("[NetworkClient] Fila de reenvio: 2 mensagens velhas descartadas."));
  EXPECT_EQ(notices, (std::vector<std::string>{"2 mensagens não enviadas."}));
}

// A line the player typed leaves once, when the session is back, or the
// player is told it never will; other requests that go stale stay silent.
TEST_F(SendTest, ATypedLineIsSentOnceWhenTheSessionIsBackOrThePlayerIsTold) {
  connect();
  net->send_login("bob", "pw");
  feed_line(R"({"type":"login_response","success":true,"token":"T"})");
  net->send_select_character(0);
  feed_line(R"({"type":"select_character_response","success":true})");
  int ready = 0;
  net->session_ready.connect([&] { ++ready; });
  struct Case {
    const char* why;
    int64_t wait_ms;  // between the line and the session's return
    std::vector<std::string> after_rejoin;
    std::vector<std::string> notices;
  } cases[] = {
      {"typed during the rejoin", 500, {"chat", "chat_whisper", "use_skill"}, {}},
      {"typed long before", 31'000, {}, {"2 mensagens não enviadas."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    notices.clear();
    server_close();
    for (int i = 0; i < 200 && fakes.back()->status() != TransportStatus::Connecting; ++i) step(0.01);
    fake().set_status(TransportStatus::Connected);
    net->tick(0.0);
    ASSERT_TRUE(net->is_restoring());
    EXPECT_FALSE(net->has_session());
    net->send_chat("oi");
    net->send_whisper("ana", "psiu");
    net->send_use_skill("fireball");
    EXPECT_EQ(sent_types(), (std::vector<std::string>{"session_resume"}));
    clock.advance_msec(c.wait_ms);
    // Client and handlers carry over from case to case, so the sent lines and the counter are
    // cleared before a reply to show what that reply alone caused.
    fake().clear_sent();
    ready = 0;
    feed_line(R"({"type":"login_response","success":true,"token":"T"})");
    // The login reply only leads to the character request; the queue is released by the character
    // reply after it.
    EXPECT_EQ(sent_types(), (std::vector<std::string>{"select_character"}));
    EXPECT_EQ(ready, 0) << "not before the hero is back";
    fake().clear_sent();
    feed_line(R"({"type":"select_character_response","success":true})");
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(net->has_session());
    // After 500 ms all three leave in the order they were called. After 31 s all three are
    // dropped, but the notice counts 2: the skill was not typed.
    EXPECT_EQ(sent_types(), c.after_rejoin);
    EXPECT_EQ(notices, c.notices);
  }
  // A full queue tells of the typed line it cannot keep.
  notices.clear();
  server_close();
  // Fills the queue to its 64, so the typed line after it is refused at once and the notice can
  // quote it.
  for (int i = 0; i < 64; ++i) net->send_inspect_request("p" + std::to_string(i));
  net->send_chat("perdida");
  EXPECT_EQ(notices, (std::vector<std::string>{"Mensagem não enviada: perdida"}));
}

TEST_F(SendTest, RateLimitPerExactTypeWithAThinnedNotice) {
  connect();
  struct Step {
    int64_t at_ms;
    const char* type;
    bool written;
  };
  // Ten of one type fit into 1000 ms, and an entry exactly 1000 ms old still counts. At 1000 the
  // ten use_item from 0 to 900 are all inside, so the next is refused; at 1001 the first has left
  // and one passes, which fills the window again. equip_item has its own count.
  const Step steps[] = {
      {0, "use_item", true},     {100, "use_item", true},   {200, "use_item", true},  {300, "use_item", true},
      {400, "use_item", true},   {500, "use_item", true},   {600, "use_item", true},  {700, "use_item", true},
      {800, "use_item", true},   {900, "use_item", true},   {950, "equip_item", true}, {1000, "use_item", false},
      {1000, "chat", true},      {1000, "attack", true},    {1000, "use_skill", true}, {1000, "player_move", true},
      {1000, "notif_action", true}, {1001, "use_item", true}, {1001, "use_item", false},
  };
  const int64_t start = static_cast<int64_t>(clock.ticks_msec());
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << s.type << " at " << s.at_ms);
    // Moves to an absolute time by the difference from now, so at_ms must not decrease: a negative
    // difference would turn into a huge unsigned one.
    clock.advance_msec(static_cast<uint64_t>(start + s.at_ms - static_cast<int64_t>(clock.ticks_msec())));
    fake().clear_sent();
    net->_send(Dict{{"type", s.type}});
    EXPECT_EQ(fake().writes().size(), s.written ? 1u : 0u);
  }
  EXPECT_EQ(notices, (std::vector<std::string>{"Muitas ações seguidas: aguarde um instante."}));
  // Refusals within 1500 ms of the notice stay quiet; a later one shows it again.
  for (int i = 0; i < 10; ++i) net->_send(Dict{{"type", "use_item"}});
  EXPECT_EQ(notices.size(), 1u);
  clock.advance_msec(1400);
  // At 2401 the window is empty again: ten pass, and the refusal of the eleventh comes 1401 ms
  // after the notice at 1000.
  for (int i = 0; i < 11; ++i) net->_send(Dict{{"type", "use_item"}});
  EXPECT_EQ(notices.size(), 1u);
  clock.advance_msec(101);
  // At 2502 the ten from 2401 still fill the window, so all eleven are refused; the first is 1502
  // ms after the notice and shows it, the others stay quiet.
  for (int i = 0; i < 11; ++i) net->_send(Dict{{"type", "use_item"}});
  EXPECT_EQ(notices.size(), 2u);
}

TEST_F(SendTest, HeavyPrefixes) {
  // Close names fall on different sides: use_item is heavy and use_skill is not, though
  // learn_skill and rank_up_skill are.
  for (const char* t : {"learn_skill", "rank_up_skill", "skill_respec", "shop_buy", "bank_open", "auction_bid",
                        "mail_delete", "stash_open", "craft_start", "trade_add_item", "equip_item", "unequip_item",
                        "use_item", "hotbar_save", "upgrade_item", "item_discard", "quest_track"})
    EXPECT_TRUE(NetRateLimit::is_heavy(t)) << t;
  for (const char* t : {"notif_action", "chat", "attack", "use_skill", "player_move", "pet_use_skill", "gather_start"})
    EXPECT_FALSE(NetRateLimit::is_heavy(t)) << t;
}

TEST_F(SendTest, RefusedMessageIsNotQueuedAndFlushBypassesTheLimit) {
  net->connect_to_server();
  // Ten are queued and the eleventh is refused outright, so the gold brings the count to 11 and
  // not 12.
  for (int i = 0; i < 11; ++i) net->send_trade_add_item("i" + std::to_string(i));
  net->send_trade_set_gold(50);  // another type: passes
  EXPECT_EQ(net->queued_count(), 11u);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  EXPECT_EQ(fake().writes().size(), 11u);  // the queue is not counted again
  fake().clear_sent();
  net->send_trade_add_item("more");  // counted when queued: the window is still full
  EXPECT_TRUE(fake().writes().empty());
}

class LagTest : public NetFixture {
 protected:
  void SetUp() override {
    NetConfig c;
    c.lag_ms = 200;
    make(c);
  }
};

TEST_F(LagTest, HalfTheLagBothWaysButTheFlushIsImmediate) {
  net->connect_to_server();
  net->send_chat("queued");
  clock.advance_msec(100);
  // Half of the 200 ms has passed, so the send reaches the queue only now; the queue sits behind
  // the lag, not before it.
  net->tick(0.1);  // the lag timer fires: queued now
  EXPECT_EQ(net->queued_count(), 1u);
  fake().set_status(TransportStatus::Connected);
  net->tick(0.0);
  EXPECT_EQ(sent_types(), (std::vector<std::string>{"chat"}));  // flushed without lag

  int chats = 0;
  net->chat_received.connect([&](const std::string&, const std::string&, const std::string&) { ++chats; });
  net->send_chat("later");
  feed_line(R"({"type":"chat","text":"x"})");
  EXPECT_EQ(chats, 0);
  // Both lines started at the same moment: at 99 ms the outgoing and the incoming one are still
  // held, at 100 ms both go through. The first write was the flush, the second is this chat.
  clock.advance_msec(99);
  net->tick(0.0);
  EXPECT_EQ(chats, 0);
  EXPECT_EQ(fake().writes().size(), 1u);
  clock.advance_msec(1);
  net->tick(0.0);
  EXPECT_EQ(chats, 1);
  EXPECT_EQ(fake().writes().size(), 2u);
}

}  // namespace
}  // namespace client::test
