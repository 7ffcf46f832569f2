#pragma once
// The plain grounds of the effect scenes: an optional base rectangle and a
// checkerboard over it, drawn in one list (thousands of squares, no node
// each).
#include <optional>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace client::dev {

struct CheckerSpec {
  std::optional<engine::Rect2> base;  // drawn first in `base_colour`
  engine::Color base_colour;
  float cell = 16;
  int col_from = 0, col_to = 0;  // inclusive ranges of cells
  int row_from = 0, row_to = 0;
  engine::Color even;  // column + row even
  engine::Color odd;   // transparent: nothing drawn
};

class CheckerGround : public engine::Node2D {
 public:
  explicit CheckerGround(CheckerSpec spec) : engine::Node2D("Ground"), _spec(spec) {}
  std::string_view get_class() const override { return "CheckerGround"; }
  const CheckerSpec& spec() const { return _spec; }
  void _draw(engine::DrawList& list) override;

 private:
  CheckerSpec _spec;
};

}  // namespace client::dev
