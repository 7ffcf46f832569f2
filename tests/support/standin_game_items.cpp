// The hero's bag, gear and skills: a hero entering gets a bag with potions,
// gear to wear, a skill list with bar slots and the basic-attack styles (the
// skill tree is the skills feature's); items are used, worn, taken off and dropped as
// the game server answers them. Potions heal a wounded hero and cool down
// per kind for 8 s of tick time.
#include <algorithm>
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

// Keeps the hero's bag, worn gear, potion cooldowns and basic-attack style, and answers the
// requests that change them. All handlers share one Items record, which is filled when a hero
// enters and emptied again at the next entry. An item lies either in the bag or in the gear, and
// changes are answered with the whole new lists rather than the difference. The bag is also lent
// out through g.bag, so that the merchant feature trades with the same items.
constexpr int64_t POTION_COOLDOWN_MS = 8000;

Dict item(const char* id, const char* template_id, const char* name, const char* type, int quantity) {
  Dict d = Dict::object();
  d["id"] = id;
  d["templateId"] = template_id;
  d["name"] = name;
  d["itemTypeStr"] = type;
  d["quantity"] = quantity;
  d["rarity"] = "common";
  return d;
}

Dict starting_bag() {
  Dict hp = item("it-hp", "potion_health_t1", "Poção de Vida", "consumable", 5);
  hp["healHp"] = 50;
  Dict mp = item("it-mp", "potion_mana_t1", "Poção de Mana", "consumable", 3);
  mp["healMp"] = 40;
  Dict big = item("it-hp2", "potion_health_t2", "Poção de Vida Maior", "consumable", 1);
  big["healHp"] = 120;
  big["rarity"] = "uncommon";
  Dict sword = item("it-sword", "sword_t2", "Espada de Ferro", "weapon", 1);
  sword["equipSlotStr"] = "weapon";
  sword["levelReq"] = 5;
  sword["atk"] = 14;
  sword["rarity"] = "rare";
  Dict bait = item("it-bait", "pet_bait_wolf", "Isca de Lobo", "material", 2);
  return Dict::array({hp, mp, big, sword, bait});
}

Dict starting_gear() {
  Dict dagger = item("it-dagger", "dagger_t1", "Adaga Gasta", "weapon", 1);
  dagger["equipSlotStr"] = "weapon";
  dagger["atk"] = 6;
  Dict hood = item("it-hood", "hood_t1", "Capuz de Pano", "armor", 1);
  hood["equipSlotStr"] = "helmet";
  hood["def"] = 2;
  return Dict::array({dagger, hood});
}

// The category falls back to "magic"; the healing skill passes its own. Slots 0 to 3 are each
// given to one skill in skills().
Dict skill(const char* id, const char* name, const char* element, int slot, int mana, int cooldown_ms,
           const char* category = "magic") {
  Dict s = Dict::object();
  s["id"] = id;
  s["name"] = name;
  s["element"] = element;
  s["slot"] = slot;
  s["manaCost"] = mana;
  s["cooldownMs"] = cooldown_ms;
  s["category"] = category;
  s["type"] = "active";
  return s;
}

Dict skills() {
  Dict heal = skill("heal", "Cura", "holy", 2, 20, 6000, "heal");
  heal["target"] = "self";
  heal["baseHeal"] = 40;
  Dict frost = skill("frost_bolt", "Seta de Gelo", "ice", 1, 14, 5000);
  frost["castMs"] = StandinGame::CAST_MS;
  return Dict::array({skill("firebolt", "Dardo de Fogo", "fire", 0, 10, 3000), frost, heal,
                      skill("meteor_ultimate", "Meteoro", "fire", 3, 60, 90000)});
}

// Returns -1 when no entry has the id, so callers must test the result before turning it into an
// index.
int find_index(const Dict& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (get_id_str(list[i], "id") == id) return static_cast<int>(i);
  return -1;
}

// These health and mana values belong to this feature and are separate from the ones the HUD
// shows. They start below their maximum so that the first potion of each kind has something to
// restore.
struct Items {
  Dict bag = Dict::array(), gear = Dict::array();
  int hp = 60, max_hp = 100, mp = 30, max_mp = 80;
  int64_t now_ms = 0, hp_ready_ms = 0, mp_ready_ms = 0;
  std::string style = "neutral";
  std::vector<std::string> discard_ids;  // the request ids already carried out
};

}  // namespace

