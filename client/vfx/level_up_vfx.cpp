#include "client/vfx/level_up_vfx.h"

#include <algorithm>
#include <cmath>

#include "client/vfx/vfx_fx.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/render/node_2d.h"

namespace client {

using engine::Dict;

namespace {
constexpr double IN_AT = 0.45, IN_S = 0.2, RISE_S = 1.6, HOLD_S = 0.7, OUT_S = 0.4;
bool live(const engine::Node2D* n) { return n && n->is_inside_tree() && !n->is_queued_for_deletion(); }
}  // namespace

Dict LevelUpVfx::layers(bool other) {
  Dict out = Dict::array();
  out.push_back(Dict{{"type", "sprite"}, {"sprite", "craft_levelup"}, {"at", "caster"}, {"t", 0.0}, {"scale", 1.5},
                     {"alpha", 0.95}, {"add", true}});
  if (!other)
    out.push_back(Dict{{"type", "sprite"}, {"sprite", "levelup_pillar"}, {"at", "caster"}, {"t", 0.1},
                       {"scale", 1.0}, {"alpha", 0.95}, {"add", true}});
  out.push_back(Dict{{"type", "sprite"}, {"sprite", "levelup_burst"}, {"at", "caster"}, {"t", 0.3}, {"scale", 0.85},
                     {"alpha", 0.85}, {"add", true}, {"off", Dict::array({0, -52})}});
  if (!other)
    out.push_back(Dict{{"type", "burst"}, {"p", "star"}, {"at", "caster"}, {"t", 0.2}, {"n", 12}, {"life", 1.3},
                       {"speed", Dict::array({30, 90})}, {"dir", "up"}, {"spread", 40},
                       {"size", Dict::array({1, 2})}, {"color", C2}, {"color2", C1}});
  return out;
}

std::string LevelUpVfx::text(int level) { return "NIVEL " + std::to_string(level); }

double LevelUpVfx::text_alpha(double t) {
  const double shown = IN_AT + std::max(IN_S, RISE_S);  // both animations done
  if (t < IN_AT) return 0;
  if (t < IN_AT + IN_S) return (t - IN_AT) / IN_S;
  if (t < shown + HOLD_S) return 1;
  if (t < TEXT_GONE_S) return 1 - (t - shown - HOLD_S) / OUT_S;
  return 0;
}

double LevelUpVfx::text_rise(double t) { return TEXT_RISE * std::clamp((t - IN_AT) / RISE_S, 0.0, 1.0); }

}  // namespace client
