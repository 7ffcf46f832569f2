/*
 * Checks the rules behind the party frames on plain values, with member records written as JSON.
 * Health, position and the online flag settle on one state, and that state decides the tint and
 * the touch label. Other tests cover how a party record becomes a list of frames, buff icons or a
 * target, and what missing or malformed fields turn into. Apart from FrameStates, which remembers
 * what each frame last painted, the functions are called with everything they need.
 */
#include "client/windows/party/party_frames_model.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client::party_frames {
namespace {

using engine::Dict;
using engine::Vector2;

// Dereferences the result unchecked, so the text passed in must be valid JSON.
Dict parse(const std::string& json) { return *engine::parse_json(json); }

// There is no default case, so a compiler that warns about switches can point out a state added
// later.
const char* name_of(MemberState s) {
  switch (s) {
    case MemberState::Offline: return "offline";
    case MemberState::Dead: return "dead";
    case MemberState::Far: return "far";
    case MemberState::LowHealth: return "low";
    case MemberState::Normal: return "normal";
  }
  return "?";
}

// The order is offline, dead, far, low health, normal, and the rows that fit two states pin it
// down. Health is rounded to a whole percentage before it is compared with 30: 294 of 1000 gives
// 29 and is low, 295 gives 30 and is not.
TEST(PartyFrameState, FirstStateThatHoldsWins) {
  // With the hero at x 100, members at 547, 548 and 549 are 447, 448 and 449 px away; 448 itself
  // is still in range.
  const Vector2 player{100, 100};
  struct Case {
    const char* what;
    const char* member;
    std::optional<Vector2> pos;
    bool has_player;
    MemberState want;
  } cases[] = {
      {"offline at health 0 stays offline", R"({"online":false,"currentHp":0,"maxHp":100})", Vector2{2000, 100}, true,
       MemberState::Offline},
      {"dead beats far", R"({"currentHp":0,"maxHp":100})", Vector2{2000, 100}, true, MemberState::Dead},
      {"online absent counts as online", R"({"currentHp":50,"maxHp":100})", Vector2{100, 100}, true,
       MemberState::Normal},
      {"absent health counts as alive", R"({})", std::nullopt, true, MemberState::Normal},
      {"447 px in range", R"({"currentHp":100,"maxHp":100})", Vector2{547, 100}, true, MemberState::Normal},
      {"448 px in range", R"({"currentHp":100,"maxHp":100})", Vector2{548, 100}, true, MemberState::Normal},
      {"449 px far", R"({"currentHp":100,"maxHp":100})", Vector2{549, 100}, true, MemberState::Far},
      {"far beats low health", R"({"currentHp":5,"maxHp":100})", Vector2{549, 100}, true, MemberState::Far},
      {"missing position never far", R"({"currentHp":100,"maxHp":100})", std::nullopt, true, MemberState::Normal},
      {"no local hero never far", R"({"currentHp":100,"maxHp":100})", Vector2{5000, 100}, false,
       MemberState::Normal},
      {"29.4 % low", R"({"currentHp":294,"maxHp":1000})", std::nullopt, true, MemberState::LowHealth},
      {"29.5 % rounds to 30", R"({"currentHp":295,"maxHp":1000})", std::nullopt, true, MemberState::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a hero there is no distance to measure, so even a member 4900 px off must not count
    // as far.
    std::optional<Vector2> pl = c.has_player ? std::optional<Vector2>(player) : std::nullopt;
    EXPECT_STREQ(name_of(member_state(parse(c.member), c.pos, pl)), name_of(c.want));
  }
}

// The overview's position comes first. In the record, 0,0 means unknown, but one coordinate other
// than zero is enough to make it a place.
TEST(PartyFrameState, PositionFromOverviewElseRecord) {
  struct Case {
    const char* what;
    const char* member;
    std::optional<Vector2> overview;
    std::optional<Vector2> want;
  } cases[] = {
      {"overview wins", R"({"x":5,"y":6})", Vector2{1, 2}, Vector2{1, 2}},
      {"record when x set", R"({"x":5,"y":0})", std::nullopt, Vector2{5, 0}},
      {"record when y set", R"({"x":0,"y":7})", std::nullopt, Vector2{0, 7}},
      {"both zero: unknown", R"({"x":0,"y":0})", std::nullopt, std::nullopt},
      {"absent: unknown", R"({})", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto got = member_position(parse(c.member), c.overview);
    // Stops the test on a mismatch, so that want holds a value wherever got does in the lines
    // below.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(got->x, c.want->x);
      EXPECT_EQ(got->y, c.want->y);
    }
  }
}

TEST(PartyFrameLook, ByStateWithTouchLabel) {
  struct Case {
    MemberState state;
    int hp, max_hp;
    float alpha, green;
    const char* label;
  } cases[] = {
      {MemberState::Offline, 0, 100, 0.45f, 1, "off"},
      {MemberState::Dead, 0, 100, 0.9f, 0.7f, "morto"},
      {MemberState::Far, 80, 100, 0.5f, 1, "longe"},
      {MemberState::LowHealth, 294, 1000, 1, 1, "29%"},
      {MemberState::Normal, 295, 1000, 1, 1, "Nv. 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.state));
    // The state is passed in and not worked out again; health serves only the percentage in the
    // label, and the 7 is the level that a normal member shows.
    FrameLook l = look_for(c.state, c.hp, c.max_hp, 7);
    EXPECT_FLOAT_EQ(l.modulate.a, c.alpha);
    EXPECT_FLOAT_EQ(l.modulate.g, c.green);
    EXPECT_EQ(l.touch_label, c.label);
  }
}

TEST(PartyFrames, OneFramePerOtherRecordMember) {
  Dict party = parse(R"({"leader":"bia","members":[
      {"username":"me","charName":"Eu"},
      {"username":"bia","charName":"Beatriz","level":12,"class":"mago","currentHp":40,"maxHp":0},
      "junk",
      {"username":"tom","name":"Tomás"},
      {"username":"ana"}]})");
  int skipped = -1;
  // Only "junk" counts as skipped. The player's own record is left out too, but it is a valid one
  // and does not raise the count.
  std::vector<FrameRecord> frames = frames_for(party, "me", &skipped);
  EXPECT_EQ(skipped, 1);
  // The name comes from charName, then name, then username, and a missing level reads as 1.
  // Maximums are at least 1, so a bar can divide by them: maxHp 0 becomes 1 while currentHp stays
  // 40. Absent health gives a full 1 of 1, absent mana 0 of 1.
  struct Want {
    const char* user;
    const char* line;
    bool leader;
    int hp, max_hp, mp, max_mp;
  } want[] = {
      {"bia", "Beatriz  Nv. 12", true, 40, 1, 0, 1},
      {"tom", "Tomás  Nv. 1", false, 1, 1, 0, 1},
      {"ana", "ana  Nv. 1", false, 1, 1, 0, 1},
  };
  // Must hold before the loop, which uses the same index for both lists.
  ASSERT_EQ(frames.size(), std::size(want));
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(want[i].user);
    EXPECT_EQ(frames[i].username, want[i].user);
    EXPECT_EQ(frames[i].name_line, want[i].line);
    EXPECT_EQ(frames[i].leader, want[i].leader);
    EXPECT_EQ(frames[i].hp, want[i].hp);
    EXPECT_EQ(frames[i].max_hp, want[i].max_hp);
    EXPECT_EQ(frames[i].mp, want[i].mp);
    EXPECT_EQ(frames[i].max_mp, want[i].max_mp);
  }
  // The count of skipped records may be left out by the caller, and so may the leader in the party
  // record.
  EXPECT_EQ(frames_for(parse(R"({"members":[{"username":"me"},{"username":"bia"}]})"), "me").size(), 1u);
}

