#pragma once
// The quick-items strip's rules without widgets: where its three slots
// answer, the counts and opacity they show, and the free slot's hold (a tap
// uses the item on release, a 0.5 s hold or an empty slot opens the bag, a
// second finger cancels). Times are the client's monotonic milliseconds.
#include <array>
#include <cstdint>

#include "client/tokens/ui_tokens.h"
#include "engine/core/math.h"

namespace client {

// What the strip asks of the game; the view forwards to ActionsPresenter.
class QuickActions {
 public:
  virtual ~QuickActions() = default;
  virtual void use_potion(int kind) = 0;  // 0 health, 1 mana
  virtual void use_quick() = 0;           // the quick-use bar's first slot
  virtual void open_bag() = 0;            // the bag screen on consumables
};

class QuickModel {
 public:
  static constexpr int COUNT = 3, FREE = 2;
  static constexpr std::array<const char*, 2> POTION_TIDS{"potion_health_t1", "potion_mana_t1"};
  static constexpr float SLOT = UITokens::SLOT_SM;
  static constexpr float GAP = UITokens::SPACE_1;
  static constexpr float HIT_HALF = UITokens::TOUCH_MIN / 2.0f;
  static constexpr double POLL_S = 0.25, LONG_S = 0.5;
  static constexpr int64_t LONG_MS = 500;
  static constexpr float width() { return COUNT * SLOT + (COUNT - 1) * GAP; }

  // Centre of a slot for a strip at `origin` drawn at `scale`.
  static engine::Vector2 slot_center(int slot, engine::Vector2 origin, float scale);
  // The nearest slot within a square of half-side 22 × scale, or -1.
  static int slot_at(engine::Vector2 p, engine::Vector2 origin, float scale);
  static int shown_count(int count) { return count < 0 ? 0 : count; }
  static float potion_alpha(int count);
  static float free_alpha(bool has_item, int count);

  explicit QuickModel(QuickActions& actions) : _actions(actions) {}

  // Any pending hold ends first, even for a touch that hits no slot (-1).
  bool touch_down(int index, int slot, bool free_has_item, int64_t now_ms);
  void touch_up(int index);
  void tick(int64_t now_ms);
  void cancel_hold() { _hold = -1; }
  int hold() const { return _hold; }

 private:
  QuickActions& _actions;
  int _hold = -1;
  int64_t _hold_ms = 0;
};

}  // namespace client
