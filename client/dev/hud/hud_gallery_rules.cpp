/*
 * Builds the fixed records the gallery pages show, and maps indexes and keys to pages. Small
 * builders in the unnamed namespace fill in one record with defaults, and the public functions
 * gather those into arrays or overwrite single fields to reach a special case. The SHOP table is
 * the common source for the shop, auction, bag, bank and trade records, so an edit to one row
 * shows up in several of them. Nothing here keeps mutable state: a record function returns a newly
 * built Dict that the caller may change, and calls may come in any order.
 */
#include "client/dev/hud/hud_gallery_rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client::dev::hud_gallery {

namespace {

using engine::Dict;

// Indexed by the value of Page, so the order must follow the enum: entry 13 is "loja" for
// Page::Shop. The size comes from PAGE_COUNT, so one title too many fails to compile, while one
// too few compiles and leaves an empty title at the end.
constexpr std::array<std::string_view, PAGE_COUNT> TITLES{
    "pet",        "estábulo e captura", "menu e configurações", "atributos", "personagem", "barra de habilidades",
    "itens rápidos", "árvore de habilidades", "monstros", "ofícios", "barra superior", "encantamento",
    "telegrafias", "loja", "leilão", "banco", "troca"};

// Row positions matter as well as contents. auction_results() picks its cases from the index, and
// the bank and trade offers name their rows by number, so inserting or moving a row changes those
// records too. The steel helmet has no description on purpose of coverage: it is the one row that
// yields an empty text in shop_state().
constexpr std::array<ShopRow, 8> SHOP{{
    {"potion_health", "Poção de Vida", "common", 30, "Restaura 50 HP ao longo de 3 s.", "consumable", "none"},
    {"potion_mana", "Poção de Mana", "common", 40, "Restaura 30 MP.", "consumable", "none"},
    {"sword_iron", "Espada de Ferro", "uncommon", 450, "Lâmina simples e confiável.", "weapon", "weapon"},
    {"bow_elf", "Arco Élfico", "rare", 1800, "Leve e preciso.", "weapon", "weapon"},
    {"helmet_steel", "Elmo de Aço", "common", 320, "", "armor", "helmet"},
    {"boots_elf", "Botas Élficas", "rare", 1250, "+3 AGI.", "armor", "boots"},
    {"amulet_mystic", "Amuleto Místico", "epic", 5400, "+4 INT, +20 MP.", "armor", "amulet"},
    {"iron_ore", "Minério de Ferro", "common", 12, "Material de forja.", "material", "none"},
}};

// The three bound ids equal the templateId values in quick_items(); the binding is by template,
// not by the item ids such as "p_hp1". Renaming one here means renaming it there.
constexpr std::array<std::string_view, 6> QUICK_SLOTS{"potion_health", "pet_bait_herbivore_t1", "pet_food_basic_t1",
                                                      "", "", ""};

bool is_gear(const ShopRow& r) { return r.type == "weapon" || r.type == "armor"; }
// Goes by the id's prefix and not by the type, so a new consumable whose id starts otherwise gets
// the stack size and auction quantity of a single item.
bool is_potion(std::string_view template_id) { return template_id.starts_with("potion"); }

// Holds just the fields the merchant records have in common. Price and description are left out,
// and callers add their own id, quantity or stack size.
Dict item_of(const ShopRow& r) {
  return Dict{{"templateId", r.template_id}, {"name", r.name},       {"rarity", r.rarity},
              {"itemTypeStr", r.type},       {"equipSlot", r.slot}};
}

Dict point(float x, float y) { return Dict{{"x", x}, {"y", y}}; }

Dict skill(const char* id, const char* name, int sp, int cooldown_ms, int level, bool unlocked) {
  return Dict{{"id", id}, {"name", name}, {"spCost", sp}, {"cooldownMs", cooldown_ms}, {"level", level},
              {"unlocked", unlocked}};
}

// Only id, name and level vary; the remaining values are the same for any pet, so a caller that
// needs another state overwrites fields afterwards, as stable_pets() does. The skills' unlocked
// flags are given by hand and are not worked out from the pet's level.
Dict pet(const char* id, const char* name, int level) {
  return Dict{{"id", id},
              {"name", name},
              {"speciesName", "Lobo da Floresta"},
              {"level", level},
              {"xp", 1200},
              {"xpMax", 4000},
              {"hp", 184},
              {"maxHp", 230},
              {"sp", 38},
              {"maxSp", 60},
              {"hunger", 62},
              {"loyalty", 85},
              {"stance", "defend"},
              {"fainted", false},
              {"faintedSecs", 0},
              {"skills", Dict::array({skill("fireball", "Mordida", 5, 2000, 1, true),
                                      skill("battle_cry", "Uivo", 12, 20000, 15, true),
                                      skill("x", "Fúria", 20, 30000, 30, false)})}};
}

// The id serves as both item id and template id, so two rows of the same template in one bag would
// share an item id.
Dict bag_row(const char* id, const char* name, const char* type, const char* slot, const char* rarity) {
  // The string_view makes this a comparison of text; == on two const char* would compare
  // addresses. Materials get a quantity of 8, other types 1.
  const bool material = std::string_view(type) == "material";
  return Dict{{"id", id},         {"templateId", id},     {"name", name}, {"itemTypeStr", type},
              {"equipSlot", slot}, {"rarity", rarity},    {"quantity", material ? 8 : 1}, {"icon", ""}};
}

// Mana cost and the free flag follow from the level: level 1 gives 13 mana and free, level 18
// gives 30 mana and not free. Whether the skill can be learned and the reason it is blocked are
// separate arguments that nothing here checks against each other.
Dict tree_skill(const char* id, const char* name, const char* element, const char* category, int level,
                bool learned, int rank, bool can_learn, const char* blocked) {
  return Dict{{"id", id},
              {"name", name},
              {"element", element},
              {"category", category},
              {"requiredLevel", level},
              {"learned", learned},
              {"rank", rank},
              {"canLearn", can_learn},
              {"blockedReason", blocked},
              {"description",
               engine::format("Descrição de teste de %s. Causa dano no alvo e escala com INT.", {std::string(name)})},
              {"icon", id},
              {"type", "active"},
              {"manaCost", 12 + level},
              {"cooldownMs", 3000},
              {"range", 240},
              {"maxRank", 5},
              {"free", level == 1}};
}

Dict monster(const char* id, const char* name, int level, const char* rank, bool elite, const char* affix,
             const char* visual, const char* state, int hp, int max_hp) {
  Dict m{{"id", id},       {"name", name},   {"level", level},  {"rank", rank},        {"elite", elite},
         {"visualId", visual}, {"state", state}, {"currentHp", hp}, {"maxHp", max_hp}};
  // An empty affix must give an empty list, not a list holding one empty string: "" gives [],
  // "veloz" gives ["veloz"]. The test reads the first character, so affix may not be null.
  m["affixes"] = *affix ? Dict::array({affix}) : Dict::array();
  return m;
}

Dict craft(const char* id, const char* name, const char* kind, int level, int xp, int at, int next) {
  return Dict{{"id", id},     {"name", name}, {"kind", kind}, {"level", level}, {"xp", xp}, {"xpCurrentLevel", at},
              {"xpNextLevel", next}};
}

Dict material(const char* id, const char* name, int need, int have) {
  return Dict{{"id", id}, {"name", name}, {"need", need}, {"have", have}};
}

// The levelOk and canCraft flags are passed in, not computed from the level or the materials, so
// they have to be kept in step by hand when amounts change. The craft is fixed to "ferraria",
// which ties these recipes to the entry of that id in crafting_data().
Dict recipe(const char* id, const char* output, const char* name, const char* group, int level, int tier, int xp,
            int fee, bool level_ok, bool can_craft, Dict materials) {
  return Dict{{"id", id},       {"output", output},        {"name", name},       {"group", group},
              {"craft", "ferraria"}, {"level", level},     {"tier", tier},       {"xp", xp},
              {"fee", fee},     {"levelOk", level_ok},     {"canCraft", can_craft}, {"yield", 1},
              {"materials", std::move(materials)}};
}

Dict enchant_item(const char* id, const char* tid, const char* name, const char* slot, const char* rarity, int up,
                  int qty) {
  return Dict{{"id", id},     {"templateId", tid},   {"name", name},   {"equipSlot", slot},
              {"rarity", rarity}, {"upgradeLevel", up}, {"quantity", qty}};
}

// `size` holds the shape's measures; marks and safe zones sit beside it.
Dict cast(const char* id, const char* shape, float x, float y, const char* element, Dict size,
          Dict beside = Dict::object()) {
  Dict c{{"mobId", id},       {"skillId", id},        {"name", std::string("Habilidade ") + shape},
         {"kind", "attack_area"}, {"shape", shape},   {"origin", point(x, y)},
         {"dir_deg", 20.0},   {"size", std::move(size)}, {"castMs", 6000},
         {"startedAt", 0},    {"element", element},   {"rank", "boss"}};
  // Merged last and at the top level, so a key in `beside` that matches one above replaces it.
  // With the default empty object the loop does nothing.
  for (auto it = beside.begin(); it != beside.end(); ++it) c[it.key()] = it.value();
  return c;
}

}  // namespace

