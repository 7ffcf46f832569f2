#pragma once
// The pet frame's rules without widgets: texts, opacity and the stance the
// button cycles to.
#include <array>
#include <string>
#include <string_view>

#include "client/windows/pets/pet_records.h"

namespace client {

struct PetStanceInfo {
  std::string_view id, name, icon;
};

class PetFrameModel {
 public:
  static constexpr std::array<PetStanceInfo, 4> STANCES{{
      {"follow", "Seguir", "assets/ui/kit/stance_follow.png"},
      {"defend", "Defender", "assets/ui/kit/stance_defend.png"},
      {"attack", "Atacar", "assets/ui/kit/stance_attack.png"},
      {"passive", "Passivo", "assets/ui/kit/stance_passive.png"},
  }};
  static constexpr std::array<std::string_view, 4> STANCE_ORDER{"defend", "attack", "follow", "passive"};
  static constexpr const char* DEFAULT_STANCE = "defend";
  static constexpr const char* FIRST_TOOLTIP = "Postura: Clique para alternar";
  static constexpr float FAINTED_OPACITY = 0.5f;

  static const PetStanceInfo* stance(std::string_view id);
  // After the kept stance in STANCE_ORDER; "defend" after one outside it.
  static std::string_view next_stance(std::string_view kept);
  static std::string bar_text(int value, int maximum);  // "%d / %d", maximum at least 1

  // Takes a record: name, bars, opacity, kept stance and its icon.
  void set_pet(const PetRecord& p);
  const std::string& name() const { return _name; }
  const std::string& kept_stance() const { return _stance; }
  std::string_view icon() const { return _icon; }
  const std::string& tooltip() const { return _tooltip; }
  float opacity() const { return _opacity; }
  std::string_view requested_stance() const { return next_stance(_stance); }

 private:
  std::string _name = "Pet";
  std::string _stance = DEFAULT_STANCE;
  std::string_view _icon = STANCES[1].icon;
  std::string _tooltip = FIRST_TOOLTIP;
  float _opacity = 1;
};

}  // namespace client
