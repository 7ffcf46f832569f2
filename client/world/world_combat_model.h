#pragma once
// The rules of the world's combat behaviour, free of nodes and widgets: the
// basic attack's reach and pacing, the support-skill rule, the skill bar's
// one slot-to-record table, tap picking, the world's key table, the party
// bars, damage numbers and the combat log's colours and texts.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/game/skill_data_client.h"
#include "client/hud/bars/ability_bar_model.h"
#include "client/net/net_dispatch.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/input_event.h"
#include "engine/core/math.h"

namespace client {

// Health and mana ratios of the hero's own plate; -1 hides a bar.
struct LocalBars {
  float hp = -1.0f, mp = -1.0f;
};

class WorldCombatModel {
 public:
  // ---- reach and pacing
  static constexpr double DEFAULT_RANGE = 56;  // "warrior", and a class missing from the table
  static constexpr double MAX_ATTACK_RANGE_PX = 320;
  static constexpr double TARGET_RADIUS = 12;
  static constexpr double RANGE_MARGIN = 8;
  static constexpr int MIN_ATTACK_REPEAT_MS = 250;
  // ---- searches
  static constexpr engine::Vector2 PLAYER_TAP_CENTER{0, -22};
  static constexpr float PLAYER_TAP_RADIUS = 40;
  static constexpr float MONSTER_TAP_RADIUS = 52;
  static constexpr float TARGET_SEARCH_RADIUS = 500;
  static constexpr float STATUE_REACH = 220;
  static constexpr float BUBBLE_RANGE = 500;
  static constexpr float NAME_RAISE = 20;  // a dealt hit's number stands above the target

  // ---- texts
  static constexpr const char* NO_TARGET = "Nenhum alvo próximo.";
  static constexpr const char* BANK_HINT = "Fale com um banqueiro para usar o banco";
  static constexpr const char* MISS_TEXT = "Errou";
  static constexpr const char* BUFF_ACTIVE = "Buff ativo: %s";
  static constexpr const char* SKILL_FAILED = "Skill falhou: %s";
  static constexpr const char* ITEM_DEFS_LINE = "[World] Recebidas %d definições de itens do servidor";
  static constexpr const char* PARTY_OF = "Party de %s";
  static constexpr const char* SUMMON_TITLE = "Chamado da guilda";
  static constexpr const char* SUMMON_TEXT = "%s (%s) chama você. Ir até lá?";
  static constexpr const char* SUMMON_GO = "Ir";
  static constexpr const char* SUMMON_STAY = "Ficar";
  static constexpr const char* SUMMON_THEME = "resources/hud/ui_theme";
  static constexpr double SUMMON_DEFAULT_S = 30;
  // A message of the wrong shape is logged once and changes nothing.
  static constexpr const char* BAD_SKILL_LIST = "[World] Lista de habilidades inválida ignorada";
  static constexpr const char* BAD_SKILL_RESULT = "[World] Resultado de habilidade inválido ignorado";
  static constexpr const char* BAD_SUMMON = "[World] Chamado da guilda inválido ignorado";
  static constexpr const char* BAD_PARTY = "[World] Registro de grupo inválido ignorado";
  static constexpr float SUMMON_MIN_WIDTH = 340;

  // ---- colours
  static engine::Color no_target_color() { return {0.6f, 0.6f, 0.6f}; }
  static engine::Color miss_log_color() { return {0.7f, 0.7f, 0.7f}; }
  static engine::Color heal_line_color() { return {0.3f, 0.9f, 0.3f}; }
  static engine::Color skill_line_color_plain() { return {1.0f, 0.6f, 0.2f}; }
  static engine::Color buff_color() { return {0.5f, 0.7f, 1.0f}; }
  static engine::Color skill_error_color() { return {1.0f, 0.3f, 0.3f}; }

  // The class table's reach of a class's display name, any case; "" is
  // "warrior".
  static double class_range(std::string_view class_name);
  // The server's reach when above 0, else the class table's, capped.
  static double basic_range(double server_range, std::string_view class_name);
  // The hero may hit a target at this centre distance.
  static bool in_reach(double centre_distance, double reach) {
    return centre_distance - TARGET_RADIUS <= reach - RANGE_MARGIN;
  }
  // Seconds until the next basic attack after one is sent.
  static double attack_repeat_s(int cooldown_ms) {
    return (cooldown_ms > MIN_ATTACK_REPEAT_MS ? cooldown_ms : MIN_ATTACK_REPEAT_MS) / 1000.0;
  }