std::span<const std::string_view> page_titles() { return TITLES; }

// With seventeen pages the last index is 16, so -1 gives 0 and 17 gives 16.
int clamp_page(int index) { return std::clamp(index, 0, PAGE_COUNT - 1); }

std::optional<int> page_for_key(int keycode) {
  // Key '1' gives page 0 and '9' gives page 8. '0' lies outside the range and gives none, so pages
  // 9 to 16 are out of reach of the digit keys.
  if (keycode >= '1' && keycode <= '9') return keycode - '1';
  return std::nullopt;
}

// At either end the result is the current page again, not an empty value: PageUp on page 0 returns
// 0. An empty result therefore means only that the key was a different one.
std::optional<int> page_for_step(int current, int keycode) {
  if (keycode == KEY_PAGE_UP) return clamp_page(current - 1);
  if (keycode == KEY_PAGE_DOWN) return clamp_page(current + 1);
  return std::nullopt;
}

Dict sample_pet() { return pet("p1", "Presa", 9); }

// The first id has to stay equal to ACTIVE_PET. The three pets cover a healthy one, a fainted one
// with 272 s (4 min 32 s) left, and one whose long name tests the layout.
Dict stable_pets() {
  Dict second = pet("p2", "Sombra", 6);
  second["fainted"] = true;
  second["faintedSecs"] = 272;
  return Dict::array({pet("p1", "Presa", 9), std::move(second),
                      pet("p3", "Trovão da Colina Sombria de Além-Mar", 3)});
}