void install_items(StandinGame& g) {
  auto st = std::make_shared<Items>();
  // Points into the shared record, which the handlers' captures keep alive. The record must be
  // refilled in place and never swapped for a new one, or this pointer would go stale.
  g.bag = &st->bag;
  auto bag_msg = [st] {
    Dict m = StandinGame::msg("inventory_update");
    m["items"] = st->bag;
    return m;
  };
  auto gear_msg = [st] {
    Dict m = StandinGame::msg("equip_update");
    m["equipped"] = st->gear;
    return m;
  };
  auto styles_msg = [st] {
    Dict m = StandinGame::msg("basic_attack_list");
    m["selected"] = st->style;
    Dict fire = Dict::object(), neutral = Dict::object();
    neutral["id"] = "neutral";
    neutral["name"] = "Golpe";
    neutral["element"] = "";
    neutral["desc"] = "O ataque de sempre.";
    fire["id"] = "fire";
    fire["name"] = "Brasa";
    fire["element"] = "fire";
    fire["desc"] = "Queima o alvo.";
    fire["iconSkill"] = "firebolt";
    m["styles"] = Dict::array({neutral, fire});
    m["share"] = 9.99;
    return m;
  };
  // Cooldowns run on ticks, not on the clock: dt is in seconds, so a tick of 0.05 adds 50 ms, and
  // a potion is ready again after ticks worth 8000 ms.
  g.every_tick([st](double dt) { st->now_ms += static_cast<int64_t>(dt * 1000); });

  // After the entry's own answer: a hero that entered gets its bag and skills.
  g.on("select_character", [&g, st, bag_msg, gear_msg](const Dict&) -> std::vector<Dict> {
    // An empty hero means that the choice was refused, and nothing is handed out.
    if (g.hero().empty()) return {};
    *st = Items{};
    st->bag = starting_bag();
    st->gear = starting_gear();
    Dict list = StandinGame::msg("skill_list");
    list["skills"] = skills();
    return {bag_msg(), gear_msg(), list};
  });
  g.on("use_item", [st, bag_msg](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_id_str(req, "itemId");
    Dict error = StandinGame::msg("item_error");
    error["itemId"] = id;
    const int i = find_index(st->bag, id);
    if (i < 0) {
      error["reason"] = "missing";
      return {error};
    }
    Dict& entry = st->bag[static_cast<size_t>(i)];
    const int heal_hp = get_int(entry, "healHp"), heal_mp = get_int(entry, "healMp");
    if (heal_hp <= 0 && heal_mp <= 0) {
      error["reason"] = "unusable";
      return {error};
    }
    // Bound by reference so that the write further down lands on the same timer. Both health
    // potions share one timer and the mana potion has the other; an item that heals both would
    // count as a health potion.
    int64_t& ready = heal_hp > 0 ? st->hp_ready_ms : st->mp_ready_ms;
    if (ready > st->now_ms) {
      error["reason"] = "cooldown";
      error["cooldownRemainingMs"] = ready - st->now_ms;
      return {error};
    }
    // Refuses only when nothing at all would be restored, so a potion is not wasted on a full hero
    // and starts no cooldown.
    if ((heal_hp <= 0 || st->hp >= st->max_hp) && (heal_mp <= 0 || st->mp >= st->max_mp)) {
      error["reason"] = "full";
      return {error};
    }
    // Capped by what is missing: the large potion's 120 restores 40 to a hero at 60 of 100. These
    // capped amounts are what the answer reports.
    const int got_hp = std::min(heal_hp, st->max_hp - st->hp), got_mp = std::min(heal_mp, st->max_mp - st->mp);
    st->hp += got_hp;
    st->mp += got_mp;
    ready = st->now_ms + POTION_COOLDOWN_MS;
    const int left = get_int(entry, "quantity", 1) - 1;
    if (left > 0)
      entry["quantity"] = left;
    else
      st->bag.erase(static_cast<size_t>(i));
    Dict used = StandinGame::msg("item_used");
    used["itemId"] = id;
    if (got_hp > 0) used["healHp"] = got_hp;
    if (got_mp > 0) used["healMp"] = got_mp;
    used["cooldownMs"] = POTION_COOLDOWN_MS;
    return {used, bag_msg()};
  });
  g.on("equip_item", [st, bag_msg, gear_msg](const Dict& req) -> std::vector<Dict> {
    const int i = find_index(st->bag, get_id_str(req, "itemId"));
    // An id that is not in the bag and an item without a slot both end up with an empty slot, and
    // so get the same refusal.
    const std::string slot = i < 0 ? "" : get_str(st->bag[static_cast<size_t>(i)], "equipSlotStr");
    if (slot.empty()) {
      Dict error = StandinGame::msg("item_error");
      error["itemId"] = get_id_str(req, "itemId");
      error["reason"] = "not_equippable";
      return {error};
    }
    // Copied before the erase, which would destroy the entry. The new item is added to the gear
    // after the old one has left, so that a slot holds one item at a time.
    Dict wearing = st->bag[static_cast<size_t>(i)];
    st->bag.erase(static_cast<size_t>(i));
    // What was worn there goes back into the bag.
    for (size_t w = 0; w < st->gear.size(); ++w)
      if (get_str(st->gear[w], "equipSlotStr") == slot) {
        st->bag.push_back(st->gear[w]);
        st->gear.erase(w);
        break;
      }
    st->gear.push_back(wearing);
    return {bag_msg(), gear_msg()};
  });
  g.on("unequip_item", [st, bag_msg, gear_msg](const Dict& req) -> std::vector<Dict> {
    const std::string slot = get_str(req, "slot");
    for (size_t w = 0; w < st->gear.size(); ++w)
      if (get_str(st->gear[w], "equipSlotStr") == slot) {
        st->bag.push_back(st->gear[w]);
        st->gear.erase(w);
        return {bag_msg(), gear_msg()};
      }
    // Nothing worn in that slot: no message is sent, not even an error.
    return {};
  });
  g.on("item_discard", [&g, st, bag_msg](const Dict& req) -> std::vector<Dict> {
    // Once, when asked: the request is lost, nothing done and no answer.
    if (g.drop_next_discard) {
      g.drop_next_discard = false;
      return {};
    }
    const std::string id = get_id_str(req, "itemId");
    const std::string rid = get_str(req, "requestId");
    // Zero and negative amounts count as one.
    const int qty = std::max(1, get_int(req, "qty", 1));
    Dict result = StandinGame::msg("item_discard_result");
    result["itemId"] = id;
    result["qty"] = qty;
    result["requestId"] = rid;
    auto answer = [&result](bool ok, const char* reason) {
      result["ok"] = ok;
      result["success"] = ok;
      if (*reason) result["reason"] = reason;
      return std::vector<Dict>{result};
    };
    // A retry of a request already carried out discards nothing twice.
    if (!rid.empty() && std::find(st->discard_ids.begin(), st->discard_ids.end(), rid) != st->discard_ids.end())
      return answer(false, "duplicate");
    // Worn items are looked up first, because they are not in the bag and would otherwise be
    // reported as not found.
    if (find_index(st->gear, id) >= 0) return answer(false, "equipped");
    const int i = find_index(st->bag, id);
    if (i < 0) return answer(false, "not_found");
    Dict& entry = st->bag[static_cast<size_t>(i)];
    const int have = get_int(entry, "quantity", 1);
    if (qty > have) return answer(false, "bad_quantity");
    // Remembered only once the discard is sure to happen, so a refused request may be sent again
    // under the same id. Requests without an id are never taken for duplicates.
    if (!rid.empty()) st->discard_ids.push_back(rid);
    if (have - qty > 0)
      entry["quantity"] = have - qty;
    else
      st->bag.erase(static_cast<size_t>(i));
    // The result goes first and the new bag after it.
    std::vector<Dict> out = answer(true, "");
    out.push_back(bag_msg());
    return out;
  });
  g.on("basic_attack_request", [styles_msg](const Dict&) -> std::vector<Dict> { return {styles_msg()}; });
  g.on("set_basic_attack", [st, styles_msg](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_str(req, "styleId");
    // An unknown style is ignored, and the answer then shows the selection unchanged.
    if (id == "neutral" || id == "fire") st->style = id;
    return {styles_msg()};
  });
}

}  // namespace engine::test
