/*
 * Turns the party's loosely typed records into the values that the frames show, filling gaps with
 * defaults and dropping entries that are not records. A member's state is decided first, and its
 * look then follows from that state. Apart from FrameStates, which remembers what each frame last
 * showed, the functions keep nothing between calls.
 */
#include "client/windows/party/party_frames_model.h"

#include <fmt/printf.h>

#include <cmath>

#include "engine/io/dict.h"

namespace client::party_frames {

using engine::Dict;

namespace {

const engine::Color PALE_GREEN{0.72f, 0.9f, 0.68f};
const engine::Color RED{0.95f, 0.32f, 0.3f};
const engine::Color GREY{0.6f, 0.6f, 0.6f};

std::string display_name(const Dict& m, const std::string& username) {
  std::string n = engine::get_str(m, "charName");
  if (n.empty()) n = engine::get_str(m, "name");
  return n.empty() ? username : n;
}

}  // namespace

std::vector<BuffIcon> buffs_of(const Dict& member) {
  std::vector<BuffIcon> out;
  const Dict& list = engine::array_ref(member, "buffs");
  for (const Dict& b : list) {
    // The limit counts kept buffs, so entries that are not records do not use up places.
    if (static_cast<int>(out.size()) >= MAX_BUFFS) break;
    if (!b.is_object()) continue;
    std::string id = engine::get_str(b, "skillId");
    std::string name = engine::get_str(b, "name");
    if (name.empty()) name = id;
    const Dict* ms = engine::find(b, "remainingMs");
    double left = ms && ms->is_number() ? ms->get<double>() : 0.0;
    // Part seconds are cut off, not rounded: 12900 ms reads "12 s" and 900 ms reads "0 s".
    out.push_back({id, fmt::sprintf("%s (%d s)", name, static_cast<int64_t>(std::trunc(left / 1000.0)))});
  }
  return out;
}

std::vector<FrameRecord> frames_for(const Dict& party, std::string_view local_user, int* skipped) {
  std::vector<FrameRecord> out;
  if (skipped) *skipped = 0;
  const std::string leader = engine::get_str(party, "leader");
  for (const Dict& m : engine::array_ref(party, "members")) {
    if (!m.is_object()) {
      if (skipped) ++*skipped;
      continue;
    }
    std::string user = engine::get_str(m, "username");
    if (user == local_user) continue;
    FrameRecord f;
    f.username = user;
    f.name = display_name(m, user);
    f.level = engine::get_int(m, "level", 1);
    f.name_line = fmt::sprintf("%s  Nv. %d", f.name, f.level);
    f.char_class = engine::get_str(m, "class");
    // Without the empty check, a party with no leader would mark a member whose user name is
    // missing.
    f.leader = !leader.empty() && leader == user;
    f.hp = engine::get_int(m, "currentHp", 1);
    f.max_hp = std::max(engine::get_int(m, "maxHp", 1), 1);
    f.mp = engine::get_int(m, "currentMp", 0);
    // A member without mana data gets 0 of 1, which gives an empty bar with a valid range.
    f.max_mp = std::max(engine::get_int(m, "maxMp", 0), 1);
    f.buffs = buffs_of(m);
    out.push_back(std::move(f));
  }
  return out;
}

std::optional<engine::Vector2> member_position(const Dict& member, std::optional<engine::Vector2> overview) {
  if (overview) return overview;
  double x = engine::get_float(member, "x"), y = engine::get_float(member, "y");
  // A record at exactly (0, 0) cannot be told from one without coordinates and counts as unknown;
  // (0, 5) is a real place.
  if (x != 0 || y != 0) return engine::Vector2(float(x), float(y));
  return std::nullopt;
}

int health_pct(int hp, int max_hp) {
  // The 100.0 keeps the division from being cut to whole numbers. For example, 59 of 200 is 29.5
  // and rounds to 30.
  return static_cast<int>(std::lround(100.0 * hp / std::max(max_hp, 1)));
}

// The order of the checks is the rule: a wounded member who is out of range is Far, not LowHealth.
// Missing fields count as online and with health 1 of 1, so an empty record is not taken for dead.
MemberState member_state(const Dict& member, std::optional<engine::Vector2> position,
                         std::optional<engine::Vector2> player) {
  if (!engine::get_bool(member, "online", true)) return MemberState::Offline;
  int hp = engine::get_int(member, "currentHp", 1);
  if (hp <= 0) return MemberState::Dead;
  // With either position unknown the range check is skipped, so a member is not called far for
  // lack of data. Exactly 448 is still in range.
  if (position && player) {
    double dx = double(position->x) - player->x, dy = double(position->y) - player->y;
    if (std::sqrt(dx * dx + dy * dy) > RANGE_PX) return MemberState::Far;
  }
  // The rounded percentage is compared: 294 of 1000 gives 29 and is low, 299 of 1000 gives 30 and
  // is not.
  if (health_pct(hp, engine::get_int(member, "maxHp", 1)) < LOW_HEALTH_PCT) return MemberState::LowHealth;
  return MemberState::Normal;
}

FrameLook look_for(MemberState state, int hp, int max_hp, int level) {
  switch (state) {
    case MemberState::Offline: return {{1, 1, 1, 0.45f}, "off", GREY};
    case MemberState::Dead: return {{1, 0.7f, 0.7f, 0.9f}, "morto", RED};
    case MemberState::Far: return {{1, 1, 1, 0.5f}, "longe", PALE_GREEN};
    case MemberState::LowHealth: return {{1, 1, 1, 1}, fmt::sprintf("%d%%", health_pct(hp, max_hp)), RED};
    case MemberState::Normal: break;
  }
  return {{1, 1, 1, 1}, fmt::sprintf("Nv. %d", level), PALE_GREEN};
}

AllyTarget ally_target(const Dict& member, const std::string& username) {
  AllyTarget t;
  t.id = std::string(ALLY_PREFIX) + username;
  t.display_name = engine::get_str(member, "charName");
  if (t.display_name.empty()) t.display_name = username;
  t.level = engine::get_int(member, "level", 0);
  // The -1 stands for health that the record lacks, which keeps it apart from a real 0.
  t.hp = engine::has(member, "currentHp") ? engine::get_int(member, "currentHp") : -1;
  t.max_hp = engine::has(member, "maxHp") ? engine::get_int(member, "maxHp") : -1;
  return t;
}

PressResult touch_release(uint64_t held_ms) { return held_ms >= LONG_PRESS_MS ? PressResult::Menu : PressResult::Select; }

// PartyFrames uses the positions as popup ids. The shorter list is the start of the longer one, so
// id 0 means the same entry for leader and member.
std::vector<std::string> member_menu(bool local_is_leader) {
  if (!local_is_leader) return {MENU_TARGET};
  return {MENU_TARGET, MENU_KICK, MENU_LEAD};
}

// The new entries hold no state at all, so the first update of each frame returns true whatever
// its state.
void FrameStates::reset(size_t frames) { _shown.assign(frames, Shown{}); }

bool FrameStates::update(size_t i, MemberState state, bool ally) {
  // An index past the last reset reports no change, so reset has to run whenever the number of
  // frames changes.
  if (i >= _shown.size()) return false;
  Shown& s = _shown[i];
  if (s.state == state && s.ally == ally) return false;
  s.state = state;
  s.ally = ally;
  return true;
}

}  // namespace client::party_frames
