#pragma once
// The party frames without widgets: which members get a frame, what each
// frame reads, the one order of states that decides a frame's look, the
// press that selects or opens the member menu, and the menu's entries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::party_frames {

inline constexpr double RANGE_PX = 448;
inline constexpr double REFRESH_S = 0.3;
inline constexpr uint64_t LONG_PRESS_MS = 400;
inline constexpr int MAX_BUFFS = 8;
inline constexpr int LOW_HEALTH_PCT = 30;
inline constexpr const char* LEADER_STAR = "assets/ui/kit/party_leader.png";
inline constexpr const char* ALLY_PREFIX = "ally:";
inline constexpr const char* MENU_TARGET = "Alvo";
inline constexpr const char* MENU_KICK = "Expulsar da party";
inline constexpr const char* MENU_LEAD = "Passar a liderança";
inline constexpr const char* LEAD_MISSING = "Passar liderança: ainda não existe no servidor.";

// First that holds wins.
enum class MemberState { Offline, Dead, Far, LowHealth, Normal };

struct BuffIcon {
  std::string skill_id;
  std::string tooltip;  // "%s (%d s)"
};

struct FrameRecord {
  std::string username;
  std::string name;      // charName, else name, else the user name
  std::string name_line; // "%s  Nv. %d"
  std::string char_class;
  int level = 1;
  bool leader = false;
  int hp = 1, max_hp = 1, mp = 0, max_mp = 0;  // bars' values, maxima at least 1
  std::vector<BuffIcon> buffs;
};

// One frame per record entry of the party's members, in list order, but
// the local user's. `skipped` counts the entries that are not records.
std::vector<FrameRecord> frames_for(const engine::Dict& party, std::string_view local_user, int* skipped = nullptr);
// At most eight, from the member's "buffs"; entries that are not records
// are skipped, a "remainingMs" that is no number reads 0.
std::vector<BuffIcon> buffs_of(const engine::Dict& member);

// The member's place: the overview's entry, else the record's x and y when
// either is not zero, else unknown.
std::optional<engine::Vector2> member_position(const engine::Dict& member, std::optional<engine::Vector2> overview);

// The record as the manager holds it; `player` is the local hero's place
// when that node exists.
MemberState member_state(const engine::Dict& member, std::optional<engine::Vector2> position,
                         std::optional<engine::Vector2> player);

// Health as a rounded whole percentage of a maximum of at least 1.
int health_pct(int hp, int max_hp);

struct FrameLook {
  engine::Color modulate{1, 1, 1, 1};  // the whole frame
  std::string touch_label;
  engine::Color touch_color;
};
FrameLook look_for(MemberState state, int hp, int max_hp, int level);

// The HUD target a selection sets.
struct AllyTarget {
  std::string id;  // "ally:" + user name
  std::string display_name;
  int level = 0;
  std::string kind = "ally";
  int hp = -1, max_hp = -1;
};
AllyTarget ally_target(const engine::Dict& member, const std::string& username);

// A touch release on the frame pressed: the menu from 400 ms on.
enum class PressResult { Select, Menu };
PressResult touch_release(uint64_t held_ms);

// The popup's entries: the leader may also kick and hand over the lead.
std::vector<std::string> member_menu(bool local_is_leader);

// The column's state bookkeeping: only the frames whose state or ally
// border changed are repainted.
class FrameStates {
 public:
  void reset(size_t frames);
  // True when frame `i` must be repainted.
  bool update(size_t i, MemberState state, bool ally);

 private:
  struct Shown {
    std::optional<MemberState> state;
    bool ally = false;
  };
  std::vector<Shown> _shown;
};

}  // namespace client::party_frames
