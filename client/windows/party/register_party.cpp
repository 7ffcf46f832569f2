#include "client/windows/party/register_party.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/party/party_frames.h"
#include "client/windows/party/party_popups.h"

namespace client {

void register_party(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::PARTY_FRAMES, [] { return std::make_unique<PartyFrames>(); });
  // The party manager is placed before it: it follows the installed one.
  catalogue.set_factory(window_id::PARTY_SETTINGS, [] {
    auto popup = std::make_unique<PartySettingsPopup>();
    popup->set_party_manager();
    return WindowPart::serving<PartySettingsFace>(std::move(popup));
  });
}

}  // namespace client
