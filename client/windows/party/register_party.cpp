#include "client/windows/party/register_party.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/party/party_frames.h"
#include "client/windows/party/party_popups.h"

namespace client {

void register_party(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::PARTY_FRAMES, [] { return std::make_unique<PartyFrames>(); });
  catalogue.set_factory(window_id::PARTY_SETTINGS, [] { return std::make_unique<PartySettingsPopup>(); });
}

}  // namespace client
