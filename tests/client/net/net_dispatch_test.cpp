// The dispatcher as one table: a server line, then every signal it raised
// with its arguments, in order. Rows run in order on one client, so state
// that carries over (staff tags, item-definition parts, the outdoor-NPC
// cache, the predicted cast) is part of the table; the rows are kept by the
// message families they cover (net_dispatch_rows_*.cpp).
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/dict.h"
#include "client/net/net_dispatch_fixture.h"

namespace client::test {
namespace {

TEST_F(DispatchTest, EveryServerMessageRaisesItsSignals) {
  Recorder rec;
  watch_all(rec, *net);
  net->neighbours.notify = [&rec](const std::string& t, engine::Color c, bool) {
    EXPECT_EQ(c, engine::Color(0.373f, 0.706f, 0.294f));
    rec.events.push_back(Dict::array({"notify", Dict::array({t})}));
  };
  net->neighbours.updater_message = [&rec](const std::string& type, const Dict& m) {
    rec.events.push_back(Dict::array({"updater", Dict::array({type, m})}));
  };
  net->send_login("me", "pw");  // the own user name for "stats_update"

  // Family by family, in this order on one client.
  std::vector<Row> rows;
  for (const auto& part : {character_rows(), combat_rows(), economy_rows(), social_rows(), world_rows(logs)})
    rows.insert(rows.end(), part.begin(), part.end());

  std::set<std::string> covered;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.line);
    rec.events = Dict::array();
    if (row.before) row.before(*net);
    net->_handle_message_now(row.line);
    const Dict expected = engine::parse_json(row.expected).value();
    EXPECT_EQ(rec.events, expected) << engine::to_compact(rec.events);
    if (row.after) row.after(*net);
    covered.insert(engine::get_str(engine::parse_json(row.line).value(), "type"));
  }
  for (const auto& type : NetworkClient::server_message_types()) EXPECT_TRUE(covered.count(type)) << "no row for " << type;
}

// A rifts record as id → (x, y), whatever the order and number forms.
std::map<std::string, std::pair<double, double>> rift_places(const Dict& rifts) {
  std::map<std::string, std::pair<double, double>> out;
  for (auto it = rifts.begin(); it != rifts.end(); ++it)
    out[it.key()] = {it.value()[0].get<double>(), it.value()[1].get<double>()};
  return out;
}

// The open rifts as the client's metadata "rifts" after each rift message,
// in order on one client.
TEST_F(DispatchTest, RiftMessagesKeepTheOpenRiftsAsMetadata) {
  struct Case {
    const char* line;
    const char* rifts;
  };
  const Case cases[] = {
      {R"({"type":"rift_opened","id":"ev:1","x":1000,"y":-500.5,"radius":80})", R"({"ev:1":[1000,-500.5]})"},
      {R"({"type":"rift_opened","id":7,"x":20,"y":30})", R"({"7":[20,30],"ev:1":[1000,-500.5]})"},
      {R"({"type":"rift_opened","id":"ev:1","x":1100,"y":-500})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_opened","id":"bad","x":"far","y":1})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_opened","x":5,"y":5})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_state","id":"7","wave":2})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_error","id":"7","reason":"full"})", R"({"7":[20,30],"ev:1":[1100,-500]})"},
      {R"({"type":"rift_result","id":"7","outcome":"cleared"})", R"({"ev:1":[1100,-500]})"},
      {R"({"type":"rift_state","id":"in","x":3,"y":4})", R"({"ev:1":[1100,-500],"in":[3,4]})"},
      {R"({"type":"rift_closed","id":"ev:1"})", R"({"in":[3,4]})"},
      {R"({"type":"rift_closed","id":"never"})", R"({"in":[3,4]})"},
  };
  int relayed = 0;
  net->rift_message.connect([&](const std::string&, const Dict&) {
    ++relayed;
    EXPECT_EQ(net->get_meta(NetworkClient::RIFTS_META), net->open_rifts) << "published before the relay";
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    net->_handle_message_now(c.line);
    EXPECT_EQ(rift_places(net->get_meta(NetworkClient::RIFTS_META)),
              rift_places(engine::parse_json(c.rifts).value()));
  }
  EXPECT_EQ(relayed, int(std::size(cases)));
}

TEST_F(DispatchTest, StaffTagsClampAndAbsentTagsClear) {
  net->_handle_message_now(R"({"type":"player_staff_update","username":"a","staffTag":-4})");
  EXPECT_EQ(net->staff_tag_of("a"), 0);
  net->_handle_message_now(R"({"type":"player_staff_update","username":"a","staffTag":2.9})");
  EXPECT_EQ(net->staff_tag_of("a"), 2);
  net->_handle_message_now(R"({"type":"player_staff_update","username":"","staffTag":3})");
  EXPECT_EQ(net->staff_tags.count(""), 0u);
  EXPECT_EQ(net->staff_tag_of("nobody"), 0);
}

