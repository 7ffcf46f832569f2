#include "client/windows/friends/register_friends.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/friends/friends_panel.h"

namespace client {

void register_friends(WindowCatalogue& catalogue) {
  // The managers and the settings popup are placed before it: it follows
  // the installed ones.
  catalogue.set_factory(window_id::FRIENDS, [] {
    auto panel = std::make_unique<FriendsPanel>();
    panel->set_managers();
    return WindowPart::serving<CombatFriendsPanel>(std::move(panel));
  });
}

}  // namespace client
