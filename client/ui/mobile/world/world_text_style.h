#pragma once
// The touch HUD's look for text over the world, served for the world's
// labels and plates: outlined lines in the bold world-text face with a
// solid dark underside and a drop shadow, one colour per role, a frame for
// elites and bosses, all sized in world-text units so they keep their
// on-screen size at any zoom. It keeps no state but whether lines were
// drawn since the window last changed size.
#include <memory>
#include <string>
#include <string_view>

#include "client/world/ground/nameplate_style.h"

namespace engine {
class SceneTree;
class Viewport;
namespace text {
class Font;
}
}  // namespace engine

namespace client {

class WorldTextStyle final : public MobileNameplateStyle {
 public:
  // `view` null: the app's viewport (none outside an app: the unit is 1).
  explicit WorldTextStyle(engine::Viewport* view = nullptr) : _view(view) {}

  // ---- MobileNameplateStyle
  void style_label(engine::Label& label, const std::string& role, bool sub_line = false) override;
  void draw_line(engine::DrawList& list, std::string_view text, const std::string& role,
                 engine::Vector2 top_centre) override;
  float line_height() const override { return line_height(false); }
  float line_width(std::string_view text) const override;
  float bp_world() const override;

  float line_height(bool sub_line) const;
  // One line, a second line (guild colour, never framed) when `sub_line`;
  // gives the line's height.
  float draw(engine::DrawList& list, std::string_view text, std::string_view role, engine::Vector2 top_centre,
             bool sub_line);
  // The bold world-text face at `px`.
  static std::shared_ptr<engine::text::Font> font(int px);

  engine::Viewport* viewport() const;
  // After the window changed size: the world's labels that drew at the old
  // unit redraw once (nothing when no line was drawn since the last time).
  void resized(engine::SceneTree& tree);

 private:
  engine::Viewport* _view = nullptr;
  bool _drawn = false;
};

}  // namespace client
