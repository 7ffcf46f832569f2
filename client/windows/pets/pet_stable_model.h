#pragma once
// The stable's places, selection and buttons without widgets.
#include <string>
#include <vector>

#include "client/windows/pets/pet_records.h"

namespace client {

struct StablePlace {
  bool shown = false;
  bool has_pet = false;
  bool pressed = false;
  std::string text = "vazio";
};

class PetStableModel {
 public:
  static constexpr const char* TITLE = "Estábulo";
  static constexpr int CAPACITY = 6;
  static constexpr int MAX_CAPACITY = 10;
  // What a place holds of a name before the ellipsis.
  static constexpr int PLACE_CHARS = 9;
  static std::string fit_name(const std::string& name);

  void set_pets(std::vector<PetRecord> pets, std::string active_id, int max_pets = CAPACITY);
  // A place's press: selects the pet there, when it holds one.
  void press(int place);
  void select(const std::string& id);

  int capacity() const { return _capacity; }
  int columns() const { return _capacity == CAPACITY ? 3 : 5; }
  bool can_use_slot() const { return _capacity < MAX_CAPACITY; }
  StablePlace place(int i) const;
  // The chosen pet: the selected one when a shown place holds it; else null.
  const PetRecord* chosen() const;
  bool can_summon() const;
  bool can_dismiss() const;
  std::string status() const;
  const std::string& selected_id() const { return _selected; }

 private:
  std::vector<PetRecord> _pets;
  std::string _active, _selected;
  int _capacity = CAPACITY;
};

}  // namespace client
