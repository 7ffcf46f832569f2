#pragma once
// The silhouette aura: a glowing, rising outline that follows a layered
// character's exact shape. Each frame the character's layer sprites are
// mirrored into a small render target shown through an outline shader
// behind the character, with a cloud of particles. One aura per character;
// rules in silhouette_aura_model.h. SilhouetteAuraFx is the builder's
// SilhouetteAura service.
#include <map>
#include <memory>
#include <string>

#include "client/lpc/silhouette_aura.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Material;
class ParticleEmitter2D;
class Sprite2D;
class SubViewport;
}  // namespace engine

namespace client {

class SilhouetteAuraNode : public engine::Node2D {
 public:
  static constexpr const char* NAME = "SilhouetteAura";
  SilhouetteAuraNode(engine::Dict options, double duration);
  ~SilhouetteAuraNode() override;
  std::string_view get_class() const override { return "SilhouetteAuraNode"; }

  int prio() const { return _prio; }
  const engine::Dict& options() const { return _options; }
  double duration() const { return _duration; }
  double age() const { return _age; }
  engine::SubViewport* view() const { return _view; }
  engine::Sprite2D* shown() const { return _shown; }
  engine::ParticleEmitter2D* particles() const { return _particles; }
  // Mirror sprites by the character's sprite they copy.
  engine::Sprite2D* mirror_of(const engine::Sprite2D* source) const;
  // Stops the loop now (a displacing aura asks for its own next).
  void leave_quietly();

  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

 private:
  void _mirror();

  engine::Dict _options;
  int _prio = 2;
  double _duration = 0.4;
  double _age = 0;
  int _frames = 0;
  bool _sounded = false;
  engine::Ref<engine::Node2D> _host;
  engine::SubViewport* _view = nullptr;
  engine::Node2D* _root = nullptr;
  engine::Sprite2D* _shown = nullptr;
  engine::ParticleEmitter2D* _particles = nullptr;
  std::shared_ptr<engine::Material> _mat;
  std::map<const engine::Sprite2D*, std::pair<engine::Ref<engine::Sprite2D>, engine::Ref<engine::Sprite2D>>> _mirrors;
};

class SilhouetteAuraFx : public SilhouetteAura {
 public:
  // The new aura, or null when refused.
  static SilhouetteAuraNode* attach(engine::Node2D* character, const engine::Dict& options, double duration);
  // Auras alive program-wide.
  static int alive();

  void attach(engine::Node& host, const engine::Dict& options, double duration_s) override;
  void remove_ambient(engine::Node& host) override;
};

}  // namespace client
