/*
 * Holds the demo's decisions as functions that touch no scene: starting values, notice texts and
 * colours, skill slot placement, key lookup and the choice of shop. The scene passes in records,
 * key presses or positions and applies the result itself, so the same input gives the same answer.
 * Records may be incomplete or not objects at all; the functions that read them fall back to
 * defaults. Names and reasons from outside go through esc before they enter a notice.
 */
#include "client/dev/hud/demo_hud_rules.h"

#include <algorithm>
#include <array>

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client::dev::demo_hud {

namespace {

// Notices are read as BBCode, so a name containing square brackets would otherwise be taken as a
// tag.
std::string esc(std::string_view text) { return engine::text::escape_bbcode(text); }

// Falls back when the first key is missing or empty: a record with charName "" and username "ana"
// gives "ana".
std::string first_of(const engine::Dict& d, std::string_view a, std::string_view b) {
  std::string value = engine::get_str(d, a);
  return value.empty() ? engine::get_str(d, b) : value;
}

// Decides by presence, not by value, so a stored 0 under the first key wins: currentHp 0 beside
// current_hp 50 gives 0.
int first_int_of(const engine::Dict& d, std::string_view a, std::string_view b, int def) {
  if (engine::has(d, a)) return engine::get_int(d, a, def);
  return engine::get_int(d, b, def);
}

// Treats a current value of zero or less as not filled in: 0 of 120 becomes 120 of 120, while 30
// of 120 stays. Without a positive maximum the value is left alone.
Meter full_when_empty(int current, int max) {
  if (current <= 0 && max > 0) current = max;
  return {current, max};
}

// SDL gives keys that have no character a keycode made of the scancode with bit 30 set; F1,
// scancode 58, becomes 1073741882. Keys with a character use its code, as the rows with letters
// do.
constexpr int key_sdl(int scancode) { return scancode | (1 << 30); }
constexpr int KEY_F1 = key_sdl(58);
constexpr int KEY_TAB = 9;
constexpr int KEY_SPACE = 32;
constexpr int KEY_SEMICOLON = ';';

// A row matches by action name or, when that is empty, by keycode. The last field marks rows that
// need debug keys. The lookup stops at the first match, so a second row for the same key would
// never be reached.
constexpr std::array KEYS{
    KeyRow{"", KEY_F1, Command::ToggleHelp, true},
    KeyRow{"ui_up", 0, Command::HurtHero, true},
    KeyRow{"ui_down", 0, Command::HealHero, true},
    KeyRow{"ui_right", 0, Command::SpendMana, true},
    KeyRow{"ui_left", 0, Command::RestoreMana, true},
    KeyRow{"ui_accept", 0, Command::AddGold, true},
    KeyRow{"", 't', Command::ToggleChestPrompt, true},
    KeyRow{"", 'b', Command::ToggleCharacter, false},
    KeyRow{"", 'e', Command::ToggleBag, true},
    KeyRow{"", 'k', Command::AttackPhysical, true},
    KeyRow{"", KEY_SEMICOLON, Command::AttackMagic, true},
    KeyRow{"", 'h', Command::AttackProjectile, true},
    KeyRow{"", KEY_TAB, Command::TargetNearest, false},
    KeyRow{"", 'n', Command::RefuseTradeOrHaste, true},
    KeyRow{"", 'c', Command::ToggleCharacter, false},
    KeyRow{"", 'p', Command::OpenParty, false},
    KeyRow{"", 'f', Command::ToggleFriends, false},
    KeyRow{"", 'o', Command::CreateParty, true},
    KeyRow{"", 'l', Command::RequestLoot, true},
    KeyRow{"", 'g', Command::ToggleBank, false},
    KeyRow{"", 'y', Command::AcceptTrade, false},
    KeyRow{"", 'q', Command::UseSlot0, false},
    KeyRow{"", 'w', Command::UseSlot1, false},
    KeyRow{"", 'r', Command::UseSlot3, false},
    KeyRow{"", KEY_SPACE, Command::UseSlot5, false},
};

}  // namespace

// Without a character the sample hero is returned: level 5, 85 of 120 health, 30 of 60 mana. A
// real record is read field by field, and a missing one takes its own default, such as level 1,
// not the sample's value.
StartValues start_values(const engine::Dict& character) {
  if (!character.is_object() || character.empty()) {
    return {"Herói", 5, {85, 120}, {30, 60}, {340, 1000}};
  }
  StartValues v;
  v.name = engine::get_str(character, "name", "Herói");
  // The default above covers a missing name only; this covers one that is present but empty.
  if (v.name.empty()) v.name = "Herói";
  v.level = engine::get_int(character, "level", 1);
  v.hp = full_when_empty(first_int_of(character, "currentHp", "current_hp", 0),
                         first_int_of(character, "maxHp", "max_hp", 0));
  v.mp = full_when_empty(first_int_of(character, "currentMp", "current_mp", 0),
                         first_int_of(character, "maxMp", "max_mp", 0));
  v.xp = {engine::get_int(character, "experience", 0), engine::get_int(character, "maxXp", 100)};
  return v;
}

// Attributes come from the character, with sample defaults, but level, meters and experience come
// from now. A hero stored with 0 of 200 health, which start_values fills up, therefore has 200
// here too.
engine::Dict stats_record(const engine::Dict& character, const StartValues& now) {
  const engine::Dict& c = character.is_object() ? character : engine::Dict::object();
  engine::Dict s = engine::Dict::object();
  s["str"] = engine::get_int(c, "str", 18);
  s["agi"] = engine::get_int(c, "agi", 10);
  s["dex"] = engine::get_int(c, "dex", 10);
  s["int"] = engine::get_int(c, "int", 8);
  s["luk"] = engine::get_int(c, "luk", 8);
  s["vit"] = engine::get_int(c, "vit", 16);
  s["stat_points"] = engine::get_int(c, "statPoints", 0);
  s["max_hp"] = now.hp.max;
  s["max_mp"] = now.mp.max;
  s["current_hp"] = now.hp.current;
  s["current_mp"] = now.mp.current;
  s["level"] = now.level;
  s["experience"] = now.xp.current;
  s["max_xp"] = now.xp.max;
  return s;
}

// Raising a negative max to 0 keeps the bounds in order, since std::clamp is undefined when the
// upper one is below the lower. With max 120, 85 + 50 gives 120 and 30 - 40 gives 0.
int step_meter(int value, int delta, int max) { return std::clamp(value + delta, 0, std::max(max, 0)); }

Notice welcome_notice() { return {"Bem-vindo à demo da HUD!", Palette::GOLD}; }

Notice trade_error_notice(std::string_view reason) {
  return {engine::format("Troca: %s", {esc(reason)}), Palette::ELEM_BLEED};
}

Notice trade_invite_notice(std::string_view char_name) {
  return {engine::format("Convite de troca de %s (Y=aceitar, N=recusar)", {esc(char_name)}), Palette::GOLD};
}

Notice stash_error_notice(std::string_view reason) {
  return {engine::format("Banco: %s", {esc(reason)}), Palette::ELEM_BLEED};
}

Notice inspect_notice(const engine::Dict& data) {
  const engine::Dict& d = data.is_object() ? data : engine::Dict::object();
  return {engine::format("Inspecionar: %s (%s Nv.%d)",
                         {esc(first_of(d, "charName", "username")), esc(engine::get_str(d, "class")),
                          engine::get_int(d, "level", 1)}),
          Palette::ELEM_ICE};
}

Notice xp_notice(int64_t amount, std::string_view monster) {
  return {engine::format("+%d XP (%s derrotado)", {amount, esc(monster)}), Palette::DMG_HEAL};
}

// Level 6 with 5 points and 1 skill point reads "LEVEL UP! Nível 6 alcançado (+5 pontos)  ·  +1
// ponto de habilidade"; with no skill points the last part is left out.
Notice level_up_notice(int level, int points, int skill_points) {
  std::string text = engine::format("LEVEL UP! Nível %d alcançado (+%d pontos)", {level, points});
  if (skill_points > 0) text += engine::format("  ·  +%d ponto de habilidade", {skill_points});
  return {text, Palette::GOLD_BRIGHT};
}

// A reason other than the two known ones, including an empty one, reads as leaving by choice.
Notice party_member_left_notice(std::string_view member, std::string_view reason) {
  std::string_view fmt = "%s saiu da party";
  if (reason == "kicked") fmt = "%s foi expulso da party";
  if (reason == "disconnected") fmt = "%s desconectou";
  return {engine::format(fmt, {esc(member)}), Palette::TEXT_DIM};
}

// An unknown reason keeps the general text and is not itself shown.
Notice party_disbanded_notice(std::string_view reason) {
  std::string text = "Party dissolvida";
  if (reason == "you_left") text = "Você saiu da party";
  if (reason == "kicked") text = "Você foi expulso da party";
  if (reason == "all_left") text = "Party dissolvida (todos saíram)";
  return {text, Palette::ELEM_BLEED};
}

Notice party_error_notice(std::string_view reason) {
  return {engine::format("Party: %s", {esc(reason)}), Palette::ELEM_BLEED};
}

Notice friend_added_notice(const engine::Dict& friend_record) {
  const engine::Dict& d = friend_record.is_object() ? friend_record : engine::Dict::object();
  return {engine::format("Amigo adicionado: %s", {esc(first_of(d, "charName", "username"))}),
          Palette::RARITY_UNCOMMON};
}

Notice friend_removed_notice(std::string_view user) {
  return {engine::format("Amigo removido: %s", {esc(user)}), Palette::TEXT_DIM};
}

Notice friend_online_notice(std::string_view user, bool online) {
  if (online) return {engine::format("%s ficou online", {esc(user)}), Palette::RARITY_UNCOMMON};
  return {engine::format("%s ficou offline", {esc(user)}), Palette::TEXT_DIM};
}

Notice friend_error_notice(std::string_view reason) {
  return {engine::format("Amigos: %s", {esc(reason)}), Palette::ELEM_BLEED};
}

Notice skill_error_notice(std::string_view skill) {
  return {engine::format("Skill falhou: %s", {esc(skill)}), Palette::ELEM_BLEED};
}

Notice evaded_notice() { return {"Esquivou!", Palette::DMG_MISS}; }

Notice target_notice(std::string_view name, int level) {
  return {engine::format("Alvo: %s (Lv %d)", {esc(name), level}), Palette::DMG_PHYS};
}

Notice gold_notice() { return {"+50 Ouro", Palette::GOLD_BRIGHT}; }
Notice haste_notice() { return {"Buff: Acelerar!", Palette::DMG_HEAL}; }
Notice trade_accepted_notice() { return {"Troca aceita!", Palette::RARITY_UNCOMMON}; }
Notice trade_refused_notice() { return {"Troca recusada.", Palette::TEXT_DIM}; }
Notice party_created_notice() { return {"Party criada!", Palette::GOLD_BRIGHT}; }

// The third field marks the notice as important, which the scene passes on to the hub with the
// text and colour.
Notice bank_far_notice() {
  return {"Chegue perto de um banqueiro (mercador) para abrir o banco.", Palette::HP_YELLOW, true};
}

// Gives from none to three notices, in the order damage, healing, buff. Damage needs a target name
// as well as a positive amount: 40 damage without a target adds no line, though healing in the
// same record still does.
std::vector<Notice> skill_used_notices(const engine::Dict& data, std::string_view buff_display_name) {
  const engine::Dict& d = data.is_object() ? data : engine::Dict::object();
  std::vector<Notice> out;
  const int damage = engine::get_int(d, "damage", 0);
  const int heal = engine::get_int(d, "heal", 0);
  const std::string caster = esc(engine::get_str(d, "casterName"));
  const std::string target = engine::get_str(d, "targetName");
  if (damage > 0 && !target.empty()) {
    out.push_back({engine::format("%s usou skill em %s: %d dano", {caster, esc(target), damage}), Palette::DMG_PHYS});
  }
  if (heal > 0) out.push_back({engine::format("%s se curou: +%d HP", {caster, heal}), Palette::DMG_HEAL});
  const std::string buff = engine::get_str(d, "buffName");
  if (!buff.empty()) {
    // Without a display name the buff's raw name is shown. Either one is escaped below, so callers
    // pass it unescaped.
    const std::string shown = buff_display_name.empty() ? buff : std::string(buff_display_name);
    out.push_back({engine::format("Buff ativo: %s", {esc(shown)}), Palette::MP_BLUE_BRT});
  }
  return out;
}

// A slot outside the bar is moved to the nearest end, not refused: -1 goes to slot 0 and anything
// too high to the last one.
int place_slot(int reported) { return std::clamp(reported, 0, SLOT_COUNT - 1); }

// Gives for each slot the index of the skill in it, or -1 for none. When two skills report the
// same slot the later one keeps it: {2, 2} leaves owners[2] at 1, and skill 0 has no slot.
std::vector<int> slot_owners(std::span<const int> reported_slots) {
  std::vector<int> owners(SLOT_COUNT, -1);
  for (size_t i = 0; i < reported_slots.size(); ++i) owners[place_slot(reported_slots[i])] = static_cast<int>(i);
  return owners;
}

std::span<const KeyRow> key_table() { return KEYS; }

// Finds the row first and applies the debug rule afterwards. Repeats from a held key and presses
// made while typing give None before any lookup.
Command command_for(const Press& press, bool debug_keys, bool trade_pending) {
  if (press.echo || press.typing) return Command::None;
  const KeyRow* hit = nullptr;
  // Space is the table's own key for slot 5, though the UI's accept action
  // also holds it: taken as accept it would add gold, and with debug keys off
  // do nothing at all.
  if (press.keycode == KEY_SPACE) {
    for (const KeyRow& row : KEYS)
      if (row.action.empty() && row.keycode == KEY_SPACE) hit = &row;
  }
  // An action match goes before a keycode match; a press whose action has no row falls through to
  // its keycode.
  if (hit == nullptr && !press.action.empty()) {
    for (const KeyRow& row : KEYS) {
      if (row.action == press.action) {
        hit = &row;
        break;
      }
    }
  }
  if (hit == nullptr) {
    for (const KeyRow& row : KEYS) {
      if (row.action.empty() && row.keycode == press.keycode) {
        hit = &row;
        break;
      }
    }
  }
  if (hit == nullptr) return Command::None;
  // Stands before the debug check so that a pending trade can be refused with debug keys off. With
  // no trade pending, the same key falls under the debug rule like the others.
  if (hit->command == Command::RefuseTradeOrHaste && trade_pending) return hit->command;
  if (hit->debug_only && !debug_keys) return Command::None;
  return hit->command;
}

std::optional<size_t> nearest_shop(engine::Vector2 hero, std::span<const NpcSpot> npcs) {
  std::optional<size_t> best;
  // Starting at the reach makes it the limit as well: a shop exactly that far away is not chosen.
  // Of two shops at equal distance the earlier in the list wins.
  float best_d = BANK_REACH_PX;
  for (size_t i = 0; i < npcs.size(); ++i) {
    if (!npcs[i].shop) continue;
    const float d = hero.distance_to(npcs[i].position);
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

}  // namespace client::dev::demo_hud
