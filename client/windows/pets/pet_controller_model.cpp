/*
 * Turns server messages and player requests into PetEffects values, touching no widget and sending
 * nothing itself. Only on_message, set_bag and set_capture_target change the stored state; the
 * request methods are const and read it. A request looks up its item in the bag copy and returns
 * either a network request or a post telling the player what is missing. State changes come back
 * from the server: a capture, for example, adds a pet only once the following pet_list arrives.
 */
#include "client/windows/pets/pet_controller_model.h"

#include <algorithm>

#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

bool PetControllerModel::has_active_pet() const { return !active_pet().empty(); }

// The empty id is refused first, so a record that itself lacks an id can never pass as the active
// one. An active id that is not in the list also gives an empty record.
PetRecord PetControllerModel::active_pet() const {
  if (_active_id.empty()) return {};
  for (const PetRecord& p : _pets)
    if (p.id == _active_id) return p;
  return {};
}

// The stable opens only when there are pets to choose from and none is active. With no pets at all
// the pet window opens instead.
PetControllerModel::Opens PetControllerModel::toggle_choice() const {
  if (has_active_pet()) return Opens::PetWindow;
  return _pets.empty() ? Opens::PetWindow : Opens::Stable;
}

// Nothing is known about the pets until the pet_list answer to this request reaches on_message.
PetEffects PetControllerModel::start() const {
  PetEffects e;
  e.requests.push_back({"pet_list_request"});
  return e;
}

// Replaces the whole copy. Anything but an array becomes an empty one, so find_item can loop over
// _bag without checking its kind.
void PetControllerModel::set_bag(const Dict& items) { _bag = items.is_array() ? items : Dict::array(); }

std::string PetControllerModel::template_of(const Dict& item) {
  std::string t = engine::get_id_str(item, "templateId");
  return t.empty() ? engine::get_id_str(item, "id") : t;
}

// The result points into _bag, so use it before the next set_bag. An empty id is refused because
// every string starts with an empty prefix and the first item would match. Among several matches,
// bag order decides.
const Dict* PetControllerModel::find_item(const std::string& id, bool prefix) const {
  if (id.empty()) return nullptr;
  for (const Dict& item : _bag) {
    if (!item.is_object()) continue;
    const std::string t = template_of(item);
    if (prefix ? t.starts_with(id) : t == id) return &item;
  }
  return nullptr;
}

// Updates the state first and returns what follows from it. An unknown type changes nothing and
// gives empty effects.
PetEffects PetControllerModel::on_message(const std::string& type, const Dict& msg) {
  PetEffects e;
  PetReadFaults faults;
  if (type == "pet_list") {
    // The list is replaced, not merged, so a pet absent from the message is gone.
    _pets = read_pets(engine::get_array(msg, "pets"), &faults);
    _active_id = engine::get_id_str(msg, "activePetId");
    // A message without maxPets puts the capacity back to 6; it does not keep the earlier value.
    _max_pets = engine::get_int(msg, "maxPets", DEFAULT_MAX_PETS);
    e.refresh_stable = e.show_active = true;
  } else if (type == "pet_update") {
    // Replaces a known pet's whole record. A pet whose id is not in the list is not added; that
    // takes a pet_list.
    const PetRecord fresh = PetRecord::read(engine::get_dict(msg, "pet"), &faults);
    if (!fresh.empty())
      for (PetRecord& p : _pets)
        if (p.id == fresh.id) p = fresh;
    e.refresh_stable = e.show_active = true;
  } else if (type == "pet_recalled") {
    // Every reason other than "owner_dead" is shown as a map change.
    const std::string why = engine::get_str(msg, "reason") == "owner_dead" ? "você morreu" : "mudança de mapa";
    e.banner = engine::format(RECALLED, {why});
  } else if (type == "pet_fainted") {
    const std::string id = engine::get_id_str(msg, "petId");
    // A negative time counts as 0. The banner shows whole minutes, rounded down: the default
    // 300000 ms gives 5, and 90000 ms gives 1.
    const int64_t ms = std::max<int64_t>(0, engine::get_int64(msg, "remainingMs", DEFAULT_FAINT_MS));
    for (PetRecord& p : _pets) {
      // A message without an id must not mark records that lack one too. If no pet matches, there
      // is no banner.
      if (id.empty() || p.id != id) continue;
      p.fainted = true;
      p.fainted_remaining_ms = ms;
      if (e.banner.empty())
        e.banner = engine::format(FAINTED, {p.name.empty() ? std::string("Pet") : p.name, int(ms / 60000)});
    }
    e.show_active = true;
  } else if (type == "pet_capture_zone") {
    e.wheel = WheelStep::Start;
  } else if (type == "pet_capture_result") {
    e.wheel = WheelStep::Finish;
    // The wheel gets the whole message, while the post below uses only success and reason.
    e.wheel_message = msg;
    if (engine::get_bool(msg, "success"))
      e.posts.push_back({engine::format("Captura: %s", {"sucesso!"}), Palette::GOLD_BRIGHT});
    else
      e.posts.push_back({engine::format("Captura: %s", {engine::get_str(msg, "reason", "falhou")}), Palette::TEXT_DIM});
    // Asked for after a failure as well as a success.
    e.requests.push_back({"pet_list_request"});
  } else if (type == "pet_error") {
    e.wheel = WheelStep::Stop;
    e.wheel_reason = engine::get_str(msg, "reason");
    e.posts.push_back({e.wheel_reason.empty() ? std::string(PET_ERROR) : e.wheel_reason, Palette::HP_YELLOW});
  }
  // Placed after the branches so that recalls and faints both leave a post beside the short-lived
  // banner.
  if (!e.banner.empty()) e.posts.push_back({e.banner, Palette::HP_YELLOW});
  log_pet_faults(type, faults);
  return e;
}

