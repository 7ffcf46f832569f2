#pragma once
// The stand-alone level-up effect: a white flash of the hero's layers, an
// expanding ring, a burst of golden particles, a screen vignette and a large
// title. Add it to the scene, then play; it frees itself after 1.7 s. The
// timeline lives in level_up_effect_model.h.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/effects/level_up_effect_model.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class CanvasLayer;
class Material;
class ParticleEmitter2D;
class Sprite2D;
}  // namespace engine

namespace client {

class LevelUpEffect : public engine::Node2D {
 public:
  static constexpr const char* VIGNETTE_LAYER = "VignetteLayer";
  LevelUpEffect();
  ~LevelUpEffect() override;
  std::string_view get_class() const override { return "LevelUpEffect"; }

  void play(engine::Node* target, int new_level = 0);

  // For tests and the view.
  engine::Sprite2D* ring() const { return _ring; }
  engine::ParticleEmitter2D* particles() const { return _particles; }
  engine::CanvasLayer* vignette_layer() const { return _vlayer; }
  engine::Node2D* vignette() const { return _vignette; }
  engine::Node2D* title() const { return _title; }
  const std::string& title_text() const { return _text; }
  double title_alpha() const;
  double vignette_intensity() const;
  double time() const { return _t; }
  bool flashing() const { return !_kept.empty(); }

  void _enter_tree() override;
  void _process(double delta) override;
  void _exit_tree() override;

 private:
  void _build();
  void _restore();
  void _apply();

  bool _built = false, _playing = false;
  double _t = 0;
  std::string _text = level_up::title(0);
  engine::Sprite2D* _ring = nullptr;
  engine::ParticleEmitter2D* _particles = nullptr;
  engine::CanvasLayer* _vlayer = nullptr;
  engine::Node2D* _vignette = nullptr;
  engine::Node2D* _title = nullptr;
  std::shared_ptr<engine::Material> _ring_mat, _vignette_mat, _flash_mat;
  std::vector<std::pair<engine::Ref<engine::Sprite2D>, std::shared_ptr<engine::Material>>> _kept;
};

}  // namespace client
