// The kept-layer tests' board, compiled once.
#include "kept_board.h"

#include "engine/core/deferred.h"
#include "engine/text/font_cache.h"

namespace engine {

// Children are added in drawing order, back to front. The stored pointers are plain references
// into the tree, which owns the nodes.
Board::Board() {
  theme->set_default_font(text::font_cache().get("assets/fonts/Inter-Variable.ttf", 18));
  theme->set_default_font_size(18);
  theme->set_color("font_color", "Label", Color(0.95f, 0.9f, 0.8f, 1));
  ground = tree.get_root()->add_child<Control>("Ground");
  ground->set_size({480, 320});
  auto* back = ground->add_child<ColorRect>("Back", Color(0.05f, 0.06f, 0.08f, 1));
  back->set_size({480, 320});
  sun = ground->add_child<ColorRect>("Sun", Color(0.9f, 0.7f, 0.2f, 1));
  sun->set_position({440, 10});
  sun->set_size({30, 30});
  hud = tree.get_root()->add_child<CanvasLayer>("Hud");
  panel = hud->add_child<Control>("Panel");
  panel->set_theme(theme);
  panel->set_size({480, 320});
  // Rows must stay the outer loop, because cell() looks up r * COLS + c: cell(2, 1) is index 14
  // and sits at (84, 48).
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) {
      auto* cell = panel->add_child<ColorRect>("Cell", Color(0.2f + 0.05f * c, 0.3f + 0.08f * r, 0.6f, 1));
      const Rect2i at = cell_rect(c, r);
      cell->set_position({float(at.position.x), float(at.position.y)});
      cell->set_size({30, 30});
      cells.push_back(cell);
    }
  caption = panel->add_child<Label>("Caption");
  caption->set_position({12, 272});
  caption->set_size({170, 40});
  caption->set_text("Mochila");
  group = panel->add_child<Control>("Group");
  group->set_position({200, 280});
  // Positions are relative to the group at (200, 280), so the marks appear at x = 200, 230 and 260
  // and move with it.
  for (int i = 0; i < 3; ++i) {
    auto* m = group->add_child<ColorRect>("Mark", Color(0.3f, 0.9f, 0.4f, 1));
    m->set_position({float(30 * i), 0});
    m->set_size({20, 20});
    marks.push_back(m);
  }
  spot = panel->add_child<Control>("Spot");
  spot->set_position({300, 280});
  under = panel->add_child<ColorRect>("Under", Color(0.9f, 0.1f, 0.1f, 1));
  under->set_position({360, 266});
  under->set_size({40, 40});
  // Added after under, so it covers the shared area, 380 to 400 across and 276 to 306 down.
  over = panel->add_child<ColorRect>("Over", Color(0.1f, 0.2f, 0.9f, 1));
  over->set_position({380, 276});
  over->set_size({40, 40});
  // Runs the work queued while building, so a test starts from a settled board.
  flush_deferred();
}

}  // namespace engine
