/*
 * Keeps the emblem's cells and decides which pointer events change them. The pointer methods turn
 * a point into a cell with `cell_at` and pass it to `apply`, which paints, erases or fills. Mouse
 * motion paints only between `press` and `release`, while touch and drag need no such state. Edits
 * end in `_edited`, which counts the revision and answers true.
 */
#include "client/windows/guild/emblem_editor_model.h"

#include <algorithm>

namespace client {

namespace ge = guild_emblem;

std::optional<EmblemEditorModel::Cell> EmblemEditorModel::cell_at(engine::Vector2 point, float canvas_width) {
  const float cell = canvas_width / ge::N;
  // Written as a negation so that a width that is not a number is refused along with zero and
  // negative ones.
  if (!(cell > 0)) return std::nullopt;
  const float fx = point.x / cell, fy = point.y / cell;
  // Far off the canvas (or not a number) before the cast.
  if (!(fx > -1.0f && fx < ge::N && fy > -1.0f && fy < ge::N)) return std::nullopt;
  // With 11 px cells the point (30, 5) gives 2.7 and 0.45, hence column 2, row 0.
  const int x = static_cast<int>(fx), y = static_cast<int>(fy);
  if (x < 0 || x >= ge::N || y < 0 || y >= ge::N) return std::nullopt;
  return Cell{x, y};
}

bool EmblemEditorModel::press(engine::Vector2 point, float canvas_width) {
  // Set before the cell test, so a press just off the grid still starts a stroke that motion can
  // carry onto it.
  _painting = true;
  const auto c = cell_at(point, canvas_width);
  return c && apply(c->x, c->y);
}

bool EmblemEditorModel::motion(engine::Vector2 point, float canvas_width) {
  // The bucket acts on the press alone; otherwise a moving pointer would flood again at each
  // event.
  if (!_painting || _tool == FILL) return false;
  const auto c = cell_at(point, canvas_width);
  return c && apply(c->x, c->y);
}

bool EmblemEditorModel::touch(engine::Vector2 point, float canvas_width) {
  const auto c = cell_at(point, canvas_width);
  return c && apply(c->x, c->y);
}

bool EmblemEditorModel::drag(engine::Vector2 point, float canvas_width) {
  if (_tool == FILL) return false;
  const auto c = cell_at(point, canvas_width);
  return c && apply(c->x, c->y);
}

bool EmblemEditorModel::apply(int x, int y) {
  if (x < 0 || x >= ge::N || y < 0 || y >= ge::N) return false;
  const int value = _tool == ERASE ? 0 : _colour;
  if (_tool == FILL) {
    ge::flood_fill(_cells, x, y, value);
  } else {
    _cells[y * ge::N + x] = value;
    // The twin column takes the same value, 0 included, so erasing is mirrored too. The bucket
    // ignores the mirror.
    if (_mirror) _cells[y * ge::N + ge::mirror_column(x)] = value;
  }
  return _edited();
}

void EmblemEditorModel::select_tool(std::string_view tool) {
  if (tool == PEN || tool == ERASE || tool == FILL) _tool = std::string(tool);
}

void EmblemEditorModel::select_swatch(int index) {
  // Clamping keeps 0 out of the colour: 0 becomes 1 and 20 becomes 15, so only the eraser empties
  // cells.
  _colour = std::clamp(index, 1, 15);
  _tool = PEN;
}

void EmblemEditorModel::set_colour(int index) { _colour = std::clamp(index, 1, 15); }

bool EmblemEditorModel::clear() {
  _cells = ge::cells(ge::blank());
  return _edited();
}

bool EmblemEditorModel::reset() {
  _cells = ge::cells(ge::default_code());
  return _edited();
}

void EmblemEditorModel::set_code(std::string_view code) {
  _cells = ge::cells(code);  // all 0 for an invalid code
  _cells_set = true;
  ++_revision;
}

std::string EmblemEditorModel::preview_code() const { return _cells_set ? get_code() : ge::default_code(); }

bool EmblemEditorModel::_edited() {
  _cells_set = true;
  ++_revision;
  return true;
}

}  // namespace client
