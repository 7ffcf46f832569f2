// What the in-place road reads straight from a line's words (its type, the
// coordinates its check looks at, a player's guild and party texts, the
// staff tags) against the same line's record: the same route, the same
// signals with the same payloads, the same tags kept.
#include <string>

#include "client/net/net_dispatch_fixture.h"
#include "client/net/net_fields.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

using Route = NetworkClient::LineRoute;

struct Case {
  std::string line;
  Route route;  // on the in-place client
};

// Both clients hear every signal; each line goes in place on one and as
// its record on the other, and what they raise and keep must agree.
class InPlaceWordsTest : public DispatchTest {
 protected:
  NetworkClient record_side{NetConfig{}};
  Recorder in_place_events, record_events;

  void SetUp() override {
    DispatchTest::SetUp();
    watch_all(in_place_events, *net);
    watch_all(record_events, record_side);
  }

  void run(const Case& c) {
    in_place_events.events = Dict::array();
    record_events.events = Dict::array();
    const Route route = net->dispatch_line(c.line);
    EXPECT_EQ(route, c.route);
    if (route == Route::Unread) net->_handle_message_now(c.line);
    if (const auto record = engine::parse_json(c.line); record && record->is_object())
      record_side.dispatch(engine::get_str(*record, "type"), *record);
    // As text: a whole number and a real one stay apart.
    EXPECT_EQ(in_place_events.events.dump(), record_events.events.dump());
    EXPECT_EQ(net->staff_tags, record_side.staff_tags);
  }
};

// A coordinate at the world's reach in every form a number takes on the
// tape (signed, unsigned, real) and as text; past it the line is refused by
// its record's check.
TEST_F(InPlaceWordsTest, CoordinatesAtTheReachInEveryNumberForm) {
  const std::string limit = "131072";  // netf::POSITION_LIMIT
  const Case cases[] = {
      {R"({"type":"player_move","username":"a","x":)" + limit + R"(,"y":-)" + limit + "}", Route::InPlace},
      {R"({"type":"player_move","username":"a","x":131073,"y":0})", Route::Record},
      {R"({"type":"player_move","username":"a","x":1,"y":-131073})", Route::Record},
      {R"({"type":"player_move","username":"a","x":131072.0,"y":-131072.0})", Route::InPlace},
      {R"({"type":"player_move","username":"a","x":131072.001})", Route::Record},
      {R"({"type":"player_move","username":"a","y":-131072.5})", Route::Record},
      {R"({"type":"player_move","username":"a","x":18446744073709551615})", Route::Record},
      {R"({"type":"player_move","username":"a","x":9223372036854775807})", Route::Record},
      {R"({"type":"player_move","username":"a","x":-9223372036854775808})", Route::Record},
      {R"({"type":"player_move","username":"a","x":1e400})", Route::Unread},
      {R"({"type":"player_move","username":"a","x":")" + limit + R"("})", Route::InPlace},
      {R"({"type":"player_move","username":"a","x":"131072.5"})", Route::Record},
      {R"({"type":"player_move","username":"a","x":"longe","y":"-"})", Route::InPlace},
      {R"({"type":"player_move","username":"a","x":true,"y":null})", Route::InPlace},
      // Other one-letter keys are no coordinates, whatever they hold.
      {R"({"type":"player_move","username":"a","z":1e300,"w":-1e300})", Route::InPlace},
      // The last of a coordinate given twice is the one read, but the first is checked too.
      {R"({"type":"player_move","username":"a","x":1e9,"x":1})", Route::Record},
      {R"({"type":"player_move","username":"a","x":1,"x":2})", Route::InPlace},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    run(c);
  }
}

// The type read from the line's words: escaped, given twice (the last
// counts), or no text at all.
TEST_F(InPlaceWordsTest, TheTypeAsTheRecordReadsIt) {
  const Case cases[] = {
      {R"({"type":"pl\u0061yer_move","username":"a","x":1})", Route::InPlace},
      {R"({"type":"chat","username":"a","type":"player_move","x":1})", Route::InPlace},
      {R"({"type":"player_move","username":"a","type":"mob_cast_start"})", Route::Record},
      {R"({"type":"player_move","type":null,"username":"a"})", Route::Unread},
      {R"({"type":["player_move"],"username":"a"})", Route::Unread},
      {R"({"type":"","username":"a"})", Route::Record},
      {R"({"type":"tipo_que_nao_existe","x":1})", Route::Record},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    run(c);
  }
}

