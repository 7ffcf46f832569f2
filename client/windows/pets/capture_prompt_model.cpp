/*
 * Turns a capture record into display-ready texts, filling in defaults for absent fields and
 * limiting the fractions to 0..1.
 */
#include "client/windows/pets/capture_prompt_model.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {

CapturePromptView CapturePromptView::of(const engine::Dict& r) {
  CapturePromptView v;
  v.title = engine::format("Capturar %s Nv %d", {engine::get_str(r, "name", "?"), engine::get_int(r, "level", 1)});
  // A chance of 0.376 gives the bar 37.6 and the text 38%; 1.4 is held at 1 and shows 100%.
  const double chance = std::clamp(engine::get_float(r, "chance", 0), 0.0, 1.0);
  const double hp = std::clamp(engine::get_float(r, "hpPct", 1), 0.0, 1.0);
  v.chance_pct = chance * 100;
  v.can_capture = engine::get_bool(r, "canCapture", true);
  if (v.can_capture)
    v.info = engine::format("Chance %d%%  HP do alvo %d%%  %s",
                            {int(std::lround(chance * 100)), int(std::lround(hp * 100)), engine::get_str(r, "itemName")});
  else
    v.info = engine::get_str(r, "reason", "Não pode capturar");
  return v;
}

}  // namespace client
