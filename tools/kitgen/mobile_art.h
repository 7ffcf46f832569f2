#pragma once
// The touch kit's pictures, drawn from the design tokens at the sizes the
// controls draw them: check, radio and switch images, the combat buttons and
// the joystick under assets/ui/mobile/hud/, the button icons under
// assets/ui/mobile/icons/ (white, so the button's icon colour tints them;
// the sword and target glyphs in their own colours), the interact pill's
// frames under assets/ui/mobile/frames/ and its marker in the kit folder.
#include <array>
#include <vector>

#include "tools/kitgen/kit_art.h"

namespace kitgen {

constexpr const char* MOBILE_HUD_FOLDER = "assets/ui/mobile/hud/";
constexpr const char* MOBILE_ICON_FOLDER = "assets/ui/mobile/icons/";
constexpr const char* MOBILE_FRAME_FOLDER = "assets/ui/mobile/frames/";
// The folders the generator owns whole: the drift check flags anything else there.
constexpr std::array<const char*, 3> MOBILE_FOLDERS = {MOBILE_HUD_FOLDER, MOBILE_ICON_FOLDER, MOBILE_FRAME_FOLDER};

// Every mobile picture, in a fixed order.
std::vector<KitPiece> draw_mobile();
// Writes them under `root` (folders made); false, logged, on the first failure.
bool write_mobile(const std::vector<KitPiece>& pieces, const std::string& root);

}  // namespace kitgen
