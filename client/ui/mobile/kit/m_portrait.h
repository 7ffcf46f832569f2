#pragma once
// The square portrait: a framed head-and-shoulders figure built live by
// PortraitUtil from a character record and its worn items, or a given
// image, or a plain silhouette; the frame coloured by role and an optional
// one-letter mark in the corner. The geometry lives in PortraitGeometry.
#include <memory>
#include <string>

#include "client/ui/mobile/kit/portrait_geometry.h"
#include "engine/core/types.h"
#include "engine/ui/control.h"

namespace engine {
class Texture;
}

namespace client {

class LPCCharacter;

class MPortrait : public engine::Control {
 public:
  using Role = PortraitGeometry::Role;

  MPortrait();
  std::string_view get_class() const override { return "MPortrait"; }

  void set_portrait_size(int size);
  int portrait_size() const { return _size; }
  void set_role(Role r);
  Role role() const { return _role; }
  void set_texture(std::shared_ptr<engine::Texture> t);
  void set_mark_text(std::string text);
  const std::string& mark_text() const { return _mark; }
  // `equipped`: the hero's worn item records (an array, or an object of them).
  void set_character(const engine::Dict& character, const engine::Dict& equipped = engine::Dict::array());

  bool has_character() const { return _has_character; }
  engine::Control* clip() const { return _clip; }
  LPCCharacter* figure() const { return _figure; }
  bool mark_shown() const { return PortraitGeometry::mark_shown(_size, _mark); }
  bool silhouette_shown() const { return !_texture && !_has_character; }

  engine::Vector2 _get_minimum_size() const override;

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  friend class PortraitMark;
  void _build_figure();
  void _draw_mark(engine::DrawList& list) const;

  int _size = 32;
  Role _role = Role::HERO;
  std::shared_ptr<engine::Texture> _texture;
  std::string _mark;
  engine::Dict _character, _equipped;
  bool _has_character = false;
  engine::Control* _clip = nullptr;
  engine::Control* _overlay = nullptr;
  LPCCharacter* _figure = nullptr;
};

}  // namespace client