// The health share and the chance are fractions of 1, so 0.47 stands for 47 %. The canCapture flag
// is set directly and does not depend on either.
Dict capture_target() {
  return Dict{{"monsterId", "gallery_wolf"}, {"name", "Lobo"},     {"level", 10},   {"hpPct", 0.32},
              {"chance", 0.47},              {"itemName", "Coleira comum"}, {"canCapture", true}};
}

Dict stats_record() {
  return Dict{{"name", "Aldren"},  {"class", "Paladino"}, {"level", 12},        {"current_hp", 310},
              {"max_hp", 420},     {"current_mp", 90},    {"max_mp", 140},      {"experience", 2100},
              {"max_xp", 4500},    {"str", 24},           {"agi", 12},          {"dex", 17},
              {"int", 10},         {"luk", 8},            {"vit", 18},          {"stat_points", 5},
              {"attackCooldownMs", 480}, {"castSpeedMult", 0.95}, {"manaCostMult", 0.97}};
}

Dict sample_character() {
  return Dict{{"name", "Aldren"}, {"race", "Human"}, {"class", "Warrior"}, {"sex", "male"}, {"level", 12}};
}

// Rows cover the five rarities from common to legendary, and gear for the weapon, helmet, chest,
// boots, gloves, amulet and ring slots beside consumables and materials. Since bag_row() uses the
// template as the id, the templates here must stay distinct.
Dict character_bag() {
  return Dict::array({
      bag_row("potion_health", "Poção de Vida", "consumable", "none", "common"),
      bag_row("potion_mana", "Poção de Mana", "consumable", "none", "common"),
      bag_row("sword_iron", "Espada de Ferro", "weapon", "weapon", "uncommon"),
      bag_row("dagger_t5", "Adaga T5", "weapon", "weapon", "rare"),
      bag_row("bow_elf", "Arco Élfico", "weapon", "weapon", "rare"),
      bag_row("staff_mystic", "Cajado Místico", "weapon", "weapon", "epic"),
      bag_row("helmet_steel", "Elmo de Aço", "armor", "helmet", "common"),
      bag_row("armor_leather", "Armadura de Couro", "armor", "chest", "uncommon"),
      bag_row("boots_elf", "Botas Élficas", "armor", "boots", "rare"),
      bag_row("gloves_leather", "Luvas de Couro", "armor", "gloves", "common"),
      bag_row("amulet_mystic", "Amuleto Místico", "armor", "amulet", "epic"),
      bag_row("ring_power", "Anel do Poder", "armor", "ring", "legendary"),
      bag_row("iron_ore", "Minério de Ferro", "material", "none", "common"),
      bag_row("wolf_leather", "Couro de Lobo", "material", "none", "common"),
  });
}

