#pragma once
// The interface's pictures that are not nine-slice kit pieces: the notice
// kinds, the mail and invitation kinds, the pet's stances, the crafts, the
// crest and the loading backdrop. Each is
// drawn as pixel art from the kit's inks and stored scaled up by whole steps.
#include <vector>

#include "tools/kitgen/kit_art.h"

namespace kitgen {

// Every picture, in a fixed order; none is listed in the margins file.
std::vector<KitPiece> draw_icons(const Inks& inks);

// The folders whose every file the icons own, so the drift check names a
// file left there that the generator no longer draws.
inline constexpr const char* ICON_FOLDERS[] = {"assets/ui/notice/", "assets/ui/mail/", "assets/ui/crafts/",
                                               "assets/ui/brand/"};

}  // namespace kitgen
