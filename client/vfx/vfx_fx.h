#pragma once
// The effect layer engine: plays data-driven templates (ordered lists of
// layer records) as short-lived nodes in the world. The engine holds no
// per-effect state: each layer builds its nodes, animates them with tweens
// and frees them. Drawing per `type` is a table the layer families fill with
// register_type; a type nobody registered draws nothing.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/vfx/vfx_context.h"
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/dict_value.h"
#include "engine/render/material.h"

namespace engine {
class Node;
class Node2D;
class Sprite2D;
class Texture;
}  // namespace engine

namespace client {

class VfxFx {
 public:
  static constexpr const char* GROUND_NAME = "SkillVfxGround";
  static constexpr int GROUND_Z = -1;
  static constexpr double NOW_S = 0.001;  // delays up to this draw within the calling frame
  static constexpr double DEFAULT_DUR = 0.4;
  static constexpr int QUAD_Z = 2;

  using Drawer = std::function<void(const engine::Dict& layer, const VfxContext& ctx)>;
  // A layer family's drawing of `type` (replacing an earlier one).
  static void register_type(const std::string& type, Drawer drawer);
  static bool has_type(const std::string& type);
  static void clear_types();

  static void play(const engine::Dict& tmpl, const VfxContext& ctx);
  static void run_layer(const engine::Dict& layer, const VfxContext& ctx);
  static void spawn(const engine::Dict& layer, const VfxContext& ctx);
  static bool is_ground(const engine::Dict& layer);
  // The layer beneath the actors beside `layer`, placed on first use.
  static engine::Node2D* ground_layer(engine::Node2D* layer);
  // That layer while it is placed, else null.
  static engine::Node2D* placed_ground(const engine::Node2D* layer);
  static std::shared_ptr<engine::Texture> white();

  // Values of layer fields.
  static engine::Color _col(const engine::Dict& value, const VfxContext& ctx);
  static std::string _sub(const engine::Dict& value, const VfxContext& ctx);
  static double _num(const engine::Dict& value, const VfxContext& ctx);
  static engine::Vector2 _vec(const engine::Dict& value);

  // Timing.
  static double start_delay(const engine::Dict& layer, const VfxContext& ctx);
  // `type_default` for an absent or null `dur`.
  static double duration(const engine::Dict& layer, const VfxContext& ctx, double type_default);

  // Placement.
  struct Where {
    engine::Vector2 point;
    engine::Node2D* actor = nullptr;
    std::string at;
    std::string anchor;
  };
  static std::string effective_at(const engine::Dict& layer, const VfxContext& ctx);
  static std::string anchor_of(const engine::Dict& layer, const VfxContext& ctx);
  static engine::Vector2 caster_point(const VfxContext& ctx);
  static Where _where(const engine::Dict& layer, const VfxContext& ctx);
  // Puts a layer's node in place (under the actor when it follows, else the
  // context's layer); null when there is nowhere to put it.
  static engine::Node2D* _mount(std::unique_ptr<engine::Node2D> node, const engine::Dict& layer,
                                const VfxContext& ctx);

  // Shader quads.
  static std::unique_ptr<engine::Sprite2D> _quad(const std::string& shader, engine::Vector2 size);
  using Uniforms = std::vector<std::pair<std::string, engine::UniformValue>>;
  static engine::Sprite2D* _timed_quad(const std::string& shader, engine::Vector2 size, engine::Vector2 world,
                                       const engine::Dict& layer, const VfxContext& ctx, const Uniforms& uniforms,
                                       double grow, double hold, double fade, int z = QUAD_Z);
  static void _free_after(engine::Node* node, double seconds);
};

}  // namespace client