// Needs a marked target. A given template id must match exactly; without one, the item is sought
// by prefix from the target's species: "wolf" looks for "tame_wolf", and "tame_wolf_2" would match
// too. A target without a species then finds no item.
PetEffects PetControllerModel::request_capture(const std::string& template_id) const {
  PetEffects e;
  if (_target.empty()) {
    e.posts.push_back({NO_TARGET, Palette::TEXT_DIM});
    return e;
  }
  const Dict* item = nullptr;
  if (!template_id.empty())
    item = find_item(template_id, false);
  else if (!_target.species_id.empty())
    item = find_item(std::string(TAME_PREFIX) + _target.species_id, true);
  if (!item) {
    e.posts.push_back({NO_TAME_ITEM, Palette::HP_YELLOW});
    return e;
  }
  e.wheel = WheelStep::Start;
  // The server gets the item's own `id`, not the template id used to find it.
  e.requests.push_back({"pet_capture_attempt",
                        Dict{{"monsterId", _target.monster_id}, {"itemId", engine::get_id_str(*item, "id")}, {"name", ""}}});
  return e;
}

// Takes the first item in bag order whose template id begins with "pet_food_"; it does not compare
// foods.
PetEffects PetControllerModel::request_feed() const {
  PetEffects e;
  const Dict* food = find_item(FOOD_PREFIX, true);
  if (!food) {
    e.posts.push_back({NO_FOOD, Palette::TEXT_DIM});
    return e;
  }
  e.requests.push_back({"pet_feed", Dict{{"petId", _active_id}, {"itemId", engine::get_id_str(*food, "id")}}});
  return e;
}

PetEffects PetControllerModel::use_stable_slot() const {
  PetEffects e;
  const Dict* item = find_item(SLOT_PREFIX, true);
  if (!item) {
    e.posts.push_back({NO_SLOT_ITEM, Palette::HP_YELLOW});
    return e;
  }
  e.requests.push_back({"pet_use_stable_slot", Dict{{"itemId", engine::get_id_str(*item, "id")}}});
  return e;
}

// The stored record keeps its old name until a pet_update or pet_list brings the new one.
PetEffects PetControllerModel::rename(const std::string& name) const {
  PetEffects e;
  e.requests.push_back({"pet_rename", Dict{{"petId", _active_id}, {"name", name}, {"itemId", ""}}});
  return e;
}

}  // namespace client

namespace client {

// Linear ramps around a hold: 0.1 s gives 0.5, 0.2 s to 4.2 s gives 1, 4.5 s gives (4.8 - 4.5) /
// 0.6 = 0.5, and from 4.8 s on it is 0. Times at or before the start give 0.
double PetBannerFade::opacity(double t) {
  if (t <= 0) return 0;
  if (t < IN_S) return t / IN_S;
  if (t <= IN_S + HOLD_S) return 1;
  if (t < TOTAL_S) return (TOTAL_S - t) / OUT_S;
  return 0;
}

}  // namespace client
