/*
 * Provides preview nodes for the crafting and pet screens, fed with fixed sample data in place of
 * a server. Each node builds its screen on first entering the tree with a null link and the
 * preview flag set, then sends it the same kind of messages and calls that bring it into a chosen
 * state. The crafting states are picked by the mode string, the pet states by two flags. The
 * registration at the end gives each state its own path and sets these fields before the node is
 * returned, because _enter_tree reads them only once.
 */
#include "client/ui/mobile/screens/craft/craft_previews.h"

#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"
#include "engine/core/scene_registry.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

namespace {

constexpr MScreen::Insets MARGINS{UITokens::SPACE_3, 0, UITokens::SPACE_3, 0};

// The parse result is dereferenced directly, so this is only for literals that are valid JSON.
Dict json(const char* text) { return *engine::parse_json(text); }

void fill(engine::Control& c) {
  c.set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The frame covers the whole area but leaves pointer input to the screen inside it.
  c.set_mouse_filter(engine::MouseFilter::Ignore);
}

// Builds the body of a craft_recipes message; crafts and recipes are arrays.
Dict message(const Dict& crafts, const Dict& recipes, int64_t gold) {
  Dict m = Dict::object();
  m["crafts"] = crafts;
  m["recipes"] = recipes;
  m["gold"] = gold;
  return m;
}

}  // namespace

// ---- crafting

Dict CraftPreview::crafts(bool with_enchanting) {
  Dict c = json(R"([
    {"id":"mineracao","name":"Mineração","kind":"gather","level":3,"xp":120,"xpCurrentLevel":100,"xpNextLevel":200},
    {"id":"pesca","name":"Pesca","kind":"gather","level":1,"xp":0,"xpCurrentLevel":0,"xpNextLevel":100},
    {"id":"ferraria","name":"Ferraria","kind":"craft","level":1,"xp":10,"xpCurrentLevel":0,"xpNextLevel":50},
    {"id":"marcenaria","name":"Marcenaria","kind":"craft","level":2,"xp":70,"xpCurrentLevel":50,"xpNextLevel":120},
    {"id":"alfaiataria","name":"Alfaiataria","kind":"craft","level":1,"xp":0,"xpCurrentLevel":0,"xpNextLevel":50},
    {"id":"joalharia","name":"Joalharia","kind":"craft","level":1,"xp":0,"xpCurrentLevel":0,"xpNextLevel":50},
    {"id":"alquimia","name":"Alquimia","kind":"craft","level":4,"xp":300,"xpCurrentLevel":250,"xpNextLevel":400},
    {"id":"culinaria","name":"Culinária","kind":"craft","level":1,"xp":0,"xpCurrentLevel":0,"xpNextLevel":50}])");
  // Enchanting is added at the end only on request. The activity modes ask for it; the recipe
  // modes show the eight crafts above.
  if (with_enchanting)
    c.push_back(json(R"({"id":"encantamento","name":"Encantamento","kind":"craft","level":12,"xp":900,
      "xpCurrentLevel":800,"xpNextLevel":1100})"));
  return c;
}

