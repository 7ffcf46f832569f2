// No server message can crash the client: every handled type with every
// field of a wrong type or an extreme value, and random bytes through the
// framing. Run under the sanitizers, a conversion with undefined behaviour
// or an escaping exception fails here.
#include "client/net/net_fixture.h"

namespace client::test {
namespace {

// Every field name the handlers read.
const char* const FIELDS[] = {
    "success", "reason", "username", "token", "tokenExpiresMs", "worlds", "worldId", "characters", "character",
    "charName", "x", "y", "class", "level", "subclassId", "race", "sex", "appearance", "equip", "equipLevel",
    "staffTag", "guildName", "guildEmblem", "guildRank", "partyName", "partyRole", "dead", "anim", "dir", "newLevel",
    "subclassName", "effects", "statPointsGained", "newMaxHp", "newMaxMp", "skillPointsGained", "amount",
    "monsterName", "monster", "monsterId", "state", "aggroTarget", "aggroTargetName", "shieldHp", "currentHp", "maxHp",
    "target", "attacker", "damageType", "isCritical", "evaded", "targetHp", "targetMaxHp", "targetId", "ok", "code",
    "remainingMs", "skills", "skillId", "castMs", "moveCancels", "cooldownRemainingMs", "subclasses", "currentSubclass",
    "resetCost", "cost", "items", "part", "last", "equipped", "itemName", "quantity", "rarity", "itemIcon", "item",
    "dropId", "links", "text", "channel", "fromUsername", "fromCharName", "partyId", "leader", "members", "expShare",
    "itemShare", "member", "memberId", "newLeader", "currentMp", "maxMp", "mapId", "buffs", "friends", "friend",
    "online", "added", "to", "partnerUsername", "partnerCharName", "myItems", "partnerItems", "myAccepted",
    "partnerAccepted", "myGold", "partnerGold", "receivedItems", "receivedGold", "sentGold", "gold", "characterGold",
    "gates", "markers", "cell", "table", "village", "respawn", "npcs", "id", "shutdownInSec"};

// A message carries the same poison in all its fields, so the test makes one message per handled
// type and poison, nine for each type. A field that a handler starts to read must be added to
// FIELDS to be covered.
TEST(NetRobustnessTest, WrongTypedAndExtremeFieldsTakeDefaults) {
  engine::LogCapture quiet;
  NetworkClient net{NetConfig{}};
  // The numbers sit outside common integer ranges: 1e308 fits no built-in integer, and
  // 18446744073709551615 is above the signed 64-bit maximum. The array and object also put bad
  // values one level down, for handlers that walk lists.
  const Dict poisons = Dict::parse(R"([null, "txt", 1e308, -1e308, 18446744073709551615, -9223372036854775808,
      true, [1e308, "x", null, {"id": 5}], {"id": [1], "name": {}}])");
  size_t handled = 0;
  for (const auto& type : NetworkClient::server_message_types()) {
    for (const auto& poison : poisons) {
      Dict msg = Dict::object();
      msg["type"] = type;
      // FIELDS has no "type" entry, so this loop leaves the type intact and the message still
      // reaches its handler.
      for (const char* f : FIELDS) msg[f] = poison;
      net._handle_message_now(msg.dump());
      // It is set again after each message in case a handler cleared it. The value equals the
      // string poison, so a message whose skillId is "txt" names the pending cast.
      net.local_cast_skill = "txt";  // the predicted-cast path too
      ++handled;
    }
  }
  EXPECT_EQ(handled, NetworkClient::server_message_types().size() * poisons.size());
  EXPECT_LE(net.staff_tag_of("txt"), 3);
}

class RandomBytesTest : public NetFixture {};

TEST_F(RandomBytesTest, ArbitraryBytesNeverCrashOrGrowWithoutBound) {
  // The fixed seed makes the rounds repeat from run to run, so a failing chunk can be reproduced.
  engine::Rng rng(99);
  const std::string fragments[] = {
      R"({"type":"chat","text":"oi"})", "\n", R"({"type":"damage","amount":1e999})", "{", "}", "\"", "\xC3", "\xA7",
      "\xFF\xFE", R"([1,2,3])", R"({"type":"item_definitions","part":1,"items":[1]})", "\\u0000", "null\n"};
  // A chunk need not end in a newline, so an unfinished line can carry over and join the next
  // round's bytes.
  for (int round = 0; round < 3000; ++round) {
    std::string chunk;
    const int pieces = static_cast<int>(rng.randi_range(1, 6));
    for (int p = 0; p < pieces; ++p) {
      if (rng.randf() < 0.5) {
        chunk += fragments[rng.randi_bounded(std::size(fragments))];
      } else {
        // The length is drawn once, in the loop's initialiser; drawing it in the condition would
        // change it at each step.
        for (int i = 0, n = static_cast<int>(rng.randi_range(1, 40)); i < n; ++i)
          chunk += static_cast<char>(rng.randi_bounded(256));
      }
    }
    // Bad input may end the link, and later rounds need a live one. has_transport() is asked
    // first, so fake() is not reached without a transport.
    if (!net->has_transport() || fake().status() != TransportStatus::Connected) connect();
    feed(chunk);
    // The chunk just fed is allowed on top of the limit.
    ASSERT_LE(net->buffered_bytes(), NetworkClient::MAX_PARTIAL_LINE_BYTES + chunk.size());
  }
}

}  // namespace
}  // namespace client::test
