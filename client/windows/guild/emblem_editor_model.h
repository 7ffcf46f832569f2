#pragma once
// The pixel editor's rules: its cells, colour, tool and mirror, the canvas
// point under the pointer, and what each stroke, fill, swatch and button
// does. Every operation that edits answers true when `changed` is due,
// also when no cell took a new value.
#include <optional>
#include <string>
#include <string_view>

#include "client/guild/guild_emblem.h"
#include "engine/core/math.h"

namespace client {

class EmblemEditorModel {
 public:
  static constexpr int CANVAS_PX = 264;
  static constexpr int START_COLOUR = 4;
  static constexpr const char* PEN = "pen";
  static constexpr const char* ERASE = "erase";
  static constexpr const char* FILL = "fill";

  struct Cell {
    int x = 0;
    int y = 0;
  };
  // Truncated toward zero, so a point less than a cell left of or above the
  // canvas still lands on column or row 0; none off the grid.
  static std::optional<Cell> cell_at(engine::Vector2 point, float canvas_width = CANVAS_PX);

  // ---- the canvas, by pointer
  bool press(engine::Vector2 point, float canvas_width = CANVAS_PX);
  bool motion(engine::Vector2 point, float canvas_width = CANVAS_PX);
  void release() { _painting = false; }
  // A finger landing or lifting.
  bool touch(engine::Vector2 point, float canvas_width = CANVAS_PX);
  bool drag(engine::Vector2 point, float canvas_width = CANVAS_PX);
  bool apply(int x, int y);

  // ---- the controls
  void select_tool(std::string_view tool);
  // A swatch picks its colour and the pen, whatever tool was on.
  void select_swatch(int index);
  // Only the colour, 1..15; the tool stays.
  void set_colour(int index);
  void set_mirror(bool on) { _mirror = on; }
  bool clear();
  bool reset();

  // An invalid code loads as blank.
  void set_code(std::string_view code);
  std::string get_code() const { return guild_emblem::code_of(_cells); }
  // What the preview draws: the default design until the cells are first
  // set, then the cells as they are (a blank code as nothing).
  std::string preview_code() const;

  const guild_emblem::Cells& cells() const { return _cells; }
  int colour() const { return _colour; }
  const std::string& tool() const { return _tool; }
  bool mirror() const { return _mirror; }
  bool painting() const { return _painting; }
  // Counts every edit, so a view redraws its canvas only after one.
  int revision() const { return _revision; }

 private:
  bool _edited();

  guild_emblem::Cells _cells{};
  int _colour = START_COLOUR;
  std::string _tool = PEN;
  bool _mirror = false;
  bool _painting = false;
  bool _cells_set = false;
  int _revision = 0;
};

}  // namespace client