// Worn items have ids of their own, "e1" to "e3", so the iron sword here and the one in
// character_bag() share a template but not an id. The item type is derived from the slot: "weapon"
// gives weapon, any other slot armor.
Dict character_equipment() {
  auto worn = [](const char* id, const char* tid, const char* name, const char* rarity, const char* slot) {
    return Dict{{"id", id},         {"templateId", tid}, {"name", name},      {"rarity", rarity},
                {"equipSlot", slot}, {"quantity", 1},    {"itemTypeStr", std::string_view(slot) == "weapon" ? "weapon" : "armor"}};
  };
  Dict helmet = worn("e2", "helmet_steel", "Capacete de Couro", "rare", "helmet");
  helmet["physDefense"] = 2;
  return Dict::array({worn("e1", "sword_iron", "Espada Inicial", "common", "weapon"), std::move(helmet),
                      worn("e3", "boots_elf", "Botas", "epic", "boots")});
}

Dict ability_skills() {
  // Array order decides the slot number, so COOLDOWN_SLOT, UNAVAILABLE_SLOT and ACTIVE_SLOT point
  // at paladin_heal, poison_strike and battle_cry; reordering moves those states to other skills.
  // The cost of 45 is the only one above ABILITY_MANA, which is 30. The 8000 ms cooldown equals
  // COOLDOWN_S.
  const std::pair<const char*, int> costs[] = {
      {"fireball", 15}, {"paladin_heal", 20}, {"archer_ice_arrow", 45}, {"poison_strike", 10}, {"battle_cry", 15}};
  Dict out = Dict::array();
  int slot = 0;
  for (const auto& [id, cost] : costs)
    out.push_back(Dict{{"id", id}, {"name", id}, {"slot", slot++}, {"cooldownMs", 8000}, {"manaCost", cost}});
  return out;
}

