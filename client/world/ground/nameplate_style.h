#pragma once
// The new mobile HUD's look for text over the world (names of NPCs,
// monsters, players); absent until that HUD exists, and then the world's
// labels and plates keep their desktop look.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class DrawList;
class Label;
}  // namespace engine

namespace client {

class MobileNameplateStyle {
 public:
  virtual ~MobileNameplateStyle() = default;
  virtual void style_label(engine::Label& label, const std::string& role, bool sub_line = false) = 0;
  // One line of world text with its top centre at `top_centre`.
  virtual void draw_line(engine::DrawList& list, std::string_view text, const std::string& role, engine::Vector2 top_centre) = 0;
  virtual float line_height() const = 0;
  // The width draw_line gives `text`, for the labels' declutter; a style
  // that does not measure answers an average glyph's guess.
  virtual float line_width(std::string_view text) const { return 0.55f * line_height() * float(text.size()); }
  // World units per base point of the mobile layout.
  virtual float bp_world() const = 0;
};

}  // namespace client
