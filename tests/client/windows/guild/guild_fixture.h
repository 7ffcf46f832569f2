/*
 * Builds an in-memory guild client, a sample guild record and lookups over a finished draw, so a
 * test can feed data in and read results out without a network. The questions a window asks, such
 * as rank, permissions and rank names, are answered from one mutable record, so a test changes the
 * situation by editing that record and drawing again. Requests leave the record untouched and are
 * appended as text to one log, in call order. The lookups return pointers into the draw they are
 * given, so that draw must be kept in a variable for as long as a pointer is used.
 */
#pragma once
// A guild client held in memory for the guild window's tests: the record
// as the server would send it, the requests as they would go out.
#include <string>
#include <vector>

#include "client/faces/guild_face.h"
#include "client/windows/guild/guild_window_model.h"
#include "engine/io/dict.h"

namespace client::test {

// Nothing a test requests feeds back into the answers: after "disband" the record is still there
// and has_guild() stays true until the test changes rec itself.
class FakeGuild : public GuildFace {
 public:
  // An empty object means the player has no guild; has_guild() tests exactly that.
  engine::Dict rec = engine::Dict::object();
  engine::Dict invites = engine::Dict::array();
  bool is_loaded = true;
  std::vector<std::string> sent;

  bool has_guild() const override { return !rec.empty(); }
  engine::Dict guild() const override { return rec; }
  bool loaded() const override { return is_loaded; }
  engine::Dict pending_invites() const override { return invites; }
  // A record without the field gives 99, which is not 0, so a missing rank can't pass for the
  // leader's.
  int my_rank_id() const override { return engine::get_int(rec, "myRankId", 99); }
  bool is_leader() const override { return has_guild() && my_rank_id() == 0; }
  bool can(const std::string& perm) const override {
    // The leader holds any permission asked for, even with an empty myPerms, which is what
    // sample_guild() gives by default.
    if (is_leader()) return true;
    for (const auto& p : engine::array_ref(rec, "myPerms"))
      if (p.is_string() && p.get<std::string>() == perm) return true;
    return false;
  }
  std::string rank_name(int id) const override {
    // A rank without an id reads as -1 and so can't answer for a real id. The first match wins.
    for (const auto& r : engine::array_ref(rec, "ranks"))
      if (r.is_object() && engine::get_int(r, "id", -1) == id) return engine::get_str(r, "name", "?");
    return "?";
  }
  void create(const std::string& s) override { sent.push_back("create " + s); }
  void invite(const std::string& s) override { sent.push_back("invite " + s); }
  void respond_invite(const engine::Dict& id, bool yes) override {
    // dump() keeps the JSON type visible in the log: the number 7 gives "respond 7 yes", the
    // string x9 keeps its quotes.
    sent.push_back("respond " + id.dump() + (yes ? " yes" : " no"));
  }
  void leave() override { sent.push_back("leave"); }
  void kick(const std::string& u, const std::string& r) override { sent.push_back("kick " + u + "|" + r); }
  void set_rank(const std::string& u, int id) override { sent.push_back("set_rank " + u + " " + std::to_string(id)); }
  void save_ranks(const engine::Dict& r) override { sent.push_back("save_ranks " + r.dump()); }
  void set_notice(const std::string& t, const std::string& x) override { sent.push_back("notice " + t + "|" + x); }
  void set_emblem(const std::string& c) override { sent.push_back("emblem " + c); }
  void skill_up(const std::string& s) override { sent.push_back("skill_up " + s); }
  void skill_use(const std::string& s) override { sent.push_back("skill_use " + s); }
  void skill_reset() override { sent.push_back("skill_reset"); }
  void disband() override { sent.push_back("disband"); }
  void transfer_leader(const std::string& u) override { sent.push_back("transfer " + u); }
};

// A guild whose rank table holds 0, 1, 3 and 19, with members of each.
inline engine::Dict sample_guild(int my_rank = 0, const char* my_perms = "[]") {
  // The data is uneven on purpose of the tests: members are out of order, "sem" has neither
  // charName nor rankId, the last entry is no object, and the 60 tax lies above the 50 the rank
  // page shows. Tests reach into it by position (members[1] is marta, ranks[1] the officer), so
  // new entries belong at the end.
  engine::Dict g = engine::Dict::parse(R"({
    "id":"g1","name":"Lobos","level":3,"exp":120,"expNext":400,"leader":"marta","memberCount":5,"maxMembers":30,
    "notice":{"title":"Bem-vindos","text":"Caçada às 20h"},"emblem":"","skillPoints":2,
    "ranks":[{"id":0,"name":"Líder","perms":[],"expTax":0},
             {"id":1,"name":"Oficial","perms":["invite","kick","set_member_rank"],"expTax":5},
             {"id":3,"name":"Membro","perms":["guild_chat"],"expTax":60},
             {"id":19,"name":"Recruta","perms":[],"expTax":0}],
    "members":[{"username":"zeca","charName":"Zeca","level":20,"class":"Rogue","rankId":19,"online":true},
               {"username":"marta","charName":"Marta","level":40,"class":"Warrior","rankId":0,"online":false},
               {"username":"bia","charName":"Bia","level":22,"class":"Mage","rankId":3,"online":true},
               {"username":"ana","charName":"Ana","level":30,"class":"Cleric","rankId":1,"online":true},
               {"username":"sem","level":5,"online":true},
               {"username":"caio","charName":"Caio","level":12,"class":"Archer","rankId":3,"online":false},
               "junk"],
    "skills":[]})");
  g["myRankId"] = my_rank;
  // my_perms is JSON text for an array, for instance ["kick"] with its quotes, not a bare
  // permission name.
  g["myPerms"] = engine::Dict::parse(my_perms);
  return g;
}

// Every item of a draw, header and page, in order.
inline std::vector<const GuildItem*> items_of(const GuildDraw& d) {
  std::vector<const GuildItem*> out;
  // Header rows come first, so when a text stands in both places find_item() with nth 0 gives the
  // header's.
  for (const auto* rows : {&d.header, &d.page})
    for (const GuildRow& r : *rows)
      for (const GuildItem& i : r) out.push_back(&i);
  return out;
}

inline const GuildItem* find_item(const GuildDraw& d, const std::string& text, int nth = 0) {
  // nth is lowered on a text match alone, because && stops earlier otherwise. With nth 1 the first
  // match takes it to 0 and the second is returned.
  for (const GuildItem* i : items_of(d))
    if (i->text == text && nth-- == 0) return i;
  return nullptr;
}

// The page row whose label starts with `who`.
inline const GuildRow* row_of(const GuildDraw& d, const std::string& who) {
  // The match is a prefix, so "Ana" finds "Ana  Nv 30"; the header isn't searched.
  for (const GuildRow& r : d.page)
    for (const GuildItem& i : r)
      if (i.kind == GuildItem::Label && i.text.rfind(who, 0) == 0) return &r;
  return nullptr;
}

}  // namespace client::test