  // Heals and buffs (compared lower-cased).
  static bool support_skill(const SkillDataClient& record);

  // ---- the skill bar: one table serves the bar and the keys
  static constexpr int BAR_SLOTS = AbilityBarModel::COLS;
  using SlotTable = std::array<int, BAR_SLOTS>;  // index into the records, -1 for an empty place
  // Every record with a bar place goes to it, held to 0..7, in list order, a
  // later record replacing an earlier one; a record without a place (slot
  // below 0) is left off.
  static SlotTable slot_table(const std::vector<SkillDataClient>& records);
  // The record a slot uses; null for an empty or unknown slot.
  static const SkillDataClient* skill_at(const std::vector<SkillDataClient>& records, int slot);
  // The bar's eight entries from the same table.
  static std::vector<std::optional<AbilityData>> bar_entries(const std::vector<SkillDataClient>& records);

  // ---- tap picking: the index of the point nearest `at`, strictly closer
  // than `radius`; -1 for none.
  static int nearest_within(engine::Vector2 at, const std::vector<engine::Vector2>& points, float radius);

  // ---- the world's key table
  enum class KeyAction {
    None,
    CharacterPanel,  // B, C
    SkillTree,       // K
    PartyTab,        // P
    Friends,         // O
    Guild,           // I
    Bank,            // G
    Loot,            // L
    MagicAttack,     // H
    BindTown,        // E
    Escape,
  };
  struct KeyCommand {
    KeyAction action = KeyAction::None;
  };
  static constexpr int KEY_ESCAPE = 27;
  static constexpr int KEY_ENTER = 13;
  static constexpr int KEY_KP_ENTER = 0x40000058;
  // A key press by its logical key code. The skill keys are not here: they
  // are the bar's column actions (skill_slot).
  static KeyCommand command_for(int keycode);
  // The bar position of a press of column `column`'s action (0..7) with
  // `extra` held beyond the action's own binding: with more than one bar
  // row, Shift is the second row and Ctrl the third (slot = row * 8 +
  // column); with one row the modifiers change nothing.
  static int skill_slot(int column, const engine::KeyMods& extra, int bar_rows = AbilityBarModel::ROWS);
  // While the chat is open only these keys reach the key table.
  static bool passes_open_chat(int keycode) {
    return keycode == KEY_ESCAPE || keycode == KEY_ENTER || keycode == KEY_KP_ENTER;
  }
  // Whether the open chat keeps a world key. The compact touch chat covers
  // the world and holds its keys; the desktop chat stays open beside the
  // world from the start, so holding them there would leave every window
  // letter and skill key dead. A focused input is typing, held before this.
  static bool chat_holds_key(bool chat_open, bool touch_compact, int keycode) {
    return chat_open && touch_compact && !passes_open_chat(keycode);
  }

  // ---- damage numbers and the combat log
  struct HitShow {
    bool taken = false;
    std::string kind;  // "miss", "crit", "dmg"
    std::string text;
    engine::Color color;      // the number's
    engine::Color log_color;  // the log line's
    bool set_health = false;  // an ordinary hit on the hero sets the hub's health
    float raise = 0;          // px above the target's node
  };
  static HitShow hit_show(const Damage& damage, const std::string& player_name);
  // A skill result line: green for a heal line ("curou"), else orange.
  static engine::Color skill_line_color(const std::string& line);

  // ---- the party's bars
  struct MemberBars {
    std::string username;
    float hp = 0, mp = 0;
  };
  struct PartyBarsUpdate {
    std::vector<MemberBars> set;     // the members in record order; then the former ones at (-1, -1)
    std::vector<std::string> users;  // the new list of users with bars
  };
  static PartyBarsUpdate party_bars(const engine::Dict& party, const std::vector<std::string>& previous);

  // ---- the own plate's party line
  struct PlateParty {
    std::string text, role;  // both "" without a party
  };
  static PlateParty plate_party(bool has_party, const engine::Dict& party, bool hero_leads,
                                const std::string& leader_char);

  // ---- the guild summon
  struct Summon {
    std::string text;
    double expires_s = SUMMON_DEFAULT_S;
  };
  static Summon summon(const engine::Dict& info);

  // ---- the pet capture mark of a monster
  static engine::Dict capture_record(const std::string& id, const std::string& name, int level, int current_hp,
                                     int max_hp, const std::string& template_id);
};

}  // namespace client
