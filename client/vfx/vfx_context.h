#pragma once
// The record shared by every layer of one played template. Optional actors
// and points keep "not given" apart from "given, but the node is gone": the
// budget's on-screen test and the impact placement read the difference.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/dict_value.h"
#include "engine/render/node_2d.h"

namespace client {

class FeedbackSink;

struct VfxContext {
  engine::Ref<engine::Node2D> layer;
  engine::Dict c = engine::Dict::object();     // c1, c2, c3 colour texts; p particle kind
  engine::Dict vars = engine::Dict::object();  // "$" substitutions
  std::optional<engine::Ref<engine::Node2D>> caster, target, impact_node;
  std::optional<engine::Vector2> caster_pos, target_pos, origin, impact_pos;
  std::string default_at = "target";
  bool self_cast = false;
  bool skill_fx = false;
  std::string anchor;
  engine::Vector2 dir{1, 0};
  double hit_t = 0.3;
  double buff_s = 6.0, dot_s = 3.0, cast_s = 0.6, debuff_s = 4.0;
  double scale = 1.0;
  std::optional<double> pscale;
  double intensity = 0.4;
  bool local = false;
  FeedbackSink* fb = nullptr;
  std::optional<int> prio;  // absent: 2
  std::string aura_key;
  std::string element = "none";
  bool redirected = false;  // already drawn on the ground node
};

}  // namespace client
