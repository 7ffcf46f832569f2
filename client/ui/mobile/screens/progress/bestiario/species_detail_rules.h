#pragma once
// What the bestiary's species detail shows at each stage of knowledge,
// without widgets: the head's texts, the next step, the value blocks, the
// weaknesses and resistances, the loot and mechanics blocks, the bonus
// card with its claim button, and the bonus text.
#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/bestiario/bestiary_model.h"
#include "engine/core/dict_value.h"

namespace client {

struct SpeciesBlock {
  std::string caption, value;
  BestiaryScreenModel::Tone tone = BestiaryScreenModel::Tone::TEXT;
};

struct SpeciesDetailView {
  int stage = 0;
  bool silhouette = false;  // the icon tinted dark
  bool icon = false;        // an icon at all
  std::string visual;
  std::string name, sub, kills, stage_text, next_step;
  int columns = 3;
  std::vector<SpeciesBlock> values;   // the grid (stage 2 and above), or "Atributos"
  std::vector<SpeciesBlock> affinity;  // weaknesses and resistances, side by side
  std::vector<SpeciesBlock> lore;      // loot, mechanics
  bool bonus_highlight = false;
  std::string bonus_text;
  bool bonus_active = false;  // "Bônus ativo" instead of the button
  std::string claim_text;
  bool claim_enabled = false;
};

struct SpeciesDetailRules {
  static constexpr int WIDE_COLUMNS = 5, NARROW_COLUMNS = 3, COLUMNS_MIN_W = 600;
  static constexpr const char* BONUS_HEAD = "Bônus permanente";
  static constexpr const char* ACTIVE = "Bônus ativo";
  static constexpr const char* CLAIM = "Resgatar";

  static int stage2_at(int meta, const engine::Dict& detail);
  static std::string next_step(const BestiarySpecies& s, int stage2);
  // "+2% de dano e -2.5% de dano recebido"; "sem bônus".
  static std::string bonus_text(const engine::Dict& buff);
  static std::string element_names(const engine::Dict& ids);
  static std::string element_name(const std::string& id);
  static std::string damage_type_name(const std::string& id);
  static std::string loot_text(const engine::Dict& ids);
  // The detail of `s`, with its cached record (the species stands in when
  // null); `wide` or a screen of 600 units takes five value columns.
  static SpeciesDetailView build(const BestiarySpecies& s, const engine::Dict* detail, bool wide, float screen_w);
};

}  // namespace client
