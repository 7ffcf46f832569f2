// Lines read in place, where they lie in the read buffer, against the same
// lines' records: the same signals with the same arguments, the same state.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/dict.h"
#include "client/net/net_dispatch_fixture.h"
#include "client/net/net_fields.h"

namespace client::test {
namespace {

// A line read in place and the same line's record raise the same signals
// with the same arguments and leave the same state, whatever the fields
// hold; lines that need their record (cut, refused, odd texts, types that
// relay the whole message) are left to it.
TEST_F(DispatchTest, ALineReadInPlaceActsAsItsRecord) {
  struct Case {
    std::string line;
    bool in_place;
  };
  const std::string long_text(netf::TEXT_MAX_CHARS + 1, 'a');
  const Case cases[] = {
      {R"({"type":"player_move","username":"p1","x":10.5,"y":-3,"anim":"walk","dir":"left"})", true},
      {R"({"type":"player_move","username":7,"x":"12","y":null,"anim":null,"dir":5})", true},
      {R"({"type":"player_move","username":"a","x":1,"username":"b","x":2.5})", true},
      {R"({"type":"player_move","username":"a","x":1e9,"y":0})", false},
      {R"({"type":"player_move","username":"a","x":"1e9"})", false},
      {R"({"type":"player_move","username":"a","x":-0,"y":0})", false},
      // Coordinates past the first eight one-letter keys, nested, or inside arrays are checked all the same.
      {R"({"type":"player_move","a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"x":1e9})", false},
      {R"({"type":"player_move","a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"x":12,"y":"7"})", true},
      {R"({"type":"player_move","username":"a","y":[0,[1,-1e9]]})", false},
      {R"({"type":"chat","username":"ana","links":[{"id":1,"x":{"y":"NaN"}}]})", false},
      {R"({"type":"chat","username":"ana","links":[{"id":1,"x":{"y":"131072"}}]})", true},
      // A name at its cap is whole; one letter more is cut.
      {R"({"type":"player_move","username":")" + std::string(netf::NAME_MAX_CHARS, 'n') + R"("})", true},
      {R"({"type":"player_move","username":")" + std::string(netf::NAME_MAX_CHARS + 1, 'n') + R"("})", false},
      {R"({"type":"player_move","anim":")" + std::string(netf::NAME_MAX_CHARS + 1, 'w') + R"("})", true},
      {R"({"type":"monster_move","monsterId":"m1","x":880,"y":412,"state":"chase"})", true},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":3000000000,"maxHp":-1e300,"shieldHp":null,"effects":[{"name":"Veneno","stacks":2}]})", true},
      {R"({"type":"monster_hp","monsterId":"m1","currentHp":12.9,"shieldHp":4,"effects":"no"})", true},
      {R"({"type":"monster_state","monsterId":"m1","state":null,"aggroTarget":null,"aggroTargetName":"Zé"})", true},
      {R"({"type":"damage","target":"m1","attacker":"me","amount":87.9,"damageType":null,"isCritical":"true","evaded":1})", true},
      {R"({"type":"chat","username":"ana","charName":"Anaís","text":"ação já!","channel":"all","staffTag":2,"links":[7,{"id":7,"name":"Espada"},{"id":"8.5","x":{"y":[1]}}]})", true},
      {R"({"type":"chat","username":"ana","staffTag":0,"text":")" + long_text + R"("})", false},
      // The long text is given twice, its record keeps the short one: the line still takes the record path.
      {R"({"type":"chat","username":"ana","text":")" + long_text + R"(","text":"curto"})", false},
      {R"({"type":"player_spawn","username":"p9","charName":"Zé","x":10,"y":20,"class":"warrior","level":12.5,"race":"human","appearance":{"h":3},"equip":{"head":"helm"},"equipLevel":[1],"guildName":"Lobos","guildEmblem":3,"guildRank":[1],"partyRole":true,"dead":true})", true},
      {R"({"type":"player_spawn","username":"p9","appearance":"h3;c1","equip":"no","staffTag":1})", true},
      {R"({"type":"party_member_pos","member":"bob","x":1,"y":2,"mapId":"dungeon#2"})", true},
      {R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"b","ms":10}]})", true},
      {R"({"type":"level_up","newLevel":null,"statPointsGained":1e300})", true},
      {R"({"type":"cast_end","skillId":"fire","ok":true,"cooldownRemainingMs":-5})", true},
      {R"({"type":"stats_update","hp":1,"effects":[]})", true},
      {R"({"type":"mob_cast_start","monsterId":"m-77","x":300,"y":200})", false},
      {R"({"type":"pong"})", false},
      {R"({"type":42,"x":1})", false},
      {R"({"x":1})", false},
      {R"(["player_move"])", false},
  };
  NetworkClient record_side(NetConfig{});
  Recorder in_place_events, record_events;
  watch_all(in_place_events, *net);
  watch_all(record_events, record_side);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 120));
    in_place_events.events = Dict::array();
    record_events.events = Dict::array();
    const auto route = net->dispatch_line(c.line);
    EXPECT_EQ(route == NetworkClient::LineRoute::InPlace, c.in_place);
    if (route == NetworkClient::LineRoute::Unread) net->_handle_message_now(c.line);
    if (const auto record = engine::parse_json(c.line); record && record->is_object())
      record_side.dispatch(engine::get_str(*record, "type"), *record);
    EXPECT_EQ(in_place_events.events, record_events.events) << in_place_events.events.dump();
  }
  EXPECT_EQ(net->item_links, record_side.item_links);
  EXPECT_EQ(net->staff_tags, record_side.staff_tags);
}