// A spawned player's guild and party texts in every kind of value: texts as
// they are (escapes read), numbers and flags as their JSON, records and
// lists as empty texts; null and missing keys are left out.
TEST_F(InPlaceWordsTest, GuildAndPartyTextsOfEveryKindOfValue) {
  const std::string head = R"({"type":"player_spawn","username":"p9","charName":"Zé","x":1,"y":2,)";
  const char* fields[] = {
      R"("guildName":"Lobos","guildEmblem":"e1","guildRank":"chefe","partyName":"P","partyRole":"leader")",
      R"("guildName":"Lob\u00f5es \"do\" norte\n")",
      R"("guildName":"","partyName":"")",
      R"("guildName":"Lobos","guildEmblem":3,"guildRank":-2,"partyRole":2.5)",
      R"("guildName":"Lobos","guildEmblem":18446744073709551615,"guildRank":1e300)",
      R"("partyName":"P","partyRole":true,"guildRank":false)",
      R"("guildName":{"a":1},"partyName":"P","guildRank":[1,2],"guildEmblem":{})",
      R"("guildName":null,"partyName":"P","partyRole":null)",
      R"("guildName":null,"partyName":null)",
      R"("guildEmblem":3,"guildRank":"chefe")",
      R"("partyRole":"leader","partyName":"P","guildName":"Lobos")",
      R"("guildName":"Lobos","guildName":"Ursos","partyName":"P")",
      R"("guildName":"Lobos","guildName":null)",
      R"("guildName":"Lobos","extra":{"guildName":"outra"},"guildNames":"x")",
  };
  for (const char* f : fields) {
    const Case c{head + f + "}", Route::InPlace};
    SCOPED_TRACE(c.line);
    run(c);
    // Twice: the record refilled from the first is the same again.
    run(c);
  }
}

// Staff tags from the lines that carry them, with no staff known and with
// some: a tag set, kept, changed and cleared as the record path does, the
// own hero's under the name it logged in with.
TEST_F(InPlaceWordsTest, StaffTagsAsTheRecordSetsThem) {
  net->send_login("eu", "senha");
  record_side.send_login("eu", "senha");
  struct Step {
    std::string line;
    int own, ana, bob;  // the tags kept after it
  };
  const Step steps[] = {
      {R"({"type":"stats_update","hp":1,"staffTag":0})", 0, 0, 0},
      {R"({"type":"chat","username":"ana","text":"oi","staffTag":0})", 0, 0, 0},
      {R"({"type":"stats_update","hp":1,"staffTag":1})", 1, 0, 0},
      {R"({"type":"stats_update","hp":1,"staffTag":-3})", 0, 0, 0},
      {R"({"type":"stats_update","hp":1,"staffTag":2.9})", 2, 0, 0},
      {R"({"type":"stats_update","hp":1,"staffTag":"3"})", 0, 0, 0},
      {R"({"type":"chat","username":"ana","text":"oi","staffTag":1})", 0, 1, 0},
      {R"({"type":"player_spawn","username":"bob","staffTag":7})", 0, 1, 3},
      {R"({"type":"stats_update","hp":1,"staffTag":0})", 0, 1, 3},
      {R"({"type":"chat","username":"ana","text":"oi","staffTag":null})", 0, 0, 3},
      {R"({"type":"player_spawn","username":"bob","staffTag":0})", 0, 0, 0},
      {R"({"type":"stats_update","hp":1,"staffTag":0,"staffTag":1})", 1, 0, 0},
      {R"({"type":"stats_update","hp":1,"staffTag":1,"staffTag":0})", 0, 0, 0},
      {R"({"type":"chat","username":"","text":"oi","staffTag":2})", 0, 0, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.line);
    run({s.line, Route::InPlace});
    EXPECT_EQ(net->staff_tag_of("eu"), s.own);
    EXPECT_EQ(net->staff_tag_of("ana"), s.ana);
    EXPECT_EQ(net->staff_tag_of("bob"), s.bob);
  }
}

// With no name to log in under, the own hero's tag sets nothing on either road.
TEST_F(InPlaceWordsTest, TheOwnTagWithoutAName) {
  for (const char* line : {R"({"type":"stats_update","staffTag":2})", R"({"type":"stats_update","staffTag":0})"}) {
    SCOPED_TRACE(line);
    run({line, Route::InPlace});
    EXPECT_TRUE(net->staff_tags.empty());
  }
}

}  // namespace
}  // namespace client::test
