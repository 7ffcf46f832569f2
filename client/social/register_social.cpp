/*
 * Gives the catalogue two factories, one serving the party state through PartyFace and one the
 * friend list through FriendsFace.
 */
#include "client/social/register_social.h"

#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/social/friends_manager.h"
#include "client/social/party_manager.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/services.h"

namespace client {

void register_social(WindowCatalogue& catalogue) {
  // Both services are looked up when the factory runs, not at registration, so register_social may
  // be called before they exist.
  catalogue.set_factory(window_id::PARTY_MANAGER, [] {
    return WindowPart::serving<PartyFace>(std::make_unique<PartyManager>(engine::services::get<AuthManager>(),
                                                                         engine::services::get<NetworkClient>()));
  });
  catalogue.set_factory(window_id::FRIENDS_MANAGER, [] {
    return WindowPart::serving<FriendsFace>(std::make_unique<FriendsManager>(engine::services::get<AuthManager>()));
  });
}

}  // namespace client
