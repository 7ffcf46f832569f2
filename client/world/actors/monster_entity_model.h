#pragma once
// A monster's rules without nodes: the monster record with its defaults,
// position smoothing and the speed estimate, facing with hysteresis, the
// sprite manifest and the older sprite tables, the plate's text, colours and
// visibility, the click rectangle and the shared name declutter table.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::monster {

inline constexpr int DIR_DOWN = 0, DIR_UP = 1, DIR_LEFT = 2, DIR_RIGHT = 3;

inline constexpr float INTERP_SPEED = 80.0f;   // px/s, the slowest glide
inline constexpr float CATCHUP_S = 0.25f;      // any distance is closed within this
inline constexpr float TELEPORT_PX = 200.0f;   // farther than this: placed at once
inline constexpr float MIN_MOVE_PX = 0.5f;     // shorter moves count as standing
inline constexpr float FACE_HYSTERESIS = 1.3f;
inline constexpr float FACE_RANGE = 170.0f;
inline constexpr float FACE_MIN_PX = 2.0f;
inline constexpr float NAME_NEAR_PX = 460.0f;
inline constexpr float SCREEN_MARGIN = 160.0f;
inline constexpr float CLICK_MARGIN = 6.0f;
inline constexpr float CLICK_MIN = 40.0f;
inline constexpr float PET_SCALE = 0.6f;
inline constexpr float LEGACY_SCALE = 0.75f;
inline constexpr float ELEMENTAL_SCALE = 0.6f;
inline constexpr float MIN_SCALE = 0.1f, MAX_SCALE = 8.0f;  // server scales are held within these
inline constexpr double SPEED_BLEND = 0.3;
inline constexpr uint64_t SPEED_GAP_MS = 1000;
inline constexpr double SPEED_MIN_DT = 0.02;
inline constexpr double CHECK_S = 0.25, FACE_S = 0.1, FRAME_S = 0.12, FLASH_S = 0.2;
inline constexpr double DECLUTTER_MS = 200;

inline constexpr const char* SPRITES_ROOT = "assets/monsters/sprites/";
inline constexpr const char* MANIFEST_PATH = "assets/monsters/sprites/manifest.json";
// Written by tools/fetch-art beside the committed manifest; its entries add
// to it and never replace one of the same id.
inline constexpr const char* MANIFEST_ART_PATH = "assets/monsters/sprites/manifest_art.json";
inline constexpr const char* MONSTER_ASSET_ROOT = "assets/lpc/monsters/lpc-monsters/";
inline constexpr int MONSTER_FRAME_SIZE = 64;
inline constexpr const char* TINT_SHADER = "shaders/monster/monster_tint";

inline constexpr engine::Color TINT_CLONE{0.55f, 0.45f, 0.85f, 0.82f};
inline constexpr engine::Color FLASH{1.0f, 0.4f, 0.4f};
inline constexpr engine::Color MARKER_COLOR{1.0f, 0.3f, 0.2f};
inline constexpr engine::Color RING_COLOR{1.0f, 0.85f, 0.3f, 0.9f};
inline constexpr float DEAD_ALPHA = 0.3f;
inline constexpr float AURA_R = 26.0f, RING_R = 24.0f;

// The record a spawn carries, every key with its default.
struct Record {
  std::string id, template_id, visual_id, monster_name = "Monstro";
  int level = 1;
  std::string rank = "normal";
  int max_hp = 30, current_hp = 30;
  std::string state = "idle", aggro_target;
  float scale = 1.0f;  // after the pet's factor
  bool elite = false, summoned = false;
  std::string owner;
  std::string element;  // the previous element when the record has none
  std::vector<std::string> affixes;
  int shield_hp = 0;
  engine::Vector2 position;
  bool position_ok = true;  // false: a non-finite position, to be dropped

  static Record from(const engine::Dict& record, const std::string& previous_element = "water");
};

// The rank's colour; ranks without one draw like "normal".
engine::Color rank_color(std::string_view rank);
// The aura colour: the first affix (lower case) with a colour, else gold.
engine::Color aura_color(const std::vector<std::string>& affixes);
// A visual or template id names an image path only when it is a plain name
// (letters, digits, "_", "-").
bool plain_id(std::string_view id);