Dict CraftPreview::recipes() {
  // The samples cover the different recipe states: r_plank can be made (7 logs, 2 needed), r_rod
  // and r_bow lack materials, and r_staff is locked because it needs level 5 while the sample
  // marcenaria is at level 2. r_ingot belongs to another craft, so filtering by craft has
  // something to leave out.
  return json(R"([
    {"id":"r_plank","name":"Tábua de Pinho","craft":"marcenaria","group":"refine","level":1,"levelOk":true,
     "canCraft":true,"tier":1,"yield":1,"fee":50,"xp":8,"output":"plank_pine",
     "materials":[{"id":"log_pine","name":"Tora de Pinho","have":7,"need":2}]},
    {"id":"r_rod","name":"Vara de Pesca","craft":"marcenaria","group":"tool","level":2,"levelOk":true,
     "canCraft":false,"tier":1,"yield":1,"fee":120,"xp":15,"output":"rod_t1",
     "materials":[{"id":"plank_pine","name":"Tábua de Pinho","have":1,"need":2},
                  {"id":"fiber","name":"Fibra","have":10,"need":2}]},
    {"id":"r_bow","name":"Arco de Pinho","craft":"marcenaria","group":"weapon","level":2,"levelOk":true,
     "canCraft":false,"tier":1,"yield":1,"fee":300,"xp":25,"output":"bow_t1",
     "materials":[{"id":"plank_pine","name":"Tábua de Pinho","have":1,"need":4},
                  {"id":"string_fiber","name":"Corda de Fibra","have":0,"need":1}]},
    {"id":"r_staff","name":"Cajado Entalhado","craft":"marcenaria","group":"weapon","level":5,"levelOk":false,
     "canCraft":false,"tier":2,"yield":1,"fee":800,"xp":60,"output":"staff_t2",
     "materials":[{"id":"plank_pine","name":"Tábua de Pinho","have":1,"need":5}]},
    {"id":"r_ingot","name":"Lingote de Ferro","craft":"ferraria","group":"refine","level":1,"levelOk":true,
     "canCraft":true,"tier":1,"yield":1,"fee":50,"xp":8,"output":"bar_t1",
     "materials":[{"id":"ore_iron","name":"Minério de Ferro","have":9,"need":3}]}])");
}

Dict CraftPreview::station_recipes() {
  // The sword and chest outputs carry the same ids as the templateId of items a1 and a2 in gear(),
  // so these recipes and the sample inventory describe the same pieces. Keep the ids in step when
  // changing either.
  return json(R"([
    {"id":"scroll_enchant_t2","name":"Pergaminho de Encantamento T2","craft":"encantamento","group":"enchant",
     "level":1,"levelOk":true,"canCraft":true,"tier":2,"yield":1,"fee":200,"xp":30,"output":"scroll_enchant_t2",
     "materials":[{"id":"cloth_t2","name":"Tecido Fino","have":6,"need":3}]},
    {"id":"sword_bronze_t2","name":"Espada de Bronze","craft":"ferraria","group":"weapon","level":1,"levelOk":true,
     "canCraft":false,"tier":2,"yield":1,"fee":400,"xp":40,"output":"sword_bronze_t2",
     "materials":[{"id":"bar_bronze","name":"Barra de Bronze","have":0,"need":4}]},
    {"id":"chest_bronze_t2","name":"Peitoral de Bronze","craft":"ferraria","group":"armor","level":1,"levelOk":true,
     "canCraft":false,"tier":2,"yield":1,"fee":500,"xp":45,"output":"chest_bronze_t2",
     "materials":[{"id":"bar_bronze","name":"Barra de Bronze","have":0,"need":6}]}])");
}

Dict CraftPreview::gear() {
  // The item ids matter to _enter_tree, which selects a1 or a2 by name. a2 already holds the fire
  // element and there are ice essences as well, so the imbue state can show a change from one
  // element to another.
  return json(R"([
    {"id":"a1","templateId":"sword_bronze_t2","name":"Espada de Bronze","rarity":"rare","itemTypeStr":"weapon",
     "equipSlotStr":"weapon","upgradeLevel":6,"quantity":1},
    {"id":"a2","templateId":"chest_bronze_t2","name":"Peitoral de Bronze","rarity":"uncommon","itemTypeStr":"armor",
     "equipSlotStr":"chest","upgradeLevel":2,"element":"fire","quantity":1},
    {"id":"a3","templateId":"helm_bronze_t2","name":"Elmo de Bronze","rarity":"common","itemTypeStr":"armor",
     "equipSlotStr":"helmet","upgradeLevel":0,"quantity":1},
    {"id":"s1","templateId":"scroll_enchant_t2","name":"Pergaminho de Encantamento T2","itemTypeStr":"material",
     "equipSlot":"none","quantity":3},
    {"id":"s2","templateId":"scroll_enchant_protect_t2","name":"Pergaminho de Proteção T2","itemTypeStr":"material",
     "equipSlot":"none","quantity":1},
    {"id":"e1","templateId":"essence_fire","name":"Essência de Fogo","itemTypeStr":"material","equipSlot":"none",
     "quantity":9},
    {"id":"e2","templateId":"essence_ice","name":"Essência de Gelo","itemTypeStr":"material","equipSlot":"none",
     "quantity":6}])");
}