// Every kind of line read in place, in shapes a server may send it: each
// reads, through the root's index, what its record reads key by key, and
// raises the same signals with the same payloads.
namespace shapes {
using Fields = std::vector<std::pair<std::string, std::string>>;  // key and value, as JSON text

std::string line_of(const Fields& fields) {
  std::string out = "{";
  for (const auto& [k, v] : fields) out += (out.size() > 1 ? "," : "") + k + ":" + v;
  return out + "}";
}
Fields fields_of(const Dict& record) {
  Fields out;
  for (const auto& [k, v] : record.items()) out.emplace_back(Dict(k).dump(), v.dump());
  return out;
}
// A value of another kind than `v`.
std::string other_kind(const Dict& v) {
  if (v.is_string()) return "123";
  if (v.is_number()) return R"("12")";
  if (v.is_boolean()) return R"("yes")";
  if (v.is_object()) return "[1,2]";
  if (v.is_array()) return R"({"a":1})";
  return "true";
}
// `text` (JSON) with every "a" and "e" written as a \u escape.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == 'a' ? "\\u0061" : c == 'e' ? "\\u0065" : std::string(1, c);
  return out;
}

struct Shape {
  const char* name;
  std::string (*make)(const Dict& base);
};
const Shape SHAPES[] = {
    {"as sent", [](const Dict& b) { return line_of(fields_of(b)); }},
    {"type only", [](const Dict& b) { return line_of({{R"("type")", b["type"].dump()}}); }},
    {"other kinds",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) f.emplace_back(Dict(k).dump(), k == "type" ? v.dump() : other_kind(v));
       return line_of(f);
     }},
    {"nulls",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) f.emplace_back(Dict(k).dump(), k == "type" ? v.dump() : "null");
       return line_of(f);
     }},
    {"each key twice, the last as sent",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         if (k != "type") f.emplace_back(Dict(k).dump(), other_kind(v));
         f.emplace_back(Dict(k).dump(), v.dump());
       }
       return line_of(f);
     }},
    {"each key twice, the last of another kind",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         f.emplace_back(Dict(k).dump(), v.dump());
         if (k != "type") f.emplace_back(Dict(k).dump(), other_kind(v));
       }
       return line_of(f);
     }},
    {"backwards",
     [](const Dict& b) {
       Fields f = fields_of(b);
       std::reverse(f.begin(), f.end());
       return line_of(f);
     }},
    {"unknown keys among them",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         f.emplace_back(Dict(k + "_").dump(), R"("?")");
         f.emplace_back(Dict(k).dump(), v.dump());
       }
       f.emplace_back(R"("extra")", R"({"x":1,"y":[2],"type":"chat"})");
       return line_of(f);
     }},
    // Past the fields the root's index holds.
    {"wider than the index",
     [](const Dict& b) {
       Fields f = fields_of(b);
       for (int i = 0; i < 70; ++i) f.emplace(f.begin() + 1, "\"k" + std::to_string(i) + "\"", std::to_string(i + 1));
       return line_of(f);
     }},
    {"escaped keys and texts",
     [](const Dict& b) {
       Fields f;
       for (const auto& [k, v] : b.items()) {
         if (!v.is_string()) {
           f.emplace_back(escaped(Dict(k).dump()), v.dump());
           continue;
         }
         const Dict text = k == "type" ? v : Dict(v.get<std::string>() + "\n\"\\ é");
         f.emplace_back(escaped(Dict(k).dump()), escaped(text.dump()));
       }
       return line_of(f);
     }},
};
}  // namespace shapes

