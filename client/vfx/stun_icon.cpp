/*
 * Draws a ring of turning stars whose places, depth and opacity follow from age and life alone,
 * and frees itself once its life is over.
 */
#include "client/vfx/stun_icon.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace client {

StunIcon* StunIcon::attach(engine::Node* host, int ms) {
  if (!host) return nullptr;
  // Renamed first so the new ring takes the name even before the old one goes.
  for (StunIcon* old : host->find_children_of<StunIcon>(false)) {
    if (old->is_queued_for_deletion()) continue;
    old->set_name("StunIconGone");
    old->queue_free();
  }
  // Very short stuns are stretched so the ring can be seen: 200 ms would be 0.2 s and becomes 0.3.
  auto* icon = host->add_child(std::make_unique<StunIcon>(std::max(ms / 1000.0, MIN_LIFE)));
  icon->set_name(NODE_NAME);
  return icon;
}

StunIcon::StunIcon(double life) : engine::Node2D(NODE_NAME), _life(life) {
  set_z_index(DRAW_ORDER);
  set_position(OFFSET);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_process(true);
}

std::array<StunIcon::Star, 3> StunIcon::stars(double age, double life) {
  // Full until the last quarter second, then linear: 0.1 s left gives 0.4.
  const float fade = float(std::clamp((life - age) / FADE_S, 0.0, 1.0));
  std::array<Star, 3> out{};
  for (int i = 0; i < 3; ++i) {
    const double a = SPIN * age + i * 2 * M_PI / 3;
    // The sine's sign splits the flattened circle into a near lower half and a dimmer far half. At
    // age 0 the angles 0, 120 and 240 degrees give near, near, far.
    const bool near = std::sin(a) >= 0;
    out[i] = {{std::round(RX * float(std::cos(a))), std::round(RY * float(std::sin(a)))},
              near,
              near ? 2.0f : 1.0f,
              near ? NEAR.with_alpha(fade) : FAR.with_alpha(0.6f * fade)};
  }
  return out;
}

void StunIcon::_process(double delta) {
  _age += delta;
  if (_age >= _life) {
    queue_free();
    return;
  }
  queue_redraw();
}

void StunIcon::_draw(engine::DrawList& list) {
  for (const Star& s : stars(_age, _life)) {
    // A star is a cross of two bars: arm 2 makes them 5 long, arm 1 makes them 3.
    list.draw_rect({s.at.x - s.arm, s.at.y, 2 * s.arm + 1, 1}, s.color);
    list.draw_rect({s.at.x, s.at.y - s.arm, 1, 2 * s.arm + 1}, s.color);
  }
}

}  // namespace client
