#pragma once
// A monster's sheet sprite. A frame may draw only the box of it that holds
// pixels (with a clear texel round it): a crowd's frames are mostly clear
// margin, and a software rasteriser shades every pixel a quad covers, clear
// or not. A clear texel leaves what lies under it as it was; a pixel whose
// centre falls exactly on the line between two texels (a figure on whole
// pixels under a zoom such as 1.25) may take the texel on the line's other
// side on a smaller quad, so a frame is cut only where its place on screen
// puts no texel line on a pixel centre (tie_free, asked by the monster each
// frame). Flips, filtering, a frame off the sheet's cells and a material
// that may paint clear texels draw the whole frame, as a Sprite2D does.
#include <memory>
#include <string>

#include "client/lpc/texel_ties.h"
#include "engine/render/sprite_2d.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace client {

namespace monster_sprite {
// The box of the cell of `cell` pixels at `frame` (a cell of the sheet) that
// holds pixels, grown by a texel within the cell, in cell pixels; the whole
// frame when it cannot be told (a GPU-only texture, a frame off the cells),
// size zero when the cell is clear. A sheet's cells are measured together
// once and kept while the texture lives.
engine::Rect2 drawn_box(const std::shared_ptr<engine::Texture>& texture, engine::Rect2 frame);
// Tests: how many sheets were measured.
size_t sheets_measured();
// Whether a frame drawn through a transform puts no texel line on a pixel
// centre (client/lpc/texel_ties.h).
using texel_ties::TIE_PX;
using texel_ties::tie_free;
}  // namespace monster_sprite

class MonsterSprite : public engine::Sprite2D {
 public:
  explicit MonsterSprite(std::string name = "MonsterSprite");

  // A material that leaves a clear texel clear (the tint keeps alpha): while
  // it is the sprite's, the frame is still cut to its box.
  void set_clear_keeping(std::shared_ptr<engine::Material> material);
  // Whether the frame may be cut to its box now (off: drawn whole).
  void set_cut(bool on);
  bool cut() const { return _cut; }
  // The part of the current frame drawn, in frame pixels.
  engine::Rect2 drawn_box() const;

  void _draw(engine::DrawList& list) override;

 private:
  bool _trims() const;
  std::weak_ptr<engine::Material> _keeps_clear;
  bool _cut = false;
};

}  // namespace client
