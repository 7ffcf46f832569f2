#pragma once
// The elemental companion: a recoloured sheet bobbing over a rippling ring,
// three circling motes and a drip of particles, following its owner and
// sending out a healing pulse every 2.2 s. Motion rules in elemental_model.h.
#include <array>
#include <memory>
#include <string>

#include "client/vfx/elemental_model.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Material;
class ParticleEmitter2D;
class Sprite2D;
}  // namespace engine

namespace client {

class ElementalEntity : public engine::Node2D {
 public:
  static constexpr const char* TEXTURE = "assets/vfx/tex/elemental.png";
  static constexpr float BODY_Y = -34;

  ElementalEntity();
  ~ElementalEntity() override;
  std::string_view get_class() const override { return "ElementalEntity"; }

  // A new companion under `parent`; with an owner it starts at the owner's
  // position plus the follow offset. Null without a parent.
  static ElementalEntity* spawn(engine::Node* parent, engine::Node2D* owner = nullptr,
                                const std::string& element = "water");
  void set_element(const std::string& element);
  const std::string& element() const { return _element; }
  void heal_pulse();
  void set_owner(engine::Node2D* owner) { _owner = owner; }

  // For tests and the view.
  const elemental::Clock& clock() const { return _clock; }
  engine::Sprite2D* body() const { return _body; }
  engine::Sprite2D* ripple() const { return _ripple; }
  engine::Sprite2D* orb(int i) const { return _orbs[size_t(i)]; }
  engine::ParticleEmitter2D* drip() const { return _drip; }
  int pulses() const { return _pulses; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void _build();
  void _apply_pose();

  engine::Ref<engine::Node2D> _owner;
  std::string _element = "water";
  elemental::Clock _clock;
  bool _built = false;
  int _pulses = 0;
  engine::Sprite2D* _body = nullptr;
  engine::Sprite2D* _ripple = nullptr;
  std::array<engine::Sprite2D*, 3> _orbs{};
  engine::ParticleEmitter2D* _drip = nullptr;
  std::shared_ptr<engine::Material> _body_mat, _ripple_mat;
};

}  // namespace client
