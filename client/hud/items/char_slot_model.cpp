/*
 * Decides what an item slot shows and what pressing or dragging it does, leaving drawing and
 * requests to the caller. The slot_rules functions keep no state: they read the item and return a
 * path, a text, an action or menu rows. SlotGestures holds what must last between presses: the
 * time of the last unpaired left press and a hold counter. When its press() sets `action`,
 * double_press_action is the rule for what to run, and the bag menu's first row follows the same
 * rule.
 */
#include "client/hud/items/char_slot_model.h"

#include <array>

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {
namespace slot_rules {
namespace {

constexpr std::string_view DIR = "assets/ui/equipment/";

struct IconRow {
  std::string_view icon;
  std::string_view file;
};
constexpr std::array<IconRow, 7> ICONS{{
    {"weapon", "sword.png"},
    {"bow", "bow.png"},
    {"spear", "spear.png"},
    {"chest", "breastplate.png"},
    {"shirt", "shirt.png"},
    {"helmet", "helm_plate_steel.png"},
    {"blank", "blank_slot_cc0.png"},
}};

bool has_item(const engine::Dict& item) { return item.is_object() && !item.empty(); }

// A worn record's slot as the equipment list writes it: the numeric-era key
// first, the newer spellings only when it is absent.
std::string worn_slot(const engine::Dict& record) {
  for (const char* key : {"equipSlot", "equipSlotStr", "equip_slot"}) {
    if (engine::has(record, key)) return engine::to_lower_ascii(engine::get_str(record, key));
  }
  return "";
}

}  // namespace

SlotKind kind_from_word(std::string_view word) {
  if (word == "equipment") return SlotKind::EQUIPMENT;
  if (word == "grid") return SlotKind::GRID;
  return SlotKind::INVENTORY;
}

// The item's icon word is tried first and its equipment slot only when that word is not in ICONS,
// so a "bow" icon gives assets/ui/equipment/bow.png whatever the slot. With neither known the
// blank picture is used, so the path is never empty.
std::string fallback_icon(const GameItem& item) {
  const std::string icon = engine::to_lower_ascii(item.icon);
  for (const IconRow& row : ICONS) {
    if (icon == row.icon) return std::string(DIR) + std::string(row.file);
  }
  const std::string slot = engine::to_lower_ascii(item.equip_slot);
  std::string_view file = "blank_slot_cc0.png";
  if (slot == "weapon")
    file = engine::to_lower_ascii(item.damage_type) == "projectile" ? "bow.png" : "sword.png";
  else if (slot == "chest")
    file = "breastplate.png";
  else if (slot == "helmet")
    file = "helm_plate_steel.png";
  return std::string(DIR) + std::string(file);
}

std::string quantity_text(int quantity) { return quantity > 1 ? "x" + std::to_string(quantity) : ""; }

// Items move only between bag and equipment: same-kind drops, grid slots at either end and empty
// sources are refused. Only the way into equipment asks whether the item can be worn.
bool drop_allowed(SlotKind source, const engine::Dict& source_item, SlotKind target) {
  if (target == SlotKind::EQUIPMENT)
    return source == SlotKind::INVENTORY && has_item(source_item) &&
           GameItem::from_dict(source_item).is_equippable();
  if (target == SlotKind::INVENTORY) return source == SlotKind::EQUIPMENT && has_item(source_item);
  return false;
}

bool can_dual_wield(const engine::Dict& character) {
  const std::string klass = engine::to_lower_ascii(engine::get_str(character, "class"));
  const std::string sub = engine::to_lower_ascii(engine::get_str(character, "subclass"));
  return klass == "rogue" || sub == "duelist" || sub == "berserker" || sub == "bloodthirster";
}

std::string equip_target(const GameItem& item, const engine::Dict& character, const engine::Dict& equipped) {
  if (engine::to_lower_ascii(item.equip_slot) != "weapon" || !can_dual_wield(character)) return "";
  bool main_hand = false, off_hand = false;
  if (equipped.is_array()) {
    for (const engine::Dict& worn : equipped) {
      if (!worn.is_object()) continue;
      const std::string slot = worn_slot(worn);
      main_hand = main_hand || slot == "weapon";
      off_hand = off_hand || slot == "offhand";
    }
  }
  // With only "weapon" worn the answer is "offhand"; with both hands full, none, or only the off
  // hand, it is "" and the server chooses.
  return main_hand && !off_hand ? "offhand" : "";
}

std::optional<std::string> class_refusal(const GameItem& item, std::string_view hero_class) {
  if (item.class_ok(hero_class)) return std::nullopt;
  // The name is escaped so that brackets in it show as text instead of being read as BBCode tags.
  return engine::format("Sua classe não pode equipar %s. Classe: %s.",
                        {engine::text::escape_bbcode(item.item_name), item.allowed_classes_text()});
}

Notice equipping_notice(const GameItem& item) {
  return {engine::format("Equipando %s...", {engine::text::escape_bbcode(item.item_name)}), Palette::GOLD};
}

Notice using_notice(const GameItem& item) {
  return {engine::format("Usando %s...", {engine::text::escape_bbcode(item.item_name)}), Palette::DMG_HEAL};
}

Action double_press_action(SlotKind kind, const engine::Dict& item) {
  if (!has_item(item)) return Action::NONE;
  if (kind == SlotKind::EQUIPMENT) return Action::UNEQUIP;
  if (kind != SlotKind::INVENTORY) return Action::NONE;
  const GameItem record = GameItem::from_dict(item);
  if (record.is_equippable()) return Action::EQUIP;
  if (record.is_consumable()) return Action::USE;
  return Action::NONE;
}

std::vector<MenuRow> context_menu(SlotKind kind, const engine::Dict& item, bool quick_use) {
  std::vector<MenuRow> rows;
  if (!has_item(item)) return rows;
  if (kind == SlotKind::EQUIPMENT) {
    rows = {{MENU_FIRST, "Desequipar"}, {MENU_SEPARATOR, ""}, {MENU_DETAILS, "Detalhes"}, {MENU_LINK, "Linkar no chat"}};
    return rows;
  }
  if (kind != SlotKind::INVENTORY) return rows;
  // Asking double_press_action keeps the first row and the double press in step; a new bag action
  // there needs a case here. An item with no action gets no first row.
  switch (double_press_action(kind, item)) {
    case Action::EQUIP: rows.push_back({MENU_FIRST, "Equipar"}); break;
    case Action::USE: rows.push_back({MENU_FIRST, "Usar"}); break;
    default: break;
  }
  if (quick_use) {
    rows.push_back({MENU_SEPARATOR, ""});
    rows.push_back({MENU_QUICK_F1, "Usar rápido: F1"});
    rows.push_back({MENU_QUICK_F2, "Usar rápido: F2"});
  }
  rows.push_back({MENU_SEPARATOR, ""});
  rows.push_back({MENU_DETAILS, "Detalhes"});
  rows.push_back({MENU_LINK, "Linkar no chat"});
  return rows;
}

}  // namespace slot_rules

SlotGestures::Outcome SlotGestures::press(SlotKind kind, bool has_item, const Press& p, uint64_t now_ms) {
  Outcome out;
  if (has_item) {
    if (p.button == Button::LEFT && p.shift) {
      out.link = true;
    } else {
      // The count goes up before it is handed out, so a token equals _hold until the next bump. If
      // this press makes it 5, the release makes it 6 and long_press_fired(5) is then false.
      ++_hold;
      if (p.compact) out.arm_long_press = _hold;
    }
  }
  // An empty bag or equipment slot stops here, before the press time is stored, so it cannot start
  // a pair. Grid slots go on even when empty, since their owner hears of left presses either way.
  if (kind != SlotKind::GRID && !has_item) return out;
  if (p.button == Button::LEFT) {
    // The limit is inclusive: presses at 1000 and 1400 pair, 1000 and 1401 do not, and the press
    // at 1401 then counts as a new first one.
    const bool second = _last_press_ms && now_ms - *_last_press_ms <= DOUBLE_PRESS_MS;
    // A completed pair starts over: the next press is a first one.
    _last_press_ms = second ? std::nullopt : std::optional<uint64_t>(now_ms);
    out.double_press = second;
    if (kind == SlotKind::GRID)
      out.grid_click = true;
    else
      out.action = second;
  } else if (p.button == Button::RIGHT && kind != SlotKind::GRID) {
    out.menu = true;
  }
  return out;
}

void SlotGestures::release(bool has_item) {
  if (has_item) ++_hold;
}

}  // namespace client