Dict quick_items() {
  auto item = [](const char* id, const char* tid, const char* name, int qty) {
    return Dict{{"id", id}, {"templateId", tid}, {"name", name}, {"quantity", qty}, {"itemTypeStr", "consumable"}};
  };
  // Built apart from the others because it alone carries healHp.
  Dict potion = item("p_hp1", "potion_health", "Poção de Vida", 7);
  potion["healHp"] = 50;
  return Dict::array({std::move(potion), item("bait1", "pet_bait_herbivore_t1", "Isca Herbívora", 12),
                      item("food1", "pet_food_basic_t1", "Ração", 3)});
}

std::span<const std::string_view> quick_slots() { return QUICK_SLOTS; }

// The skills mix learned ones, ones that can be learned now and blocked ones with a reason text;
// frost_bolt stands at the maximum rank of 5. Points are literals, so available must be kept at
// earned minus spent: 12 - 7 = 5. Hotbar entries are skill ids from this list, with "" for an
// empty slot.
Dict skill_tree() {
  Dict skills = Dict::array({
      tree_skill("firebolt", "Dardo de Fogo", "fire", "Magic", 1, true, 3, false, ""),
      tree_skill("fireball", "Bola de Fogo", "fire", "Magic", 1, true, 1, false, ""),
      tree_skill("burn", "Queimadura", "fire", "DoT", 5, false, 0, true, ""),
      tree_skill("fire_nova", "Nova de Fogo", "fire", "Magic", 15, false, 0, false, "Requer nível 15"),
      tree_skill("frost_bolt", "Raio de Gelo", "ice", "Magic", 1, true, 5, false, ""),
      tree_skill("frost_nova", "Nova de Gelo", "ice", "Magic", 12, false, 0, false, "Requer nível 12"),
      tree_skill("spark", "Faísca", "lightning", "Magic", 3, false, 0, true, ""),
      tree_skill("chain_lightning", "Raio em Cadeia", "lightning", "Magic", 18, false, 0, false,
                 "Requer Faísca rank 2"),
      tree_skill("mana_shield", "Escudo de Mana", "arcane", "Buff", 8, false, 0, false, "Sem pontos"),
      tree_skill("heal", "Cura", "holy", "Heal", 1, true, 1, false, ""),
  });
  // Used for two of the three bars, so it is copied and not moved. Its six entries match the
  // length of the filled bar, which activeBar 0 selects.
  Dict empty_bar = Dict::array({"", "", "", "", "", ""});
  return Dict{{"type", "skill_tree"},
              {"skills", std::move(skills)},
              {"points", Dict{{"earned", 12}, {"spent", 7}, {"available", 5}}},
              {"hotbars", Dict::array({Dict::array({"firebolt", "frost_bolt", "", "", "", ""}), empty_bar, empty_bar})},
              {"activeBar", 0},
              {"mastery", Dict{{"damage", 0.04}, {"support", 0.0}}}};
}

// Health runs from full (300 of 300) down to 90 of 300. One elite has its tag written into the
// name, the other shows it only through rank, elite and affixes. The position in this array is the
// index to pass to monster_spot().
Dict monsters() {
  return Dict::array({
      monster("m1", "Goblin", 4, "normal", false, "", "goblin_scout", "aggro", 80, 100),
      monster("m2", "[Elite] Veloz Orc", 6, "elite", true, "veloz", "orc_brute", "patrol", 150, 200),
      monster("m3", "Cervo Ósseo", 8, "normal", false, "", "bone_deer", "aggro", 300, 300),
      monster("m4", "Golem Ancião", 8, "elite", true, "blindado", "ancient_golem", "idle", 90, 300),
  });
}

// Places the monsters in one row, 250 apart: index 0 is at x 180 and index 3 at x 930, with y
// fixed at 300. The index is not checked.
engine::Vector2 monster_spot(int i) { return {180.0f + 250.0f * float(i), 300.0f}; }

