#pragma once
// The keyboard-driven HUD demo's rules, free of widgets: the values it starts
// from, the clamps of its meters, the texts and colours of its notices, where
// a server skill lands on the six-slot bar, which key does what (and which
// keys wait for debug keys), and which shop NPC the bank opens at.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace client::dev::demo_hud {

inline constexpr const char* DEMO_HUD_SCENE = "scripts/hud/demo_hud";

inline constexpr int START_GOLD = 350;
inline constexpr int GOLD_STEP = 50;
inline constexpr int HP_STEP = 15;
inline constexpr int MP_STEP = 10;
inline constexpr int SLOT_COUNT = 6;
inline constexpr float BANK_REACH_PX = 120.0f;
inline constexpr float TARGET_REACH_PX = 500.0f;
inline constexpr const char* QUEST_TITLE = "A Caverna dos Goblins";
inline constexpr const char* QUEST_OBJECTIVE = "Derrote 10 goblins";
inline constexpr const char* QUEST_PROGRESS = "3 / 10";

struct Meter {
  int current = 0;
  int max = 0;
  bool operator==(const Meter&) const = default;
};

struct StartValues {
  std::string name;
  int level = 1;
  Meter hp, mp, xp;
};

// An empty record gives the sample hero; a current value of 0 or less under a
// positive maximum starts full.
StartValues start_values(const engine::Dict& character);

// The stats record handed to the HUD hub at start.
engine::Dict stats_record(const engine::Dict& character, const StartValues& now);

// `value + delta`, kept within 0..max.
int step_meter(int value, int delta, int max);

struct Notice {
  std::string text;
  engine::Color colour;
  bool important = false;
};

// Names and reasons come from the server and are escaped, so they cannot
// restyle the HUD's rich-text log.
Notice welcome_notice();
Notice trade_error_notice(std::string_view reason);
Notice trade_invite_notice(std::string_view char_name);
Notice stash_error_notice(std::string_view reason);
Notice inspect_notice(const engine::Dict& data);
Notice xp_notice(int64_t amount, std::string_view monster);
Notice level_up_notice(int level, int points, int skill_points);
Notice party_member_left_notice(std::string_view member, std::string_view reason);
Notice party_disbanded_notice(std::string_view reason);
Notice party_error_notice(std::string_view reason);
Notice friend_added_notice(const engine::Dict& friend_record);
Notice friend_removed_notice(std::string_view user);
Notice friend_online_notice(std::string_view user, bool online);
Notice friend_error_notice(std::string_view reason);
Notice skill_error_notice(std::string_view skill);
Notice evaded_notice();
Notice target_notice(std::string_view name, int level);
Notice gold_notice();
Notice haste_notice();
Notice trade_accepted_notice();
Notice trade_refused_notice();
Notice party_created_notice();
Notice bank_far_notice();

// The notices of one `skill_used` record, in order.
std::vector<Notice> skill_used_notices(const engine::Dict& data, std::string_view buff_display_name);

// The slot (0..5) a server skill's reported slot lands in.
int place_slot(int reported);

// Per slot, the index into `skills` of the skill holding it (the later skill
// with the same slot wins); -1 for an empty slot.
std::vector<int> slot_owners(std::span<const int> reported_slots);

enum class Command {
  None,
  ToggleHelp,
  HurtHero,
  HealHero,
  SpendMana,
  RestoreMana,
  AddGold,
  ToggleChestPrompt,
  ToggleCharacter,
  ToggleBag,
  AttackPhysical,
  AttackMagic,
  AttackProjectile,
  TargetNearest,
  RefuseTradeOrHaste,
  OpenParty,
  ToggleFriends,
  CreateParty,
  RequestLoot,
  ToggleBank,
  AcceptTrade,
  UseSlot0,
  UseSlot1,
  UseSlot3,
  UseSlot5,
};

// One row of the key table: a navigation or accept action by name, else a
// key code; `debug_only` rows do nothing while debug keys are off.
struct KeyRow {
  std::string_view action;
  int keycode = 0;
  Command command = Command::None;
  bool debug_only = false;
};

std::span<const KeyRow> key_table();

// The press as the scene saw it: the first table action it matches (empty
// for none) and its key code.
struct Press {
  std::string_view action;
  int keycode = 0;
  bool echo = false;
  bool typing = false;
};

// What a press does. Actions are tried before letters, so a key bound to an
// action never does its letter's deed; Space alone keeps its slot though the
// accept action holds it too. N refuses a pending trade even with debug keys
// off.
Command command_for(const Press& press, bool debug_keys, bool trade_pending);

struct NpcSpot {
  engine::Vector2 position;
  bool shop = false;
};

// The index of the shop NPC nearest to `hero` and closer than the bank's
// reach (the first found wins a tie), or nothing.
std::optional<size_t> nearest_shop(engine::Vector2 hero, std::span<const NpcSpot> npcs);

}  // namespace client::dev::demo_hud