TEST_F(DispatchTest, EveryKindReadInPlaceReadsAsItsRecordInAnyShape) {
  const char* lines[] = {
      R"({"type":"player_spawn","username":"p9","staffTag":2,"race":"human","sex":"m","appearance":"h3;c1","equip":{"head":"helm"},"equipLevel":{"head":3},"charName":"Zé","x":10,"y":20.5,"class":"warrior","level":12,"subclassId":"pyro","guildName":"Lobos","guildEmblem":3,"guildRank":"chefe","partyName":"P","partyRole":"leader","dead":true})",
      R"({"type":"player_move","username":"p17","x":1024.5,"y":733.25,"anim":"walk","dir":"left"})",
      R"({"type":"player_state","username":"p17","dead":true})",
      R"({"type":"player_level_update","username":"p17","newLevel":13})",
      R"({"type":"pos_correct","x":12.5,"y":-3})",
      R"({"type":"stats_update","hp":420,"maxHp":500,"staffTag":1,"effects":[{"name":"Veneno","stacks":2}]})",
      R"({"type":"level_up","newLevel":13,"statPointsGained":3,"newMaxHp":520,"newMaxMp":210,"skillPointsGained":1})",
      R"({"type":"xp_reward","amount":12345678901,"monsterName":"Lobo"})",
      R"({"type":"monster_move","monsterId":"m-4411","x":880.0,"y":412.0,"state":"chase"})",
      R"({"type":"monster_state","monsterId":"m-4411","state":"chase","aggroTarget":"ana","shieldHp":5,"effects":[{"name":"Lento"}],"aggroTargetName":"Anaís"})",
      R"({"type":"monster_hp","monsterId":"m-4411","currentHp":311,"maxHp":900,"shieldHp":7,"effects":[{"name":"Veneno","kind":"debuff","stacks":2,"remainingMs":3500}]})",
      R"({"type":"damage","target":"m-4411","attacker":"me","amount":87,"damageType":"magic","isCritical":true,"evaded":false,"targetHp":311,"targetMaxHp":900,"targetId":"m-4411"})",
      R"({"type":"attack_result","ok":false,"code":"too_far"})",
      R"({"type":"attack_blocked","reason":"cooldown","remainingMs":250})",
      R"({"type":"cast_start","skillId":"fire","castMs":1800,"moveCancels":false})",
      R"({"type":"cast_end","skillId":"fire","ok":true,"reason":"done","cooldownRemainingMs":4000})",
      R"({"type":"loot_received","itemName":"Espada","quantity":2,"rarity":"rare","itemIcon":"sword"})",
      R"({"type":"drop_despawn","dropId":"d1","reason":"taken"})",
      R"({"type":"loot_pickup_error","dropId":"d1","reason":"full"})",
      R"({"type":"chat","username":"ana","staffTag":2,"links":[{"id":7,"name":"Espada"},{"id":"8"}],"text":"alguém pra dungeon?","channel":"party","charName":"Anaís"})",
      R"({"type":"party_member_hp","memberId":"bob","currentHp":240,"maxHp":400,"currentMp":50,"maxMp":120})",
      R"({"type":"party_member_move","memberId":"bob","x":5,"y":6,"anim":"run","dir":"up"})",
      R"({"type":"party_member_pos","member":"bob","x":1,"y":2,"mapId":"dungeon#2"})",
      R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"b","ms":10}]})",
  };
  NetworkClient record_side(NetConfig{});
  Recorder in_place_events, record_events;
  watch_all(in_place_events, *net);
  watch_all(record_events, record_side);
  for (const char* base_line : lines) {
    const auto base = engine::parse_json(base_line);
    ASSERT_TRUE(base);
    for (const auto& shape : shapes::SHAPES) {
      const std::string line = shape.make(*base);
      SCOPED_TRACE(std::string(shape.name) + ": " + line.substr(0, 160));
      in_place_events.events = Dict::array();
      record_events.events = Dict::array();
      EXPECT_EQ(net->dispatch_line(line), NetworkClient::LineRoute::InPlace);
      const auto record = engine::parse_json(line);
      ASSERT_TRUE(record);
      record_side.dispatch(engine::get_str(*record, "type"), *record);
      if (&shape == &shapes::SHAPES[0]) {
        EXPECT_FALSE(record_events.events.empty());
      }
      // As text: a coordinate left NaN reads as null on both sides, and a
      // whole number still differs from a real one.
      EXPECT_EQ(in_place_events.events.dump(), record_events.events.dump());
    }
  }
  EXPECT_EQ(net->item_links, record_side.item_links);
  EXPECT_EQ(net->staff_tags, record_side.staff_tags);
}