// The recipes show four cases: enough material (9 of 7), too little (3 of 5, so canCraft is false
// although the level is met), a refining recipe whose output id differs from its own id, and one
// with both level and material missing.
Dict crafting_data() {
  return Dict{
      {"type", "craft_recipes"},
      {"gold", 1234},
      {"crafts", Dict::array({craft("ferraria", "Ferraria", "production", 12, 1800, 1358, 1584),
                              craft("alquimia", "Alquimia", "production", 3, 200, 150, 300),
                              craft("mineracao", "Mineração", "gathering", 20, 4000, 3500, 4500)})},
      {"recipes",
       Dict::array({recipe("gear_plate_chest_t1", "gear_plate_chest_t1", "Peitoral de Ferro", "armor", 1, 1, 10, 2,
                           true, true, Dict::array({material("bar_t1", "Barra de Ferro", 7, 9)})),
                    recipe("gear_sword_t2", "gear_sword_t2", "Espada de Aço", "weapon", 8, 2, 30, 6, true, false,
                           Dict::array({material("bar_t2", "Barra de Aço", 5, 3), material("plank_t1", "Tábua", 2, 2)})),
                    recipe("refine_bar_t1", "bar_t1", "Barra de Ferro", "refine", 1, 1, 4, 0, true, true,
                           Dict::array({material("ore_t1", "Minério de Ferro", 2, 20)})),
                    recipe("gear_plate_helm_t5", "gear_plate_helm_t5", "Elmo de Mithril de Nome Muito Longo", "armor",
                           40, 5, 0, 30, false, false, Dict::array({material("bar_t5", "Barra de Mithril", 9, 0)}))})}};
}

// The first id must match ENCHANT_SELECTED. Gear sits at upgrade levels 5 and 0, and the scrolls
// and the essence use the slot "none".
Dict enchant_items() {
  return Dict::array({
      enchant_item("s1", "sword_iron", "Espada de Ferro", "weapon", "rare", 5, 1),
      enchant_item("s2", "armor_leather", "Armadura de Couro", "chest", "common", 0, 1),
      enchant_item("sc", "scroll_enchant_t1", "Pergaminho", "none", "common", 0, 4),
      enchant_item("sp", "scroll_enchant_protect_t1", "Proteção", "none", "common", 0, 1),
      enchant_item("ef", "essence_fire", "Essência de Fogo", "none", "common", 0, 12),
  });
}

// Measures in `size` depend on the shape: a radius for circles, angle and length for the cone,
// width and length for the line, two radii for the ring. The ring's safe zone has the same centre
// as the ring, and the last cast has an empty element.
Dict telegraph_starts() {
  return Dict::array({
      cast("a", "circle_self", 160, 220, "fire", Dict{{"radius_tiles", 4}}),
      cast("b", "circle_target", 420, 220, "ice", Dict{{"radius_tiles", 3}},
           Dict{{"marks", Dict::array({point(420, 220), point(520, 300)})}}),
      cast("c", "cone", 640, 180, "poison", Dict{{"angle_deg", 70}, {"length_tiles", 8}}),
      cast("d", "line", 160, 420, "lightning", Dict{{"width_tiles", 2}, {"length_tiles", 12}}),
      cast("e", "ring", 560, 470, "shadow",
           Dict{{"inner_tiles", 3}, {"outer_tiles", 6}},
           Dict{{"safeZones", Dict::array({Dict{{"x", 560}, {"y", 470}, {"r", 40}}})}}),
      cast("f", "circle_self", 860, 300, "", Dict{{"radius_tiles", 3}}),
  });
}

// The mobIds and origins repeat those of casts "c" and "d", and only the direction changes: from
// the 20 degrees set in cast() to 60 and to -10. If a cast is moved, its origin here has to move
// with it.
Dict telegraph_locks() {
  return Dict::array({Dict{{"mobId", "c"}, {"origin", point(640, 180)}, {"dir_deg", 60.0}},
                      Dict{{"mobId", "d"}, {"origin", point(160, 420)}, {"dir_deg", -10.0}}});
}

