/*
 * Opens the shop, auction and bank windows for an NPC and passes panel requests to the router's
 * actions. The shop and auction are found or made under the parent the caller gives, while the
 * bank window must already be in the tree.
 */
#include "client/app/app_npc_services.h"

#include <memory>

#include "client/hud/ui_scale_manager.h"
#include "client/ui/router/ui_router.h"
#include "client/windows/merchant/auction_window.h"
#include "client/windows/merchant/shop_window.h"
#include "client/windows/merchant/stash_window.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace client {

namespace {
// The parent's window of that name, made there on first use.
template <class W>
W* window_in(engine::Node* parent) {
  if (!parent) return nullptr;
  // Searching by type first keeps one window of each kind per parent, reused for every NPC. The
  // touch-compact flag is read only on creation, so a reused window is not given a newer value.
  if (W* w = parent->get_first_child_of<W>()) return w;
  return parent->add_child(std::make_unique<W>(UIScaleManager::is_touch_compact()));
}
}  // namespace

bool AppNpcServices::has_mobile_screen(const std::string& name) const {
  auto* a = router_actions();
  return a && a->has_mobile_screen(name);
}

void AppNpcServices::open_panel(const std::string& name, const engine::Dict& args) {
  if (auto* a = router_actions()) a->open_panel(name, args);
}

void AppNpcServices::open_shop_window(const std::string& npc_id, engine::Node* parent) {
  if (auto* w = window_in<ShopWindow>(parent)) w->open_for(npc_id);
}

void AppNpcServices::open_auction_for(const std::string& npc_id, engine::Node* parent) {
  if (auto* w = window_in<AuctionWindow>(parent)) w->open_for(npc_id);
}

// Unlike the shop and auction calls, this one reports failure: false means no tree or no bank
// window, and nothing was opened.
bool AppNpcServices::open_bank_for_npc(const std::string& npc_id) {
  engine::SceneTree* tree = get_tree();
  StashWindow* bank = tree ? StashWindow::of(*tree) : nullptr;
  if (!bank) {
    engine::log_warning("a banker was activated but the world has no bank window");
    return false;
  }
  bank->open_for_npc(npc_id);
  return true;
}

}  // namespace client
