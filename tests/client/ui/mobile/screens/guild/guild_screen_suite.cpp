// The guild screen's suite: the recording link, the guild it is fed and the
// screen's set-up.
#include "guild_screen_suite.h"

#include <algorithm>
#include <memory>

#include "client/guild/guild_emblem.h"
#include "engine/ui/button.h"

namespace client::test {
namespace {

// Supplies the suite with a recording link, a sample guild and helpers that work the screen by
// finger. The screen owns the link, while the link holds a reference to the test's GuildState,
// which must outlive it. Reads by the screen come straight from that state, its actions are
// appended to it, and its callbacks are parked there for the test to fire. Tests therefore fill
// `state` before show() and inspect it afterwards.
class RecordingGuild : public GuildLink {
 public:
  explicit RecordingGuild(GuildState& s) : _s(s) {}
  std::string me() const override { return "me"; }
  void start(GuildEvents e) override { _s.events = std::move(e); }
  // Clearing the callbacks makes a later GuildState::changed() do nothing, since it checks for an
  // empty one.
  void stop() override { _s.events = {}; }
  Dict guild() const override { return _s.guild; }
  bool loaded() const override { return _s.loaded; }
  Dict invites() const override { return _s.invites; }
  Dict chat_log() const override { return _s.chat; }
  void call(const std::string& method, const Dict& args) override {
    // Tests compare this text exactly: no arguments gives `disband []`, and one string gives
    // `create ["Lobos"]`.
    _s.calls.push_back(method + " " + engine::to_compact(args));
  }
  int64_t reset_cost() const override { return 50000; }
  int64_t reset_cooldown_s() const override { return 86400; }
  void whisper(const std::string& u) override { _s.whispers.push_back(u); }

 private:
  GuildState& _s;
};

}  // namespace

// Ids are not positions (0, 1, 5, 9), so a rank has to be found by its id. The leader's permission
// list is empty, which means rank 0 must grant its rights by itself.
Dict ranks() {
  return Dict::array({{{"id", 0}, {"name", "Líder"}, {"perms", Dict::array()}, {"expTax", 0}},
                      {{"id", 1}, {"name", "Oficial"}, {"perms", Dict::array({"invite", "kick"})}, {"expTax", 5}},
                      {{"id", 5}, {"name", "Veterano"}, {"perms", Dict::array({"guild_chat"})}, {"expTax", 8}},
                      {{"id", 9}, {"name", "Membro"}, {"perms", Dict::array({"guild_chat"})}, {"expTax", 10}}});
}

// `own` keeps the record consistent: at 0 the player leads and Ana drops to rank 1, otherwise Ana
// leads with rank 0. `perms` is copied as given and not derived from the rank, so a test can hold
// rank 9 without its usual guild_chat. The last skill requires an id that is not in the list.
Dict a_guild(int own, Dict perms) {
  return {{"id", 7},
          {"name", "Lobos da Serra"},
          {"level", 4},
          {"exp", 12500},
          {"expNext", 40000},
          {"leader", own == 0 ? "me" : "ana"},
          {"maxMembers", 30},
          {"myRankId", own},
          {"myPerms", perms},
          {"ranks", ranks()},
          {"notice", {{"title", "Caçada sábado"}, {"text", "Todos na praça às 20h."}}},
          {"members", Dict::array({{{"username", "me"}, {"charName", "Herói"}, {"rankId", own}, {"level", 30},
                                    {"class", "Warrior"}, {"online", true}},
                                   {{"username", "ana"}, {"charName", "Ana"}, {"rankId", own == 0 ? 1 : 0},
                                    {"level", 41}, {"class", "Mage"}, {"online", true}},
                                   {{"username", "rui"}, {"charName", "Rui"}, {"rankId", 9}, {"level", 12},
                                    {"class", "Archer"}, {"online", false}},
                                   {{"username", "bia"}, {"charName", "Bia"}, {"rankId", 5}, {"level", 22},
                                    {"class", "Cleric"}, {"online", true}}})},
          {"skillPoints", 2},
          {"skills", Dict::array({{{"id", "xp"}, {"name", "Sabedoria"}, {"description", "+5% de XP para membros."},
                                   {"level", 1}, {"maxLevel", 5}},
                                  {{"id", "call"}, {"name", "Chamado"}, {"active", true}, {"level", 1},
                                   {"maxLevel", 1}, {"cooldownLeftMs", 90000}},
                                  {{"id", "lore"}, {"name", "Saber antigo"}, {"maxLevel", 3},
                                   {"reqSkills", Dict::array({{{"id", "ghost"}, {"level", 2}}})}}})},
          {"emblem", guild_emblem::default_code()}};
}

GuildScreenTest::GuildScreenTest() = default;
GuildScreenTest::~GuildScreenTest() = default;

GuildScreen* GuildScreenTest::show(int section) {
  auto s = std::make_unique<GuildScreen>(std::make_unique<RecordingGuild>(state));
  gs = page->add_child(std::move(s));
  gs->open_with(Dict::object());
  screen->frames(30);
  // The default of -1 stays on the opening page. It is needed without a guild, when there is no
  // rail to tap.
  if (section >= 0) tap_rail(section);
  return gs;
}

void GuildScreenTest::tap_rail(int section) {
  // ASSERT_NE leaves this helper alone; the calling test carries on after the failure.
  ASSERT_NE(gs->rail(), nullptr);
  tap(*gs->rail()->buttons()[size_t(section)], 10);
}

void GuildScreenTest::type_into(engine::LineEdit& e, const std::string& text) {
  // The tap gives the field focus, and the typed text joins what is already there instead of
  // replacing it.
  tap(e, 2);
  screen->type(text);
  screen->frames(2);
}

bool GuildScreenTest::called(const std::string& call) const {
  // Matches the whole string anywhere in the log, so it says nothing about order or how often the
  // call was made.
  return std::find(state.calls.begin(), state.calls.end(), call) != state.calls.end();
}

}  // namespace client::test
