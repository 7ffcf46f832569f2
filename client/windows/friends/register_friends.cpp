#include "client/windows/friends/register_friends.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/friends/friends_panel.h"

namespace client {

void register_friends(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::FRIENDS, [] { return std::make_unique<FriendsPanel>(); });
}

}  // namespace client
