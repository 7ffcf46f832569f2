/*
 * Maps a bar's value to a band letter, compares it with the letter kept in the bar's metadata, and
 * on a change overrides the fill with a style shared by the bars of that band.
 */
#include "client/ui_kit/hp_fill.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "client/ui_kit/kit_textures.h"
#include "client/tokens/palette.h"
#include "engine/core/services.h"
#include "engine/ui/progress_bar.h"

namespace client {

char HpFill::band(double value, double maximum) {
  // A maximum of 0 divides by 1 instead. 50 of 100 gives 0.5, which is not above HIGH, so the band
  // is 'y'.
  const double f = value / std::max(maximum, 1.0);
  if (f > HIGH) return 'g';
  if (f > LOW) return 'y';
  return 'r';
}

namespace {
// State of the tree: made on first use, gone with the tree.
struct BandStyles {
  std::map<char, engine::StyleBoxPtr> by_band;
};

engine::StyleBoxPtr band_style(char b) {
  auto& styles = engine::services::state<BandStyles>().by_band;
  // A reference into the map: assigning s below also fills the cache for the next call.
  auto& s = styles[b];
  if (s) return s;
  if (auto tex = KitTextures::get(std::string("assets/ui/kit/bar_hp_") + b + ".png")) {
    auto t = std::make_shared<engine::StyleBoxTexture>();
    t->texture = std::move(tex);
    t->set_texture_margin_all(3);
    t->set_expand_margin_all(-3);
    s = t;
  } else {
    auto f = std::make_shared<engine::StyleBoxFlat>();
    f->bg_color = b == 'g' ? Palette::HP_GREEN : b == 'y' ? Palette::HP_YELLOW : Palette::HP_RED;
    f->set_expand_margin_all(-3);
    s = f;
  }
  return s;
}
}  // namespace

void HpFill::apply(engine::ProgressBar* bar) {
  if (!bar) return;
  const char b = band(bar->get_value(), bar->get_max());
  const std::string mark(1, b);
  // A bar without a mark yields an empty Dict, which differs from a letter, so the first call sets
  // a style.
  if (bar->get_meta("hp_band", engine::Dict()) == engine::Dict(mark)) return;
  bar->set_meta("hp_band", engine::Dict(mark));
  bar->add_theme_stylebox_override("fill", band_style(b));
}

}  // namespace client
