#pragma once
// The two potion slots of the HUD (health on Z, mana on X): the best potion
// of each kind in the bag with the total count, used by key or click, and
// the cooldown the server reports. They also turn every answer to an item
// use into the potion sound, the healing notices and the cooldown shade.
#include "client/hud/items/potion_slots_model.h"
#include "engine/core/dict_value.h"
#include "engine/ui/control.h"

namespace client {

class AuthManager;

class PotionSlots : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "PotionSlots";
  static constexpr double PLACE_EVERY_S = 1.0;
  static constexpr const char* FRAME_IMAGE = "assets/ui/kit_v1/slot_frame.png";
  static constexpr const char* EMPTY_IMAGES[2] = {"assets/ui/kit_v1/potion_hp.png", "assets/ui/kit_v1/potion_mp.png"};
  static constexpr int KEYS[2] = {'z', 'x'};

  PotionSlots();
  std::string_view get_class() const override { return "PotionSlots"; }

  int64_t count(int kind) const;
  int64_t _count(int kind) const { return count(kind); }
  void use(int kind);
  void set_hidden_by_chat(bool hidden);
  bool hidden_by_chat() const { return _hidden_by_chat; }
  const PotionSlotsModel& model() const { return _model; }
  void set_bag(const engine::Dict& bag);
  void place();

  void _ready() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;
  void _gui_input(engine::InputEvent& event) override;
  void _unhandled_key_input(engine::InputEvent& event) override;

 private:
  void notify(const PotionSlotsModel::Notice& n);
  void on_used(const engine::Dict& payload);
  void on_error(const engine::Dict& payload);
  static int64_t now_ms();

  PotionSlotsModel _model;
  engine::Dict _items = engine::Dict::array();
  bool _hidden_by_chat = false;
};

}  // namespace client
