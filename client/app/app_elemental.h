#pragma once
// The effects' elemental companion as the world's monsters wear it: a small
// node of the world's kind holding the companion.
#include <memory>
#include <string>

#include "client/vfx/elemental_entity.h"
#include "client/world/actors/monster_entity_elemental.h"

namespace client {

class AppElemental : public ElementalNode {
 public:
  AppElemental() : ElementalNode("Elemental") {}
  std::string_view get_class() const override { return "AppElemental"; }
  void set_element(const std::string& element) override {
    _element = element;
    if (_entity) _entity->set_element(element);
  }
  const std::string& element() const override { return _element; }
  ElementalEntity* entity() const { return _entity; }
  void _ready() override { _entity = ElementalEntity::spawn(this, nullptr, _element); }

 private:
  std::string _element = "water";
  ElementalEntity* _entity = nullptr;
};

class AppElementalSpawner : public ElementalSpawner {
 public:
  ElementalNode* spawn(engine::Node2D* parent, engine::Node*, const std::string& element) override {
    if (!parent) return nullptr;
    auto* e = parent->add_child(std::make_unique<AppElemental>());
    e->set_element(element);
    return e;
  }
};

}  // namespace client
