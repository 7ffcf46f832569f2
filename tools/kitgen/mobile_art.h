#pragma once
// The touch kit's pictures, drawn from the design tokens at the sizes the
// controls draw them: check, radio and switch images under
// assets/ui/mobile/hud/ and the button icons under assets/ui/mobile/icons/
// (white, so the button's icon colour tints them).
#include <array>
#include <vector>

#include "tools/kitgen/kit_art.h"

namespace kitgen {

constexpr const char* MOBILE_HUD_FOLDER = "assets/ui/mobile/hud/";
constexpr const char* MOBILE_ICON_FOLDER = "assets/ui/mobile/icons/";
// The folders the generator owns whole: the drift check flags anything else there.
constexpr std::array<const char*, 2> MOBILE_FOLDERS = {MOBILE_HUD_FOLDER, MOBILE_ICON_FOLDER};

// Every mobile picture, in a fixed order.
std::vector<KitPiece> draw_mobile();
// Writes them under `root` (folders made); false, logged, on the first failure.
bool write_mobile(const std::vector<KitPiece>& pieces, const std::string& root);

}  // namespace kitgen
