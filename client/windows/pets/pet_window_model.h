#pragma once
// The pet window's texts, marks and skill cards for a PetRecord, without
// widgets.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/windows/pets/pet_records.h"
#include "engine/core/color.h"

namespace client {

struct PetChoice {
  std::string_view id, text;
};

struct PetSkillCard {
  bool empty = true;
  bool unlocked = false;
  bool selected_style = false;  // "SlotPanelSelected", else "SlotPanel"
  bool hand_cursor = false;
  std::string skill_id, name, detail;
  engine::Color name_color, detail_color;
  bool clickable() const { return !empty && unlocked; }
};

class PetWindowModel {
 public:
  static constexpr const char* TITLE = "Pet ativo";
  static constexpr int SKILL_SLOTS = 3;
  static constexpr int MAX_NAME_CHARS = 16, MIN_NAME_CHARS = 3;
  static constexpr float COMPACT_MARGIN = 24;
  static constexpr double REFIT_AFTER_S = 0.2;
  static constexpr const char* DEFAULT_SPECIES = "forest_wolf";
  static constexpr std::array<PetChoice, 4> STANCES{
      {{"follow", "Seguir"}, {"defend", "Defender"}, {"attack", "Atacar"}, {"passive", "Passivo"}}};
  static constexpr std::array<PetChoice, 2> MODES{{{"auto", "Auto"}, {"manual", "Manual"}}};
  static constexpr const char* MANUAL_HINT = "Modo manual: clique na skill desbloqueada para conjurar.";
  static constexpr const char* EMPTY_TITLE = "Nenhum Pet Ativo";
  static constexpr const char* EMPTY_TEXT = "Você não está com nenhum animal ou companheiro invocado no momento.";
  static constexpr const char* EMPTY_HINT =
      "Abra o estábulo para chamar um pet guardado, ou capture novos animais usando coleira e isca nos monstros "
      "selvagens.";
  static constexpr const char* EMPTY_BUTTON = "Abrir Estábulo (Shift+U)";
  static constexpr engine::Color LOCKED_TINT{0.4f, 0.4f, 0.4f, 0.5f};

  static std::string name_text(const PetRecord& p);     // "-" when missing
  static std::string head_line(const PetRecord& p);     // "%s  •  Nível %d"
  static std::string faint_line(const PetRecord& p);    // "Desmaiado: volta em %d:%02d"
  static std::string percent_text(int value);           // "%d%%"
  static std::string species_of(const PetRecord& p);    // else DEFAULT_SPECIES
  static std::string_view stance_of(const PetRecord& p);  // "follow" when missing
  static std::string_view mode_of(const PetRecord& p);    // "auto" when missing
  // The three cards, following the record's own mode.
  static std::vector<PetSkillCard> cards(const PetRecord& p);
  // The submitted name, trimmed; none when fewer than MIN_NAME_CHARS code points remain.
  static std::optional<std::string> rename(std::string_view typed);
  // At most MAX_NAME_CHARS code points, as the field accepts.
  static std::string clip_name(std::string_view typed);
};

}  // namespace client
