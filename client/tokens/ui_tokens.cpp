/*
 * Picks a mobile health colour from the filled fraction, with a second set of colours for
 * colour-blind players.
 */
#include "client/tokens/ui_tokens.h"

namespace client {

engine::Color UITokens::hp_color(double frac, bool colorblind) {
  if (frac > HP_THRESHOLD_HIGH) return colorblind ? CB_HP_HIGH : HP_HIGH;
  if (frac >= HP_THRESHOLD_LOW) return colorblind ? CB_HP_MID : HP_MID;
  return colorblind ? CB_HP_LOW : HP_500;
}

}  // namespace client
