/*
 * Derives the frame's texts, opacity and stance from a pet record, with defaults for empty fields.
 */
#include "client/windows/pets/pet_frame_model.h"

#include <algorithm>

#include "engine/core/format.h"

namespace client {

const PetStanceInfo* PetFrameModel::stance(std::string_view id) {
  for (const PetStanceInfo& s : STANCES)
    if (s.id == id) return &s;
  return nullptr;
}

// An unknown stance leaves -1, so the next index is 0, "defend". "passive" at 3 wraps the same
// way: (3 + 1) % 4 = 0.
std::string_view PetFrameModel::next_stance(std::string_view kept) {
  int at = -1;
  for (size_t i = 0; i < STANCE_ORDER.size(); ++i)
    if (STANCE_ORDER[i] == kept) at = int(i);
  return STANCE_ORDER[size_t((at + 1) % int(STANCE_ORDER.size()))];
}

std::string PetFrameModel::bar_text(int value, int maximum) {
  return engine::format("%d / %d", {value, std::max(maximum, 1)});
}

void PetFrameModel::set_pet(const PetRecord& p) {
  _name = p.name.empty() ? "Pet" : p.name;
  _opacity = p.fainted ? FAINTED_OPACITY : 1.0f;
  _stance = p.stance.empty() ? DEFAULT_STANCE : p.stance;
  // A stance outside STANCES is still kept, but the icon and tooltip stay those of the one before.
  if (const PetStanceInfo* s = stance(_stance)) {
    _icon = s->icon;
    _tooltip = engine::format("Postura: %s (Clique para alternar)", {s->name});
  }
}

}  // namespace client