// A part a handler builds only for a listener: with that one signal heard
// alone, it carries what it carries with every signal heard.
TEST_F(DispatchTest, ASignalHeardAloneCarriesWhatItDoesAmongAll) {
  struct Case {
    const char* signal;
    std::string line;
  };
  const std::string spawn =
      R"({"type":"player_spawn","username":"p9","charName":"Zé","x":10,"y":20,"class":"warrior","level":12,"race":"human","appearance":{"h":3},"equip":{"head":"helm"},"equipLevel":{"head":3},"guildName":"Lobos","guildEmblem":3,"partyRole":true,"dead":true})";
  const std::string effects = R"([{"name":"Veneno","kind":"debuff","stacks":2}])";
  const Case cases[] = {
      {"player_spawned", spawn},
      {"player_guild_changed", spawn},
      {"remote_dead_changed", spawn},
      {"monster_extra_received", R"({"type":"monster_hp","monsterId":"m1","currentHp":3,"shieldHp":4,"effects":)" + effects + "}"},
      {"monster_extra_received", R"({"type":"monster_state","monsterId":"m1","state":"chase","aggroTargetName":"Zé","effects":)" + effects + "}"},
      {"monster_extra_received", R"({"type":"monster_state","monsterId":"m1"})"},
      {"player_effects_received", R"({"type":"stats_update","hp":1,"effects":)" + effects + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.signal) + " " + c.line.substr(0, 60));
    NetworkClient all_heard(NetConfig{});
    NetworkClient one_heard(NetConfig{});
    Recorder all, one;
    watch_all(all, all_heard);
    const std::string name = c.signal;
    ASSERT_TRUE(watch_one(one, one_heard, name));
    // Twice: the second line refills what the first left.
    for (int round = 0; round < 2; ++round) {
      all_heard._handle_message_now(c.line);
      one_heard._handle_message_now(c.line);
    }
    Dict expected = Dict::array();
    for (const auto& e : all.events)
      if (e[0] == name) expected.push_back(e);
    EXPECT_EQ(expected.size(), 2u);
    EXPECT_EQ(one.events, expected) << one.events.dump();
  }
}

// A line whose handler relays its record is checked once, on its reading:
// what comes out (cut, refused, whole, relayed under its family, logged as
// unknown) is what the same record dispatched gives.
TEST_F(DispatchTest, ARelayedLineActsAsItsRecord) {
  const std::string long_name(netf::NAME_MAX_CHARS + 1, 'n');
  const std::string long_text(netf::TEXT_MAX_CHARS + 1, 't');
  using Route = NetworkClient::LineRoute;
  struct Case {
    std::string line;
    Route route = Route::Record;
  };
  const Case cases[] = {
      // The own hero's whole record, handed on from its reading when clean.
      {R"({"type":"stats_update","hp":1,"effects":[{"name":"Veneno"}],"staffTag":2})", Route::InPlace},
      {R"({"type":"stats_update","hp":1,"effects":[{"name":")" + long_name + R"("}]})"},
      {R"({"type":"mob_cast_start","monsterId":"m-77","skillId":"fire","x":300,"y":200})"},
      {R"({"type":"mob_cast_start","monsterId":"m-77","target":{"x":1e9,"y":0}})"},
      {R"({"type":"mob_cast_start","monsterId":"m-77","x":"-262145"})"},
      // An array's items are read under the array's key.
      {R"({"type":"mob_cast_start","monsterId":"m-77","x":[0,[1e9]]})"},
      {R"({"type":"stats_update","target":[")" + long_name + R"("]})"},
      {R"({"type":"skill_used","list":[[{"text":")" + long_text + R"("}]]})"},
      {R"({"type":"guild_info","guildName":")" + long_name + R"(","members":[{"username":"a"}]})"},
      {R"({"type":"mail_list","mails":[]})"},
      {R"({"type":"no_such_type","x":1})"},
      {R"({"type":"pong"})"},
  };
  NetworkClient record_side(NetConfig{});
  Recorder line_events, record_events;
  watch_all(line_events, *net);
  watch_all(record_events, record_side);
  for (const auto& [line, route] : cases) {
    SCOPED_TRACE(line.substr(0, 120));
    line_events.events = Dict::array();
    record_events.events = Dict::array();
    engine::LogCapture line_log;
    EXPECT_EQ(net->dispatch_line(line), route);
    const std::string line_logged = line_log.joined();
    engine::LogCapture record_log;
    const auto record = engine::parse_json(line);
    ASSERT_TRUE(record);
    record_side.dispatch(engine::get_str(*record, "type"), *record);
    EXPECT_EQ(line_events.events, record_events.events) << line_events.events.dump();
    EXPECT_EQ(line_logged, record_log.joined());
  }
}