TEST(PartyFrames, BuffRowAtMostEight) {
  std::string ten = "[";
  // Ten buffs, two over the limit, each with 1999 ms left: the tooltip cuts to whole seconds and
  // says 1 s, not 2.
  for (int i = 0; i < 10; ++i) ten += (i ? "," : "") + std::string(R"({"skillId":"s)") + std::to_string(i) + R"(","remainingMs":1999})";
  ten += "]";
  struct Case {
    const char* what;
    std::string buffs;
    std::vector<std::string> tooltips;
  } cases[] = {
      {"none: no row", "[]", {}},
      {"absent: no row", "null", {}},
      {"ten: eight", ten, {"s0 (1 s)", "s1 (1 s)", "s2 (1 s)", "s3 (1 s)", "s4 (1 s)", "s5 (1 s)", "s6 (1 s)", "s7 (1 s)"}},
      {"name over id, bad time reads 0, non-records skipped",
       R"([{"skillId":"a","name":"Escudo","remainingMs":12900},7,{"skillId":"b","remainingMs":"x"}])",
       {"Escudo (12 s)", "b (0 s)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The value is pasted in as raw JSON, which lets a row pass null or mixed entries as well as a
    // list.
    std::vector<BuffIcon> got = buffs_of(parse(R"({"buffs":)" + c.buffs + "}"));
    std::vector<std::string> tips;
    for (const BuffIcon& b : got) tips.push_back(b.tooltip);
    EXPECT_EQ(tips, c.tooltips);
  }
}

// Unlike a frame, a target keeps unknown values apart from real ones: level 0 and health -1 of -1
// where the frame would show 1. The id is built from the username, which also stands in for a
// missing name.
TEST(PartyFrames, AllyTargetRecord) {
  struct Case {
    const char* member;
    const char* name;
    int level, hp, max_hp;
  } cases[] = {
      {R"({"charName":"Beatriz","level":9,"currentHp":30,"maxHp":90})", "Beatriz", 9, 30, 90},
      {R"({})", "bia", 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    AllyTarget t = ally_target(parse(c.member), "bia");
    EXPECT_EQ(t.id, "ally:bia");
    EXPECT_EQ(t.kind, "ally");
    EXPECT_EQ(t.display_name, c.name);
    EXPECT_EQ(t.level, c.level);
    EXPECT_EQ(t.hp, c.hp);
    EXPECT_EQ(t.max_hp, c.max_hp);
  }
}

TEST(PartyFrames, PressAndMenu) {
  // The limit belongs to the menu: 399 still selects and 400 opens it.
  EXPECT_EQ(touch_release(399), PressResult::Select);
  EXPECT_EQ(touch_release(400), PressResult::Menu);
  EXPECT_EQ(member_menu(false), std::vector<std::string>{"Alvo"});
  EXPECT_EQ(member_menu(true), (std::vector<std::string>{"Alvo", "Expulsar da party", "Passar a liderança"}));
}

TEST(PartyFrames, RepaintOnlyOnChange) {
  FrameStates s;
  // After a reset nothing counts as painted, so the first update of each of the two frames asks
  // for a repaint even in the normal state.
  s.reset(2);
  struct Step {
    size_t frame;
    MemberState state;
    bool ally;
    bool repaint;
  } steps[] = {
      {0, MemberState::Normal, false, true},  {0, MemberState::Normal, false, false},
      {0, MemberState::Normal, true, true},   {0, MemberState::Far, true, true},
      {1, MemberState::Normal, false, true},  {1, MemberState::Normal, false, false},
      {5, MemberState::Dead, false, false},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(::testing::Message() << st.frame << " " << name_of(st.state) << " " << st.ally);
    // A change of either the state or the ally flag is enough, and each frame is compared with its
    // own last values. Frame 5 lies outside the two that were reset and is ignored.
    EXPECT_EQ(s.update(st.frame, st.state, st.ally), st.repaint);
  }
}

}  // namespace
}  // namespace client::party_frames
