// The chat presenter against the real hubs: routing, the merged history,
// the time of day, the guild chat and whispers.
#include <gtest/gtest.h>

#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/world_fakes.h"

namespace client::test {
namespace {

using ChatTest = PresenterFixture;

// Each row checks all the outcomes of one send: the returned warning, the messages to the server
// and the guild call. A row with none of the three, such as blank text, shows that the input was
// dropped silently.
TEST_F(ChatTest, RoutingTable) {
  FakeStaff staff;
  engine::services::install<StaffFace>(&staff);
  auto* guild = add_node<FakeGuild>("GuildManager");
  struct Case {
    const char* text;
    const char* tab;
    bool staff_role, in_guild;
    std::vector<const char*> lines;  // sent messages
    const char* guild_call;          // "" when none
    const char* warning;
  };
  // Order decides when several rules fit. A whisper tab takes the whole text, so "/g oi" on
  // "pm:ana" is whispered with its prefix. The guild tab comes before the party prefix, so "%
  // juntos" goes to the guild unchanged, while on the local tab it becomes "juntos" for the party.
  // "/w ana" without a message is no whisper and goes out as plain chat. The system and battle
  // tabs cannot be written to, so their text is sent on "all".
  const Case cases[] = {
      {"   ", "all", false, true, {}, "", ""},
      {"/w ana oi", "all", false, true, {R"({"type":"chat_whisper","target":"ana","text":"oi"})"}, "", ""},
      {"@ana  oi  ", "local", false, true, {R"({"type":"chat_whisper","target":"ana","text":"oi"})"}, "", ""},
      {"/w ana", "all", false, true, {R"({"type":"chat","text":"/w ana","channel":"all"})"}, "", ""},
      {"/g oi", "pm:ana", false, true, {R"({"type":"chat_whisper","target":"ana","text":"/g oi"})"}, "", ""},
      {"/g oi", "all", false, true, {}, "send_chat oi", ""},
      {"% juntos", "guild", false, true, {}, "send_chat % juntos", ""},
      {"/g oi", "all", false, false, {}, "", "Você não está em uma guilda."},
      {"oi", "guild", false, false, {}, "", "Você não está em uma guilda."},
      {"%  juntos ", "local", false, true, {R"({"type":"chat","text":"juntos","channel":"party"})"}, "", ""},
      {"oi", "local", false, true, {R"({"type":"chat","text":"oi","channel":"local"})"}, "", ""},
      {"oi", "party", false, true, {R"({"type":"chat","text":"oi","channel":"party"})"}, "", ""},
      {"oi", "system", false, true, {R"({"type":"chat","text":"oi","channel":"all"})"}, "", ""},
      {"oi", "battle", false, true, {R"({"type":"chat","text":"oi","channel":"all"})"}, "", ""},
      {"/gm", "all", true, true, {}, "", ""},
      {"/gm", "all", false, true, {R"({"type":"chat","text":"/gm","channel":"all"})"}, "", ""},
      {"/kick x", "all", true, true, {R"({"type":"chat","text":"/kick x","channel":"all"})"}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " on " + c.tab);
    fake().clear_sent();
    guild->calls.clear();
    // An empty record stands for a player without a guild. The manager node stays in place, so the
    // warning depends on the record and not on a missing node.
    guild->record = c.in_guild ? Dict{{"id", 1}} : Dict::object();
    staff.role = c.staff_role;
    EXPECT_EQ(host.chat.send(c.text, c.tab), c.warning);
    const auto got = sent();
    // The count is asserted before the loop because the loop indexes the expected lines by the
    // number of sent ones.
    ASSERT_EQ(got.size(), c.lines.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(same_message(got[i], json(c.lines[i])));
    EXPECT_EQ(guild->calls, *c.guild_call ? std::vector<std::string>{c.guild_call} : std::vector<std::string>{});
  }
  // The staff calls pile up over the whole table. Each text starting with a slash is remembered,
  // even when it ends in a guild warning, except the "/gm" of a staff member, which toggles
  // instead. The same "/gm" without the role is remembered and sent like any chat. The closing
  // "note" belongs to "/kick x", sent by a staff member.
  EXPECT_EQ(staff.calls, (std::vector<std::string>{"remember /w ana oi", "remember /w ana", "remember /g oi",
                                                   "remember /g oi", "remember /g oi", "toggle", "remember /gm",
                                                   "remember /kick x", "note"}));
  // The fake lives on this test's stack, so the registry must let go of it before the test
  // returns. Otherwise later lookups would reach a dead object.
  engine::services::install<StaffFace>(nullptr);
}

TEST_F(ChatTest, MergedHistoryWithOwnWhispersAndItsBound) {
  ChatPresenter& chat = host.chat;
  std::vector<Dict> added;
  chat.message_added.connect([&](const Dict& e) { added.push_back(e); });
  chat.listen();
  // A second listen() must not connect again; with doubled connections the four inputs below would
  // announce more than four entries.
  chat.listen();
  feed_line(R"({"type":"chat","username":"ana","charName":"","text":"oi","channel":"local"})");
  // The session user is bob, so this whisper is his own: the sender is shown as "Você" and "to"
  // names the other side. The next one comes from ana to him and leaves "to" empty, which is how
  // the two directions are told apart.
  feed_line(R"({"type":"chat_whisper_message","fromUser":"bob","fromChar":"Bob","toUser":"ana","toChar":"Ana","text":"psiu"})");
  feed_line(R"({"type":"chat_whisper_message","fromUser":"ana","fromChar":"Ana","toUser":"bob","text":"hm"})");
  hud->notify("Salvo.");
  ASSERT_EQ(added.size(), 4u);
  // The empty charName makes "who" fall back to the username. The expected time is read again
  // here, so the comparison relies on the clock not passing into another minute in between.
  EXPECT_EQ(added[0], (Dict{{"ch", "local"}, {"who", "ana"}, {"text", "oi"}, {"user", "ana"},
                            {"time", ChatPresenter::time_of_day()}, {"to", ""}}));
  EXPECT_EQ(added[1]["who"], "Você");
  EXPECT_EQ(added[1]["to"], "Ana");
  EXPECT_EQ(added[1]["ch"], "pm");
  EXPECT_EQ(added[2]["who"], "Ana");
  EXPECT_EQ(added[2]["to"], "");
  EXPECT_EQ(added[3]["ch"], "system");
  EXPECT_EQ(added[3]["who"], "");
  const std::string t = ChatPresenter::time_of_day();
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(t[2], ':');

  // Four entries are already stored, so 200 more make 204 and the bound of 200 drops the oldest
  // four. That leaves "0", the first line of this loop, at the front. The bound limits what is
  // stored and not what is announced.
  for (int i = 0; i < 200; ++i) chat.message_received.emit("all", "x", std::to_string(i), "x");
  EXPECT_EQ(chat.history.size(), 200u);
  EXPECT_EQ(chat.history.front()["text"], "0");
  EXPECT_EQ(added.size(), 204u);  // the 201st line still announced
}

TEST_F(ChatTest, TimeOfDayIsLocalHoursAndMinutes) {
  // The offset is applied across midnight: 01:05 minus 180 minutes is 22:05 of the day before, and
  // plus 60 minutes it is 02:05. Hours and minutes keep two digits.
  clock.set_utc_offset_minutes(-180);
  clock.set_unix_ms(int64_t(3600 + 5 * 60) * 1000);  // 01:05 UTC
  EXPECT_EQ(ChatPresenter::time_of_day(), "22:05");
  clock.set_utc_offset_minutes(60);
  EXPECT_EQ(ChatPresenter::time_of_day(), "02:05");
}

TEST_F(ChatTest, GuildChatHookedByALaterRetry) {
  ChatPresenter& chat = host.chat;
  chat.listen();
  // This step passes while no guild manager exists, so the presenter has to keep trying. The node
  // added afterwards is noticed at a later retry and not at the moment it appears, so a message
  // sent in between is lost.
  step(1.0);
  auto* guild = add_node<FakeGuild>("GuildManager");
  guild->chat_received.emit(Dict{{"from", "ana"}, {"text", "cedo"}});
  EXPECT_TRUE(chat.history.empty());  // not hooked yet
  step(1.0);
  guild->chat_received.emit(Dict{{"from", "ana"}, {"charName", "Ana"}, {"text", "oi"}});
  // A message without sender fields still gets a history line, under the name "?". When the fields
  // are there, charName is preferred for display and "from" is kept as the user.
  guild->chat_received.emit(Dict{{"text", "?"}});
  ASSERT_EQ(chat.history.size(), 2u);
  EXPECT_EQ(chat.history[0]["who"], "Ana");
  EXPECT_EQ(chat.history[0]["user"], "ana");
  EXPECT_EQ(chat.history[0]["ch"], "guild");
  EXPECT_EQ(chat.history[1]["who"], "?");
}

TEST_F(ChatTest, OpenWhisperOnBothRoads) {
  std::vector<std::string> screens;
  host.actions.mobile_screen_requested.connect(
      [&](const std::string& id, const Dict& args) { screens.push_back(id + " " + args.dump()); });
  host.chat.open_whisper("ana");  // neither chat: nothing
  auto* window = add_node<FakeChatWindow>("ChatWindow");
  host.chat.open_whisper("ana");
  EXPECT_EQ(window->opened, (std::vector<std::string>{"ana"}));
  // The HUD choice is read at each call, so the same presenter changes roads here. The new HUD and
  // a shipped chat screen together win over the window, which is still in the tree and must not
  // open a second time.
  host.new_hud = true;
  host.ship("ui/mobile/screens/Chat/chat_screen");
  host.chat.open_whisper("rui");
  EXPECT_EQ(screens, (std::vector<std::string>{R"(chat {"whisper":"rui"})"}));
  EXPECT_EQ(window->opened.size(), 1u);
}

}  // namespace
}  // namespace client::test
