/*
 * Returns fixed records for the previews to show, built afresh on each call, so a caller may
 * change its list without affecting another's. The values are spread over different states: full
 * and low bars, a quick item with a count of zero, a fainted pet, combat numbers that share a key.
 * Some lists are tied to constants in the header, so the two have to be changed together.
 */
#include "client/ui/mobile/previews/hud_samples.h"

namespace client {

// The index serves as both id and slot, so the two arrays must keep eight entries each. Against
// MANA = 20 the costs 40 and 50 are out of reach, while COOLDOWN_SLOT = 1 falls on the second
// skill.
std::vector<HudSamples::DemoSkill> HudSamples::demo_skills() {
  const char* names[] = {"Golpe", "Escudo", "Rajada", "Cura", "Salto", "Veneno", "Raio", "Fúria"};
  const int costs[] = {5, 10, 40, 8, 6, 12, 50, 0};
  std::vector<DemoSkill> out;
  for (int i = 0; i < 8; ++i) out.push_back({std::to_string(i), names[i], "", costs[i], i});
  return out;
}

std::vector<HudSamples::QuickItem> HudSamples::quick_items() { return {{12, ""}, {3, ""}, {0, ""}}; }

// Health goes 100%, 60%, 20% and mana 100%, 20%, 10%, for a full, a middle and a low frame.
std::vector<HudSamples::OwnFrame> HudSamples::own_frames() {
  return {{"Brand", 24, "guerreiro", 1000, 1000, 150, 150},
          {"Selene", 7, "mago", 600, 1000, 40, 200},
          {"Kael", 51, "arqueiro", 200, 1000, 10, 100}};
}

std::vector<engine::Dict> HudSamples::party() {
  auto member = [](const char* user, const char* name, int hp, int mp, int max_mp, const char* klass, int level) {
    return engine::Dict{{"username", user}, {"charName", name}, {"currentHp", hp}, {"maxHp", 1000},
                        {"currentMp", mp},  {"maxMp", max_mp},  {"class", klass},  {"level", level}};
  };
  return {member("lia", "Lia", 600, 120, 200, "Mage", 22), member("tor", "Tor", 200, 30, 100, "Cleric", 25),
          member("vex", "Vex", 900, 80, 100, "Archer", 19)};
}

std::vector<HudSamples::Pet> HudSamples::pets() { return {{"Faísca", 70, 100, false}, {"Bolota", 0, 100, true}}; }

std::vector<HudSamples::Quest> HudSamples::quests() {
  return {{"Lobos da Colina", "3/8"}, {"Carta para o Ferreiro", "0/1"}, {"Ervas do Pântano", "5/10"}};
}

engine::Dict HudSamples::target() {
  return engine::Dict{{"id", "m1"},     {"name", "Cão Selvagem"}, {"level", 4},  {"kind", "hostile"},
                      {"rank", "normal"}, {"elite", false},         {"hp", 187}, {"max_hp", 312}};
}

std::vector<HudSamples::Request> HudSamples::requests() {
  return {{"trade", "Borin quer negociar", 30.0, 21.0}, {"party", "Lia convidou você para o grupo", 30.0, 30.0}};
}

std::vector<HudSamples::ChatLine> HudSamples::chat_lines() {
  return {{"party", "Lia", "Vamos pela ponte?"}, {"system", "", "+12 de EXP"}};
}

std::vector<HudSamples::Plate> HudSamples::plates() {
  const char* roles[] = {"enemy", "elite", "boss", "pet"};
  const char* texts[] = {"Nv 12  Lobo Cinzento", "Nv 15  Urso Pardo", "Nv 20  Rei Goblin", "Faísca"};
  std::vector<Plate> out;
  // The first three plates get a bar and the pet's does not; x runs 90, 240, 390, 540.
  for (int i = 0; i < 4; ++i) out.push_back({roles[i], texts[i], i < 3, {90.0f + 150.0f * float(i), 70}});
  return out;
}

std::vector<HudSamples::NameLabel> HudSamples::labels() {
  const char* roles[] = {"self", "player", "party"};
  const char* texts[] = {"Brand", "Borin", "Lia (grupo)"};
  std::vector<NameLabel> out;
  for (int i = 0; i < 3; ++i) out.push_back({roles[i], texts[i], {60.0f + 150.0f * float(i), 110}});
  return out;
}

std::vector<HudSamples::Number> HudSamples::numbers() {
  const char* texts[] = {"118", "342!", "−23", "+45", "+12 MP", "+80 EXP", "Esquiva", "−342!"};
  const char* kinds[] = {"dmg", "crit", "taken", "heal", "mana", "exp", "status", "taken_crit"};
  auto at = [](int i) { return engine::Vector2{50.0f + 75.0f * float(i), 250}; };
  // Two hits of 23 share key and place with the 118 that the loop adds at i = 0, so one key
  // receives numbers at 0.1, 0.22 and 0.35 seconds. The others have an empty key and stand 75
  // apart, up to x = 575.
  std::vector<Number> out{{"23", "dmg", STACK_KEY, at(0), 0.1}, {"23", "dmg", STACK_KEY, at(0), 0.22}};
  for (int i = 0; i < 8; ++i) out.push_back({texts[i], kinds[i], i == 0 ? STACK_KEY : "", at(i), 0.35});
  return out;
}

}  // namespace client
