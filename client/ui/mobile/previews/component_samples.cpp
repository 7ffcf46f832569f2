/*
 * Builds the records the previews lay out, from literals and anew on every call, so a caller may
 * change what it receives without affecting the next one. Small helpers assemble the Dicts, whose
 * keys are the contract with the widgets that read them: a renamed key has to change on both
 * sides. The functions share no state and need no order of calls, but some lists are read by
 * position, so their order counts.
 */
#include "client/ui/mobile/previews/component_samples.h"

#include "client/ui/mobile/kit/coin_rules.h"
#include "engine/core/utf8.h"

namespace client {

namespace {
engine::Dict item(const char* text) { return engine::Dict{{"text", text}}; }
engine::Dict locked(const char* text) { return engine::Dict{{"text", text}, {"locked", true}}; }
// `suffix` brings its own leading space where one is wanted: " s" for speed, but "%" for the
// critical chance.
engine::Dict attr(const char* label, double value, const char* suffix = "") {
  return engine::Dict{{"label", label}, {"value", value}, {"suffix", suffix}};
}
// Gives the full path, as the item and quantity records hold it. Slot records hold the bare file
// name instead, and the preview adds the folder.
std::string icon(const char* file) { return std::string(ComponentSamples::ITEMS) + file; }
}  // namespace

std::vector<engine::Dict> ComponentSamples::rail_items() {
  engine::Dict members = item("Membros");
  members["count"] = "2/16";
  engine::Dict crafts = item("Ofícios");
  crafts["badge"] = "1";
  engine::Dict tamer = locked("Domador");
  tamer["hint"] = "Requer Nv 20";
  return {item("Geral"), members, crafts, tamer};
}

std::vector<engine::Dict> ComponentSamples::trade_segments() { return {item("Comprar"), item("Vender")}; }

std::vector<engine::Dict> ComponentSamples::period_segments() {
  return {item("Sempre"), item("Semana"), locked("Mês")};
}

// CHIPS_ON holds indexes into this list: 0 is "Tudo" and 2 is "Consumível". A chip inserted before
// either changes which ones start switched on.
std::vector<engine::Dict> ComponentSamples::filter_chips() {
  return {item("Tudo"), item("Equipamento"), item("Consumível"), item("Material"), locked("Raros")};
}

// The order is fixed by its readers: the last title heads the zoomed copies, and zoomed_bars()
// takes the section at index 2.
std::vector<ComponentSamples::BarSection> ComponentSamples::bar_sections() {
  using S = BarModel::Size;
  using R = BarModel::Role;
  // The first three values are 92, 60 and 25 percent, one for each band named in the title; the MD
  // bars cover the same bands with 90, 55 and 20.
  return {
      {"bar-lg · vida por faixa (>75%, 40–75%, <40%)",
       {{S::LG, R::HP, 920, 1000}, {S::LG, R::HP, 600, 1000}, {S::LG, R::HP, 250, 1000}}},
      {"bar-lg · mana, EXP, SP", {{S::LG, R::MP, 180, 240}, {S::LG, R::EXP, 3200, 5000}, {S::LG, R::SP, 40, 100}}},
      {"bar-md (grupo, pet) e bar-sm (EXP/mana do grupo)",
       {{S::MD, R::HP, 90, 100}, {S::MD, R::HP, 55, 100}, {S::MD, R::HP, 20, 100}}},
      {"zoom 2x das barras md · faixa de luz (topo) e sombra (base) de 1bp", {}},
  };
}

// The list is a temporary, but its bars are copied into the result before it is destroyed.
std::vector<ComponentSamples::Bar> ComponentSamples::zoomed_bars() { return bar_sections()[2].bars; }

std::vector<ComponentSamples::Bar> ComponentSamples::small_bars() {
  return {{BarModel::Size::SM, BarModel::Role::MP, 70, 100}, {BarModel::Size::SM, BarModel::Role::EXP, 30, 100}};
}

engine::Dict ComponentSamples::bow(const std::string& rarity) {
  return engine::Dict{{"name", "Arco Élfico"},
                      {"icon", icon("W_Bow05.png")},
                      {"rarity", rarity},
                      {"type", "Arma"},
                      {"subtype", "Arco"},
                      {"requirement", "Nível 12"},
                      {"requirement_met", true},
                      {"attrs", engine::Dict::array({attr("Dano", 31), attr("Velocidade", 1.4, " s"),
                                                     attr("Crítico", 6, "%")})},
                      {"description", "Curvado em madeira de salgueiro, leve como uma pena."},
                      {"price", 18000}};
}

// Has the same attribute labels as bow(), in the same order, so the two can be set against each
// other with one case of each kind: damage 31 against 24 is 7 more, speed is equal, critical 6
// against 9 is 3 less.
engine::Dict ComponentSamples::equipped_bow() {
  return engine::Dict{{"name", "Arco Curto"},
                      {"attrs", engine::Dict::array({attr("Dano", 24), attr("Velocidade", 1.4, " s"),
                                                     attr("Crítico", 9, "%")})}};
}

// Covers what the bow leaves out: a quantity, a requirement that is not met and a label for the
// price.
engine::Dict ComponentSamples::potion() {
  return engine::Dict{{"name", "Poção de Vida"},
                      {"icon", icon("P_Red01.png")},
                      {"rarity", "common"},
                      {"type", "Consumível"},
                      {"subtype", "Poção"},
                      {"quantity", 12},
                      {"requirement", "Nível 30"},
                      {"requirement_met", false},
                      {"attrs", engine::Dict::array({attr("Cura", 250)})},
                      {"description", "Recupera vida aos poucos."},
                      {"price", 4520},
                      {"price_label", "Preço"}};
}

std::vector<engine::Dict> ComponentSamples::bow_actions() {
  return {engine::Dict{{"id", "equip"}, {"text", "Equipar"}, {"variant", "primary"}},
          engine::Dict{{"id", "store"}, {"text", "Guardar"}}};
}

std::vector<int64_t> ComponentSamples::coin_amounts() {
  return {0, 7, 100, 4520, 10000, 10080, 18000, 10005, 113190000, 123456789};
}

std::string ComponentSamples::coin_caption(int64_t copper) {
  return engine::utf8_upper(CoinRules::group_thousands(copper) + " cobre");
}

std::vector<ComponentSamples::Quantity> ComponentSamples::quantities() {
  // Fields run verb, item, icon, owned, unit price, limit, reason, amount. The first sells 5 of 7
  // owned without a limit; the second stands exactly at its limit of 3.
  return {{"Vender", "Couro", "", 7, 4, -1, "", 5},
          {"Comprar", "Poção de Vida Menor", icon("P_Red01.png"), 99, 120, 3, "Só cabem 3 na mochila.", 3}};
}

std::vector<ComponentSamples::Slot> ComponentSamples::slot_row() {
  using R = RarityTier;
  return {{"vazio", "", 0, R::NONE, false, false},
          {"comum", "P_Red01.png", 12, R::COMMON, false, false},
          {"incomum", "A_Armour02.png", 0, R::UNCOMMON, false, false},
          {"raro", "W_Bow05.png", 0, R::RARE, false, false},
          {"épico", "S_Shield02.png", 0, R::EPIC, false, false},
          {"lendário", "W_Sword004.png", 1, R::LEGENDARY, false, false},
          {"qtd 99", "P_Red01.png", 99, R::NONE, false, false},
          {"selecionado", "W_Bow05.png", 0, R::RARE, true, false},
          {"bloqueado", "", 0, R::NONE, false, true}};
}

// At most one half shows a gesture; after HOLD the line reads "TOQUE: --   SEGURAR: AÇÕES
// RÁPIDAS". The accented letters need utf8_upper, as a bytewise upper case would miss them.
std::string ComponentSamples::probe_line(Gesture last) {
  const char* tap = last == Gesture::TAP ? PROBE_TAP : PROBE_IDLE;
  const char* hold = last == Gesture::HOLD ? PROBE_HOLD : PROBE_IDLE;
  return engine::utf8_upper(std::string("Toque: ") + tap + "   Segurar: " + hold);
}

}  // namespace client