// One frame of smoothing toward `target`.
engine::Vector2 smooth(engine::Vector2 at, engine::Vector2 target, double est_speed, double dt);
// The estimate after a move `move` arriving at `now_ms`, the previous one at
// `last_ms` (0: none).
double estimate_speed(double est, engine::Vector2 move, uint64_t last_ms, uint64_t now_ms);
// The facing row after a move, with the hysteresis that keeps a sideways
// monster sideways; the row stays for a move of 0.5 px or less.
int facing_for_move(int row, engine::Vector2 move);
// The row toward a target at `delta`; none beyond the facing range or
// nearer than 2 px.
std::optional<int> facing_toward(engine::Vector2 delta);

// The sprite manifest.
struct Tint {
  float hue = 0.0f, sat = 1.0f, val = 1.0f;
};
struct ManifestEntry {
  std::map<std::string, int> anims;  // name → frames
  int frame_size = 64;
  float scale_hint = 1.0f;
  std::optional<Tint> tint;
};
using Manifest = std::map<std::string, ManifestEntry>;
// Only "entries" is read; anything not an object gives no entries.
Manifest parse_manifest(const engine::Dict& file);
// The entries of `extra` whose ids `into` lacks, added to it.
void merge_manifest(Manifest& into, const Manifest& extra);
// The animation a state plays, with the fallbacks of an entry that lacks it.
std::string manifest_anim(const ManifestEntry& entry, const std::string& state);
// assets/monsters/sprites/ID/ANIM/ID_ANIM_full.png
std::string manifest_sheet(const std::string& visual_id, const std::string& anim);
// For a look with no art, the entry of its family: the one named by its last
// word, else one sharing its last word ("ember_wolf" → "grey_wolf"), else any
// word; the first by name among equals, "" when none or not a plain name.
std::string family_entry(const std::string& visual_id, const Manifest& entries);

// The older sprite tables.
struct LegacySheet {
  std::string_view id, idle;
  int cell;
};
extern const std::vector<std::pair<std::string_view, std::string_view>> IMPORTED_MONSTER_SPRITES;
extern const std::vector<LegacySheet> SHEET_MONSTER_SPRITES;
// "Walk", "Attack", "Death", "Hurt" or "Idle" for a state.
std::string legacy_action(const std::string& state);
struct LegacySource {
  std::string path;
  int frame_size = 0;  // 0: none set
  bool sheet = false, imported = false;
};
// Where the look of an id without a manifest entry comes from in a state.
LegacySource legacy_source(const std::string& visual_id, const std::string& state);
// The imported frame set: frames 1 to 6 of the action whose files exist.
std::vector<std::string> imported_frames(const std::string& base, const std::string& action,
                                         const std::function<bool(const std::string&)>& exists);
// The skeleton's class for a template.
std::string skeleton_class(const std::string& template_id);
// What a layered look plays in a state ("idle", "hurt" or "walk").
std::string layered_anim(const std::string& state);

// The plate.
std::string plate_text(int level, const std::string& name, bool summoned);
engine::Color plate_name_color(bool elite, bool summoned, std::string_view rank);
engine::Color plate_fill(bool elite, float ratio);
std::string plate_role(bool summoned, std::string_view rank, bool elite);
struct PlateInputs {
  int current_hp = 30, max_hp = 30, shield = 0, shield_max = 0;
  bool dead = false, targeted = false, aggro = false, summoned = false, has_aggro_target = false;
  bool name_near = true, hide_other_pets = false;
};
struct PlateState {
  float ratio = 1.0f, shield_ratio = 0.0f;
  bool bar = false, visible = false;
};
PlateState plate_state(const PlateInputs& in);

// The click rectangle around a look rectangle (none: the body's).
engine::Rect2 fit_click(std::optional<engine::Rect2> base);

// The shared declutter table.
inline constexpr int MAX_LABELS = 3;
inline constexpr float GROUP_R = 96.0f;
inline constexpr float LABEL_W = 140.0f, LABEL_H = 16.0f, LABEL_LIFT = 56.0f, LABEL_STEP = 18.0f, LABEL_LAST = -90.0f;
inline constexpr int LABEL_TRIES = 5;
inline constexpr engine::Rect2 PLAYER_BOX{-70.0f, -80.0f, 140.0f, 60.0f};  // from the reference point
struct Candidate {
  std::string id, name;
  engine::Vector2 position;
  bool targeted = false;
};
struct LabelDecision {
  bool shown = true;
  std::string suffix;
  bool duplicate = false;
  engine::Vector2 offset;
  bool operator==(const LabelDecision&) const = default;
};
using DeclutterTable = std::map<std::string, LabelDecision>;  // by monster id
DeclutterTable declutter(const std::vector<Candidate>& candidates, engine::Vector2 reference);

}  // namespace client::monster
