#pragma once
// The hero stage: one layered character in its idle pose, scaled by whole
// numbers, turned through four facings by the arrows or a sideways drag.
// The geometry lives in StageGeometry; this builds, forwards and places.
#include <optional>
#include <string>

#include "client/lpc/lpc_customization.h"
#include "client/ui/mobile/entry/herois/stage_geometry.h"
#include "engine/core/dict_value.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Label;
}

namespace client {

class LPCCharacter;
class MButton;
struct LPCClass;
struct LPCRace;

class MHeroStage : public engine::PanelContainer {
 public:
  static constexpr const char* TURN_TIP = "Girar";

  MHeroStage();
  std::string_view get_class() const override { return "MHeroStage"; }

  // Arrows and dragging offered; set before the first hero.
  bool arrows = true;

  // A missing race or class clears with no text.
  void show_hero(const LPCRace* race, const LPCClass* klass, const std::string& sex,
                 const std::optional<LPCCustomization>& look = std::nullopt,
                 const engine::Dict& equipment = engine::Dict::object(),
                 const engine::Dict& enchant = engine::Dict::object());
  void clear(const std::string& text);
  void turn(int step);

  int direction() const { return _dir; }
  std::string_view facing() const { return StageGeometry::DIRS[size_t(_dir)]; }
  // The scale the character is drawn at, 0 while nothing is placed.
  int scale() const { return _k; }
  // Builds so far (the stage rebuilds only on show_hero).
  int builds() const { return _builds; }
  bool shown() const;
  LPCCharacter* character() const { return _lpc; }
  engine::Control& box() const { return *_box; }
  engine::Label& empty_label() const { return *_empty; }
  MButton& left_arrow() const { return *_left; }
  MButton& right_arrow() const { return *_right; }

 private:
  class Box;
  void _place();
  void _pointer(engine::InputEvent& e);

  engine::Control* _box = nullptr;
  LPCCharacter* _lpc = nullptr;
  engine::Label* _empty = nullptr;
  MButton* _left = nullptr;
  MButton* _right = nullptr;
  StageGeometry::Drag _drag;
  int _dir = 0;
  int _k = 0;
  int _builds = 0;
};

}  // namespace client
