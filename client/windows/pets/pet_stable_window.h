#pragma once
// "Estábulo": every pet in a grid of places (six at first, at most ten),
// the chosen one's status, and the summon, store and extra-place buttons.
// It raises requests; the pet controller sends them.
#include <array>
#include <string>
#include <vector>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/pets/pet_stable_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class Button;
class GridContainer;
class Label;
}  // namespace engine

namespace client {

class PetStableWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "StableWindow";
  PetStableWindow();
  std::string_view get_class() const override { return "PetStableWindow"; }

  void set_pets(const std::vector<PetRecord>& pets, const std::string& active_id,
                int max_pets = PetStableModel::CAPACITY);
  void press_place(int i);
  const PetStableModel& model() const { return _model; }
  engine::Button* place(int i) const;
  engine::Button* summon_button() const { return _summon.get(); }
  engine::Button* dismiss_button() const { return _dismiss.get(); }
  engine::Button* slot_button() const { return _slot.get(); }
  engine::Label* status() const { return _status.get(); }

  engine::Signal<std::string> summon_requested;
  engine::Signal<std::string> dismiss_requested;
  engine::Signal<> use_slot_requested;

  void _ready() override;

 private:
  void _build();
  void _restyle();

  PetStableModel _model;
  bool _built = false;
  engine::Ref<engine::GridContainer> _grid;
  std::array<engine::Ref<engine::Button>, PetStableModel::MAX_CAPACITY> _places;
  std::array<engine::Label*, PetStableModel::MAX_CAPACITY> _place_texts{};
  engine::Ref<engine::Button> _summon, _dismiss, _slot;
  engine::Ref<engine::Label> _status;
};

}  // namespace client