CraftPreview::CraftPreview() { set_name("CraftPreview"); }

CraftScreen* CraftPreview::screen() const { return _screen.get(); }

void CraftPreview::_enter_tree() {
  engine::Control::_enter_tree();
  // Entering the tree again must not add a second screen or replay the samples.
  if (_made) return;
  _made = true;
  fill(*this);
  auto s = std::make_unique<CraftScreen>(nullptr);
  // The flag, layout and margins are set while the screen is still outside the tree, so they are
  // in place when it enters.
  s->preview = true;
  s->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  s->set_margins(MARGINS);
  CraftScreen* c = add_child(std::move(s));
  move_child(c, 0);
  _screen = c;
  // These four modes work on an item in the inventory and return early; the others work on the
  // recipe list.
  const bool activity = mode == "encantar" || mode == "encantar_confirm" || mode == "imbuir" || mode == "desmontar";
  if (activity) {
    // Disassembling is shown from ferraria, the other three from encantamento.
    c->open_with(Dict{{"craft", mode == "desmontar" ? "ferraria" : "encantamento"}});
    c->on_message("craft_recipes", message(crafts(true), station_recipes(), GOLD));
    // The inventory and then the mode come before act_select, since the selection names an item
    // from that inventory within that mode.
    c->set_inventory(gear());
    if (mode == "imbuir") c->set_mode(CraftMode::Imbue);
    if (mode == "desmontar") c->set_mode(CraftMode::Disassemble);
    c->act_select(mode == "imbuir" ? "a2" : "a1");
    // In this mode the failure line is put up directly; nothing is pressed.
    if (mode == "encantar") c->act_say("Falhou. Protegido: sim", false);
    if (mode == "imbuir") c->act_element("ice");
    // Pressing the action button comes last, once an item is selected.
    if (mode == "encantar_confirm" || mode == "desmontar") c->act_press();
    _ready = true;
    return;
  }
  if (mode == "error") {
    c->open_with(Dict{{"craft", "marcenaria"}});
    // No recipe message is sent first, so the screen shows the error with no list ever having
    // arrived.
    c->on_message("craft_error", Dict{{"reason", "Muitos pedidos seguidos. Aguarde um instante."}});
    _ready = true;
    return;
  }
  // The consulta mode opens without naming a craft and picks marcenaria further down, after the
  // list has arrived.
  c->open_with(Dict{{"craft", mode == "consulta" ? "" : "marcenaria"}});
  if (mode == "empty") {
    // The crafts are still sent; only the recipes are empty and the gold is 0.
    c->on_message("craft_recipes", message(crafts(false), Dict::array(), 0));
    _ready = true;
    return;
  }
  c->on_message("craft_recipes", message(crafts(false), recipes(), GOLD));
  if (mode == "consulta") c->show_craft("marcenaria");
  // All groups are shown before selecting, because the two candidates differ in group: r_plank is
  // "refine" and r_rod is "tool".
  c->set_group("all");
  c->select(mode == "detalhe" ? "r_plank" : "r_rod");
  // Two path messages follow each other with the same stash. The first has no source for
  // plank_pine, the second adds a gathering place and a faction, so the screen also goes through
  // an update of details already shown.
  c->on_message("craft_path", json(R"({"stash":{"plank_pine":1,"fiber":10},
    "sources":{"plank_pine":{"gather":[],"factions":[],"shops":[]},"fiber":{}}})"));
  c->on_message("craft_path", json(R"({"stash":{"plank_pine":1,"fiber":10},
    "sources":{"plank_pine":{"gather":[{"craft":"lenhador","biome":"spring","count":78}],
                             "factions":["harvest_curse"],"shops":[]}}})"));
  if (mode == "detalhe") {
    // The numbers agree with the r_plank sample: two crafts with a yield of 1 and 8 XP each give 2
    // planks and 16 XP.
    c->set_result("Criado: 2x Tábua de Pinho · +16 XP", true);
  } else {
    c->show_detail_narrow(false);
  }
  _ready = true;
}

