#pragma once
// The board the kept-layer tests draw and walk, and a node that counts its
// walks. Out of line, so the board compiles once for those test files.
#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"

namespace engine {

inline constexpr int COLS = 12, ROWS = 7;

inline Rect2i cell_rect(int c, int r) { return Rect2i(12 + 36 * c, 12 + 36 * r, 30, 30); }

// The default canvas holds a backdrop and a sun; a HUD layer above holds a
// grid of 84 cells, a caption, a group of three marks, an empty spot to
// move one into, and two squares that overlap.
struct Board {
  SceneTree tree;
  ThemePtr theme = std::make_shared<Theme>();
  Control* ground = nullptr;
  ColorRect* sun = nullptr;
  CanvasLayer* hud = nullptr;
  Control* panel = nullptr;
  std::vector<ColorRect*> cells;
  Label* caption = nullptr;
  Control* group = nullptr;
  std::vector<ColorRect*> marks;
  Control* spot = nullptr;
  ColorRect* under = nullptr;
  ColorRect* over = nullptr;

  Board();
  ColorRect* cell(int c, int r) { return cells[size_t(r * COLS + c)]; }
};

// A node that counts the walks that reach it.
class Counted : public Node2D {
 public:
  using Node2D::Node2D;
  int gathered = 0;

 protected:
  void _gathered(CanvasFrame&, CanvasLayerRecord&, const Transform2D&) override { ++gathered; }
  void _draw(DrawList& list) override { list.draw_rect(Rect2(0, 0, 8, 8), Color(1, 1, 1, 1)); }
};

}  // namespace engine