// The records refilled from line to line (a type's whole record, a spawn's
// look, its guild fields, a monster's effects, a member's buffs, a chat
// line's text): lines of one type whose shapes change between them read as
// their own records, and what a listener copied stays as it was.
TEST_F(DispatchTest, ARecordRefilledFromLineToLineReadsAsEachLinesOwn) {
  // A text cut to its cap may still be longer in bytes than a kept record.
  std::string long_text;
  for (size_t i = 0; i < netf::TEXT_MAX_CHARS + 10; ++i) long_text += "ç";
  const std::string lines[] = {
      R"({"type":"chat","username":"ana","text":"alguém pra dungeon? ação já, agora mesmo!","channel":"all"})",
      R"({"type":"chat","username":"ana","text":"oi"})",
      R"({"type":"chat","username":"bia","channel":"guild"})",
      R"({"type":"chat","username":"bia","text":7})",
      R"({"type":"chat","username":"bia","text":"a \"citação\" com \\ e \u00e9 escapados, e mais um tanto"})",
      R"({"type":"chat","username":"ana","text":")" + long_text + R"("})",
      R"({"type":"chat","username":"ana","text":"de volta ao curto"})",
      R"({"type":"chat","username":"ana","text":null,"text":"o último vale, mesmo longo assim"})",
      R"({"type":"stats_update","hp":420,"maxHp":500,"effects":[{"name":"Veneno","stacks":2}],"staffTag":0})",
      R"({"type":"stats_update","hp":421,"maxHp":500,"effects":[{"name":"Escudo de gelo eterno","stacks":1},{"name":"x"}],"staffTag":0})",
      R"({"type":"stats_update","hp":"422","effects":[]})",
      R"({"type":"stats_update","maxHp":500,"hp":423,"effects":"none"})",
      R"({"type":"mob_cast_start","monsterId":"m-77","skillId":"fire_breath","castMs":1800})",
      R"({"type":"mob_cast_start","monsterId":"m-78","skillId":{"id":"ice"},"castMs":null})",
      R"({"type":"player_spawn","username":"p1","race":"human","sex":"m","appearance":"h3;c1","equip":{"head":"helm_iron"},"equipLevel":{"head":3},"guildName":"Lobos","partyName":"P"})",
      R"({"type":"player_spawn","username":"p2","race":"elf da floresta antiga","appearance":{"h":4},"equip":{"head":"helm","chest":"mail"},"equipLevel":[],"guildName":"Lobos","guildRank":2})",
      R"({"type":"player_spawn","username":"p3","race":7,"appearance":"h1","partyName":"Só","guildName":null})",
      R"({"type":"player_spawn","username":"p4","sex":"f","equip":{"head":"helm_iron"},"equipLevel":{"head":3},"guildName":"Lobos","partyName":"P"})",
      R"({"type":"player_spawn","username":"p5","guildName":"Lobos"})",
      R"({"type":"monster_hp","monsterId":"m1","currentHp":3,"effects":[{"name":"Veneno","remainingMs":3500}]})",
      R"({"type":"monster_state","monsterId":"m1","state":"chase","effects":[{"name":"Lento","stacks":[1,2]},{"name":"Veneno"}]})",
      R"({"type":"monster_hp","monsterId":"m1","currentHp":2,"effects":"no"})",
      R"({"type":"monster_hp","monsterId":"m1","currentHp":1,"effects":[]})",
      R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"b","ms":10}]})",
      R"({"type":"party_member_buffs","member":"bob","buffs":{"id":"b"}})",
      R"({"type":"party_member_buffs","member":"bob","buffs":[{"id":"c","ms":5},{"id":"d"}]})",
      R"({"type":"pong"})",
      R"({"type":"pong","t":1})",
  };
  Recorder line_events, record_events;
  watch_all(line_events, *net);
  for (const auto& line : lines) {
    SCOPED_TRACE(line.substr(0, 120));
    net->_handle_message_now(line);
    // Each line's own record, on a client that has kept none.
    NetworkClient record_side(NetConfig{});
    watch_all(record_events, record_side);
    const auto record = engine::parse_json(line);
    ASSERT_TRUE(record);
    record_side.dispatch(engine::get_str(*record, "type"), *record);
  }
  // Every event of every line, as recorded then: the copies the recorder
  // made are not changed by the lines after them.
  ASSERT_EQ(line_events.events.size(), record_events.events.size());
  for (size_t i = 0; i < line_events.events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(line_events.events[i], record_events.events[i]);
  }
}

}  // namespace
}  // namespace client::test
