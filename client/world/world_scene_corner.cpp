// The chat corner: where the chat, the loot feed and what the chat covers
// sit for the view, the bar, the touch stick and the phone's keyboard.
#include "client/world/world_scene.h"

#include "client/hud/bars/ability_bar.h"
#include "client/hud/frames/player_profile.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/ui_scale_manager.h"
#include "client/input/touch_controls.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/os/platform.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/gui.h"

namespace client {

// ---- the corner

void WorldScene::_relayout_deferred() {
  // Requests made before the deferred call runs collapse into one: three calls in a row queue a
  // single layout pass.
  if (_relayout_queued) return;
  _relayout_queued = true;
  // The callback may run after the scene is gone, so it holds a Ref and tests it rather than
  // capturing `this`.
  engine::Ref<WorldScene> self(this);
  engine::call_deferred([self] {
    if (WorldScene* w = self.get()) {
      // Cleared before the layout runs, so a request raised during the pass queues another one
      // instead of being dropped.
      w->_relayout_queued = false;
      if (w->get_tree()) w->_layout_corners();
    }
  });
}

// Gathers the present state into a CornerInput, lets WorldCorners::layout decide, then applies the
// answer. Outside the tree it does nothing.
void WorldScene::_layout_corners() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  CornerInput in;
  engine::Gui* gui = engine::Gui::find(tree);
  in.view = gui ? gui->viewport_rect().size : engine::Vector2(1280, 720);
  in.compact = UIScaleManager::is_touch_compact();
  engine::Control* loot = _loot_manager.get();
  // A feed without a parent, or no feed at all, counts as undocked.
  in.loot_docked = loot && dynamic_cast<engine::BoxContainer*>(loot->get_parent());
  engine::Control* chat_control = this->chat_control();
  ChatFace* chat = chat_window_view();
  in.has_chat = chat != nullptr;
  HUD* hud = _hud.get();
  // A hidden or absent bar leaves `in.bar` at its default, so the layout sees only a bar that is
  // on screen.
  if (AbilityBar* bar = hud ? hud->ability_bar() : nullptr;
      bar && bar->is_visible_in_tree())
    in.bar = bar->get_global_rect();
  in.user_size = _chat_user_size;
  in.phone_collapsed = _chat_phone_collapsed;
  if (chat) {
    in.minimized = chat->chat_minimized();
    in.chat_size = chat_control->get_size();
  }
  if (TouchControls* touch = _touch.get(); touch && touch->is_visible()) {
    in.touch_visible = true;
    in.joy_rest = touch->joy_rest();
  }
  if (PlayerProfile* profile = hud ? hud->player_profile() : nullptr;
      profile && profile->is_visible_in_tree())
    in.profile_bottom = profile->get_global_rect().end().y;
  in.keyboard_px = static_cast<float>(engine::platform().virtual_keyboard_height());
  if (engine::App* app = engine::App::current()) in.window_height = static_cast<float>(app->viewport().get_window_size().y);

  const CornerLayout out = WorldCorners::layout(in);
  // Placed ahead of the return below, so the loot feed still moves when there is no chat to place.
  if (loot && out.loot_at) loot->set_position(*out.loot_at);
  if (!out.place_chat || !chat) return;
  // Remembered across passes: the next one hands it back to the layout as `phone_collapsed`.
  if (out.collapse_now) _chat_phone_collapsed = true;
  if (out.min_size) chat_control->set_custom_minimum_size(*out.min_size);
  if (out.size) chat_control->set_size(*out.size);
  if (out.collapse_now) chat->set_chat_minimized(true);
  chat_control->set_position({out.position.x, out.position.y});
  chat_control->set_visible(out.visible);
  chat->set_compact(out.compact_form);
  if (hud) {
    // Only a child of the HUD in use is told; one parented elsewhere keeps its state.
    if (PotionSlots* potions = _potions.get(); potions && potions->get_parent() == hud)
      potions->set_hidden_by_chat(out.covered);
    if (QuickUseBar* quick = _quick_use.get(); quick && quick->get_parent() == hud) quick->set_hidden_by_chat(out.covered);
  }
  // Found by its catalogue row, not through the HUD, so it is updated even when `hud` is null.
  if (auto* badge = face<ChatCovered>(window_id::SKILL_POINTS_BADGE)) badge->set_hidden_by_chat(out.covered);
}

}  // namespace client
