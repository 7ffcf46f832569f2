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

// Each kind of line has its own budget: a flood of junk types leaves the
// later refusals, cuts, capped lists and non-JSON lines still logged, and a
// flood of lines that are not JSON is logged a bounded number of times.
TEST_F(NetGuardTest, EachKindOfWarningHasABudgetOfItsOwn) {
  for (int i = 0; i < 1000; ++i) feed(R"({"type":"junk)" + std::to_string(i) + R"("})");
  EXPECT_EQ(logs.count("Tipo desconhecido"), NetworkClient::MAX_WARNED);
  EXPECT_EQ(logs.count("Mensagens de tipo desconhecido demais"), 1u);
  struct Case {
    const char* why;
    std::string line;
    const char* logged;
  } cases[] = {
      {"a refusal", R"({"type":"pos_correct","x":1e30,"y":1})", "pos_correct recusada"},
      {"a cut", Dict({{"type", "chat"}, {"text", std::string(5000, 'a')}}).dump(), "texto longo demais"},
      {"a line that is not JSON", "{nada", "JSON inválido"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    logs.clear();
    feed(c.line);
    EXPECT_EQ(logs.count(c.logged), 1u);
  }
  logs.clear();
  std::string many_skills = R"({"type":"skill_list","skills":[)";
  for (size_t i = 0; i <= netf::LIST_MAX_ITEMS; ++i) many_skills += i ? ",1" : "1";
  feed(many_skills + "]}");
  EXPECT_EQ(logs.count("skill_list: lista \"skills\""), 1u);

  logs.clear();
  for (int i = 0; i < 10'000; ++i) feed("{ruim " + std::to_string(i));
  EXPECT_EQ(logs.count("JSON inválido"), NetworkClient::MAX_WARNED - 1) << "one was logged above";
  EXPECT_EQ(logs.count("Mensagens que não são JSON demais"), 1u);
  EXPECT_EQ(logs.entries().size(), NetworkClient::MAX_WARNED);
}

// Every array is kept to its cap where the message arrives, whichever form
// reads it (in place or as a record) and at any depth; one warning a type.
TEST_F(NetGuardTest, ArraysAreKeptToTheirCapByKey) {
  auto numbers = [](size_t n) {
    Dict a = Dict::array();
    for (size_t i = 0; i < n; ++i) a.push_back(Dict{{"id", std::to_string(i)}});
    return a;
  };
  Dict bag, gear, skills, members, buffs, effects, letters;
  net.inventory_received.connect([&](const Dict& d) { bag = d; });
  net.equip_received.connect([&](const Dict& d) { gear = d; });
  net.skill_list_received.connect([&](const Dict& d) { skills = d; });
  net.party_update_received.connect(
      [&](const std::string&, const std::string&, const Dict& m, bool, bool) { members = m; });
  net.party_member_buffs_received.connect([&](const std::string&, const Dict& b) { buffs = b; });
  net.monster_extra_received.connect([&](const std::string&, const Dict& e, const std::string&, bool) { effects = e; });
  net.mail_message.connect([&](const std::string&, const Dict& m) { letters = engine::array_ref(m, "mails"); });
  const size_t big = 20'000;
  struct Case {
    const char* why;
    Dict msg;
    const Dict* seen;
    size_t kept;
  } cases[] = {
      {"the bag", {{"type", "inventory_update"}, {"items", numbers(big)}}, &bag, netf::BAG_MAX_ITEMS},
      {"the equipment", {{"type", "equip_update"}, {"equipped", numbers(big)}}, &gear, netf::BAG_MAX_ITEMS},
      {"a party", {{"type", "party_update"}, {"members", numbers(big)}}, &members, netf::PARTY_MAX_MEMBERS},
      {"the skills", {{"type", "skill_list"}, {"skills", numbers(big)}}, &skills, netf::LIST_MAX_ITEMS},
      {"read in place", {{"type", "party_member_buffs"}, {"member", "b"}, {"buffs", numbers(big)}}, &buffs,
       netf::LIST_MAX_ITEMS},
      {"read in place, deeper", {{"type", "monster_state"}, {"monsterId", "m"}, {"effects", numbers(big)}}, &effects,
       netf::LIST_MAX_ITEMS},
      {"a family's", {{"type", "mail_list"}, {"mails", numbers(big)}}, &letters, netf::LIST_MAX_ITEMS},
      {"within its cap", {{"type", "inventory_update"}, {"items", numbers(36)}}, &bag, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string line = c.msg.dump();
    for (int i = 0; i < 2; ++i) feed(line);
    ASSERT_TRUE(c.seen->is_array());
    EXPECT_EQ(c.seen->size(), c.kept);
    if (c.kept) EXPECT_EQ(engine::get_str((*c.seen)[0], "id"), "0") << "the first are kept";
  }
  // One line per type, not per message.
  EXPECT_EQ(logs.count("lista \"items\" com 20000 itens, mantidos 500"), 1u);
  EXPECT_EQ(logs.count("lista \"members\" com 20000 itens, mantidos 50"), 1u);
  EXPECT_EQ(logs.count("mantidos 5000"), 4u);

  // An array nested inside the records of another is kept by its own key.
  Dict nested = {{"type", "mail_list"}, {"mails", Dict::array({{{"id", 1}, {"items", numbers(big)}}})}};
  feed(nested.dump());
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(engine::array_ref(letters[0], "items").size(), netf::LIST_MAX_ITEMS);
}

// Parts of the item catalogue that never say "last" gather no further than
// the cap; a new catalogue (part 0) starts again.
TEST_F(NetGuardTest, ItemDefinitionPartsWithoutAnEndStopGrowing) {
  Dict part = {{"type", "item_definitions"}, {"part", 1}, {"last", false}, {"items", Dict::array()}};
  for (size_t i = 0; i < netf::LIST_MAX_ITEMS; ++i) part["items"].push_back(Dict{{"id", i}});
  const std::string line = part.dump();
  Dict first = part;
  first["part"] = 0;
  feed(first.dump());
  for (int i = 0; i < 10; ++i) feed(line);
  Dict seen;
  net.item_definitions_received.connect([&](const Dict& d) { seen = d; });
  feed(R"({"type":"item_definitions","part":12,"last":true,"items":[{"id":"end"}]})");
  EXPECT_EQ(seen.size(), NetDispatcher::MAX_ITEM_DEFINITIONS);
  EXPECT_EQ(logs.count("item_definitions: mais de"), 1u);
  feed(R"({"type":"item_definitions","part":0,"last":true,"items":[{"id":"novo"}]})");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(engine::get_str(seen[0], "id"), "novo");
}

}  // namespace
}  // namespace client::test
