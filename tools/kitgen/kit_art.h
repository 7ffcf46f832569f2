#pragma once
// The interface kit's art, drawn as pixel art from the palette's tokens.
// Each piece is drawn at kit-pixel resolution and stored scaled up by PX,
// so a nine-slice border of `margin` kit pixels is `margin × PX` texels and
// the theme's screen-pixel borders cut exactly between kit pixels.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/image.h"

namespace kitgen {

using engine::Color;

// The colours the kit is drawn with, by the role they play. The program
// takes them from the palette (`palette_inks`); tests hand in their own.
struct Inks {
  Color deepest, base, panel, elevated, modal, slot, input;
  Color gold_dark, gold, gold_bright, bronze, stone, stone_dark;
  Color text, parchment;
  Color hp, hp_mid, hp_low, mp, xp, bar_gold;
  Color danger, danger_rim;
  Color light_band, shade_band;  // a bar fill's top light and bottom shade
  Color shadow;                  // translucent dark for recesses
  Color neutral;                 // the untinted white of tintable art
  Color success;                 // the green of a good sign (a follow, a group)
};

Inks palette_inks();

struct KitPiece {
  std::string folder;  // "assets/ui/kit/"
  std::string name;    // "panel"; the file is folder + name + ".png"
  int margin_kit_px = 0;  // nine-slice border; 0 for icons drawn whole
  bool in_margins_file = true;
  engine::Image image;    // scaled by PX
};

constexpr int PX = 2;
constexpr const char* KIT_FOLDER = "assets/ui/kit/";
constexpr const char* MARGINS_FILE = "kit_margins.json";

// Every kit texture, in a fixed order.
std::vector<KitPiece> draw_kit(const Inks& inks);
// The margins file's text: {"margins_kit_px": {name: border, ...}}, sorted.
std::string margins_json(const std::vector<KitPiece>& pieces);
// Writes every piece and the margins file under `root` (folders made);
// false, logged, on the first file that cannot be written.
bool write_kit(const std::vector<KitPiece>& pieces, const std::string& root);

}  // namespace kitgen
