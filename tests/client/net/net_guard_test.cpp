// What a hostile server can put in a message: positions no world holds,
// megabyte names and texts, and a flood of types nobody reads. Each is
// refused, cut or logged once where the message arrives.
#include <string>

#include "client/net/net_fields.h"
#include "client/net/net_fixture.h"
#include "engine/core/utf8.h"

namespace client::test {
namespace {

class NetGuardTest : public ::testing::Test {
 protected:
  engine::LogCapture logs;
  NetworkClient net{NetConfig{}};
  void feed(const std::string& line) { net._handle_message_now(line); }
};

// A position beyond the world's reach never reaches a listener, whichever
// message and depth carries it; one warning per type, however many come.
TEST_F(NetGuardTest, PositionsOutOfTheWorldAreRefusedWithOneWarningPerType) {
  int corrections = 0, respawns = 0, interiors = 0, monsters = 0, moves = 0, spawns = 0, monster_moves = 0;
  net.pos_corrected.connect([&](double, double) { ++corrections; });
  net.player_respawned_received.connect([&](const Dict&) { ++respawns; });
  net.interior_state_received.connect([&](const Dict&) { ++interiors; });
  net.monster_spawned.connect([&](const Dict&) { ++monsters; });
  net.player_moved.connect([&](const std::string&, double, double, const std::string&, const std::string&) { ++moves; });
  net.player_spawned.connect([&](const PlayerSpawn&) { ++spawns; });
  net.monster_moved.connect([&](const std::string&, double, double, const std::string&) { ++monster_moves; });
  struct Case {
    const char* why;
    std::string line;
    int* count;
    int expected;
  } cases[] = {
      {"beyond int64", R"({"type":"pos_correct","x":-9223372036854775809,"y":33040})", &corrections, 0},
      {"int64-sized", R"({"type":"pos_correct","x":33040,"y":9.2e18})", &corrections, 0},
      {"INT_MIN-sized", R"({"type":"pos_correct","x":-2147483648,"y":33040})", &corrections, 0},
      {"in the world", R"({"type":"pos_correct","x":32912,"y":32912})", &corrections, 1},
      {"inside a house", R"({"type":"pos_correct","x":-16000,"y":-16200})", &corrections, 1},
      {"respawn far below", R"({"type":"player_respawn","x":100,"y":-1e308})", &respawns, 0},
      {"interior far left", R"({"type":"interior_state","id":"casa","x":-9.2e18,"y":10})", &interiors, 0},
      {"nested in a record", R"({"type":"monster_spawn","monster":{"id":"m1","x":1e30,"y":5}})", &monsters, 0},
      {"as numeric text", R"({"type":"monster_spawn","monster":{"id":"m1","x":"1e30","y":5}})", &monsters, 0},
      {"a fair monster", R"({"type":"monster_spawn","monster":{"id":"m1","x":33000,"y":33000}})", &monsters, 1},
      {"a move", R"({"type":"player_move","username":"a","x":1e30,"y":1})", &moves, 0},
      {"a spawn", R"({"type":"player_spawn","username":"a","x":1,"y":-1e30})", &spawns, 0},
      {"a monster move", R"({"type":"monster_move","monsterId":"m","x":131073,"y":1})", &monster_moves, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const int before = *c.count;
    for (int i = 0; i < 3; ++i) feed(c.line);
    EXPECT_EQ(*c.count - before, 3 * c.expected);
  }
  EXPECT_FALSE(net.entry_position && std::abs(net.entry_position->second) > 1e6);
  for (const char* type : {"pos_correct", "player_respawn", "interior_state", "monster_spawn", "player_move"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(logs.count(std::string("[NetworkClient] ") + type + " recusada"), 1u);
  }
}

// A megabyte name in the hero list reaches the screens as a name of at
// most 64 characters, a megabyte chat text as a few KiB; the rest of the
// message is kept.
TEST_F(NetGuardTest, HugeServerTextsAreCutWhereTheyArrive) {
  const std::string mib(1 << 20, 'A');
  Dict list;
  net.characters_received.connect([&](const Dict& l) { list = l; });
  std::string chat_user, chat_text;
  net.chat_received.connect([&](const std::string& u, const std::string& t, const std::string&) {
    chat_user = u;
    chat_text = t;
  });
  Dict msg = {{"type", "character_list"},
              {"characters", Dict::array({{{"name", mib}, {"level", 3}}, {{"name", "Tarkana"}, {"level", 9}}})}};
  feed(msg.dump());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["name"].get<std::string>().size(), netf::NAME_MAX_CHARS);
  EXPECT_EQ(list[0]["level"], 3);
  EXPECT_EQ(list[1]["name"], "Tarkana");

  // Code points, not bytes: a cut never splits a character.
  const std::string accents = std::string(2000, 'x') + [] {
    std::string s;
    for (int i = 0; i < 5000; ++i) s += "ç";
    return s;
  }();
  feed(Dict({{"type", "chat"}, {"username", mib}, {"text", accents}}).dump());
  EXPECT_EQ(engine::utf8_length(chat_user), netf::NAME_MAX_CHARS);
  EXPECT_EQ(engine::utf8_length(chat_text), netf::TEXT_MAX_CHARS);
  EXPECT_TRUE(engine::is_valid_utf8(chat_text));
  EXPECT_EQ(logs.count("texto longo demais"), 2u);

  // A fair message is passed on as it came.
  feed(R"({"type":"chat","username":"Tavo","text":"oi"})");
  EXPECT_EQ(chat_text, "oi");
  EXPECT_EQ(logs.count("texto longo demais"), 2u);
}

// Unknown types are logged once each; a flood of distinct ones stops being
// logged after a bound instead of writing a line per message.
TEST_F(NetGuardTest, UnknownTypesAreLoggedOncePerType) {
  for (int i = 0; i < 1000; ++i) feed(R"({"type":"x)" + std::to_string(i % 10) + R"("})");
  EXPECT_EQ(logs.count("Tipo desconhecido"), 10u);
  logs.clear();
  for (int i = 0; i < 100'000; ++i) feed(R"({"type":"y)" + std::to_string(i) + R"("})");
  EXPECT_LE(logs.entries().size(), 300u);
  EXPECT_GE(logs.count("Tipo desconhecido"), 100u);
}

}  // namespace
}  // namespace client::test
