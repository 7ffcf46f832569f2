// The dispatcher table's rows for places of the world, notices and staff
// results, families by prefix and unknown types.
#include <memory>

#include "client/net/net_dispatch_fixture.h"
#include "engine/io/dict.h"

namespace client::test {

// Lists incoming messages about places, notices and staff results with the signals each must
// raise, then types matched by prefix and types nobody handles. The outdoor_npcs rows share the
// client's cache and its sequence number, so they rely on their order and on the reset between
// them. The unknown types at the end must emit nothing, and most of them also look for a line in
// the log capture. The row hooks hold a reference to that capture, so it has to outlive the
// returned list.
std::vector<Row> world_rows(const engine::LogCapture& logs) {
  // Both hooks of one row copy this pointer, so the value written by the listener is still there
  // for the check after this function has returned.
  auto late = std::make_shared<Dict>();  // what a listener after a cache-emptying one saw
  // A chest cell is truncated, so [4.9,7] gives [4,7], but one bad element voids the pair: [1,"x"]
  // gives [0,0]. An admin_result that has both "text" and "reason" passes the text; the one with
  // only a reason passes that.
  std::vector<Row> rows = {
      // Places of the world.
      whole("interior_state", "interior_state_received"), whole("interior_exit", "interior_exit_received"),
      {R"({"type":"interior_error","reason":"r"})", R"([["interior_error_received",["r"]]])"},
      {R"({"type":"world_gates","gates":[1]})", R"([["world_gates_received",[[1]]]])"},
      whole("gate_warning", "gate_warning_received"),
      {R"({"type":"world_markers","mapId":"dun#2","markers":[1]})", R"([["world_markers_received",["dun",[1]]]])"},
      {R"({"type":"world_markers"})", R"([["world_markers_received",["world",[]]]])"},
      {R"({"type":"chest_opened","cell":[4.9,7],"table":"t1"})", R"([["chest_opened",[[4,7],"t1"]]])"},
      {R"({"type":"chest_opened"})", R"([["chest_opened",[[0,0],""]]])"},
      {R"({"type":"chest_opened","cell":[1,"x"]})", R"([["chest_opened",[[0,0],""]]])"},
      {R"({"type":"chest_opened","cell":[-1e300,3]})", R"([["chest_opened",[[-2147483648,3],""]]])"},
      {R"({"type":"outdoor_npcs","village":"v","npcs":[1]})", R"([["outdoor_npcs_received",["v",[],[1]]]])", nullptr,
       [](NetworkClient& n) { EXPECT_EQ(n.last_outdoor_npcs["seq"], 1); }},
      {R"({"type":"outdoor_npcs","village":"v","respawn":[2]})", R"([["outdoor_npcs_received",["v",[2],[]]]])", nullptr,
       [](NetworkClient& n) {
         // The cached copy leaves out "type", fills the absent npcs with an empty list and carries
         // seq 2, one more than the row before. The reset that follows makes the next message
         // start at 1 again.
         EXPECT_EQ(n.last_outdoor_npcs, engine::parse_json(R"({"village":"v","respawn":[2],"npcs":[],"seq":2})").value());
         n.reset_world_load_progress();
       }},
      {R"({"type":"outdoor_npcs"})", R"([["outdoor_npcs_received",["",[],[]]]])", nullptr,
       [](NetworkClient& n) { EXPECT_EQ(n.last_outdoor_npcs["seq"], 1); }},
      // A listener that empties the cache mid-emission leaves later listeners their arguments.
      {R"({"type":"outdoor_npcs","village":"w","npcs":[5]})", R"([["outdoor_npcs_received",["w",[],[5]]]])",
       [late](NetworkClient& n) {
         // Connected first so that the cache is emptied before the second listener runs. One-shot,
         // or it would wipe the cache on later outdoor_npcs messages too.
         n.outdoor_npcs_received.connect([&n](const std::string&, const Dict&, const Dict&) { n.reset_world_load_progress(); },
                                         engine::CONNECT_ONE_SHOT);
         // The arguments come in by reference, so if they pointed into the cache this listener
         // would find them emptied. It copies what it sees into the shared value for the check
         // below.
         n.outdoor_npcs_received.connect([late](const std::string& v, const Dict&, const Dict& npcs) {
           *late = Dict::array({v, npcs});
         }, engine::CONNECT_ONE_SHOT);
       },
       [late](NetworkClient& n) {
         // The village and the list [5] must arrive intact even though the earlier listener had
         // already cleared the cache.
         EXPECT_EQ(*late, engine::parse_json(R"(["w",[5]])").value());
         // The reset done during emission has to last: the client must not write the message back
         // into the cache afterwards. The emptied cache is an empty object, not null.
         EXPECT_EQ(n.last_outdoor_npcs, Dict::object());
       }},
      whole("bind_town_result", "bind_town_result_received"),
      // Notices and staff results.
      whole("global_notice", "global_notice_received"),
      {R"({"type":"global_notice_clear","id":"n1"})", R"([["global_notice_cleared",["n1"]]])"},
      {R"({"type":"server_notice","text":"Reinício","shutdownInSec":60})", R"([["server_notice",["Reinício",60,""]]])"},
      {R"({"type":"admin_result","ok":false,"reason":"negado"})", R"([["admin_result_received",[false,"negado"]]])"},
      {R"({"type":"admin_result","ok":true,"text":"feito","reason":"x"})", R"([["admin_result_received",[true,"feito"]]])"},
      {R"({"type":"report_result","ok":true,"text":"ok"})", R"([["report_result_received",[true,"ok"]]])"},
      whole("debug_result", "debug_result_received"),
      // Families by prefix; exact types come first.
      family("guild_info", "guild_message"), family("guild_anything_new", "guild_message"),
      family("mail_new", "mail_message"), family("notif_new", "mail_message"),
      family("ranking_result", "ranking_message"), family("bestiary_progress", "bestiary_message"),
  };
  // Unmatched types are logged and dropped.
  rows.push_back({"{}", "[]", nullptr, [&logs](NetworkClient&) { EXPECT_TRUE(logs.contains("[NetworkClient] Tipo desconhecido: ")); }});
  // The log line must name the type that found no handler, which makes a new or misspelled message
  // traceable.
  rows.push_back({R"({"type":"no_such_thing"})", "[]", nullptr,
                  [&logs](NetworkClient&) { EXPECT_TRUE(logs.contains("[NetworkClient] Tipo desconhecido: no_such_thing")); }});
  // A type that is a number instead of text must emit nothing; this row does not check the log.
  rows.push_back({R"({"type":42})", "[]"});
  // The bare word "guild" is no member of the family that takes guild_info and guild_anything_new,
  // so it has to end up as unknown.
  rows.push_back({R"({"type":"guild"})", "[]", nullptr,
                  [&logs](NetworkClient&) { EXPECT_TRUE(logs.contains("[NetworkClient] Tipo desconhecido: guild")); }});
  // The unknown types go last, after the exact and prefix rows.
  return rows;
}

}  // namespace client::test
