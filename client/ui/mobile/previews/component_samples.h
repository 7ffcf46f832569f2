#pragma once
// What the kit's component previews show, without widgets: their scene
// paths, the sample records each lays out and the few texts they derive
// (coin captions, the slot probe's line, the bar's step), so tests read the
// same records the scenes build.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/bar_model.h"
#include "client/ui/mobile/kit/rarity_tier.h"
#include "engine/core/dict_value.h"

namespace client {

struct ComponentPreviewScene {
  const char* path;
  const char* name;  // a short word for shots and node names
};

inline constexpr std::array<ComponentPreviewScene, 11> COMPONENT_PREVIEW_SCENES{{
    {"ui/mobile/components/Abas/abas_preview", "abas"},
    {"ui/mobile/components/Barra/barra_preview", "barra"},
    {"ui/mobile/components/Botao/botao_preview", "botao"},
    {"ui/mobile/components/CartaoItem/cartaoitem_preview", "cartaoitem"},
    {"ui/mobile/components/Confirmacao/confirmacao_preview", "confirmacao"},
    {"ui/mobile/components/Controles/controles_preview", "controles"},
    {"ui/mobile/components/Estados/estados_preview", "estados"},
    {"ui/mobile/components/Linha/linha_preview", "linha"},
    {"ui/mobile/components/Moeda/moeda_preview", "moeda"},
    {"ui/mobile/components/Quantidade/quantidade_preview", "quantidade"},
    {"ui/mobile/components/Slot/slot_preview", "slot"},
}};

struct ComponentSamples {
  static constexpr const char* ITEMS = "assets/ui/items/";

  // ---- tabs
  static std::vector<engine::Dict> rail_items();
  static std::vector<engine::Dict> trade_segments();
  static std::vector<engine::Dict> period_segments();
  static std::vector<engine::Dict> filter_chips();
  static constexpr std::array<int, 2> CHIPS_ON{0, 2};

  // ---- bars
  struct Bar {
    BarModel::Size size;
    BarModel::Role role;
    double value, max;
  };
  struct BarSection {
    std::string title;  // as written; shown in upper case
    std::vector<Bar> bars;
  };
  static std::vector<BarSection> bar_sections();
  static std::vector<Bar> zoomed_bars();  // drawn 2× below their section
  static std::vector<Bar> small_bars();
  static constexpr double HIT = 300, LIVE_MAX = 1000;
  static constexpr const char* DAMAGE = "Dano -300";
  static constexpr const char* HEAL = "Cura +300";
  // The value the live bar is asked for after one press (the bar bounds it).
  static double bar_step(double value, bool heal) { return heal ? value + HIT : value - HIT; }

  // ---- item cards
  static engine::Dict bow(const std::string& rarity);
  static engine::Dict equipped_bow();
  static engine::Dict potion();
  static std::vector<engine::Dict> bow_actions();

  // ---- coins
  static std::vector<int64_t> coin_amounts();
  // "10.005 COBRE": the amount grouped by thousands and the copper word.
  static std::string coin_caption(int64_t copper);
  static constexpr int64_t BUY_PRICE = 18000;

  // ---- quantity pickers
  struct Quantity {
    std::string verb, item, icon;
    int64_t owned, unit_price, limit;  // limit -1: none
    std::string reason;
    int64_t amount;
  };
  static std::vector<Quantity> quantities();

  // ---- slots
  struct Slot {
    std::string tooltip, icon;  // icon: a file name in ITEMS, "" for none
    int64_t quantity;
    RarityTier rarity;
    bool selected, locked;
  };
  static std::vector<Slot> slot_row();
  static constexpr const char* MD_TITLE = "slot-md · 40 (grades)";
  static constexpr const char* SM_TITLE = "slot-sm · 36 (equipamento, itens rápidos)";
  static constexpr const char* PROBE_ICON = "I_Key03.png";
  static constexpr const char* PROBE_IDLE = "--";
  static constexpr const char* PROBE_TAP = "selecionou";
  static constexpr const char* PROBE_HOLD = "ações rápidas";
  // The probe's line as shown (upper case) after its last gesture.
  enum class Gesture { NONE, TAP, HOLD };
  static std::string probe_line(Gesture last);
};

}  // namespace client
