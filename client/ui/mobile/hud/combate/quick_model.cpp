/*
 * Hit-tests the three slots and turns finger events into calls on QuickActions. A potion is used
 * as soon as touch_down lands on it, while a filled free slot only arms a hold. That hold ends in
 * use_quick from touch_up or open_bag from tick, so tick must keep running for a long press to
 * register.
 */
#include "client/ui/mobile/hud/combate/quick_model.h"

#include <algorithm>
#include <cmath>

namespace client {

engine::Vector2 QuickModel::slot_center(int slot, engine::Vector2 origin, float scale) {
  return origin + engine::Vector2(float(slot) * (SLOT + GAP) + SLOT / 2, SLOT / 2) * scale;
}

int QuickModel::slot_at(engine::Vector2 p, engine::Vector2 origin, float scale) {
  int best = -1;
  float best_d = 0;
  for (int i = 0; i < COUNT; ++i) {
    // The larger of the two axis distances makes each target a square; where squares overlap the
    // nearer centre wins, and a tie keeps the lower index.
    const engine::Vector2 d = p - slot_center(i, origin, scale);
    const float cheb = std::max(std::abs(d.x), std::abs(d.y));
    if (cheb > HIT_HALF * scale) continue;
    if (best < 0 || cheb < best_d) {
      best = i;
      best_d = cheb;
    }
  }
  return best;
}

float QuickModel::potion_alpha(int count) {
  return count > 0 ? 1.0f : float(UITokens::OPACITY_DISABLED);
}

float QuickModel::free_alpha(bool has_item, int count) {
  return !has_item || count > 0 ? 1.0f : float(UITokens::OPACITY_DISABLED);
}

bool QuickModel::touch_down(int index, int slot, bool free_has_item, int64_t now_ms) {
  _hold = -1;
  if (slot < 0 || slot >= COUNT) return false;
  if (slot < FREE) {
    _actions.use_potion(slot);
  } else if (!free_has_item) {
    _actions.open_bag();
  } else {
    _hold = index;
    _hold_ms = now_ms;
  }
  return true;
}

void QuickModel::touch_up(int index) {
  if (_hold < 0 || index != _hold) return;
  _hold = -1;
  _actions.use_quick();
}

void QuickModel::tick(int64_t now_ms) {
  if (_hold < 0 || now_ms - _hold_ms < LONG_MS) return;
  // Cleared before the call, so the later touch_up finds no hold and does not use the item as
  // well.
  _hold = -1;
  _actions.open_bag();
}

}  // namespace client