// A server can name a new link and a new player in every chat line: what
// the client keeps of them stays bounded, and the newest links still open.
TEST_F(DispatchTest, AChatFloodKeepsTheNewestLinksAndOnlyStaffTags) {
  constexpr int LINES = 3000;
  for (int i = 0; i < LINES; ++i) {
    const std::string n = std::to_string(i);
    net->_handle_message_now(R"({"type":"chat","username":"u)" + n + R"(","staffTag":)" + (i % 1000 == 0 ? "1" : "0") +
                             R"(,"text":"oi","links":[{"id":"L)" + n + R"(","name":"Espada"}]})");
  }
  EXPECT_EQ(net->item_links.size(), NetworkClient::MAX_ITEM_LINKS);
  EXPECT_TRUE(net->item_links.count("L" + std::to_string(LINES - 1)));
  EXPECT_TRUE(net->item_links.count("L" + std::to_string(LINES - NetworkClient::MAX_ITEM_LINKS)));
  EXPECT_FALSE(net->item_links.count("L0"));
  // Naming a held link again neither grows the list nor evicts a neighbour.
  net->_handle_message_now(R"({"type":"chat","username":"u","text":"oi","links":[{"id":"L2999","name":"Espada+1"}]})");
  EXPECT_EQ(net->item_links.size(), NetworkClient::MAX_ITEM_LINKS);
  EXPECT_EQ(net->item_links["L2999"]["name"], "Espada+1");
  EXPECT_EQ(net->staff_tags.size(), 3u) << "u0, u1000 and u2000";
  net->_handle_message_now(R"({"type":"player_staff_update","username":"u1000","staffTag":0})");
  EXPECT_EQ(net->staff_tags.size(), 2u) << "a tag taken away is forgotten";
}


// A listener that handles a line of its own kind inside the emission: the
// kept record is lent, the inner line gets its own, and the listeners after
// it still hear the outer line's.
TEST_F(DispatchTest, ALineOfTheSameKindInsideAnotherLeavesItsRecordWhole) {
  std::vector<int> hps;
  bool nested = false;
  net->stats_update_received.connect([this, &nested](const Dict&) {
    if (!std::exchange(nested, true)) net->_handle_message_now(R"({"type":"stats_update","hp":2,"extra":"texto"})");
  });
  net->stats_update_received.connect([&hps](const Dict& d) { hps.push_back(engine::get_int(d, "hp")); });
  net->_handle_message_now(R"({"type":"stats_update","hp":1})");
  EXPECT_EQ(hps, (std::vector<int>{2, 1}));

  std::vector<std::string> races;
  nested = false;
  net->player_spawned.connect([this, &nested](const PlayerSpawn&) {
    if (!std::exchange(nested, true))
      net->_handle_message_now(R"({"type":"player_spawn","username":"inner","race":"anão das montanhas"})");
  });
  net->player_spawned.connect([&races](const PlayerSpawn& p) { races.push_back(engine::get_str(p.look, "race")); });
  net->_handle_message_now(R"({"type":"player_spawn","username":"outer","race":"humano"})");
  EXPECT_EQ(races, (std::vector<std::string>{"anão das montanhas", "humano"}));
}

// A listener may handle the next line before the one it hears is done
// with: the outer line still reads its own fields.
TEST_F(DispatchTest, ALineHandledInsideAnotherLeavesTheOuterOneWhole) {
  std::vector<std::string> names;
  bool nested = false;
  net->chat_received.connect([this, &nested](const std::string&, const std::string&, const std::string&) {
    if (std::exchange(nested, true)) return;
    net->_handle_message_now(R"({"type":"chat","username":"inner","charName":"Interno de nome comprido","text":"x"})");
  });
  net->chat_message.connect(
      [&names](const std::string& user, const std::string& name, const std::string&, const std::string&) {
        names.push_back(user + ":" + name);
      });
  net->_handle_message_now(R"({"type":"chat","username":"outer","charName":"Anaís","text":"oi"})");
  EXPECT_EQ(names, (std::vector<std::string>{"inner:Interno de nome comprido", "outer:Anaís"}));

  // Texts longer than a string holds in place: the outer one is lent while
  // the inner line is read.
  std::vector<std::string> texts;
  bool inner_read = false;
  net->chat_received.connect([this, &inner_read](const std::string&, const std::string&, const std::string&) {
    if (std::exchange(inner_read, true)) return;
    net->_handle_message_now(R"({"type":"chat","username":"inner","text":"a linha de dentro, também comprida"})");
  });
  net->chat_message.connect([&texts](const std::string&, const std::string&, const std::string& text,
                                     const std::string&) { texts.push_back(text); });
  net->_handle_message_now(R"({"type":"chat","username":"outer","text":"a linha de fora, comprida o bastante"})");
  EXPECT_EQ(texts, (std::vector<std::string>{"a linha de dentro, também comprida", "a linha de fora, comprida o bastante"}));
}
}  // namespace
}  // namespace client::test
