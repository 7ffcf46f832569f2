/*
 * Keeps the pets, the active id and the selected id, and derives from them what the places show
 * and which buttons apply. The selection is an id, not an index, so it survives a new list in
 * another order. The status and the summon and dismiss tests go through chosen(), which looks that
 * id up among the shown places.
 */
#include "client/windows/pets/pet_stable_model.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/utf8.h"

namespace client {

void PetStableModel::set_pets(std::vector<PetRecord> pets, std::string active_id, int max_pets) {
  _pets = std::move(pets);
  _active = std::move(active_id);
  // Held to 6..10: a `max_pets` of 0 gives 6 and 14 gives 10.
  _capacity = std::clamp(max_pets, CAPACITY, MAX_CAPACITY);
  // The active pet is taken when nothing was selected before; otherwise the selection stays as it
  // was.
  select(_selected.empty() ? _active : _selected);
}

void PetStableModel::press(int place) {
  if (place < 0 || place >= _capacity || size_t(place) >= _pets.size()) return;
  select(_pets[size_t(place)].id);
}

void PetStableModel::select(const std::string& id) { _selected = id; }

std::string PetStableModel::fit_name(const std::string& name) {
  std::u32string cps = engine::utf8_decode(name);
  // Counted in code points, so no UTF-8 sequence is split: 9 pass whole, 10 become the first 8 and
  // the ellipsis.
  if (cps.size() <= size_t(PLACE_CHARS)) return name;
  cps.resize(size_t(PLACE_CHARS - 1));
  return engine::utf8_encode(cps) + "…";
}

StablePlace PetStableModel::place(int i) const {
  StablePlace p;
  p.shown = i >= 0 && i < _capacity;
  if (!p.shown || size_t(i) >= _pets.size()) return p;
  const PetRecord& pet = _pets[size_t(i)];
  p.has_pet = true;
  p.pressed = !_selected.empty() && pet.id == _selected;
  p.text = engine::format("%s%s\nNv %d", {fit_name(pet.name.empty() ? std::string("?") : pet.name),
                                          !pet.id.empty() && pet.id == _active ? " *" : "", pet.level});
  return p;
}

const PetRecord* PetStableModel::chosen() const {
  if (_selected.empty()) return nullptr;
  // Pets past the capacity stay in the list but cannot be chosen: with 7 pets and 6 places,
  // indices 0 to 5 are searched.
  const size_t shown = std::min(_pets.size(), size_t(_capacity));
  for (size_t i = 0; i < shown; ++i)
    if (_pets[i].id == _selected) return &_pets[i];
  return nullptr;
}

bool PetStableModel::can_summon() const {
  const PetRecord* p = chosen();
  return p && p->id != _active && !p->fainted;
}

bool PetStableModel::can_dismiss() const {
  const PetRecord* p = chosen();
  return p && p->id == _active;
}

std::string PetStableModel::status() const {
  const PetRecord* p = chosen();
  if (!p) return "";
  if (p->fainted) return "Desmaiado: volta em " + faint_clock(p->fainted_remaining_ms);
  return p->id == _active ? "Ativo" : "No estábulo";
}

}  // namespace client
