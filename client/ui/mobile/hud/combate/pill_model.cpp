/*
 * Stateless text and geometry rules that the pill calls for its label, size, placement and
 * touches.
 */
#include "client/ui/mobile/hud/combate/pill_model.h"

#include <algorithm>
#include <cmath>

namespace client {

namespace {
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

// "  Falar com" gives "Falar"; blanks alone give the default verb.
std::string PillRules::verb(std::string_view action) {
  size_t b = 0;
  while (b < action.size() && blank(action[b])) ++b;
  size_t e = b;
  while (e < action.size() && !blank(action[e])) ++e;
  if (e == b) return DEFAULT_VERB;
  return std::string(action.substr(b, e - b));
}

float PillRules::width(float verb_width) {
  // The 8 at the end is more than `VERB_END`, so the verb's label has at least 4 to spare.
  return std::max(MIN_W, std::ceil(VERB_X + std::max(0.0f, verb_width) + 8));
}

float PillRules::refit_x(float x, float old_w, float new_w, bool grow_left) {
  // Going from 100 to 120 moves x from 200 to 180, so the right end stays at 300.
  return grow_left ? x - (new_w - old_w) : x;
}

bool PillRules::hit(engine::Vector2 pos, float w, float scale, engine::Vector2 p) {
  // The margin is not scaled, and the edges count as inside.
  const float x0 = pos.x - HIT_GROW, y0 = pos.y - HIT_GROW;
  const float x1 = pos.x + w * scale + HIT_GROW, y1 = pos.y + H * scale + HIT_GROW;
  return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

}  // namespace client