std::span<const ShopRow> shop_rows() { return SHOP; }

Dict shop_state() {
  Dict items = Dict::array();
  for (const ShopRow& r : SHOP) {
    Dict item = item_of(r);
    item["description"] = r.description;
    // Only potions stack here, up to 99; iron ore gets 1 like the gear, whereas bag_items() gives
    // 99 to everything.
    item["maxStack"] = is_potion(r.template_id) ? 99 : 1;
    items.push_back(Dict{{"templateId", r.template_id}, {"price", r.price}, {"item", std::move(item)}});
  }
  return Dict{{"npcId", SHOP_NPC},
              {"name", "Borin · Barraca do Mercador"},
              {"gold", BAG_GOLD},
              {"sellFraction", 0.25},
              {"items", std::move(items)}};
}

// Derives listings from the row index so that the optional fields come and go. Even rows have a
// bid and no median price, odd rows the reverse, and rows 2 and 5 have a buyout of 0. Row 2, price
// 450, gives bid 1350, start 900, next bid 1360, buyout 0, level 5 and 11,400,000 ms (3 h 10 min)
// left. The page counts and the total of 52 are fixed and do not follow from the eight listings.
Dict auction_results() {
  Dict listings = Dict::array();
  for (int i = 0; i < int(SHOP.size()); ++i) {
    const ShopRow& r = SHOP[size_t(i)];
    const int64_t p = r.price;
    listings.push_back(Dict{{"id", i},
                            {"name", r.name},
                            {"rarity", r.rarity},
                            {"qty", is_potion(r.template_id) ? 5 : 1},
                            {"item", item_of(r)},
                            {"currentBid", i % 2 == 0 ? 3 * p : 0},
                            {"startPrice", 2 * p},
                            {"minNextBid", 3 * p + 10},
                            {"buyout", i % 3 == 2 ? 0 : 5 * p},
                            {"levelReq", 1 + 2 * i},
                            {"endsInMs", int64_t(3600000) * (i + 1) + 600000},
                            {"medianPrice", i % 2 == 1 ? 4 * p : 0}});
  }
  return Dict{{"page", 0}, {"pages", 3}, {"total", 52}, {"listings", std::move(listings)}};
}

Dict bag_items(int from, int to) {
  Dict out = Dict::array();
  // Clipping both ends keeps the index inside SHOP: 6 to 20 gives rows 6 and 7, and -3 to 1 gives
  // rows 0 and 1. If `from` ends up past `to`, the result is an empty array, not null.
  to = std::min(to, int(SHOP.size()) - 1);
  for (int i = std::max(from, 0); i <= to; ++i) {
    const ShopRow& r = SHOP[size_t(i)];
    Dict item = item_of(r);
    // The id comes from the table row and not from the position in the result, so row 3 is "it3"
    // in any call, and overlapping ranges yield equal ids.
    item["id"] = "it" + std::to_string(i);
    item["quantity"] = is_gear(r) ? 1 : 12;
    item["maxStack"] = 99;
    out.push_back(std::move(item));
  }
  return out;
}

Dict bank_items() {
  // Stored items get ids of their own, so the two grids never share one.
  Dict out = bag_items(0, 4);
  // Cuts off the two letters "it" and puts "st" in front, so "it3" becomes "st3". The 2 is the
  // length of the prefix set in bag_items() and must change along with it.
  for (Dict& item : out) item["id"] = "st" + engine::get_str(item, "id").substr(2);
  return out;
}

// Rows 2 and 3 here and 5 to 7 for the partner do not overlap, so no item id appears in both
// offers.
Dict trade_offer_mine() { return bag_items(2, 3); }
Dict trade_offer_partner() { return bag_items(5, 7); }

}  // namespace client::dev::hud_gallery
