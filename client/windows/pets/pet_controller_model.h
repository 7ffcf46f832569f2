#pragma once
// The rules of the pet controller without widgets: the pets the server
// reported, the active id, the stable's capacity, the bag copy and the
// marked animal; each message and request gives back what the displays
// and the network must do.
#include <string>
#include <vector>

#include "client/windows/pets/pet_records.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

struct PetPost {
  std::string text;
  engine::Color color;
  bool operator==(const PetPost&) const = default;
};

struct PetRequest {
  std::string type;
  engine::Dict fields = engine::Dict::object();
};

enum class WheelStep { None, Start, Finish, Stop };

struct PetEffects {
  std::vector<PetRequest> requests;
  std::vector<PetPost> posts;
  std::string banner;  // empty: none
  bool refresh_stable = false;
  bool show_active = false;
  WheelStep wheel = WheelStep::None;
  std::string wheel_reason;    // for Stop
  engine::Dict wheel_message;  // for Finish
};

class PetControllerModel {
 public:
  static constexpr int DEFAULT_MAX_PETS = 6;
  static constexpr int64_t DEFAULT_FAINT_MS = 300000;
  static constexpr const char* TAME_PREFIX = "tame_";
  static constexpr const char* FOOD_PREFIX = "pet_food_";
  static constexpr const char* SLOT_PREFIX = "pet_stable_slot";
  static constexpr const char* NO_TARGET = "Marque um animal para capturar.";
  static constexpr const char* NO_TAME_ITEM = "Você precisa do item de domar deste animal (dropar dele).";
  static constexpr const char* NO_FOOD = "Sem comida de pet no inventário";
  static constexpr const char* NO_SLOT_ITEM = "Precisa de uma Vaga de Estábulo";
  static constexpr const char* PET_ERROR = "Erro de pet";
  static constexpr const char* RECALLED = "Pet recolhido (%s). Chame de novo no estábulo (U).";
  static constexpr const char* FAINTED = "%s desmaiou. Volta em %d min.";

  // What the smart toggle opens.
  enum class Opens { PetWindow, Stable };

  const std::vector<PetRecord>& pets() const { return _pets; }
  const std::string& active_id() const { return _active_id; }
  int max_pets() const { return _max_pets; }
  const CaptureTargetRecord& capture_target() const { return _target; }

  bool has_active_pet() const;
  // The record of the active id, or an empty one.
  PetRecord active_pet() const;
  Opens toggle_choice() const;

  PetEffects start() const;
  PetEffects on_message(const std::string& type, const engine::Dict& msg);
  void set_bag(const engine::Dict& items);
  void set_capture_target(const engine::Dict& record) { _target = CaptureTargetRecord::read(record); }

  PetEffects request_capture(const std::string& template_id = "") const;
  PetEffects request_feed() const;
  PetEffects use_stable_slot() const;
  PetEffects rename(const std::string& name) const;

  // An item's template id: `templateId`, else `id`.
  static std::string template_of(const engine::Dict& item);
  // The first bag item whose template id equals `id` (or begins with it), or null.
  const engine::Dict* find_item(const std::string& id, bool prefix) const;

 private:
  std::vector<PetRecord> _pets;
  std::string _active_id;
  int _max_pets = DEFAULT_MAX_PETS;
  engine::Dict _bag = engine::Dict::array();
  CaptureTargetRecord _target;
};

}  // namespace client

namespace client {

// The banner's opacity `t` seconds after it began: in, held, out.
struct PetBannerFade {
  static constexpr double IN_S = 0.2, HOLD_S = 4.0, OUT_S = 0.6;
  static constexpr double TOTAL_S = IN_S + HOLD_S + OUT_S;
  static double opacity(double t);
};

}  // namespace client
