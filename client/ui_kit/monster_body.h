#pragma once
// The creature drawn for a monster with no art: a round body in its colour
// with a lighter belly and two eyes. The world stands it in for a missing
// sprite; the bestiary's portraits show it for the same reason, so both
// draw this one figure.
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/ui/control.h"

namespace engine {
class DrawList;
}

namespace client {

namespace monster_body {
// Fitted to the shorter side of `rect`, centred in it.
void draw(engine::DrawList& list, engine::Rect2 rect, engine::Color color);
}  // namespace monster_body

// A control showing the figure over its whole rectangle (a portrait cell);
// ignores the mouse.
class MonsterBodyView : public engine::Control {
 public:
  explicit MonsterBodyView(engine::Color color);
  std::string_view get_class() const override { return "MonsterBodyView"; }
  void set_color(engine::Color color);
  engine::Color color() const { return _color; }

  void _draw(engine::DrawList& list) override;
  void _resized() override { queue_redraw(); }

 private:
  engine::Color _color;
};

}  // namespace client
