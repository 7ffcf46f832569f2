/*
 * Gives the catalogue the factories of two windows, the gather minigame, wrapped so that it also
 * serves GatherPlayFace, and the gathering window; each factory call makes a new instance.
 */
#include "client/windows/gathering/register_gathering.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/gathering/gather_minigame.h"
#include "client/windows/gathering/gathering_window.h"

namespace client {

void register_gathering(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::GATHER_MINIGAME,
                        [] { return WindowPart::serving<GatherPlayFace>(std::make_unique<GatherMinigame>()); });
  catalogue.set_factory(window_id::GATHERING, [] { return std::make_unique<GatheringWindow>(); });
}

}  // namespace client
