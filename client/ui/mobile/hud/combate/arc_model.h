#pragma once
// The attack arc's rules without widgets: where its seven buttons sit, which
// one a finger takes, what a press, a long press and a release ask of the
// game, the per-slot debounce and cooldowns, pages and captions. Times are
// the client's monotonic milliseconds; positions are in the arc's own units.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/input/touch_controls_model.h"
#include "client/tokens/ui_tokens.h"
#include "engine/core/math.h"

namespace client {

// What the arc asks of the game; the view forwards to ActionsPresenter.
class ArcActions {
 public:
  virtual ~ArcActions() = default;
  virtual void set_attack_held(bool held) = 0;
  virtual void interact() = 0;
  virtual void use_skill(int slot) = 0;
  virtual void next_target() = 0;
  virtual void nearest_target() = 0;
  virtual void style_requested() = 0;
};

class ArcModel {
 public:
  // Button order is also the tie order of the hit test.
  enum Button { ATTACK = 0, PAGE, TARGET, SKILL0, SKILL1, SKILL2, SKILL3, BUTTONS };

  static constexpr std::array<float, 4> ARC_ANGLES{180, 147, 114, 81};  // degrees, y up
  static constexpr int PAGES = 2;
  static constexpr int SKILLS_PER_PAGE = 4;
  static constexpr int SLOTS = PAGES * SKILLS_PER_PAGE;
  static constexpr float SWAP_GAP = 12;
  static constexpr float SWAP_ABOVE = 4;
  static constexpr float RADIUS = UITokens::HUD_SKILL_ARC;
  static constexpr float HIT_RADIUS = UITokens::TOUCH_MIN / 2.0f;
  static constexpr int64_t LONG_PRESS_MS = TouchControlsModel::LONG_PRESS_MS;
  static constexpr int64_t SKILL_DEBOUNCE_MS = TouchControlsModel::SKILL_DEBOUNCE_MS;
  static constexpr float ATQ = UITokens::HUD_ATQ, SKILL = UITokens::HUD_SKILL, SMALL = UITokens::HUD_SMALL;
  static constexpr float arc_width() { return ATQ / 2 + RADIUS + SKILL / 2; }
  static constexpr float arc_height() { return ATQ / 2 + RADIUS + SKILL / 2 + SWAP_ABOVE + SMALL; }
  static constexpr float diameter(int button) {
    return button == ATTACK ? ATQ : (button == PAGE || button == TARGET) ? SMALL : SKILL;
  }

  // Seconds left as the button shows them: tenths under ten seconds, else
  // whole seconds rounded up.
  static std::string cooldown_text(int64_t left_ms);
  static std::string page_caption(int page);
  // The first two characters of a name, upper-cased; empty for no name.
  static std::string initials(std::string_view name);

  explicit ArcModel(ArcActions& actions) : _actions(actions) { _layout(); }

  void set_mirror(bool mirror);
  bool mirror() const { return _mirror; }
  engine::Vector2 center(int button) const { return _centers[size_t(button)]; }
  // The button whose centre is nearest among those within HIT_RADIUS (a tie
  // goes to the earlier button), or -1.
  int hit(engine::Vector2 p) const;

  int page() const { return _page; }
  void set_page(int page);
  int slot_of(int button) const { return button - SKILL0 + _page * SKILLS_PER_PAGE; }
  void set_slot_filled(int slot, bool filled);
  bool slot_filled(int slot) const { return slot >= 0 && slot < SLOTS && _filled[size_t(slot)]; }
  void set_gathering(bool g) { _gathering = g; }
  bool gathering() const { return _gathering; }

  // True when a button took the finger.
  bool touch_down(int index, engine::Vector2 p, int64_t now_ms);
  // True when the index was held.
  bool touch_up(int index);
  void release_all();
  bool owns(int index) const { return _finger_slot(index) >= 0; }
  // The button the finger holds, or -1.
  int held_button(int index) const {
    const int f = _finger_slot(index);
    return f < 0 ? -1 : _fingers[size_t(f)].button;
  }
  // Fires due long presses; has_target tells whether a valid target exists.
  void tick(int64_t now_ms, bool has_target);
  bool pressed(int button) const;

  // A cooldown of no length (zero, negative, NaN) starts none.
  void start_cooldown(int slot, double seconds, int64_t now_ms);
  int64_t cooldown_left(int slot, int64_t now_ms) const;
  // 0..1 of the sweep; 0 once run out.
  float cooldown_frac(int slot, int64_t now_ms) const;

 private:
  struct Finger {
    int index = -1;
    int button = -1;
    bool holds_attack = false;
  };
  struct Press {
    int64_t down_ms = 0;
    bool long_fired = false;
    int fingers = 0;
  };
  static constexpr int FINGERS = 10;

  void _layout();
  int _finger_slot(int index) const;

  ArcActions& _actions;
  bool _mirror = false;
  bool _gathering = false;
  int _page = 0;
  std::array<engine::Vector2, BUTTONS> _centers{};
  std::array<Finger, FINGERS> _fingers{};
  std::array<Press, BUTTONS> _press{};
  std::array<bool, SLOTS> _filled{};
  std::array<int64_t, SLOTS> _cd_end{};
  std::array<int64_t, SLOTS> _cd_total{};
  std::array<int64_t, SLOTS> _last_use{};
  std::array<bool, SLOTS> _used{};
};

}  // namespace client