// ---- pets

Dict PetPreview::pets() {
  // Three levels of detail: p1 has every field the samples use, with one skill unlocked and one
  // waiting for level 15 while the pet is at 7. p2 has fainted with 200000 ms left, which is 3 min
  // 20 s. p3 carries only the basic fields, so the screen also meets a pet without skills, hunger
  // or loyalty.
  return json(R"([
    {"id":"p1","name":"Brasa","speciesId":"forest_wolf","speciesName":"Lobo da Floresta","level":7,"hp":132,
     "maxHp":150,"sp":46,"maxSp":46,"xp":116,"xpToNext":182,"hunger":45,"loyalty":50,"stance":"defend",
     "skillMode":"auto","skills":[
       {"id":"pet_bite","name":"Mordida","sp":0,"cooldownMs":2000,"unlocked":true},
       {"id":"pet_howl","name":"Uivo da Matilha","unlockLevel":15,"unlocked":false}]},
    {"id":"p2","name":"Sombra","speciesId":"cave_bat","speciesName":"Morcego","level":5,"hp":90,"maxHp":210,
     "fainted":true,"faintedRemainingMs":200000},
    {"id":"p3","name":"Pipoca","speciesId":"plains_boar","speciesName":"Javali","level":3,"hp":80,"maxHp":80}])");
}

Dict PetPreview::foods() {
  return json(R"([
    {"id":"f1","templateId":"pet_food_carnivore_t1","name":"Ração de Carne","quantity":4},
    {"id":"f2","templateId":"pet_food_omnivore_t1","name":"Ração Mista","quantity":2}])");
}

PetPreview::PetPreview() { set_name("PetPreview"); }

PetScreen* PetPreview::screen() const { return _screen.get(); }

// Follows the same once-only pattern as the crafting preview, but presents the screen as the
// right-hand panel. Food goes in before the pets, and the stable tab is opened last. The two flags
// are independent, so an empty stable can be shown by setting both.
void PetPreview::_enter_tree() {
  engine::Control::_enter_tree();
  if (_made) return;
  _made = true;
  fill(*this);
  auto s = std::make_unique<PetScreen>(nullptr);
  s->preview = true;
  s->set_presentation(MScreen::Presentation::PANEL_RIGHT);
  s->set_margins(MARGINS);
  PetScreen* p = add_child(std::move(s));
  move_child(p, 0);
  _screen = p;
  p->set_inventory(foods());
  if (empty)
    p->set_pets(Dict::array(), "", 6);
  else
    p->set_pets(pets(), "p1", 6);
  if (stable) p->open_with(Dict{{"tab", "stable"}});
}

void register_craft_pet_previews(engine::SceneRegistry& registry) {
  registry.add(CraftPreview::PATH, [] { return std::make_unique<CraftPreview>(); });
  for (const char* m : {"detalhe", "consulta", "encantar", "encantar_confirm", "imbuir", "desmontar", "error", "empty"}) {
    // Copied into a string that each factory captures by value, so every path keeps its own mode.
    // The path is the base path, an underscore and the mode, as in "_detalhe".
    const std::string mode = m;
    registry.add(std::string(CraftPreview::PATH) + "_" + mode, [mode] {
      auto p = std::make_unique<CraftPreview>();
      p->mode = mode;
      return p;
    });
  }
  registry.add(PetPreview::PATH, [] { return std::make_unique<PetPreview>(); });
  registry.add(std::string(PetPreview::PATH) + "_empty", [] {
    auto p = std::make_unique<PetPreview>();
    p->empty = true;
    return p;
  });
  registry.add(std::string(PetPreview::PATH) + "_stable", [] {
    auto p = std::make_unique<PetPreview>();
    p->stable = true;
    return p;
  });
}

}  // namespace client
