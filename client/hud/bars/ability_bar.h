#pragma once
// The desktop HUD's row of eight skill slots at the bottom centre: icon in
// an element-coloured frame, key, mana cost, the cooldown sweep, a long-press
// tip. Using a skill goes through the world scene (or the HUD hub when there
// is none); the bar itself sends nothing. The keys 1 to 8 are the world's:
// the bar only shows their press. A slot draws the cooldown the skill-use
// rule holds for its skill; it keeps none of its own.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "client/hud/bars/ability_bar_model.h"
#include "client/hud/bottom_bar_nodes.h"
#include "engine/ui/control.h"

namespace engine {
class Texture;
class Timer;
}  // namespace engine

namespace client {

class AbilitySlot : public engine::Control {
 public:
  static constexpr const char* FRAME_IMAGE = "assets/ui/kit_v1/slot_frame.png";
  explicit AbilitySlot(int slot_index, std::string key_text);
  std::string_view get_class() const override { return "AbilitySlot"; }

  void set_ability(std::optional<AbilityData> entry);
  const std::optional<AbilityData>& ability() const { return _ability; }
  // Starts the entry's skill cooling in the skill-use rule; nothing for an
  // empty slot.
  void start_cooldown(double seconds);
  // The entry's skill as the rule holds it now; none for an empty slot.
  SkillCooldown cooldown() const;
  double cooldown_remaining() const { return cooldown().remaining; }
  void set_selected(bool on);
  void set_available(bool on);
  void set_active(bool on);
  void set_side(float side);

  int slot_index() const { return _slot_index; }
  const std::string& key_label_text() const { return _key; }
  bool selected() const { return _selected; }
  bool available() const { return _available; }
  bool short_of_mana() const;
  bool tip_shown() const { return _tip_shown; }
  std::string tip_text() const;
  std::string style_variation() const;
  // Clicks and taps: a release before the long press uses the slot.
  void use();

  void _ready() override;
  void _process(double dt) override;
  void _draw(engine::DrawList& list) override;
  void _gui_input(engine::InputEvent& event) override;
  // Skills dragged from the skill tree: {"skill_id": id} while the window exists.
  bool _can_drop_data(engine::Vector2 local, const engine::DragData& data) const override;
  void _drop_data(engine::Vector2 local, const engine::DragData& data) override;

 private:
  void long_press_ended(int64_t token);
  SkillUseRule& rule() const;
  // The sweep as drawn: read from the rule when it changed, run down on the
  // clock in between.
  SkillCooldown shown_cooldown() const;

  int _slot_index;
  std::string _key;
  std::optional<AbilityData> _ability;
  std::shared_ptr<engine::Texture> _icon;  // looked up once per entry
  uint64_t _cd_serial = UINT64_MAX;  // the rule's serial last read; the maximum reads again
  SkillCooldown _cd;
  uint64_t _cd_read_usec = 0;
  bool _cd_drawn = false;
  LongPress _press;
  engine::Timer* _long_timer = nullptr;
  int64_t _timer_token = -1;
  bool _selected = false, _available = true, _hovered = false, _active = false, _tip_shown = false;
  double _pulse_t = 0;
};

class AbilityBar : public engine::Control, public AbilityRowView {
 public:
  static constexpr const char* NODE_NAME = "AbilityBar";
  static constexpr double FADE_IN_S = 0.4;
  static constexpr const char* KEY_ACTIONS[AbilityBarModel::COLS] = {"skill_1", "skill_2", "skill_3", "skill_4",
                                                                     "skill_5", "skill_6", "skill_7", "skill_8"};
  AbilityBar();
  std::string_view get_class() const override { return "AbilityBar"; }
  engine::Control* ability_row() override { return this; }

  void set_ability(int position, std::optional<AbilityData> entry);
  AbilitySlot* slot(int position) const {
    return AbilityBarModel::on_bar(position) ? _slots[static_cast<size_t>(position)] : nullptr;
  }
  const std::array<AbilitySlot*, AbilityBarModel::SLOTS>& _get_slots() const { return _slots; }
  int selected() const { return _selected; }
  // Whether the bar stands between the touch joystick and buttons.
  bool touch_placed() const { return _touch_placed; }
  void _fit_to_viewport();
  // A skill key was pressed for that position: its slot takes the
  // selection border (the use itself is the world's).
  void show_press(int position);

  void _enter_tree() override;
  void _ready() override;
  void _process(double dt) override;

 private:
  void layout();

  std::array<AbilitySlot*, AbilityBarModel::SLOTS> _slots{};
  int _selected = -1;
  float _side = 52, _gap = 8;
  bool _touch_placed = false;
  float _placed_top = 0;
  double _check_t = 0;
};

}  // namespace client
