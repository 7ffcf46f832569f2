#pragma once
// The elemental look a monster wears (the effects' elemental creature), as
// the monster uses it: spawned once under the monster, told its element on
// every rebuild. Until the effects provide one, a stand-in draws the look's
// rectangle in the element's colour.
#include <string>

#include "engine/render/node_2d.h"

namespace client {

class ElementalNode : public engine::Node2D {
 public:
  // The look's fixed rectangle before scaling.
  static constexpr engine::Rect2 LOOK{-22.0f, -66.0f, 44.0f, 60.0f};
  using engine::Node2D::Node2D;
  virtual void set_element(const std::string& element) = 0;
  virtual const std::string& element() const = 0;
};

// The provider of elementals (a service).
class ElementalSpawner {
 public:
  virtual ~ElementalSpawner() = default;
  // A new elemental as a child of `parent`; `owner` may be null.
  virtual ElementalNode* spawn(engine::Node2D* parent, engine::Node* owner, const std::string& element) = 0;
};

class ElementalStandin : public ElementalNode {
 public:
  ElementalStandin() : ElementalNode("Elemental") {}
  std::string_view get_class() const override { return "ElementalStandin"; }
  void set_element(const std::string& element) override;
  const std::string& element() const override { return _element; }
  void _draw(engine::DrawList& list) override;

 private:
  std::string _element;
};

// The installed spawner's elemental, else the stand-in.
ElementalNode* spawn_elemental(engine::Node2D* parent, engine::Node* owner, const std::string& element);

}  // namespace client
