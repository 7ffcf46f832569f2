/*
 * Provides in-memory nodes and services that give presenters fixed answers and record what is
 * asked of them. The node types pass a fixed name to their constructor, which is how a lookup by
 * name finds them once they are in the tree; FakeStaff and FakeQuests are plain objects that a
 * test has to hand over itself. Tests set the public fields to choose the answers, run a
 * presenter, then read the recorded lists. Apart from FakeWorldTarget, changing a field announces
 * nothing, so a test emits the inherited signal itself.
 */
#pragma once
// Stand-ins for the world scene's nodes and the services the presenters
// find by name, group or type.
#include <string>
#include <utility>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/faces/friends_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/party_face.h"
#include "client/faces/quest_face.h"
#include "client/faces/staff_face.h"
#include "client/faces/world_target_face.h"
#include "client/ui/shared/presenters/world_views.h"
#include "engine/core/node.h"

namespace client::test {

using engine::Dict;

// The skills are returned by reference to the public vector, so a test that changes it changes
// what the next reader sees, and the reference is good only while the node lives.
struct FakeWorld : engine::Node, ServerSkillsView {
  FakeWorld() : engine::Node("World") {}
  std::vector<SkillDataClient> skills;
  const std::vector<SkillDataClient>& server_skills() const override { return skills; }
};

// The world's target holder: set, cleared and let go as the feed does.
struct FakeWorldTarget : engine::Node, WorldTargetFace {
  FakeWorldTarget() : engine::Node("TargetFeed") {}
  Dict fields = Dict::object();
  int let_go = 0;
  const Dict& target_fields() const override { return fields; }
  // Letting go runs through set(), so listeners receive an empty object first and let_go rises
  // afterwards; a listener reading the counter still sees the old value.
  void release_target() override {
    set(Dict::object());
    ++let_go;
  }
  // The fields are stored before the signal goes out, so a listener that calls target_fields()
  // already gets the new data.
  void set(Dict f) {
    fields = std::move(f);
    fields_changed.emit(fields);
  }
  // Only the two health keys are written, and hp_changed fires without fields_changed: hp(30, 100)
  // leaves the name and other keys as they were.
  void hp(int now, int max) {
    fields["hp"] = now;
    fields["max_hp"] = max;
    hp_changed.emit(now, max);
  }
};

// Kind 0 counts 3 potions and every other kind 1. Using a potion records its kind but does not
// lower the count.
struct FakePotions : engine::Node, PotionSlotsView {
  FakePotions() : engine::Node("PotionSlots") {}
  std::vector<int> used;
  int potion_count(int kind) const override { return kind == 0 ? 3 : 1; }
  void use_potion(int kind) override { used.push_back(kind); }
};

struct FakeQuickBar : engine::Node, QuickUseBarView {
  // Joining the group in the constructor lets a search by group find the bar, not only a search by
  // name.
  FakeQuickBar() : engine::Node("QuickUseBar") { add_to_group("quick_use_bar"); }
  std::vector<int> used;
  void use_slot(int i) override { used.push_back(i); }
  std::string quick_kind(const Dict& item) const override { return item.value("kind", ""); }
  // The slot index is ignored and nothing is stored. The answer only tells whether the item has a
  // non-empty "kind", so an item without that key is refused.
  bool assign(int, const Dict& item) override { return !quick_kind(item).empty(); }
};

// The window reports itself visible and not minimized whatever is set, since set_chat_minimized()
// does nothing; only open_pm() leaves a trace.
struct FakeChatWindow : engine::Node, ChatFace {
  FakeChatWindow() : engine::Node("ChatWindow") {}
  std::vector<std::string> opened;
  bool is_visible() const override { return true; }
  bool chat_minimized() const override { return false; }
  void set_chat_minimized(bool) override {}
  void open_pm(const std::string& name) override { opened.push_back(name); }
};

// All three actions write to one list, so a test can check their order as well as their text.
struct FakeStaff : StaffFace {
  bool role = false;
  std::vector<std::string> calls;
  bool has_role() const override { return role; }
  void toggle_panel() override { calls.push_back("toggle"); }
  void remember_line(const std::string& l) override { calls.push_back("remember " + l); }
  void note_chat_cmd() override { calls.push_back("note"); }
};

// Actions are written to calls as the method name followed by its arguments and change no state:
// after leave() or disband() has_guild() still depends only on record being filled. Of the
// permissions, only "invite" is granted.
struct FakeGuild : engine::Node, GuildFace {
  FakeGuild() : engine::Node("GuildManager") {}
  Dict record = Dict::object();
  std::vector<std::string> calls;
  void call(std::string c) { calls.push_back(std::move(c)); }
  bool has_guild() const override { return !record.empty(); }
  Dict guild() const override { return record; }
  bool loaded() const override { return true; }
  Dict pending_invites() const override { return Dict::array(); }
  Dict chat_log() const override { return Dict::array(); }
  bool can(const std::string& p) const override { return p == "invite"; }
  bool is_leader() const override { return false; }
  std::string rank_name(int id) const override { return id == 0 ? "Líder" : "?"; }
  void send_chat(const std::string& t) override { call("send_chat " + t); }
  void invite(const std::string& u) override { call("invite " + u); }
  void request_info() override { call("request_info"); }
  void create(const std::string& n) override { call("create " + n); }
  // The id is written as JSON, so the number 12 gives "respond_invite 12 yes", while the string
  // "12" would keep its quotes.
  void respond_invite(const Dict& id, bool a) override { call("respond_invite " + id.dump() + (a ? " yes" : " no")); }
  void leave() override { call("leave"); }
  // The separator is written even for empty arguments, so a kick without name or reason is
  // recorded as "kick" and two spaces.
  void kick(const std::string& u, const std::string& r) override { call("kick " + u + " " + r); }
  void set_rank(const std::string& u, int r) override { call("set_rank " + u + " " + std::to_string(r)); }
  void save_ranks(const Dict& r) override { call("save_ranks " + r.dump()); }
  void set_notice(const std::string& t, const std::string& x) override { call("set_notice " + t + "|" + x); }
  void set_emblem(const std::string& c) override { call("set_emblem " + c); }
  void skill_up(const std::string& s) override { call("skill_up " + s); }
  void skill_use(const std::string& s) override { call("skill_use " + s); }
  void skill_reset() override { call("skill_reset"); }
  void disband() override { call("disband"); }
  void transfer_leader(const std::string& u) override { call("transfer_leader " + u); }
};

// The list starts as an empty array and is returned by value, so a copy taken earlier does not
// follow later changes.
struct FakeFriends : engine::Node, FriendsFace {
  FakeFriends() : engine::Node("FriendsManager") {}
  Dict friends = Dict::array();
  Dict get_friends() const override { return friends; }
};

// There is a party as soon as this node exists, led by "bob", although its member list is empty.
struct FakeParty : engine::Node, PartyFace {
  FakeParty() : engine::Node("PartyManager") {}
  bool has_party() const override { return true; }
  Dict get_party() const override { return Dict{{"leader", "bob"}}; }
  Dict get_members() const override { return Dict::array(); }
  bool is_leader(const std::string& u) const override { return u == "bob"; }
};

struct FakeQuests : QuestFace {
  Dict list = Dict::array();
  Dict quests() const override { return list; }
  std::string npc_name(const std::string& id) const override { return id == "n1" ? "Marta" : ""; }
  Dict completed() const override { return Dict::array(); }
  // One id is text and the other a number, so that a presenter has to match both kinds when asked
  // with a string.
  Dict tracked() const override { return Dict::array({"q1", 7}); }
};

}  // namespace client::test
