/*
 * Enters the invitation stack in the window catalogue with a factory that builds an InviteCenter
 * and serves it as InviteFace.
 */
#include "client/windows/invites/register_invites.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/invites/invite_center.h"

namespace client {

void register_invites(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::INVITES, [] { return WindowPart::serving<InviteFace>(std::make_unique<InviteCenter>()); });
}

}  // namespace client
