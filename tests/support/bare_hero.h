#pragma once
// A plain node standing for the local hero where a test needs only its
// place (or, over a body, its movement): it installs itself for the hero
// face and joins the hero's group as the real hero does.
#include <string>
#include <utility>

#include "client/faces/hero_face.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"

namespace client::test {

template <class Base = engine::Node2D>
class BareHeroOf : public Base, public HeroFace {
 public:
  explicit BareHeroOf(std::string name = "Player") : Base(std::move(name)) {}
  void _enter_tree() override {
    Base::_enter_tree();
    engine::services::install<HeroFace>(this);
    this->add_to_group("player");
  }
  engine::Node2D* hero_node() override { return this; }
};

using BareHero = BareHeroOf<>;

}  // namespace client::test
